/*
 * Checks rotations, colours and the transform hierarchy against values that can be worked out by
 * hand. Conversions to Euler angles and HSV are tested by converting back and comparing with the
 * start. Nothing is shared between the tests, and only the hierarchy test needs a Harness, because
 * its transforms belong to created objects.
 */
#include <gtest/gtest.h>

#include "engine/core/Harness.h"
#include "engine/math/Color.h"
#include "engine/math/ColorMetrics.h"
#include "engine/math/Quaternion.h"

using namespace pb;

namespace {
// Compares component by component, so the distance between two accepted vectors can slightly
// exceed eps.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Math, EulerAppliesZThenXThenY) {
  // Z 90 turns +X to +Y; then X 90 turns +Y to +Z; then Y 90 turns +Z to +X.
  ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up());
  ExpectNear(Quaternion::Euler(90, 0, 90) * Vector3::right(), Vector3::forward());
  ExpectNear(Quaternion::Euler(90, 90, 90) * Vector3::right(), Vector3::right());
  const Vector3 cases[] = {{10, 20, 30}, {0, 270, 0}, {300, 45, 10}, {80, 10, 200}};
  for (Vector3 e : cases) {
    Quaternion q = Quaternion::Euler(e);
    // Different Euler triples can describe one rotation (300 and -60 about X, say), so the
    // rotations are compared, not the angles.
    Quaternion back = Quaternion::Euler(q.eulerAngles());
    EXPECT_LT(Quaternion::Angle(q, back), 0.05f) << e.x << "," << e.y << "," << e.z;
  }
}

TEST(Math, SlerpTakesTheShortWay) {
  // These two have a negative dot product (about -0.98), so Slerp has to flip one sign to cross
  // the 20 degrees through 0 instead of the 340 through 180.
  Quaternion a = Quaternion::Euler(0, 350, 0);
  Quaternion b = Quaternion::Euler(0, 10, 0);
  Quaternion mid = Quaternion::Slerp(a, b, 0.5f);
  EXPECT_LT(Quaternion::Angle(mid, Quaternion::identity()), 0.01f);
}

TEST(Math, LookRotationPointsForwardAlongTheTarget) {
  // The direction is deliberately not unit length. Being level, it also leaves up unchanged.
  Quaternion q = Quaternion::LookRotation({1, 0, 1});
  ExpectNear(q * Vector3::forward(), Vector3{1, 0, 1}.normalized());
  ExpectNear(q * Vector3::up(), Vector3::up());
}

TEST(Math, HsvRoundTrip) {
  // Grey has no saturation, so its hue must not matter; the last colour has red largest and blue
  // above green, where the raw hue is negative and has to wrap.
  const Color cases[] = {{1, 0, 0}, {0.2f, 0.6f, 0.9f}, {0.5f, 0.5f, 0.5f}, {0.9f, 0.1f, 0.7f}};
  for (Color c : cases) {
    float h, s, v;
    Color::RGBToHSV(c, h, s, v);
    Color back = Color::HSVToRGB(h, s, v);
    EXPECT_NEAR(back.r, c.r, 1e-4f);
    EXPECT_NEAR(back.g, c.g, 1e-4f);
    EXPECT_NEAR(back.b, c.b, 1e-4f);
  }
}

TEST(Math, TransformHierarchyWorldAndLocal) {
  Harness h;
  GameObject& parent = h->CreateObject("p");
  parent.transform().SetPosition({10, 0, 0});
  parent.transform().SetRotation(Quaternion::Euler(0, 90, 0));
  parent.transform().SetLocalScale({2, 2, 2});
  GameObject& child = h->CreateObject("c", &parent.transform());
  child.transform().SetLocalPosition({0, 0, 1});
  // Scale, then rotation, then translation: (0, 0, 1) doubles to (0, 0, 2), turns to (2, 0, 0) and
  // lands at x = 12.
  ExpectNear(child.transform().position(), {12, 0, 0});
  child.transform().SetPosition({10, 4, 0});
  // The inverse path: the offset (0, 4, 0) is unaffected by the Y turn and halves to 2.
  ExpectNear(child.transform().localPosition(), {0, 2, 0});
  // Re-parenting keeps the world pose.
  child.transform().SetParent(nullptr);
  ExpectNear(child.transform().position(), {10, 4, 0});
  // The child takes over the parent's factor of 2, which keeps its world size.
  ExpectNear(child.transform().localScale(), {2, 2, 2});
}

TEST(ColorMetrics, ContrastAndDifferenceOnKnownPairs) {
  const Color black = Color::black(), white = Color::white(), grey = Color::Hex(0x767676);
  // (1 + 0.05) / (0 + 0.05) = 21, whichever colour comes first.
  EXPECT_NEAR(ColorMetrics::ContrastRatio(black, white), 21.0f, 1e-3f);
  EXPECT_NEAR(ColorMetrics::ContrastRatio(white, black), 21.0f, 1e-3f);
  EXPECT_NEAR(ColorMetrics::ContrastRatio(grey, white), 4.54f, 0.01f) << "the lightest grey text WCAG allows";
  EXPECT_NEAR(ColorMetrics::ContrastRatio(grey, grey), 1.0f, 1e-6f);

  EXPECT_NEAR(ColorMetrics::DeltaE2000(black, white), 100.0f, 0.01f);
  EXPECT_NEAR(ColorMetrics::DeltaE2000(grey, grey), 0.0f, 1e-6f);
  const Color red = Color::Hex(0xFF0000), orange = Color::Hex(0xFF8000);
  EXPECT_NEAR(ColorMetrics::DeltaE2000(red, orange), ColorMetrics::DeltaE2000(orange, red), 1e-4f);
  EXPECT_NEAR(ColorMetrics::DeltaE2000(Color::Hex(0x808080), Color::Hex(0x838383)), 1.0f, 0.3f)
      << "three steps of mid grey are about one unit";
  EXPECT_GT(ColorMetrics::DeltaE2000(red, Color::Hex(0x0000FF)), 40.0f);
}
