/*
 * Builds animation clips from keyframes and timed events. Each Animate method opens a curve
 * through AddCurve, packs its values into four-float keys and sorts them by time, so callers may
 * list keys in any order. Events are instead put in their sorted place as they arrive. The
 * builders return the clip itself, so calls can be chained.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace pb {

namespace {

// The sort is stable, so keys that share a time stay in the order the caller gave them.
void SortKeys(AnimationCurve& curve) {
  std::stable_sort(curve.keys.begin(), curve.keys.end(),
                   [](const AnimationKey& a, const AnimationKey& b) { return a.time < b.time; });
}

AnimationKey VectorKey(const Keyframe<Vector3>& k) { return {k.time, {k.value.x, k.value.y, k.value.z, 0.0f}}; }

}  // namespace

std::shared_ptr<AnimationClip> AnimationClip::Make(std::string clipName, float clipLength, bool clipLoops) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = std::move(clipName);
  clip->length_ = clipLength;
  clip->loop = clipLoops;
  return clip;
}

// A positive set length wins even if keys or events lie beyond it. Otherwise the end is worked out
// on each call, so later additions count: a last key at 0.5 and an event at 0.8 give 0.8, and an
// empty clip gives 0.
float AnimationClip::length() const {
  if (length_ > 0.0f) return length_;
  float end = 0.0f;
  for (const auto& c : curves_) end = std::max(end, c.lastKeyTime());
  for (const auto& e : events_) end = std::max(end, e.time);
  return end;
}

// The returned reference points into curves_, so fill it before the next AddCurve, which may move
// the vector's storage. Nothing is merged: animating the same path and property twice leaves two
// curves.
AnimationCurve& AnimationClip::AddCurve(std::string path, AnimatedProperty property,
                                        std::string propertyName, int components,
                                        Interpolation interpolation) {
  AnimationCurve& c = curves_.emplace_back();
  c.path = std::move(path);
  c.property = property;
  c.propertyName = std::move(propertyName);
  c.components = components;
  c.interpolation = interpolation;
  return c;
}

AnimationClip& AnimationClip::AnimateLocalPosition(std::string path, const std::vector<Keyframe<Vector3>>& keys,
                                                   Interpolation interpolation) {
  AnimationCurve& c = AddCurve(std::move(path), AnimatedProperty::LocalPosition, {}, 3, interpolation);
  for (const auto& k : keys) c.keys.push_back(VectorKey(k));
  SortKeys(c);
  return *this;
}

AnimationClip& AnimationClip::AnimateLocalScale(std::string path, const std::vector<Keyframe<Vector3>>& keys,
                                                Interpolation interpolation) {
  AnimationCurve& c = AddCurve(std::move(path), AnimatedProperty::LocalScale, {}, 3, interpolation);
  for (const auto& k : keys) c.keys.push_back(VectorKey(k));
  SortKeys(c);
  return *this;
}

AnimationClip& AnimationClip::AnimateLocalEulerAngles(std::string path,
                                                      const std::vector<Keyframe<Vector3>>& keys,
                                                      Interpolation interpolation) {
  AnimationCurve& c = AddCurve(std::move(path), AnimatedProperty::LocalEulerAngles, {}, 3, interpolation);
  for (const auto& k : keys) c.keys.push_back(VectorKey(k));
  SortKeys(c);
  return *this;
}

AnimationClip& AnimationClip::AnimateActive(std::string path, const std::vector<Keyframe<bool>>& keys) {
  AnimationCurve& c = AddCurve(std::move(path), AnimatedProperty::Active, {}, 1, Interpolation::Constant);
  // A flag is stored as 1 or 0 in the first component; constant interpolation keeps values in
  // between from arising.
  for (const auto& k : keys) c.keys.push_back({k.time, {k.value ? 1.0f : 0.0f, 0, 0, 0}});
  SortKeys(c);
  return *this;
}

AnimationClip& AnimationClip::AnimateFloat(std::string path, std::string property,
                                           const std::vector<Keyframe<float>>& keys,
                                           Interpolation interpolation) {
  AnimationCurve& c = AddCurve(std::move(path), AnimatedProperty::Float, std::move(property), 1, interpolation);
  for (const auto& k : keys) c.keys.push_back({k.time, {k.value, 0, 0, 0}});
  SortKeys(c);
  return *this;
}

AnimationClip& AnimationClip::AnimateColor(std::string path, std::string property,
                                           const std::vector<Keyframe<Color>>& keys,
                                           Interpolation interpolation) {
  AnimationCurve& c = AddCurve(std::move(path), AnimatedProperty::Color, std::move(property), 4, interpolation);
  // All four components are used here, so alpha is animated together with the colour.
  for (const auto& k : keys) c.keys.push_back({k.time, {k.value.r, k.value.g, k.value.b, k.value.a}});
  SortKeys(c);
  return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::string functionName) {
  AnimationEvent e;
  e.time = time;
  e.functionName = std::move(functionName);
  // Both convenience overloads end in the AnimationEvent one, which alone keeps the list ordered.
  return AddEvent(std::move(e));
}

AnimationClip& AnimationClip::AddEvent(float time, std::function<void(Animator&)> callback) {
  AnimationEvent e;
  e.time = time;
  e.callback = std::move(callback);
  return AddEvent(std::move(e));
}

AnimationClip& AnimationClip::AddEvent(AnimationEvent event) {
  // upper_bound finds the first strictly later event, so a newcomer goes behind those of equal
  // time. With events at 0.2, 0.5 and 0.9, a new one at 0.5 lands just before 0.9.
  auto pos = std::upper_bound(events_.begin(), events_.end(), event.time,
                              [](float t, const AnimationEvent& e) { return t < e.time; });
  events_.insert(pos, std::move(event));
  return *this;
}

}  // namespace pb
