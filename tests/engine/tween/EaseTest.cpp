/*
 * Checks the easing functions against a table of known values, one row a curve. Every curve is
 * sampled inside its range, at both ends and beyond them, and a separate test pins the default
 * ease.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

using namespace pb;

namespace {

// Two samples are needed because the half-way point can't tell the InOut curves apart: all of them
// give 0.5 there, while at a quarter InOutQuad gives 0.125 and InOutCubic 0.0625.
struct EaseCase {
  Ease ease;
  const char* name;
  float quarter;  // at t = 0.25
  float half;     // at t = 0.5
};

// Published values of the classic curves (back: s = 1.70158, elastic: period 0.3).
const EaseCase kCases[] = {
    {Ease::Linear, "Linear", 0.25f, 0.5f},
    {Ease::InQuad, "InQuad", 0.0625f, 0.25f},
    {Ease::OutQuad, "OutQuad", 0.4375f, 0.75f},
    {Ease::InOutQuad, "InOutQuad", 0.125f, 0.5f},
    {Ease::InCubic, "InCubic", 0.015625f, 0.125f},
    {Ease::OutCubic, "OutCubic", 0.578125f, 0.875f},
    {Ease::InOutCubic, "InOutCubic", 0.0625f, 0.5f},
    {Ease::InSine, "InSine", 0.076120f, 0.292893f},
    {Ease::OutSine, "OutSine", 0.382683f, 0.707107f},
    {Ease::InOutSine, "InOutSine", 0.146447f, 0.5f},
    {Ease::InExpo, "InExpo", 0.005524f, 0.03125f},
    {Ease::OutExpo, "OutExpo", 0.823223f, 0.96875f},
    {Ease::InOutExpo, "InOutExpo", 0.015625f, 0.5f},
    {Ease::InBack, "InBack", -0.064137f, -0.087698f},
    {Ease::OutBack, "OutBack", 0.817410f, 1.087697f},
    {Ease::InOutBack, "InOutBack", -0.099682f, 0.5f},
    {Ease::OutBounce, "OutBounce", 0.472656f, 0.765625f},
    {Ease::OutElastic, "OutElastic", 0.911612f, 1.015625f},
};

}  // namespace

TEST(Ease, CurvesMatchTheirPublishedValuesAndPinBothEnds) {
  for (const EaseCase& c : kCases) {
    SCOPED_TRACE(c.name);
    // The ends are compared exactly, unlike the samples between them. The bare formula of InExpo,
    // for one, gives 2^-10 at 0 rather than 0, and a tween has to land precisely on its target.
    EXPECT_EQ(Evaluate(c.ease, 0.0f), 0.0f);
    EXPECT_NEAR(Evaluate(c.ease, 0.25f), c.quarter, 1e-5f);
    EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.half, 1e-5f);
    EXPECT_EQ(Evaluate(c.ease, 1.0f), 1.0f);
    // Outside [0, 1] the time is clamped, so a tween never runs past its ends.
    EXPECT_EQ(Evaluate(c.ease, -0.5f), 0.0f);
    EXPECT_EQ(Evaluate(c.ease, 1.5f), 1.0f);
  }
}

TEST(Ease, DefaultIsOutQuad) { EXPECT_EQ(kDefaultEase, Ease::OutQuad); }
