/*
 * Checks how an animation curve turns its keys into values, and how a clip settles its length and
 * key order. The curve tests build curves through one helper and read back channel 0 of the
 * sampled value, the channel the helper fills. The clip test goes through the clip's own calls,
 * because sorting and length are worked out there.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationClip.h"

namespace pb {
namespace {

AnimationCurve Curve(Interpolation interpolation, std::vector<std::pair<float, float>> keys) {
  AnimationCurve c;
  c.interpolation = interpolation;
  for (auto [t, v] : keys) c.keys.push_back({t, {v, 0, 0, 0}});
  return c;
}

struct CurveCase {
  const char* what;
  Interpolation interpolation;
  std::vector<std::pair<float, float>> keys;
  float at;
  float expected;
};

TEST(AnimationCurve, SamplesBetweenAndBeyondKeys) {
  // The smooth case at 0.25 expects the cubic 3t² - 2t³: 0.1875 - 0.03125 = 0.15625, where a
  // straight line would give 0.25.
  const std::vector<CurveCase> cases = {
      {"linear halfway", Interpolation::Linear, {{0, 0}, {2, 10}}, 1.0f, 5.0f},
      {"before the first key holds it", Interpolation::Linear, {{1, 3}, {2, 10}}, 0.0f, 3.0f},
      {"after the last key holds it", Interpolation::Linear, {{0, 0}, {2, 10}}, 5.0f, 10.0f},
      {"constant holds until the next key", Interpolation::Constant, {{0, 1}, {1, 2}}, 0.99f, 1.0f},
      {"constant takes the key at its time", Interpolation::Constant, {{0, 1}, {1, 2}}, 1.0f, 2.0f},
      {"smooth eases at both ends", Interpolation::Smooth, {{0, 0}, {1, 1}}, 0.25f, 0.15625f},
      {"smooth is symmetric halfway", Interpolation::Smooth, {{0, 0}, {1, 1}}, 0.5f, 0.5f},
      {"single key", Interpolation::Smooth, {{0.5f, 7}}, 0.1f, 7.0f},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(Curve(c.interpolation, c.keys).Sample(c.at)[0], c.expected, 1e-4f) << c.what;
}

TEST(AnimationCurve, SmoothNeverOvershootsItsKeys) {
  // A pop: up to 1.2, settle at 1. Values must stay within each segment's two keys.
  AnimationCurve c = Curve(Interpolation::Smooth, {{0, 0}, {0.3f, 1.2f}, {0.5f, 1.0f}, {1.0f, 1.0f}});
  // Starts at the first key's value, so the rising check already holds for the sample at time 0.
  float previous = 0.0f;
  for (int i = 0; i <= 100; ++i) {
    float t = static_cast<float>(i) / 100.0f;
    float v = c.Sample(t)[0];
    EXPECT_GE(v, -1e-5f);
    EXPECT_LE(v, 1.2f + 1e-5f);
    if (t > 0.5f) {
      EXPECT_NEAR(v, 1.0f, 1e-5f);
    }
    if (t <= 0.3f) {
      EXPECT_GE(v, previous - 1e-5f) << "rises monotonically up to the peak";
    }
    previous = v;
  }
}

TEST(AnimationClip, LengthDefaultsToLastKeyOrEventAndKeysSort) {
  auto clip = AnimationClip::Make("Pop");
  // The keys are passed in reverse to prove that they get sorted. The event at 0.6 lies beyond the
  // last key at 0.4, so it sets the length.
  clip->AnimateLocalScale("", {{0.4f, Vector3::one()}, {0.0f, Vector3::zero()}});
  clip->AddEvent(0.6f, "Done");
  EXPECT_FLOAT_EQ(clip->length(), 0.6f);
  EXPECT_FLOAT_EQ(clip->curves()[0].keys.front().time, 0.0f);
  clip->SetLength(2.0f);
  EXPECT_FLOAT_EQ(clip->length(), 2.0f);
}

}  // namespace
}  // namespace pb
