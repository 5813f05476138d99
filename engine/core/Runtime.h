#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/DelayedCalls.h"
#include "engine/core/GameObject.h"
#include "engine/core/InterfaceChange.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/RandomStream.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace pb {

// A subsystem owned by the runtime and made on first use (physics world, tweens, mixer,
// camera brain, event system, renderer...). Its constructor takes the Runtime and usually
// registers phase hooks. Services are destroyed after every object, newest first.
class Service {
 public:
  virtual ~Service() = default;
};

// The places in a frame where services do their work (see Runtime::Step).
enum class FramePhase {
  FrameStart,     // after input was read, before fixed steps
  FixedStep,      // after each fixed step's FixedUpdates: physics step, then contact callbacks
  PointerEvents,  // UI pointer events
  Tweens,
  Animators,
  CameraBrain,
  Render,
  EndOfFrame,     // before end-of-frame destroys and scene switches
  Count
};

struct RuntimeOptions {
  std::uint64_t seed = 0;
  bool headless = true;
  bool echoLog = true;
  // Directory of the preference file; empty: $XDG_CONFIG_HOME/partyboard or ~/.config/partyboard.
  std::string preferencesDirectory;
  // Keep preferences in memory only (tests that must not touch the user's files).
  bool preferencesInMemory = false;
};

// Everything of one run: objects and scenes, clock, random stream, input, log, preferences,
// routines, delayed calls and services. Nothing in the runtime is global: two runtimes in one
// process never see each other. Single-threaded: every call is made on the thread that
// steps it.
class Runtime {
 public:
  explicit Runtime(RuntimeOptions options = {});
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  const RuntimeOptions& options() const { return options_; }
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  RandomStream& random() { return random_; }
  Log& log() { return log_; }
  Input& input() { return input_; }
  Screen& screen() { return screen_; }
  SceneManager& scenes() { return scenes_; }
  PreferenceStore& preferences() { return preferences_; }
  RoutineScheduler& routines() { return routines_; }
  DelayedCalls& delayedCalls() { return delayedCalls_; }

  // One frame of `unscaledDeltaSeconds` (clamped to Time::kMaximumDeltaTime), in this order:
  //   1. input: queued events become this frame's input state
  //   2. FrameStart hooks (async scene loads advance)
  //   3. fixed steps, as many as the game clock owes (0.02 s each): pending Starts, every
  //      FixedUpdate, then the FixedStep hooks (one physics step, then its contact callbacks)
  //   4. PointerEvents hooks (UI pointer events)
  //   5. pending Starts, then every Update
  //   6. due delayed calls, then routines
  //   7. Tweens hooks, 8. Animators hooks
  //   9. every LateUpdate
  //  10. CameraBrain hooks, 11. Render hooks
  //  12. EndOfFrame hooks, then destroys and queued scene switches
  // Behaviours created during a phase join from the next phase that starts after them.
  void Step(float unscaledDeltaSeconds);

