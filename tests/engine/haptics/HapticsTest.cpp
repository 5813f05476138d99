/*
 * Sends haptic requests to the service of a headless harness and reads them back from its record,
 * which keeps them in call order. Requests are noted even when haptics are switched off, so the
 * tests can check values, times and outcome without a device.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Harness.h"
#include "engine/haptics/Haptics.h"

namespace pb {
namespace {

TEST(Haptics, EmphasisIsRecordedWithClampedValues) {
  struct Case {
    float amplitude, frequency;
    float expectedAmplitude, expectedFrequency;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Finite values are limited to 0..1, so 1.7 becomes 1 and -0.2 becomes 0. Values that are not
  // finite become 0, even infinity, which a plain clamp would turn into 1.
  const std::vector<Case> cases = {
      {0.3f, 0.5f, 0.3f, 0.5f},   {1.7f, -0.2f, 1.0f, 0.0f}, {-3.0f, 4.0f, 0.0f, 1.0f},
      {nan, 0.5f, 0.0f, 0.5f},    {0.5f, std::numeric_limits<float>::infinity(), 0.5f, 0.0f},
  };
  Harness h;
  auto& haptics = h->GetService<Haptics>();
  for (const auto& c : cases) haptics.PlayEmphasis(c.amplitude, c.frequency);
  ASSERT_EQ(haptics.requests().size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const HapticRequest& r = haptics.requests()[i];
    EXPECT_EQ(r.kind, HapticKind::Emphasis) << i;
    EXPECT_FLOAT_EQ(r.amplitude, cases[i].expectedAmplitude) << i;
    EXPECT_FLOAT_EQ(r.frequency, cases[i].expectedFrequency) << i;
  }
}

TEST(Haptics, PresetsAreRecordedWithTheirTimeAndWhetherTheyPlayed) {
  Harness h;
  auto& haptics = h->GetService<Haptics>();
  h.Seconds(0.5f);
  haptics.PlayPreset(HapticPreset::Selection);
  haptics.enabled = false;
  haptics.PlayPreset(HapticPreset::Success);
  ASSERT_EQ(haptics.requests().size(), 2u);
  EXPECT_EQ(haptics.requests()[0].preset, HapticPreset::Selection);
  EXPECT_NEAR(haptics.requests()[0].time, 0.5, 1e-6);
  // Counts as played though no device is open; it is the enabled switch that makes the second
  // request differ.
  EXPECT_TRUE(haptics.requests()[0].played);
  EXPECT_EQ(haptics.requests()[1].preset, HapticPreset::Success);
  EXPECT_FALSE(haptics.requests()[1].played);
  EXPECT_FALSE(haptics.hasDevice()) << "headless runs never open a device";
}

}  // namespace
}  // namespace pb
