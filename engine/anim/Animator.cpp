/*
 * Runs a layered state machine over animation clips: every advance moves the layers' clocks,
 * collects the events passed, picks transitions, blends poses and writes them to the objects.
 * Public calls find their state or parameter through a lazy binding to the controller, which sizes
 * the per-layer and per-parameter arrays, so that binding has to come before any access to them.
 * Play and CrossFade just change the layer records; the pose follows at the next advance. Events
 * are gathered while the layers are processed and dispatched last, because handlers may change
 * states, parameters or the controller. An animator found at rest takes a short path that moves
 * its clocks and does nothing more.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationBindings.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace pb {

namespace {

// A looping clip shorter than this is played as if it did not loop, so that a degenerate
// clip cannot fire its events thousands of times in one frame.
constexpr double kMinimumLoopLength = 1e-3;
// The most loops whose events one evaluation fires (a huge speed or time step).
constexpr double kMaximumLoopsPerStep = 64.0;

// Two clips hold separate curve objects for the same property, so a crossfade has to pair them by
// content and not by address.
bool SameProperty(const AnimationCurve& a, const AnimationCurve& b) {
  return a.property == b.property && a.propertyName == b.propertyName;
}

}  // namespace

// ---- lifecycle ---------------------------------------------------------------------------

void Animator::OnEnable() {
  // The restart is tied to an earlier disable. On a first enable the flag is still false, so a
  // state chosen by Play beforehand is kept.
  if (restartOnEnable_ && EnsureBound()) EnterDefaultStates();
  restartOnEnable_ = false;
  runtime().GetService<AnimatorSystem>().Add(*this);
  registered_ = true;
}

void Animator::OnDisable() {
  // The restart is put off until the next enable, so state queries made while disabled still see
  // the old states.
  restartOnEnable_ = true;
  if (registered_)
    if (auto* system = runtime().FindService<AnimatorSystem>()) system->Remove(*this);
  registered_ = false;
}

// ---- binding -----------------------------------------------------------------------------

bool Animator::EnsureBound() const {
  // Comparing the pointers detects a controller swapped through the public field. Two nulls also
  // match, and then the result is false.
  if (bound_ == controller) return bound_ != nullptr;
  bound_ = controller;
  // The target cache is keyed by curve address, so entries from the previous controller must not
  // survive the swap.
  targets_.clear();
  values_.clear();
  layers_.clear();
  if (!bound_) return false;
  for (const auto& p : bound_->parameters()) values_.push_back(p.defaultValue);
  layers_.resize(bound_->layers().size());
  // This reads both `bound_` and the size of `layers_`, so it has to come after the two are set.
  EnterDefaultStates();
  return true;
}

void Animator::EnterDefaultStates() const {
  for (std::size_t i = 0; i < layers_.size(); ++i) {
    const AnimatorLayer& layer = bound_->layers()[i];
    // A new LayerRun also ends any crossfade. A layer without states keeps state -1, which the
    // other methods take as nothing to play; a default index of 7 among 3 states becomes 2.
    LayerRun run;
    if (!layer.states.empty())
      run.current.state = std::clamp(layer.defaultState, 0, static_cast<int>(layer.states.size()) - 1);
    layers_[i] = run;
  }
}

const AnimatorLayer* Animator::LayerData(int layer) const {
  // A layer that exists but has no states still yields a pointer, so callers check the run's state
  // index separately.
  if (!EnsureBound() || layer < 0 || layer >= static_cast<int>(layers_.size())) return nullptr;
  return &bound_->layers()[static_cast<std::size_t>(layer)];
}

double Animator::StateLength(const AnimatorState& state) {
  // A state without a clip counts as one second long, so its exit times read as seconds. The lower
  // bound on the other lengths keeps divisions by the result away from zero.
  if (!state.clip) return 1.0;
  return std::max(static_cast<double>(state.clip->length()), kMinimumLoopLength);
}

double Animator::Normalized(const AnimatorLayer& layer, const StateRun& run) const {
  if (run.state < 0) return 0.0;
  // The result isn't wrapped: 3 seconds into a 2 second state gives 1.5, whose whole part counts
  // finished loops.
  return run.time / StateLength(layer.states[static_cast<std::size_t>(run.state)]);
}

void Animator::WarnOnce(const std::string& key, const std::string& message) const {
  // The insert reports success just the first time a key is seen, which limits each key to one
  // message per animator.
  if (warned_.insert(key).second) runtime().log().Warning(message);
}

// ---- parameters --------------------------------------------------------------------------

int Animator::ParameterIndex(const std::string& name, AnimatorParameterType type, const char* operation) const {
  const std::string where = "Animator on \"" + gameObject().name + "\": ";
  // Binding comes first because the returned index is used directly on `values_`. Every failure
  // logs a warning and returns -1, which setters ignore and getters turn into false or zero.
  if (!EnsureBound()) {
    runtime().log().Warning(where + operation + "(\"" + name + "\") ignored: no controller");
    return -1;
  }
  int index = bound_->FindParameter(name);
  if (index < 0) {
    runtime().log().Warning(where + "no parameter named \"" + name + "\"");
    return -1;
  }
  if (bound_->parameters()[static_cast<std::size_t>(index)].type != type) {
    runtime().log().Warning(where + operation + "(\"" + name + "\") ignored: the parameter has another type");
    return -1;
  }
  return index;
}

void Animator::SetTrigger(const std::string& name) {
  int i = ParameterIndex(name, AnimatorParameterType::Trigger, "SetTrigger");
  if (i >= 0) values_[static_cast<std::size_t>(i)] = 1.0f;
}

void Animator::ResetTrigger(const std::string& name) {
  int i = ParameterIndex(name, AnimatorParameterType::Trigger, "ResetTrigger");
  if (i >= 0) values_[static_cast<std::size_t>(i)] = 0.0f;
}

bool Animator::IsTriggerSet(const std::string& name) const {
  int i = ParameterIndex(name, AnimatorParameterType::Trigger, "IsTriggerSet");
  return i >= 0 && values_[static_cast<std::size_t>(i)] != 0.0f;
}

void Animator::SetBool(const std::string& name, bool value) {
  int i = ParameterIndex(name, AnimatorParameterType::Bool, "SetBool");
  if (i >= 0) values_[static_cast<std::size_t>(i)] = value ? 1.0f : 0.0f;
}

bool Animator::GetBool(const std::string& name) const {
  int i = ParameterIndex(name, AnimatorParameterType::Bool, "GetBool");
  return i >= 0 && values_[static_cast<std::size_t>(i)] != 0.0f;
}

void Animator::SetFloat(const std::string& name, float value) {
  int i = ParameterIndex(name, AnimatorParameterType::Float, "SetFloat");
  // A stored NaN would never equal itself, so the comparison of `values_` with `advancedValues_`
  // would report a change on every advance and the animator could not come to rest.
  if (i >= 0) values_[static_cast<std::size_t>(i)] = std::isfinite(value) ? value : 0.0f;
}

float Animator::GetFloat(const std::string& name) const {
  int i = ParameterIndex(name, AnimatorParameterType::Float, "GetFloat");
  return i >= 0 ? values_[static_cast<std::size_t>(i)] : 0.0f;
}

void Animator::SetInteger(const std::string& name, int value) {
  int i = ParameterIndex(name, AnimatorParameterType::Int, "SetInteger");
  // All parameter types share one float array. Integers up to 16777216 in size are held exactly.
  if (i >= 0) values_[static_cast<std::size_t>(i)] = static_cast<float>(value);
}

int Animator::GetInteger(const std::string& name) const {
  int i = ParameterIndex(name, AnimatorParameterType::Int, "GetInteger");
  return i >= 0 ? static_cast<int>(values_[static_cast<std::size_t>(i)]) : 0;
}

// ---- states ------------------------------------------------------------------------------

bool Animator::FindState(const std::string& stateName, int layer, int& layerIndex, int& stateIndex) const {
  if (!EnsureBound()) return false;
  const auto& layers = bound_->layers();
  // A negative layer widens the search to all layers, and the lowest layer with a match wins.
  int first = layer < 0 ? 0 : layer;
  int last = layer < 0 ? static_cast<int>(layers.size()) - 1 : layer;
  if (layer >= static_cast<int>(layers.size())) return false;
  for (int li = first; li <= last; ++li) {
    const AnimatorLayer& l = layers[static_cast<std::size_t>(li)];
    // "Layer.State" first, then the bare name (state names may contain dots themselves).
    const std::string prefix = l.name + ".";
    // The name must be longer than the prefix, so "Base." alone is not taken as an empty state
    // name in a layer called "Base".
    if (stateName.size() > prefix.size() && stateName.compare(0, prefix.size(), prefix) == 0) {
      int s = l.FindState(stateName.substr(prefix.size()));
      if (s >= 0) {
        layerIndex = li;
        stateIndex = s;
        return true;
      }
    }
    int s = l.FindState(stateName);
    if (s >= 0) {
      layerIndex = li;
      stateIndex = s;
      return true;
    }
  }
  return false;
}

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
  int li = 0;
  int si = 0;
  if (!FindState(stateName, layer, li, si)) {
    runtime().log().Warning("Animator on \"" + gameObject().name + "\": no state named \"" + stateName + "\"");
    return;
  }
  LayerRun& run = layers_[static_cast<std::size_t>(li)];
  // During a crossfade this shortcut is skipped even for the same state, so Play then ends the
  // fade and starts that state from zero.
  if (normalizedTime == kKeepTime && run.current.state == si && !run.transitioning) return;
  const AnimatorState& state = bound_->layers()[static_cast<std::size_t>(li)].states[static_cast<std::size_t>(si)];
  // kKeepTime is negative infinity, so if it gets this far it becomes 0. A normalized time of 0.5
  // in a 2 second state starts it at 1 second.
  float start = std::isfinite(normalizedTime) ? std::max(0.0f, normalizedTime) : 0.0f;
  // The fresh mark makes the next advance show this start time and fire the events lying exactly
  // on it before the clock moves.
  run.current = StateRun{si, start * StateLength(state), true};
  run.transitioning = false;
}

void Animator::CrossFade(const std::string& stateName, float durationSeconds, int layer, float normalizedTime) {
  // Written as a negation so that a NaN duration also takes the immediate path.
  if (!(durationSeconds > 0.0f)) {
    // Replacing a non-finite time by 0 keeps kKeepTime from reaching Play, so a zero-length fade
    // restarts a state that is already playing.
    Play(stateName, layer, std::isfinite(normalizedTime) ? normalizedTime : 0.0f);
    return;
  }
  int li = 0;
  int si = 0;
  if (!FindState(stateName, layer, li, si)) {
    runtime().log().Warning("Animator on \"" + gameObject().name + "\": no state named \"" + stateName + "\"");
    return;
  }
  LayerRun& run = layers_[static_cast<std::size_t>(li)];
  const AnimatorState& state = bound_->layers()[static_cast<std::size_t>(li)].states[static_cast<std::size_t>(si)];
  // A layer holds two runs at most. When a fade is already going, its incoming state becomes the
  // outgoing one and the older state is dropped at once.
  if (run.transitioning) run.current = run.next;
  float start = std::isfinite(normalizedTime) ? std::max(0.0f, normalizedTime) : 0.0f;
  run.next = StateRun{si, start * StateLength(state), true};
  run.transitioning = true;
  run.transitionElapsed = 0.0f;
  run.transitionDuration = durationSeconds;
}

AnimatorStateInfo Animator::Info(int layer, const StateRun& run) const {
  AnimatorStateInfo info;
  const AnimatorLayer* l = LayerData(layer);
  // The default result has an empty name, so a layer without a playing state matches no real state
  // name.
  if (!l || run.state < 0) return info;
  const AnimatorState& s = l->states[static_cast<std::size_t>(run.state)];
  info.name = s.name;
  info.fullPath = l->name + "." + s.name;
  info.length = static_cast<float>(s.clip ? s.clip->length() : 1.0f);
  info.normalizedTime = static_cast<float>(Normalized(*l, run));
  info.speed = s.speed;
  info.loop = s.loop;
  return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  if (!LayerData(layer)) return {};
  return Info(layer, layers_[static_cast<std::size_t>(layer)].current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  // LayerData has to be evaluated first: it binds the controller and checks the index before
  // `layers_` is read.
  if (!LayerData(layer) || !layers_[static_cast<std::size_t>(layer)].transitioning) return {};
  return Info(layer, layers_[static_cast<std::size_t>(layer)].next);
}

std::string Animator::GetCurrentStateName(int layer) const { return GetCurrentAnimatorStateInfo(layer).name; }

bool Animator::IsInState(const std::string& stateName, int layer) const {
  return GetCurrentAnimatorStateInfo(layer).IsName(stateName);
}

bool Animator::IsInTransition(int layer) const {
  return LayerData(layer) && layers_[static_cast<std::size_t>(layer)].transitioning;
}

int Animator::layerCount() const { return EnsureBound() ? static_cast<int>(layers_.size()) : 0; }

int Animator::GetLayerIndex(const std::string& layerName) const {
  return EnsureBound() ? bound_->FindLayer(layerName) : -1;
}

bool Animator::HasState(int layer, const std::string& stateName) const {
  int li = 0;
  int si = 0;
  return FindState(stateName, layer, li, si);
}

int Animator::AddEventListener(const std::string& functionName,
                               std::function<void(const AnimationEvent&)> listener) {
  // Ids count upward and are not handed out again after a removal, so removing an old id a second
  // time finds nothing.
  int id = nextListenerId_++;
  listeners_.push_back({id, functionName, std::move(listener)});
  return id;
}

void Animator::RemoveEventListener(int id) {
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [id](const Listener& l) { return l.id == id; }),
                   listeners_.end());
}

// ---- evaluation --------------------------------------------------------------------------

bool Animator::OnlyLooping() const {
  // A parameter set since the last advance may let a transition hold, so the animator must not
  // stand still before that has been looked at.
  if (values_ != advancedValues_) return false;
  const auto& layers = bound_->layers();
  for (std::size_t li = 0; li < layers_.size() && li < layers.size(); ++li) {
    const LayerRun& run = layers_[li];
    if (run.transitioning || run.current.fresh || run.current.state < 0) return false;
    const AnimatorState& state = layers[li].states[static_cast<std::size_t>(run.current.state)];
    if (!state.loop || StateLength(state) < kMinimumLoopLength) return false;
  }
  return true;
}

void Animator::Advance(float seconds) {
  if (!EnsureBound()) return;
  if (runtime().time().ambientPaused() && OnlyLooping()) return;
  float step = seconds * speed;
  // A negative speed stops the clocks instead of playing backwards. A step of 0 still goes on, so
  // transitions on parameters and newly entered states are handled while time stands still.
  if (!std::isfinite(step) || step < 0.0f) step = 0.0f;
  if (Quiet()) {
    // What the full advance below would do here: the clocks move on, nothing else changes.
    const auto& layers = bound_->layers();
    for (std::size_t li = 0; li < layers_.size(); ++li) {
      StateRun& run = layers_[li].current;
      const double by = static_cast<double>(step) *
                        std::max(0.0f, layers[li].states[static_cast<std::size_t>(run.state)].speed);
      if (by > 0.0) run.time += by;
    }
    return;
  }
  std::shared_ptr<AnimatorController> keep = bound_;  // an event may replace the controller
  std::vector<PendingEvent> events;
  std::vector<PoseValue> pose;
  bool quiet = true;
  // Layers are finished one after another. Where two animate the same property the later layer's
  // value stays, and a trigger consumed by an earlier layer is gone for the later ones.
  for (std::size_t li = 0; li < layers_.size(); ++li) {
    // The call stands left of `&&` so that it runs for every layer; the other way round, one busy
    // layer would stop the rest from advancing.
    quiet = AdvanceLayer(static_cast<int>(li), step, events) && quiet;
    const AnimatorLayer& layer = bound_->layers()[li];
    const LayerRun& run = layers_[li];
    pose.clear();
    SampleRun(layer, run.current, pose);
    if (run.transitioning) {
      std::vector<PoseValue> incoming;
      SampleRun(layer, run.next, incoming);
      // 0.1 seconds into a 0.4 second fade gives a weight of 0.25.
      float w = run.transitionDuration > 0.0f ? std::clamp(run.transitionElapsed / run.transitionDuration, 0.0f, 1.0f)
                                              : 1.0f;
      for (const PoseValue& in : incoming) {
        auto match = std::find_if(pose.begin(), pose.end(), [&](const PoseValue& p) {
          return p.target == in.target && SameProperty(*p.curve, *in.curve);
        });
        if (match == pose.end()) {
          // A property that only the incoming clip animates has nothing to blend with and is
          // written at full strength from the start of the fade.
          pose.push_back(in);
        } else if (in.curve->property == AnimatedProperty::Active) {
          // On and off cannot be mixed, so the incoming state takes over half way through the
          // fade.
          if (w >= 0.5f) match->value = in.value;
        } else {
          for (int c = 0; c < 4; ++c) match->value[c] += (in.value[c] - match->value[c]) * w;
        }
      }
    }
    ApplyPose(pose);
  }
  // Triggers taken by this advance are already consumed; a change from now on (events
  // included) counts as news.
  advancedValues_ = values_;
  // Clearing first means that any failed check below leaves the list empty, which Quiet() reads as
  // not at rest.
  quietStates_.clear();
  quietController_.reset();
  // Resting is recorded only if no layer was in a crossfade or took a transition, nothing is
  // waiting for dispatch and the controller is still the one this advance began with.
  if (quiet && events.empty() && bound_ == keep) {
    const auto& layers = bound_->layers();
    for (std::size_t li = 0; li < layers_.size() && quiet; ++li)
      quiet = li < layers.size() && QuietState(layers[li], layers_[li]);
    if (quiet) {
      for (const LayerRun& run : layers_) quietStates_.push_back(run.current.state);
      quietController_ = bound_;
    }
  }
  // Handlers may call Play, set parameters or replace the controller. By now the layer loop and
  // the bookkeeping are done, so such changes are picked up by the next advance.
  Dispatch(events);
}

bool Animator::QuietState(const AnimatorLayer& layer, const LayerRun& run) const {
  if (run.transitioning || run.current.fresh || run.current.state < 0) return false;
  const AnimatorState& state = layer.states[static_cast<std::size_t>(run.current.state)];
  // Transitions from any state are not examined one by one; having one is enough to keep the layer
  // on the full path.
  if (!layer.anyStateTransitions.empty()) return false;
  // A clip shows nothing new once a state that does not loop has reached its end: the advance
  // that got there set its last pose, and it fires nothing more.
  if (state.clip && (state.loop || !state.clip->events().empty() || run.current.time < StateLength(state)))
    return false;
  // An exit time can be reached by the clock alone. Transitions with conditions alone need a
  // parameter change, which Quiet() notices by comparing the values.
  for (const AnimatorTransition& t : state.transitions)
    if (t.hasExitTime) return false;
  return true;
}

bool Animator::Quiet() const {
  // This also protects the short path in Advance, which indexes states without checks: an equal
  // layer count, the same controller and the recorded state indices keep those accesses in range.
  if (quietStates_.empty() || quietStates_.size() != layers_.size() || bound_ != quietController_ ||
      values_ != advancedValues_)
    return false;
  for (std::size_t li = 0; li < layers_.size(); ++li) {
    const LayerRun& run = layers_[li];
    // The fresh test catches a Play that restarts the very state recorded here, which the index
    // alone would not show.
    if (run.transitioning || run.current.fresh || run.current.state != quietStates_[li]) return false;
  }
  return true;
}

bool Animator::AdvanceLayer(int layerIndex, float seconds, std::vector<PendingEvent>& events) {
  LayerRun& run = layers_[static_cast<std::size_t>(layerIndex)];
  const AnimatorLayer& layer = bound_->layers()[static_cast<std::size_t>(layerIndex)];
  if (run.current.state < 0) return false;
  // Taken before the clock moves, because an exit time is tested against the stretch between the
  // two positions.
  double previous = Normalized(layer, run.current);
  AdvanceRun(layer, run.current, seconds, events);
  if (run.transitioning) {
    AdvanceRun(layer, run.next, seconds, events);
    // The fade runs on time scaled by the animator's speed but not by the speeds of the two
    // states.
    run.transitionElapsed += seconds;
    if (run.transitionElapsed >= run.transitionDuration) {
      // The incoming run keeps the time it has played during the fade. Its own transitions are
      // first considered in the next advance.
      run.current = run.next;
      run.transitioning = false;
    }
    return false;  // a running crossfade is never interrupted
  }
  double current = Normalized(layer, run.current);
  if (const AnimatorTransition* t = FindTransition(layer, run.current, previous, current)) {
    StartTransition(layerIndex, *t, events);
    return false;
  }
  return true;
}

void Animator::AdvanceRun(const AnimatorLayer& layer, StateRun& run, float seconds,
                          std::vector<PendingEvent>& events) {
  const AnimatorState& state = layer.states[static_cast<std::size_t>(run.state)];
  double length = StateLength(state);
  double from = run.time;
  if (run.fresh) {
    run.fresh = false;
    // The interval is a single point with its start included, so an event at time 0 fires on
    // entry. No time is spent, which lets the start pose show for one evaluation.
    CollectEvents(state, length, from, from, true, events);
    return;
  }
  // A negative state speed counts as 0 and holds the state where it is.
  double step = static_cast<double>(seconds) * std::max(0.0f, state.speed);
  if (step <= 0.0) return;
  run.time += step;
  CollectEvents(state, length, from, run.time, false, events);
}

void Animator::CollectEvents(const AnimatorState& state, double length, double from, double to, bool includeFrom,
                             std::vector<PendingEvent>& events) {
  if (!state.clip || state.clip->events().empty()) return;
  // The start is normally left out and the end included, so consecutive steps share no point: with
  // steps 0 to 0.4 and 0.4 to 0.8, an event at 0.4 fires in the first one alone.
  auto passes = [&](double at) { return (includeFrom ? at >= from : at > from) && at <= to; };
  bool loops = state.loop && state.clip->length() >= kMinimumLoopLength;
  if (!loops) {
    // In a 1 second clip a step from 0.9 to 1.2 becomes 0.9 to 1, so an event on the very end
    // still fires. The following step shrinks to nothing and returns.
    from = std::min(from, length);
    to = std::min(to, length);
    if (!includeFrom && to <= from) return;
    for (const AnimationEvent& e : state.clip->events())
      if (e.time >= 0.0f && e.time <= length && passes(e.time)) events.push_back({state.clip, &e});
    return;
  }
  // In a looping clip an event happens at k * length + time for every loop k.
  double firstLoop = std::floor(from / length);
  double lastLoop = std::min(std::floor(to / length), firstLoop + kMaximumLoopsPerStep);
  for (double k = std::max(0.0, firstLoop); k <= lastLoop; k += 1.0)
    for (const AnimationEvent& e : state.clip->events()) {
      if (e.time < 0.0f || e.time > length) continue;
      // For a 2 second clip and a step from 3.5 to 4.5, an event at 0.2 is tried at 2.2 for loop
      // 1, which is too early, and at 4.2 for loop 2, where it fires.
      if (passes(k * length + e.time)) events.push_back({state.clip, &e});
    }
}

bool Animator::Holds(const AnimatorTransition& t, const AnimatorState& state, double previous, double current) const {
  // With neither an exit time nor a condition a transition would hold at once, so it is treated as
  // one that never does.
  if (!t.hasExitTime && t.conditions.empty()) return false;
  if (t.hasExitTime) {
    bool reached;
    // An exit time of 1 or more counts total plays: 2.5 means half way through the third loop.
    // Below 1, a looping state gets a new chance in every loop.
    if (!state.loop || t.exitTime >= 1.0f) {
      reached = current >= t.exitTime;
    } else {
      double loopNow = std::floor(current);
      double loopBefore = std::floor(previous);
      // With exit time 0.75, a step from 0.6 to 1.1 counts because it crossed 0.75 before
      // wrapping. A step from 0.8 to 1.1 does not, while 0.8 to 2.1 does, having run through the
      // whole of loop 1.
      reached = current - loopNow >= t.exitTime ||
                (loopNow > loopBefore && (previous - loopBefore < t.exitTime || loopNow - loopBefore >= 2.0));
    }
    if (!reached) return false;
  }
  for (const AnimatorCondition& c : t.conditions) {
    int i = bound_->FindParameter(c.parameter);
    // A condition on an unknown parameter fails, and since all conditions must pass, so does the
    // transition.
    if (i < 0) return false;
    float v = values_[static_cast<std::size_t>(i)];
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::If: ok = v != 0.0f; break;
      case AnimatorConditionMode::IfNot: ok = v == 0.0f; break;
      case AnimatorConditionMode::Greater: ok = v > c.threshold; break;
      case AnimatorConditionMode::Less: ok = v < c.threshold; break;
      case AnimatorConditionMode::Equals: ok = v == c.threshold; break;
      case AnimatorConditionMode::NotEqual: ok = v != c.threshold; break;
    }
    if (!ok) return false;
  }
  return true;
}

const AnimatorTransition* Animator::FindTransition(const AnimatorLayer& layer, const StateRun& run, double previous,
                                                   double current) const {
  const AnimatorState& state = layer.states[static_cast<std::size_t>(run.state)];
  for (const AnimatorTransition& t : layer.anyStateTransitions) {
    // Without this skip, a transition whose condition stays true, such as a bool, would keep
    // re-entering its own destination.
    if (!t.canTransitionToSelf && layer.FindState(t.destination) == run.state) continue;
    if (Holds(t, state, previous, current)) return &t;
  }
  // Order decides: the first transition that holds is taken, so later ones matter only when the
  // earlier ones fail.
  for (const AnimatorTransition& t : state.transitions)
    if (Holds(t, state, previous, current)) return &t;
  return nullptr;
}

void Animator::StartTransition(int layerIndex, const AnimatorTransition& t, std::vector<PendingEvent>& events) {
  const AnimatorLayer& layer = bound_->layers()[static_cast<std::size_t>(layerIndex)];
  int destination = layer.FindState(t.destination);
  // Leaving before the triggers are cleared means an unknown destination does not use them up.
  if (destination < 0) return;
  for (const AnimatorCondition& c : t.conditions) {
    int i = bound_->FindParameter(c.parameter);
    // Bools and numbers keep their values; just the triggers named in this transition's conditions
    // are consumed.
    if (i >= 0 && bound_->parameters()[static_cast<std::size_t>(i)].type == AnimatorParameterType::Trigger)
      values_[static_cast<std::size_t>(i)] = 0.0f;
  }
  LayerRun& run = layers_[static_cast<std::size_t>(layerIndex)];
  const AnimatorState& state = layer.states[static_cast<std::size_t>(destination)];
  // The offset is a fraction of the destination's length: 0.25 of a 2 second state starts at 0.5
  // seconds.
  StateRun entered{destination, std::max(0.0f, t.offset) * StateLength(state), true};
  if (t.duration > 0.0f) {
    run.next = entered;
    run.transitioning = true;
    run.transitionElapsed = 0.0f;
    run.transitionDuration = t.duration;
    // An advance of zero seconds clears the fresh mark and collects the events at the start time,
    // so this frame shows the start pose and the next one already moves.
    AdvanceRun(layer, run.next, 0.0f, events);
  } else {
    run.current = entered;
    AdvanceRun(layer, run.current, 0.0f, events);
  }
}

GameObject* Animator::ResolveTarget(const AnimationCurve& curve) {
  Target& t = targets_[&curve];
  // The stored path is compared too, so editing a curve's path triggers a new search. A failed
  // search is repeated at the next sample, which picks up a child added later.
  if (t.object && t.path == curve.path) return t.object.get();
  t.path = curve.path;
  if (curve.path.empty()) {
    t.object = &gameObject();
  } else {
    Transform* found = transform().Find(curve.path);
    t.object = found ? &found->gameObject() : nullptr;
  }
  return t.object.get();
}

void Animator::SampleRun(const AnimatorLayer& layer, const StateRun& run, std::vector<PoseValue>& pose) {
  if (run.state < 0) return;
  const AnimatorState& state = layer.states[static_cast<std::size_t>(run.state)];
  if (!state.clip) return;
  double length = state.clip->length();
  double at = run.time;
  if (state.loop && length >= kMinimumLoopLength) {
    // In a 2 second loop, 5 seconds maps to 1, and 4 seconds maps to 0 and is then shown as 2.
    // Time 0 itself stays at the first pose.
    at = std::fmod(at, length);
    // The end of a whole number of loops shows the last pose, not the first.
    if (at == 0.0 && run.time > 0.0) at = length;
  } else {
    // A state that does not loop holds its last pose while its clock keeps counting.
    at = std::min(at, length);
  }
  for (const AnimationCurve& curve : state.clip->curves()) {
    GameObject* target = ResolveTarget(curve);
    // Curves whose object cannot be found are left out, and the rest of the clip still plays.
    if (!target) continue;
    pose.push_back({target, &curve, curve.Sample(static_cast<float>(at))});
  }
}

void Animator::ApplyPose(const std::vector<PoseValue>& pose) {
  AnimationBindings* bindings = nullptr;
  for (const PoseValue& p : pose) {
    const auto& v = p.value;
    switch (p.curve->property) {
      case AnimatedProperty::LocalPosition:
        p.target->transform().SetLocalPosition({v[0], v[1], v[2]});
        break;
      case AnimatedProperty::LocalScale:
        p.target->transform().SetLocalScale({v[0], v[1], v[2]});
        break;
      case AnimatedProperty::LocalEulerAngles:
        p.target->transform().SetLocalEulerAngles({v[0], v[1], v[2]});
        break;
      case AnimatedProperty::Active:
        // SetActive is called on a real change only, so a curve that holds its value does not
        // switch the object again every frame.
        if (p.target->activeSelf() != (v[0] > 0.5f)) p.target->SetActive(v[0] > 0.5f);
        break;
      case AnimatedProperty::Float:
      case AnimatedProperty::Color: {
        // The registry is fetched at the first curve that needs it, so poses made of transforms
        // and activation never ask for the service.
        if (!bindings) bindings = &runtime().GetService<AnimationBindings>();
        bool written = p.curve->property == AnimatedProperty::Float
                           ? bindings->SetFloat(*p.target, p.curve->propertyName, v[0])
                           : bindings->SetColor(*p.target, p.curve->propertyName, Color{v[0], v[1], v[2], v[3]});
        if (!written)
          WarnOnce("property:" + p.curve->path + ":" + p.curve->propertyName,
                   "Animator on \"" + gameObject().name + "\": nothing on \"" + p.target->name +
                       "\" has an animatable \"" + p.curve->propertyName + "\"");
        break;
      }
    }
  }
}

void Animator::Dispatch(const std::vector<PendingEvent>& events) {
  for (const PendingEvent& pending : events) {
    // An earlier event may have switched this animator or its object off, or destroyed it.
    if (!isActiveAndEnabled() || gameObject().destroyRequested()) return;
    // The reference stays valid during the handler because the pending entry shares ownership of
    // the clip, even if the handler replaces the controller.
    const AnimationEvent& e = *pending.event;
    if (e.callback) {
      // An event with its own callback does not reach the listeners as well.
      e.callback(*this);
      continue;
    }
    // The matching calls are copied first, because a listener may add or remove listeners and so
    // invalidate an iteration over `listeners_`. One removed during this event still gets its
    // call.
    std::vector<std::function<void(const AnimationEvent&)>> calls;
    for (const Listener& l : listeners_)
      if (l.functionName == e.functionName) calls.push_back(l.call);
    if (calls.empty()) {
      WarnOnce("event:" + e.functionName, "Animator on \"" + gameObject().name + "\": animation event \"" +
                                              e.functionName + "\" has no receiver");
      continue;
    }
    for (auto& call : calls) call(e);
  }
}

}  // namespace pb
