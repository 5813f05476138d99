/*
 * Runs the frame loop and the life of objects and components. Step advances the clocks, runs fixed
 * steps, starts, updates, routines and phase hooks in a set order, and applies destroys and scene
 * switches last. Objects are owned by objects_, while registry_ holds raw behaviour pointers, so
 * behaviours must leave the registry before their memory is freed. Activation changes pass through
 * RefreshComponent, which queues them during a build and otherwise fires the callbacks. Pending
 * work is held as Ref and tested before use, because a callback may have removed the target.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <cassert>

namespace pb {

// routines_ and scenes_ receive a reference to a runtime whose later members, such as objects_,
// are not constructed yet. The log reads the clock through this, and time_ is declared before it.
Runtime::Runtime(RuntimeOptions options)
    : options_(std::move(options)),
      random_(options_.seed),
      log_([this] { return time_.timeAsDouble(); }),
      routines_(*this),
      scenes_(*this) {
  log_.echo = options_.echoLog;
  std::string dir = options_.preferencesInMemory
                        ? std::string()
                        : (options_.preferencesDirectory.empty() ? PreferenceStore::DefaultDirectory()
                                                                 : options_.preferencesDirectory);
  preferences_.Open(dir, [this](const std::string& m) { log_.Warning(m); });
}

Runtime::~Runtime() {
  // Objects first (their OnDestroy may still use services), then services, newest first.
  pendingDestroyObjects_.clear();
  std::vector<Ref<GameObject>> roots;
  for (auto& o : objects_)
    if (!o->transform().parent()) roots.emplace_back(o.get());
  // Runs OnDisable and OnDestroy for the whole tree under each root while the services still
  // exist.
  DestroyNow(roots);
  // Objects created by those callbacks are not among the collected roots, so they are still here
  // and go without callbacks of their own.
  objects_.clear();
  registry_.clear();
  newlyRegistered_.clear();
  while (!services_.empty()) services_.pop_back();
}

// ---- frame ------------------------------------------------------------------------------

void Runtime::Step(float unscaledDeltaSeconds) {
  // A long stall is cut to the maximum so that the fixed-step loop below does not owe an unbounded
  // number of steps; a negative delta becomes 0.
  float dt = std::clamp(unscaledDeltaSeconds, 0.0f, Time::kMaximumDeltaTime);
  ++time_.frameCount_;
  time_.unscaledDeltaTime_ = dt;
  time_.unscaledTime_ += dt;
  // Game time is scaled, unscaled time is not: a dt of 0.02 at timeScale 0.5 adds 0.01. A negative
  // scale counts as 0 and holds game time still.
  time_.deltaTime_ = dt * std::max(0.0f, time_.timeScale);
  time_.time_ += time_.deltaTime_;

  input_.BeginFrame();
  if (input_.activeThisFrame()) time_.NoteInput();
  scenes_.AdvanceLoads();
  RunHooks(FramePhase::FrameStart);

  time_.inFixedStep_ = true;
  // Fixed time chases game time in whole steps and the remainder carries over. With steps of 0.02,
  // fixed time 1.00 and game time 1.05, it runs at 1.02 and 1.04 and leaves 0.01 for a later
  // frame. The tolerance keeps rounding from postponing a step that is due.
  while (time_.fixedTime_ + time_.fixedDeltaTime <= time_.time_ + 1e-7) {
    time_.fixedTime_ += time_.fixedDeltaTime;
    RunFixedStep();
  }
  time_.inFixedStep_ = false;

  RunHooks(FramePhase::PointerEvents);

  FlushStarts();
  ForEachLive([](Behaviour& b) {
    // A behaviour enabled during this walk can already be live without having started; it gets no
    // Update until a later FlushStarts has called its Start.
    if (b.started_) b.Update();
  });

  delayedCalls_.Tick(time_.timeAsDouble());
  routines_.Tick();

  RunHooks(FramePhase::Tweens);
  RunHooks(FramePhase::Animators);

  ForEachLive([](Behaviour& b) {
    if (b.started_) b.LateUpdate();
  });

  RunHooks(FramePhase::CameraBrain);
  RunHooks(FramePhase::Render);
  RunHooks(FramePhase::EndOfFrame);

  // Destroys wait until here, so an object destroyed in an earlier phase can still be used by the
  // rest of the frame.
  FinalizeDestroys();
  scenes_.EndOfFrame();
}

void Runtime::RunFixedStep() {
  // Flushed before each fixed step, so a behaviour made in the previous step gets Start before its
  // first FixedUpdate.
  FlushStarts();
  ForEachLive([](Behaviour& b) {
    if (b.started_) b.FixedUpdate();
  });
  RunHooks(FramePhase::FixedStep);
}

template <class F>
void Runtime::ForEachLive(F&& f) {
  // Merging happens only before the walk. Behaviours that register from a callback land in
  // newlyRegistered_, so they neither shift the indices nor join this round. The flags are read at
  // each turn, so one disabled by an earlier callback is skipped.
  MergeRegistrations();
  const std::size_t n = registry_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Behaviour* b = registry_[i];
    if (b->live_ && !b->unregistering_) f(*b);
  }
}

void Runtime::FlushStarts() {
  // A Start may enable further behaviours, which fill pendingStarts_ again. The pass limit stops
  // an endless chain from hanging the frame; what is left waits for the next flush.
  for (int pass = 0; pass < 64 && !pendingStarts_.empty(); ++pass) {
    auto batch = std::move(pendingStarts_);
    pendingStarts_.clear();
    MergeRegistrations();
    // Start in execution order, like every other hook.
    std::stable_sort(batch.begin(), batch.end(), [](const Ref<Behaviour>& a, const Ref<Behaviour>& b) {
      // Refs whose target is gone sort to the end, which keeps the comparison consistent without
      // reading through them.
      if (!a || !b) return static_cast<bool>(a) && !b;
      if (a->executionOrder_ != b->executionOrder_) return a->executionOrder_ < b->executionOrder_;
      return a->registrationSeq_ < b->registrationSeq_;
    });
    for (auto& ref : batch) {
      Behaviour* b = ref.get();
      // A behaviour toggled off and on before its Start is in the list twice, and started_ drops
      // the second entry. One that is disabled now is dropped too; RefreshComponent queues it
      // again when it is next enabled.
      if (!b || b->started_ || !b->live_ || b->unregistering_) continue;
      // Set before the call so that a disable and enable inside Start does not queue it again.
      b->started_ = true;
      b->Start();
    }
  }
}

void Runtime::MergeRegistrations() {
  if (newlyRegistered_.empty()) return;
  auto key = [](const Behaviour* a, const Behaviour* b) {
    if (a->executionOrder_ != b->executionOrder_) return a->executionOrder_ < b->executionOrder_;
    return a->registrationSeq_ < b->registrationSeq_;
  };
  // Only the newcomers are sorted, then merged into the sorted registry. With (order, sequence)
  // pairs, (0,1) (0,4) and new (0,6) (-5,7) become (-5,7) (0,1) (0,4) (0,6).
  std::sort(newlyRegistered_.begin(), newlyRegistered_.end(), key);
  std::size_t mid = registry_.size();
  registry_.insert(registry_.end(), newlyRegistered_.begin(), newlyRegistered_.end());
  newlyRegistered_.clear();
  std::inplace_merge(registry_.begin(), registry_.begin() + static_cast<long>(mid), registry_.end(), key);
}

void Runtime::Register(Behaviour& b) {
  if (b.registered_) return;
  b.registered_ = true;
  b.registrationSeq_ = nextRegistrationSeq_++;
  // Looks up the exact runtime type, so an order set for a base class does not apply to derived
  // ones. The value is copied here, and changing the order later leaves registered behaviours
  // where they are.
  auto it = executionOrders_.find(std::type_index(typeid(b)));
  b.executionOrder_ = it == executionOrders_.end() ? 0 : it->second;
  newlyRegistered_.push_back(&b);
}

std::vector<Ref<Transform>> Runtime::TakeInterfaceMoves() {
  std::vector<Ref<Transform>> moves;
  // Clearing moveNoted_ on the taken transforms lets them be noted again. Refs to destroyed
  // transforms stay in the result, so the caller must test each one.
  moves.swap(interfaceMoves_);
  for (const auto& t : moves)
    if (t) t->moveNoted_ = false;
  return moves;
}

int Runtime::AddPhaseHook(FramePhase phase, std::function<void()> hook, int order) {
  auto& list = hooks_[static_cast<int>(phase)];
  Hook h{nextHookId_++, order, std::move(hook)};
  // Inserts after hooks of equal order, so ties run in the order they were added: a new 0 among 0,
  // 0, 10 goes third.
  auto pos = std::upper_bound(list.begin(), list.end(), order, [](int o, const Hook& x) { return o < x.order; });
  list.insert(pos, std::move(h));
  return nextHookId_ - 1;
}

void Runtime::RemovePhaseHook(int id) {
  // The slot is only emptied, because erasing it would shift the indices of a RunHooks in
  // progress. RunHooks drops empty slots after its loop.
  for (auto& list : hooks_)
    for (auto& h : list)
      if (h.id == id) h.fn = nullptr;
}

void Runtime::RunHooks(FramePhase phase) {
  auto& list = hooks_[static_cast<int>(phase)];
  bool anyRemoved = false;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (!list[i].fn) {
      anyRemoved = true;
      continue;
    }
    auto fn = list[i].fn;  // a hook may add hooks (and so move the list)
    fn();
  }
  if (anyRemoved)
    list.erase(std::remove_if(list.begin(), list.end(), [](const Hook& h) { return !h.fn; }), list.end());
}

// ---- lifecycle --------------------------------------------------------------------------

void Runtime::RefreshComponent(Component& c) {
  // Brings a component's callbacks in line with its present state. It compares the wanted state
  // with live_, so a repeated call without a change does nothing, and duplicates in the build
  // queue do no harm.
  if (c.finalized_) return;
  if (building()) {
    buildQueue_.emplace_back(&c);
    return;
  }
  GameObject& o = c.gameObject();
  auto* behaviour = dynamic_cast<Behaviour*>(&c);
  // Awake depends only on the object being active, so a disabled component still gets it, once.
  if (o.activeInHierarchy() && !c.awoken_) {
    c.awoken_ = true;
    if (behaviour) Register(*behaviour);
    c.Awake();
    if (c.finalized_) return;
  }
  // Computed after Awake, which may have changed enabled_ or the object's activity.
  bool desired = c.awoken_ && c.enabled_ && o.activeInHierarchy();
  if (desired && !c.live_) {
    // Set before OnEnable so that a refresh triggered inside the callback sees the new state and
    // does not repeat it.
    c.live_ = true;
    if (behaviour && !behaviour->started_) pendingStarts_.emplace_back(behaviour);
    c.OnEnable();
  } else if (!desired && c.live_) {
    c.live_ = false;
    c.OnDisable();
    // Disabling just the behaviour leaves its routines running; they stop when its object becomes
    // inactive.
    if (behaviour && !o.activeInHierarchy()) routines_.StopAll(*behaviour);
  }
}

void Runtime::CollectSubtree(GameObject& o, std::vector<GameObject*>& out) {
  // Parents come before their children, and RefreshSubtree wakes components in this order.
  out.push_back(&o);
  for (Transform* c : o.transform().children()) CollectSubtree(c->gameObject(), out);
}

void Runtime::RefreshSubtree(GameObject& object) {
  std::vector<GameObject*> subtree;
  CollectSubtree(object, subtree);
  // Collected as Refs before any callback runs, since Awake or OnDisable may change the tree or
  // the component lists being walked.
  std::vector<Ref<Component>> comps;
  bool watched = false;
  for (GameObject* o : subtree) {
    watched = watched || o->transform_->watched_;
    for (auto& c : o->components_)
      if (!dynamic_cast<Transform*>(c.get())) comps.emplace_back(c.get());
  }
  if (watched) NoteInterfaceChange(InterfaceChange::Structure);
  if (building()) {
    buildQueue_.insert(buildQueue_.end(), comps.begin(), comps.end());
    return;
  }
  for (auto& c : comps)
    if (c) RefreshComponent(*c);
}

void Runtime::EndBuild() {
  assert(buildDepth_ > 0);
  // Only the outermost build drains the queue. The depth is already 0 by then, so RefreshComponent
  // acts at once instead of queueing again.
  if (--buildDepth_ > 0) return;
  while (!buildQueue_.empty()) {
    auto queue = std::move(buildQueue_);
    buildQueue_.clear();
    for (auto& c : queue)
      if (c) RefreshComponent(*c);
  }
}

// ---- objects ----------------------------------------------------------------------------

GameObject& Runtime::MakeObject(const std::string& name, Transform* parent, int sceneHandle) {
  auto owned = std::make_unique<GameObject>(*this, sceneHandle, name);
  GameObject& o = *owned;
  o.creationOrder_ = nextCreationOrder_++;
  objects_.push_back(std::move(owned));
  if (parent) {
    o.transform_->parent_ = parent;
    parent->children_.push_back(o.transform_);
    // A child made under a watched parent inherits the flag, so later changes to it are noted as
    // well.
    if (parent->watched_) {
      o.transform_->watched_ = true;
      NoteInterfaceChange(InterfaceChange::Structure);
    }
  }
  return o;
}

GameObject& Runtime::CreateObject(const std::string& name, Transform* parent) {
  // A child takes its parent's scene, whichever scene is the current target.
  int scene = parent ? parent->gameObject().sceneHandle() : scenes_.TargetHandle();
  return MakeObject(name, parent, scene);
}

GameObject& Runtime::Instantiate(const Prefab& prefab, Transform* parent) {
  // Holds back Awake until prefab.build has added its components, so they can find each other
  // there.
  Build build(*this);
  GameObject& o = CreateObject(prefab.name + "(Clone)", parent);
  if (prefab.build) prefab.build(o);
  return o;
}

GameObject& Runtime::Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation, Transform* parent) {
  // The outer build keeps the inner Instantiate from waking the object before its position is set.
  Build build(*this);
  GameObject& o = Instantiate(prefab, parent);
  o.transform().SetPositionAndRotation(position, rotation);
  return o;
}

GameObject& Runtime::Instantiate(std::shared_ptr<const Prefab> prefab, Transform* parent) {
  assert(prefab);
  Build build(*this);
  GameObject& o = Instantiate(*prefab, parent);
  o.sourcePrefab_ = std::move(prefab);
  return o;
}

GameObject& Runtime::Instantiate(const GameObject& original, Transform* parent) {
  assert(original.sourcePrefab_ && "only objects made from a template can be copied");
  Build build(*this);
  // Builds the template afresh, so changes made to the original since its creation are not carried
  // over. Only the name is taken from it: "Crate(Clone)" gives "Crate(Clone)(Clone)".
  GameObject& o = Instantiate(original.sourcePrefab_, parent);
  o.name = original.name + "(Clone)";
  return o;
}

void Runtime::Destroy(GameObject& object, float delaySeconds) {
  if (delaySeconds > 0.0f) {
    // No flag is set yet, so an immediate Destroy can still overtake this one; FinalizeDestroys
    // then drops the entry because its Ref is empty.
    timedDestroys_.emplace_back(&object, time_.timeAsDouble() + delaySeconds);
    return;
  }
  if (object.destroyRequested_) return;
  std::vector<GameObject*> subtree;
  CollectSubtree(object, subtree);
  for (GameObject* o : subtree) {
    o->destroyRequested_ = true;
    for (auto& c : o->components_) c->destroyRequested_ = true;
  }
  // The whole subtree is flagged but only its top is queued, since DestroyNow collects the
  // descendants itself.
  pendingDestroyObjects_.emplace_back(&object);
}

void Runtime::Destroy(Component& component) {
  if (dynamic_cast<Transform*>(&component)) {
    log_.Warning("a Transform cannot be destroyed on its own; destroy its object");
    return;
  }
  if (component.destroyRequested_) return;
  component.destroyRequested_ = true;
  pendingDestroyComponents_.emplace_back(&component);
}

void Runtime::DontDestroyOnLoad(GameObject& object) {
  // Moves the whole tree from its root, because UnloadScene selects roots by handle and takes
  // their descendants along.
  GameObject& root = object.transform().root().gameObject();
  std::vector<GameObject*> subtree;
  CollectSubtree(root, subtree);
  for (GameObject* o : subtree) o->sceneHandle_ = SceneManager::kDontDestroyOnLoadHandle;
}

void Runtime::FinalizeDestroys() {
  double now = time_.timeAsDouble();
  // Destroy without a delay only appends to the pending list, so timedDestroys_ does not change
  // under this loop.
  for (auto& [ref, due] : timedDestroys_)
    if (ref && due <= now + 1e-9) Destroy(*ref);
  timedDestroys_.erase(std::remove_if(timedDestroys_.begin(), timedDestroys_.end(),
                                      [&](const auto& t) { return !t.first || t.second <= now + 1e-9; }),
                       timedDestroys_.end());

  // OnDisable and OnDestroy may ask for more destroys, which the next pass handles. After 64
  // passes the rest waits for the next frame.
  for (int pass = 0; pass < 64 && (!pendingDestroyObjects_.empty() || !pendingDestroyComponents_.empty()); ++pass) {
    auto objects = std::move(pendingDestroyObjects_);
    pendingDestroyObjects_.clear();
    if (!objects.empty()) DestroyNow(objects);

    auto comps = std::move(pendingDestroyComponents_);
    pendingDestroyComponents_.clear();
    std::vector<Component*> doomed;
    for (auto& ref : comps) {
      Component* c = ref.get();
      if (!c) continue;
      if (c->live_) {
        c->live_ = false;
        c->OnDisable();
      }
      if (auto* b = dynamic_cast<Behaviour*>(c)) routines_.StopAll(*b);
      // OnDestroy goes only to components that had Awake. finalized_ is set first so that the
      // callback cannot run a second time.
      if (c->awoken_ && !c->finalized_) {
        c->finalized_ = true;
        c->OnDestroy();
      }
      c->finalized_ = true;
      doomed.push_back(c);
    }
    if (doomed.empty()) continue;
    for (Component* c : doomed)
      if (auto* b = dynamic_cast<Behaviour*>(c)) b->unregistering_ = true;
    // The raw pointers must leave both lists before the loop below frees the components.
    std::erase_if(registry_, [](Behaviour* b) { return b->unregistering_; });
    std::erase_if(newlyRegistered_, [](Behaviour* b) { return b->unregistering_; });
    for (Component* c : doomed) {
      GameObject& owner = *c->gameObject_;
      if (owner.transform_->watched_) NoteInterfaceChange(InterfaceChange::Structure);
      std::erase_if(owner.components_, [&](const std::unique_ptr<Component>& p) { return p.get() == c; });
      owner.lookups_.clear();
    }
  }
}

void Runtime::DestroyNow(GameObject& object) {
  std::vector<Ref<GameObject>> roots{Ref<GameObject>(&object)};
  DestroyNow(roots);
}

void Runtime::DestroyNow(const std::vector<Ref<GameObject>>& roots) {
  std::vector<GameObject*> subtree;
  for (auto& r : roots)
    if (r) CollectSubtree(*r, subtree);
  std::vector<Ref<Component>> comps;
  for (GameObject* o : subtree) {
    o->destroyRequested_ = true;
    for (auto& c : o->components_) {
      c->destroyRequested_ = true;
      if (!dynamic_cast<Transform*>(c.get())) comps.emplace_back(c.get());
    }
  }
  // Every OnDisable runs before the first OnDestroy, across all the roots.
  for (auto& ref : comps) {
    Component* c = ref.get();
    if (!c || !c->live_) continue;
    c->live_ = false;
    c->OnDisable();
  }
  for (auto& ref : comps) {
    Component* c = ref.get();
    if (!c) continue;
    auto* b = dynamic_cast<Behaviour*>(c);
    if (b) routines_.StopAll(*b);
    if (c->awoken_ && !c->finalized_) {
      c->finalized_ = true;
      c->OnDestroy();
    }
    c->finalized_ = true;
    if (b) b->unregistering_ = true;
  }
  // Callbacks may have re-parented things; take the subtrees as they are now.
  subtree.clear();
  for (auto& r : roots)
    if (r) CollectSubtree(*r, subtree);
  // Behaviours that callbacks moved into these trees were not in comps, so they are marked here;
  // otherwise the registry would keep pointers to freed memory.
  for (GameObject* o : subtree)
    for (auto& c : o->components_)
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) b->unregistering_ = true;
  std::erase_if(registry_, [](Behaviour* b) { return b->unregistering_; });
  std::erase_if(newlyRegistered_, [](Behaviour* b) { return b->unregistering_; });

  if (std::any_of(subtree.begin(), subtree.end(), [](const GameObject* o) { return o->transform_->watched_; }))
    NoteInterfaceChange(InterfaceChange::Structure);
  for (auto& r : roots) {
    if (!r) continue;
    if (Transform* parent = r->transform().parent()) {
      // A surviving parent must not keep a pointer to the freed child.
      std::erase(parent->children_, &r->transform());
      r->transform_->parent_ = nullptr;
    }
  }
  for (GameObject* o : subtree) o->transform_->children_.clear();
  // Sorting allows the binary search below. Duplicates arise when one root lies under another:
  // roots A and its child B collect A, B, B.
  std::sort(subtree.begin(), subtree.end());
  subtree.erase(std::unique(subtree.begin(), subtree.end()), subtree.end());
  std::erase_if(objects_, [&](const std::unique_ptr<GameObject>& p) {
    return std::binary_search(subtree.begin(), subtree.end(), p.get());
  });
}

void Runtime::UnloadScene(int sceneHandle) {
  std::vector<Ref<GameObject>> roots;
  // Only roots are matched by handle; descendants go with their root whatever handle they carry.
  for (auto& o : objects_)
    if (o->sceneHandle_ == sceneHandle && !o->transform().parent()) roots.emplace_back(o.get());
  DestroyNow(roots);
}

// ---- queries ----------------------------------------------------------------------------

std::vector<GameObject*> Runtime::RootObjects(int sceneHandle) const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (o->sceneHandle_ == sceneHandle && !o->transform().parent()) out.push_back(o.get());
  return out;
}

GameObject* Runtime::Find(const std::string& nameOrPath) const {
  std::string path = nameOrPath;
  bool rootOnly = !path.empty() && path.front() == '/';
  if (rootOnly) path.erase(0, 1);
  size_t slash = path.find('/');
  // A plain name returns the first active match in creation order.
  if (slash == std::string::npos && !rootOnly) {
    for (auto& o : objects_)
      if (o->name == path && o->activeInHierarchy()) return o.get();
    return nullptr;
  }
  // For "/Canvas/Button", first is "Canvas" and rest is "Button"; the leading slash limits the
  // match to objects without a parent.
  std::string first = path.substr(0, slash);
  std::string rest = slash == std::string::npos ? std::string() : path.substr(slash + 1);
  for (auto& o : objects_) {
    if (o->name != first) continue;
    if (rootOnly && o->transform().parent()) continue;
    Transform* t = rest.empty() ? &o->transform() : o->transform().Find(rest);
    // A candidate whose remaining path is missing or inactive does not end the search; the next
    // object with the same first name is tried.
    if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
  }
  return nullptr;
}

GameObject* Runtime::FindWithTag(const std::string& tag) const {
  for (auto& o : objects_)
    if (o->tag == tag && o->activeInHierarchy()) return o.get();
  return nullptr;
}

std::vector<GameObject*> Runtime::FindGameObjectsWithTag(const std::string& tag) const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (o->tag == tag && o->activeInHierarchy()) out.push_back(o.get());
  return out;
}

}  // namespace pb
