#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace pb {

class Runtime;

enum class LoadSceneMode { Single, Additive };

// A loaded scene, by value. Handles are never reused within a runtime, so a Scene kept from
// an unloaded scene stays distinguishable (and reads as not loaded).
struct Scene {
  int handle = 0;
  std::string name;
  bool IsValid() const { return handle != 0; }
  bool operator==(const Scene& o) const { return handle == o.handle; }
};

// Progress of an asynchronous load. `progress` runs from 0 to 0.9 while the scene is
// prepared, waits there while allowSceneActivation is false, and becomes 1 (isDone) when
// the scene has been switched in at the end of a frame.
struct AsyncOperation {
  float progress = 0.0f;
  bool isDone = false;
  bool allowSceneActivation = true;
};

using SceneBuilder = std::function<void(Runtime&)>;

// Scenes are C++ builders registered by name. Loading runs the builder inside a build, so
// all its objects exist before any is woken; the active-scene-changed listeners are told
// (previous, new) after the new scene's objects have been woken and enabled.
class SceneManager {
 public:
  static constexpr int kDontDestroyOnLoadHandle = -1;

  explicit SceneManager(Runtime& runtime);

  void Register(const std::string& name, SceneBuilder builder);
  bool IsRegistered(const std::string& name) const { return builders_.count(name) > 0; }
  // Every registered name, sorted.
  std::vector<std::string> RegisteredNames() const;

  // Queued; the switch happens at the end of the current frame.
  void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                 LoadSceneMode mode = LoadSceneMode::Single);
  // Builds and switches to the scene at once (for tests, tools and the program's start).
  Scene LoadNow(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  // Destroys the scene's objects at once.
  void Unload(const Scene& scene);

  Scene GetActiveScene() const;
  bool SetActiveScene(const Scene& scene);
  Scene GetSceneByName(const std::string& name) const;
  bool IsLoaded(const Scene& scene) const;
  int sceneCount() const { return static_cast<int>(loaded_.size()); }
  Scene GetSceneAt(int index) const { return loaded_.at(static_cast<size_t>(index)); }

  // The scene new objects go into: the one being built, else the active one.
  int TargetHandle() const { return building_ ? building_ : active_; }

  int AddActiveSceneChanged(std::function<void(const Scene& previous, const Scene& next)> listener);
  void RemoveActiveSceneChanged(int id);

  // Runtime hooks.
  void AdvanceLoads();   // start of frame: async progress
  void EndOfFrame();     // end of frame: queued switches

 private:
  struct Pending {
    std::string name;
    LoadSceneMode mode;
    std::shared_ptr<AsyncOperation> op;  // null for LoadScene
    int framesWaited = 0;
  };
  Scene Perform(const std::string& name, LoadSceneMode mode);
  void NotifyActiveChanged(const Scene& previous, const Scene& next);

  Runtime& runtime_;
  std::unordered_map<std::string, SceneBuilder> builders_;
  std::vector<Scene> loaded_;
  std::vector<Pending> pending_;
  int active_ = 0;
  int building_ = 0;
  int nextHandle_ = 1;
  int nextListenerId_ = 1;
  std::vector<std::pair<int, std::function<void(const Scene&, const Scene&)>>> listeners_;
};

}  // namespace pb
