/*
 * Queues scene loads, carries them out at the end of a frame and tracks which scenes are loaded
 * and which is active. LoadScene and LoadSceneAsync only add to pending_; AdvanceLoads moves
 * asynchronous entries forward, and EndOfFrame passes those that are ready to Perform, which
 * LoadNow calls directly. Perform unloads, builds and activates, while building_ steers new
 * objects into the scene under construction.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace pb {

namespace {
// Frames an asynchronous load takes to get ready; each adds 0.3 to the progress.
constexpr int kAsyncPrepareFrames = 3;
}  // namespace

SceneManager::SceneManager(Runtime& runtime) : runtime_(runtime) {
  // A fresh runtime has one empty scene, so objects can be made before any load.
  Scene untitled{nextHandle_++, "Untitled"};
  loaded_.push_back(untitled);
  active_ = untitled.handle;
}

std::vector<std::string> SceneManager::RegisteredNames() const {
  std::vector<std::string> names;
  names.reserve(builders_.size());
  for (const auto& entry : builders_) names.push_back(entry.first);
  std::sort(names.begin(), names.end());
  return names;
}

void SceneManager::Register(const std::string& name, SceneBuilder builder) {
  builders_[name] = std::move(builder);
}

// The name is looked up only when the load is performed, so an unregistered one is logged at the
// end of the frame, not here.
void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
  pending_.push_back({name, mode, nullptr, 0});
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  auto op = std::make_shared<AsyncOperation>();
  if (!IsRegistered(name)) {
    runtime_.log().Warning("scene '" + name + "' is not registered");
    return op;  // never progresses, as a load of a missing scene would not
  }
  pending_.push_back({name, mode, op, 0});
  return op;
}

void SceneManager::AdvanceLoads() {
  for (auto& p : pending_) {
    if (!p.op) continue;
    if (p.framesWaited < kAsyncPrepareFrames) ++p.framesWaited;
    // Three calls give 0.3, 0.6 and 0.9; the count then stops, holding progress at 0.9 until the
    // switch.
    p.op->progress = 0.9f * static_cast<float>(p.framesWaited) / static_cast<float>(kAsyncPrepareFrames);
  }
}

void SceneManager::EndOfFrame() {
  if (pending_.empty()) return;
  std::vector<Pending> ready;
  std::vector<Pending> waiting;
  // Once one load has to wait, those behind it wait too: a LoadScene queued after an async load at
  // 0.6 stays queued, though it is ready itself.
  bool blocked = false;  // loads switch in the order they were asked for
  for (auto& p : pending_) {
    bool isReady = !p.op || (p.framesWaited >= kAsyncPrepareFrames && p.op->allowSceneActivation);
    if (!blocked && isReady) ready.push_back(std::move(p));
    else {
      blocked = true;
      waiting.push_back(std::move(p));
    }
  }
  // Stored before any builder or listener runs, so loads they request join the queue for a later
  // EndOfFrame.
  pending_ = std::move(waiting);
  for (auto& p : ready) {
    Perform(p.name, p.mode);
    if (p.op) {
      p.op->progress = 1.0f;
      p.op->isDone = true;
    }
  }
}

Scene SceneManager::LoadNow(const std::string& name, LoadSceneMode mode) { return Perform(name, mode); }

Scene SceneManager::Perform(const std::string& name, LoadSceneMode mode) {
  auto it = builders_.find(name);
  // Checked before anything is unloaded, so an unknown name leaves the current scenes in place.
  if (it == builders_.end()) {
    runtime_.log().Warning("scene '" + name + "' is not registered");
    return {};
  }
  // Read before unloading, which changes active_; listeners need the scene that was active before
  // the load.
  Scene previous = GetActiveScene();
  if (mode == LoadSceneMode::Single) {
    // Iterates over a copy because Unload erases from loaded_.
    auto old = loaded_;
    for (const Scene& s : old) Unload(s);
  }
  Scene scene{nextHandle_++, name};
  loaded_.push_back(scene);
  // Saved and restored so that a builder calling LoadNow gets its own scene back as the target
  // afterwards.
  int outerBuilding = building_;
  building_ = scene.handle;
  {
    // The build's scope closes before building_ is restored, so objects made while it ends still
    // belong to this scene.
    Runtime::Build build(runtime_);
    it->second(runtime_);
  }
  building_ = outerBuilding;
  if (mode == LoadSceneMode::Single) {
    active_ = scene.handle;
    NotifyActiveChanged(previous, scene);
  }
  return scene;
}

void SceneManager::Unload(const Scene& scene) {
  auto it = std::find(loaded_.begin(), loaded_.end(), scene);
  if (it == loaded_.end()) return;
  loaded_.erase(it);
  runtime_.UnloadScene(scene.handle);
  // The oldest scene still loaded takes over, or 0 when none is left; listeners are not told of
  // this change.
  if (active_ == scene.handle) active_ = loaded_.empty() ? 0 : loaded_.front().handle;
}

Scene SceneManager::GetActiveScene() const {
  for (const Scene& s : loaded_)
    if (s.handle == active_) return s;
  return {};
}

bool SceneManager::SetActiveScene(const Scene& scene) {
  if (!IsLoaded(scene)) return false;
  if (scene.handle == active_) return true;
  Scene previous = GetActiveScene();
  active_ = scene.handle;
  NotifyActiveChanged(previous, scene);
  return true;
}

Scene SceneManager::GetSceneByName(const std::string& name) const {
  for (const Scene& s : loaded_)
    if (s.name == name) return s;
  return {};
}

bool SceneManager::IsLoaded(const Scene& scene) const {
  return std::find(loaded_.begin(), loaded_.end(), scene) != loaded_.end();
}

int SceneManager::AddActiveSceneChanged(std::function<void(const Scene&, const Scene&)> listener) {
  int id = nextListenerId_++;
  listeners_.emplace_back(id, std::move(listener));
  return id;
}

void SceneManager::RemoveActiveSceneChanged(int id) {
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                  [&](const auto& l) { return l.first == id; }),
                   listeners_.end());
}

void SceneManager::NotifyActiveChanged(const Scene& previous, const Scene& next) {
  // A listener removed during the round is therefore still called in it, and one added waits for
  // the next change.
  auto copy = listeners_;  // listeners may add or remove listeners
  for (auto& [id, fn] : copy) fn(previous, next);
}

}  // namespace pb
