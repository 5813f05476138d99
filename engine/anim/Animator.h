#pragma once
#include <array>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace pb {

class GameObject;

struct AnimatorStateInfo {
  std::string name;      // the state's own name
  std::string fullPath;  // "<layer name>.<state name>"
  // Seconds played over the state's length: 1.5 is half way through a looping state's
  // second loop; a state that does not loop keeps counting past 1 while holding its end.
  float normalizedTime = 0.0f;
  float length = 0.0f;
  float speed = 1.0f;
  bool loop = false;
  bool IsName(const std::string& stateName) const { return stateName == name || stateName == fullPath; }
};

// Plays an AnimatorController on its object. Evaluated once per frame in the runtime's
// Animators phase (after tweens, before LateUpdate) by the AnimatorSystem, with game time
// times `speed`. Per layer and frame: the current state (and, during a crossfade, the next
// one) advances and fires the clip events it passes; then, unless a crossfade is running,
// the first transition that holds is taken (Any State transitions first); then every layer's
// pose is written to the objects and the collected events are dispatched in order.
//
// Only properties that the playing clips animate are written; everything else keeps its
// value. A state entered by a transition or by Play shows its start pose in the frame it is
// entered and starts advancing in the next. Parameters keep their values while the animator
// is disabled; re-enabling it starts every layer again in its default state.
class Animator : public Behaviour {
 public:
  static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

  // Replacing the controller restarts every layer in its default state and resets the
  // parameters to the controller's defaults.
  std::shared_ptr<AnimatorController> controller;
  float speed = 1.0f;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 public:
  // A trigger stays set until a transition that tests it is taken (which consumes it) or it
  // is reset; setting it again while set changes nothing. Unknown names or names of another
  // type are logged as warnings and ignored.
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool IsTriggerSet(const std::string& name) const;
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;
  void SetInteger(const std::string& name, int value);
  int GetInteger(const std::string& name) const;

  // Switches at once to a state named "State" or "Layer.State". `layer` -1 searches every
  // layer (first match). With kKeepTime, a state that is already playing goes on; otherwise
  // it (re)starts at `normalizedTime`. Any running crossfade on that layer ends. Unknown
  // states are logged as warnings and ignored.
  void Play(const std::string& stateName, int layer = -1, float normalizedTime = kKeepTime);
  // As Play, but crossfades over `durationSeconds`.
  void CrossFade(const std::string& stateName, float durationSeconds, int layer = -1,
                 float normalizedTime = 0.0f);

  std::string GetCurrentStateName(int layer = 0) const;
  bool IsInState(const std::string& stateName, int layer = 0) const;
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
  // The state being faded in; empty while no crossfade runs.
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer = 0) const;
  bool IsInTransition(int layer = 0) const;
  float normalizedTime(int layer = 0) const { return GetCurrentAnimatorStateInfo(layer).normalizedTime; }
  int layerCount() const;
  int GetLayerIndex(const std::string& layerName) const;
  bool HasState(int layer, const std::string& stateName) const;

  // Receives clip events named `functionName` that have no callback of their own. The
  // listener should hold Refs, not raw pointers, to what it calls. Events with no listener
  // are logged as a warning (once per name).
  int AddEventListener(const std::string& functionName, std::function<void(const AnimationEvent&)> listener);
  void RemoveEventListener(int id);

  // Advances by `seconds` of game time (times `speed`), takes transitions, writes the pose
  // and fires events. The AnimatorSystem calls it once per frame; tools may call it directly.
  // While the runtime pauses ambient motion (Time::ambientPaused), an animator that only
  // loops (every layer in a looping state, no crossfade, no parameter changed since its last
  // advance) stands still, so an untouched window can stop drawing.
  void Advance(float seconds);
  // Forgets the objects found for the clips' paths (after the hierarchy below changed).
  void Rebind() {
    targets_.clear();
    quietStates_.clear();
  }

 private:
  struct StateRun {
    int state = -1;
    double time = 0.0;   // seconds into the state
    bool fresh = true;   // entered and not yet evaluated: shows and fires its start time
  };
  struct LayerRun {
    StateRun current;
    StateRun next;       // faded in while `transitioning`
    bool transitioning = false;
    float transitionElapsed = 0.0f;
    float transitionDuration = 0.0f;
  };
  struct PendingEvent {
    std::shared_ptr<AnimationClip> clip;  // keeps the event alive while it is dispatched
    const AnimationEvent* event;
  };
  struct PoseValue {
    GameObject* target;
    const AnimationCurve* curve;
    std::array<float, 4> value;
  };
  struct Target {
    std::string path;
    Ref<GameObject> object;
  };

  bool EnsureBound() const;
  bool OnlyLooping() const;
  void EnterDefaultStates() const;
  const AnimatorLayer* LayerData(int layer) const;
  static double StateLength(const AnimatorState& state);
  double Normalized(const AnimatorLayer& layer, const StateRun& run) const;
  bool FindState(const std::string& stateName, int layer, int& layerIndex, int& stateIndex) const;
  int ParameterIndex(const std::string& name, AnimatorParameterType type, const char* operation) const;
  AnimatorStateInfo Info(int layer, const StateRun& run) const;

  // True when the layer looked at its state's ways out and took none.
  bool AdvanceLayer(int layer, float seconds, std::vector<PendingEvent>& events);
  // Whether the layers rest in states that show nothing, fire nothing and can only be left
  // on a parameter change (noted at the end of an advance that looked at them), and are
  // still there: an advance then only moves their clocks on.
  bool Quiet() const;
  bool QuietState(const AnimatorLayer& layer, const LayerRun& run) const;
  void AdvanceRun(const AnimatorLayer& layer, StateRun& run, float seconds, std::vector<PendingEvent>& events);
  static void CollectEvents(const AnimatorState& state, double length, double from, double to,
                            bool includeFrom, std::vector<PendingEvent>& events);
  const AnimatorTransition* FindTransition(const AnimatorLayer& layer, const StateRun& run, double previous,
                                           double current) const;
  bool Holds(const AnimatorTransition& transition, const AnimatorState& state, double previous,
             double current) const;
  void StartTransition(int layer, const AnimatorTransition& transition, std::vector<PendingEvent>& events);
  void SampleRun(const AnimatorLayer& layer, const StateRun& run, std::vector<PoseValue>& pose);
  GameObject* ResolveTarget(const AnimationCurve& curve);
  void ApplyPose(const std::vector<PoseValue>& pose);
  void Dispatch(const std::vector<PendingEvent>& events);
  void WarnOnce(const std::string& key, const std::string& message) const;

  // Runtime state, bound lazily to `controller` (also from const getters).
  mutable std::shared_ptr<AnimatorController> bound_;
  mutable std::vector<float> values_;  // parameter values, by the controller's parameter index
  std::vector<float> advancedValues_;  // values_ as the last advance left them
  // The states the last advance left quiet (see Quiet), by layer; empty when it did not.
  std::vector<int> quietStates_;
  std::shared_ptr<AnimatorController> quietController_;
  mutable std::vector<LayerRun> layers_;
  bool restartOnEnable_ = false;
  bool registered_ = false;
  mutable std::unordered_map<const AnimationCurve*, Target> targets_;  // objects found for curve paths
  struct Listener {
    int id;
    std::string functionName;
    std::function<void(const AnimationEvent&)> call;
  };
  std::vector<Listener> listeners_;
  int nextListenerId_ = 1;
  mutable std::unordered_set<std::string> warned_;
};

}  // namespace pb
