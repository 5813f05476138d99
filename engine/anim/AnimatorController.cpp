/*
 * Builds the state-machine data that animators share: parameters, layers, and the states and
 * transitions inside them. Make supplies layer 0, which the later calls use unless told otherwise,
 * and a state has to be added before a transition or the default state can name it. Transitions
 * keep their destination as a name, whereas a layer keeps its default state as an index. With
 * asserts compiled out, a call that names a missing state leaves the layers unchanged.
 */
#include "engine/anim/AnimatorController.h"

#include <cassert>

namespace pb {

// Appends instead of replacing, so chained calls build up conditions that must all hold. The
// threshold is only a filler here, as If and IfNot test set or not set.
AnimatorTransition& AnimatorTransition::When(std::string trigger) {
  conditions.push_back({AnimatorConditionMode::If, std::move(trigger), 0.0f});
  return *this;
}

AnimatorTransition& AnimatorTransition::WhenNot(std::string boolean) {
  conditions.push_back({AnimatorConditionMode::IfNot, std::move(boolean), 0.0f});
  return *this;
}

AnimatorTransition& AnimatorTransition::When(std::string parameter, AnimatorConditionMode mode,
                                             float threshold) {
  conditions.push_back({mode, std::move(parameter), threshold});
  return *this;
}

AnimatorTransition& AnimatorTransition::AfterExitTime(float normalizedTime) {
  hasExitTime = true;
  exitTime = normalizedTime;
  return *this;
}

AnimatorTransition& AnimatorTransition::WithDuration(float seconds) {
  duration = seconds;
  return *this;
}

int AnimatorLayer::FindState(const std::string& stateName) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == stateName) return static_cast<int>(i);
  return -1;
}

std::shared_ptr<AnimatorController> AnimatorController::Make(std::string controllerName) {
  auto c = std::make_shared<AnimatorController>();
  c->name = std::move(controllerName);
  c->AddLayer(kBaseLayerName);
  return c;
}

AnimatorController& AnimatorController::AddParameter(std::string parameter, AnimatorParameterType type,
                                                     float value) {
  // Looks the name up before the next line moves it away. Without asserts a duplicate is still
  // appended, and FindParameter goes on returning the earlier entry.
  assert(FindParameter(parameter) < 0 && "animator parameter added twice");
  parameters_.push_back({std::move(parameter), type, value});
  return *this;
}

AnimatorController& AnimatorController::AddTrigger(std::string parameter) {
  return AddParameter(std::move(parameter), AnimatorParameterType::Trigger, 0.0f);
}
AnimatorController& AnimatorController::AddBool(std::string parameter, bool defaultValue) {
  return AddParameter(std::move(parameter), AnimatorParameterType::Bool, defaultValue ? 1.0f : 0.0f);
}
AnimatorController& AnimatorController::AddFloat(std::string parameter, float defaultValue) {
  return AddParameter(std::move(parameter), AnimatorParameterType::Float, defaultValue);
}
AnimatorController& AnimatorController::AddInt(std::string parameter, int defaultValue) {
  // All parameter types share one float field, so whole numbers are exact only up to 16777216;
  // 16777217 would be stored as 16777216.
  return AddParameter(std::move(parameter), AnimatorParameterType::Int, static_cast<float>(defaultValue));
}

int AnimatorController::FindParameter(const std::string& parameter) const {
  for (std::size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == parameter) return static_cast<int>(i);
  return -1;
}

AnimatorLayer& AnimatorController::Layer(int layer) {
  assert(layer >= 0 && layer < static_cast<int>(layers_.size()) && "no such animator layer");
  // Without asserts a bad index falls back to the first layer: 5 with two layers gives layer 0.
  // This relies on at least one layer existing, which Make ensures.
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) layer = 0;
  return layers_[static_cast<std::size_t>(layer)];
}

int AnimatorController::AddLayer(std::string layerName) {
  layers_.push_back({});
  layers_.back().name = std::move(layerName);
  // Make has already taken index 0, so the first layer added after it gets 1.
  return static_cast<int>(layers_.size()) - 1;
}

int AnimatorController::FindLayer(const std::string& layerName) const {
  for (std::size_t i = 0; i < layers_.size(); ++i)
    if (layers_[i].name == layerName) return static_cast<int>(i);
  return -1;
}

AnimatorState& AnimatorController::AddState(std::string stateName, std::shared_ptr<AnimationClip> clip,
                                            int layer) {
  AnimatorLayer& l = Layer(layer);
  assert(l.FindState(stateName) < 0 && "animator state added twice");
  AnimatorState& s = l.states.emplace_back();
  s.name = std::move(stateName);
  // Must come before the clip is moved on the next line. A state without a clip gets false.
  s.loop = clip && clip->loop;
  s.clip = std::move(clip);
  return s;
}

void AnimatorController::SetDefaultState(const std::string& stateName, int layer) {
  AnimatorLayer& l = Layer(layer);
  int index = l.FindState(stateName);
  assert(index >= 0 && "default state does not exist");
  // Keeps the previous default when the name is unknown, so -1 is never stored as an index.
  if (index >= 0) l.defaultState = index;
}

AnimatorTransition& AnimatorController::AddTransition(const std::string& from, std::string to, int layer) {
  AnimatorLayer& l = Layer(layer);
  int source = l.FindState(from);
  assert(source >= 0 && "transition from a state that does not exist");
  assert(l.FindState(to) >= 0 && "transition to a state that does not exist");
  // Both ends are checked before anything is added to the layer. The caller still gets a real
  // transition, so chained calls such as When have something to write to.
  if (source < 0 || l.FindState(to) < 0) return discarded_.emplace_back();
  AnimatorTransition& t = l.states[static_cast<std::size_t>(source)].transitions.emplace_back();
  t.destination = std::move(to);
  return t;
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(std::string to, int layer) {
  AnimatorLayer& l = Layer(layer);
  assert(l.FindState(to) >= 0 && "transition to a state that does not exist");
  if (l.FindState(to) < 0) return discarded_.emplace_back();
  AnimatorTransition& t = l.anyStateTransitions.emplace_back();
  // Moved only now, because the lookups above still needed the name.
  t.destination = std::move(to);
  return t;
}

}  // namespace pb
