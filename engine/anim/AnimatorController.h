#pragma once
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace pb {

enum class AnimatorParameterType { Trigger, Bool, Float, Int };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Trigger;
  float defaultValue = 0.0f;  // bools and triggers: nonzero is set
};

// If / IfNot test a trigger or bool; Greater / Less a float or int; Equals / NotEqual an int.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter;
  float threshold = 0.0f;
};

// A move from one state to another. It is taken when every condition holds and, with
// `hasExitTime`, once the source state's normalized time has reached `exitTime` (below 1 on
// a looping state: in every loop once the loop's fraction reaches it). A transition with
// neither conditions nor exit time is never taken. Triggers in its conditions are consumed
// when it is taken. `duration` seconds crossfade from the old state to the new one (0: an
// instant switch); the new state starts at normalized time `offset`.
struct AnimatorTransition {
  std::string destination;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.0f;
  float duration = 0.0f;
  float offset = 0.0f;
  // Any State transitions only: may restart the state that is already playing (with a bool
  // condition that stays true, that is every frame; use a trigger or switch this off).
  bool canTransitionToSelf = true;

  AnimatorTransition& When(std::string trigger);  // trigger set, or bool true
  AnimatorTransition& WhenNot(std::string boolean);
  AnimatorTransition& When(std::string parameter, AnimatorConditionMode mode, float threshold);
  AnimatorTransition& AfterExitTime(float normalizedTime);
  AnimatorTransition& WithDuration(float seconds);
};

// A named state of a layer. No clip: nothing is animated and the state lasts one second
// per loop (so exit times still work).
struct AnimatorState {
  std::string name;
  std::shared_ptr<AnimationClip> clip;
  float speed = 1.0f;
  bool loop = false;  // starts as the clip's own flag
  std::deque<AnimatorTransition> transitions;  // checked in order; the first that holds wins
};

struct AnimatorLayer {
  std::string name;
  std::deque<AnimatorState> states;  // a deque, so references to states stay valid as it grows
  int defaultState = 0;              // the first state added unless set
  std::deque<AnimatorTransition> anyStateTransitions;  // checked before the current state's

  int FindState(const std::string& stateName) const;
};

// Shared state-machine data: parameters and layers of named states with transitions.
// Built once (usually by content code) and shared by every Animator that uses it; animators
// keep their own parameter values and current states. Layers are evaluated in order; a
// later layer's values replace an earlier one's for the properties both animate.
class AnimatorController {
 public:
  static constexpr const char* kBaseLayerName = "Base Layer";
  // Makes a controller with one layer, "Base Layer".
  static std::shared_ptr<AnimatorController> Make(std::string name);

  std::string name;

  AnimatorController& AddTrigger(std::string parameter);
  AnimatorController& AddBool(std::string parameter, bool defaultValue = false);
  AnimatorController& AddFloat(std::string parameter, float defaultValue = 0.0f);
  AnimatorController& AddInt(std::string parameter, int defaultValue = 0);

  // Returns the new layer's index.
  int AddLayer(std::string layerName);
  // The first state added to a layer is its default state. References stay valid.
  AnimatorState& AddState(std::string stateName, std::shared_ptr<AnimationClip> clip = nullptr, int layer = 0);
  void SetDefaultState(const std::string& stateName, int layer = 0);
  // From a named state of the layer; asserts that both states exist. The returned reference
  // stays valid as more transitions are added.
  AnimatorTransition& AddTransition(const std::string& from, std::string to, int layer = 0);
  AnimatorTransition& AddAnyStateTransition(std::string to, int layer = 0);

  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
  int FindParameter(const std::string& parameter) const;
  const std::vector<AnimatorLayer>& layers() const { return layers_; }
  std::vector<AnimatorLayer>& layers() { return layers_; }
  int FindLayer(const std::string& layerName) const;

 private:
  AnimatorController& AddParameter(std::string parameter, AnimatorParameterType type, float value);
  AnimatorLayer& Layer(int layer);

  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorLayer> layers_;
  // What a build call with a missing state returns (after its assert), so a release build
  // keeps going with a transition that is never evaluated.
  std::deque<AnimatorTransition> discarded_;
};

}  // namespace pb