  // Objects go into the scene being built, else the active scene.
  GameObject& CreateObject(const std::string& name, Transform* parent = nullptr);
  GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr);
  GameObject& Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation,
                          Transform* parent = nullptr);
  GameObject& Instantiate(std::shared_ptr<const Prefab> prefab, Transform* parent = nullptr);
  // Makes a copy of an object that was made from a template.
  GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);

  // Destruction takes effect at the end of the frame (or after `delaySeconds` of game time).
  void Destroy(GameObject& object, float delaySeconds = 0.0f);
  void Destroy(GameObject* object) {
    if (object) Destroy(*object);
  }
  void Destroy(Component& component);
  void DontDestroyOnLoad(GameObject& object);

  // A build groups object creation: Awake/OnEnable of everything created inside run when the
  // outermost build ends, in creation order. Scene loads and Instantiate build.
  class Build {
   public:
    explicit Build(Runtime& r) : runtime_(r) { r.BeginBuild(); }
    ~Build() { runtime_.EndBuild(); }
    Build(const Build&) = delete;
    Build& operator=(const Build&) = delete;

   private:
    Runtime& runtime_;
  };
  bool building() const { return buildDepth_ > 0; }

  // Active objects only. A name with a '/' is a path from a root ("Canvas/Button(Clone)").
  GameObject* Find(const std::string& nameOrPath) const;
  GameObject* FindWithTag(const std::string& tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (auto& o : objects_)
      if ((includeInactive || o->activeInHierarchy()))
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (auto& o : objects_)
      if ((includeInactive || o->activeInHierarchy()))
        for (T* t : o->GetComponents<T>()) out.push_back(t);
    return out;
  }
  std::vector<GameObject*> RootObjects(int sceneHandle) const;
  std::size_t objectCount() const { return objects_.size(); }

  // Per-type execution order: lower runs first within each hook. Set before instances wake.
  template <class T>
  void SetExecutionOrder(int order) {
    executionOrders_[std::type_index(typeid(T))] = order;
  }

  // The slot behind a single-instance type's static Instance. It reads as absent once the
  // instance is destroyed, also when its scene unloads.
  template <class T>
  Ref<T>& InstanceSlot() {
    auto& slot = instances_[std::type_index(typeid(T))];
    if (!slot) slot = std::make_shared<Ref<T>>();
    return *static_cast<Ref<T>*>(slot.get());
  }

  template <class T>
  T& GetService() {
    auto key = std::type_index(typeid(T));
    auto it = serviceIndex_.find(key);
    if (it != serviceIndex_.end()) return *static_cast<T*>(it->second);
    auto owned = std::make_unique<T>(*this);
    T* raw = owned.get();
    serviceIndex_[key] = raw;
    services_.push_back(std::move(owned));
    return *raw;
  }
  template <class T>
  T* FindService() const {
    auto it = serviceIndex_.find(std::type_index(typeid(T)));
    return it == serviceIndex_.end() ? nullptr : static_cast<T*>(it->second);
  }

  // Asks whoever steps this runtime to stop and end the program with `status` (the window
  // build leaves its frame loop after the current frame). The first request stands.
  void RequestExit(int status) {
    if (!exitStatus_) exitStatus_ = status;
  }
  std::optional<int> exitStatus() const { return exitStatus_; }

  // Changes made to interface objects (Transform::watched), counted by how far they reach
  // so that the interface redoes its work only when something it depends on changed: the
  // runtime notes re-parents, re-orders, activation and component changes (Structure), moves
  // (Layout), turns and scales (Placement); the interface notes its own settings.
  const InterfaceChanges& interfaceChanges() const { return interfaceChanges_; }
  void NoteInterfaceChange(InterfaceChange change) {
    ++interfaceChanges_.placement;
    if (change >= InterfaceChange::Layout) ++interfaceChanges_.layout;
    if (change >= InterfaceChange::Shape) ++interfaceChanges_.shape;
    if (change >= InterfaceChange::Structure) ++interfaceChanges_.structure;
  }

  // The interface objects moved through their Transform since the last call, each once (the
  // interface takes those moves back into their rectangles).
  std::vector<Ref<Transform>> TakeInterfaceMoves();

  int AddPhaseHook(FramePhase phase, std::function<void()> hook, int order = 0);
  void RemovePhaseHook(int id);

  // Internal, for GameObject and Component.
  void RefreshComponent(Component& component);
  void RefreshSubtree(GameObject& object);

 private:
  friend class GameObject;
  friend class SceneManager;
  friend class Transform;
  void BeginBuild() { ++buildDepth_; }
  void EndBuild();
  void RunHooks(FramePhase phase);
  void RunFixedStep();
  void FlushStarts();
  void MergeRegistrations();
  void Register(Behaviour& b);
  template <class F>
  void ForEachLive(F&& f);
  void FinalizeDestroys();
  void DestroyNow(GameObject& object);
  void DestroyNow(const std::vector<Ref<GameObject>>& roots);
  void CollectSubtree(GameObject& o, std::vector<GameObject*>& out);
  GameObject& MakeObject(const std::string& name, Transform* parent, int sceneHandle);
  void UnloadScene(int sceneHandle);

  RuntimeOptions options_;
  Time time_;
  RandomStream random_;
  Log log_;
  Input input_;
  Screen screen_;
  PreferenceStore preferences_;
  RoutineScheduler routines_;
  DelayedCalls delayedCalls_;
  SceneManager scenes_;

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::uint64_t nextCreationOrder_ = 1;
  int buildDepth_ = 0;
  std::optional<int> exitStatus_;
  std::vector<Ref<Component>> buildQueue_;

  std::vector<Behaviour*> registry_;       // sorted by (execution order, registration)
  std::vector<Behaviour*> newlyRegistered_;
  std::uint64_t nextRegistrationSeq_ = 1;
  std::vector<Ref<Behaviour>> pendingStarts_;
  std::unordered_map<std::type_index, int> executionOrders_;

  std::vector<Ref<GameObject>> pendingDestroyObjects_;
  std::vector<std::pair<Ref<GameObject>, double>> timedDestroys_;
  std::vector<Ref<Component>> pendingDestroyComponents_;

  struct Hook {
    int id;
    int order;
    std::function<void()> fn;
  };
  std::vector<Hook> hooks_[static_cast<int>(FramePhase::Count)];
  int nextHookId_ = 1;

  std::unordered_map<std::type_index, std::shared_ptr<void>> instances_;
  std::unordered_map<std::type_index, void*> serviceIndex_;
  std::vector<std::unique_ptr<Service>> services_;
  double fixedAccumulatorBase_ = 0.0;
  InterfaceChanges interfaceChanges_;
  std::vector<Ref<Transform>> interfaceMoves_;
};

}  // namespace pb
