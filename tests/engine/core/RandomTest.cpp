/*
 * Checks the seeded random stream: the bounds of its integer and float ranges, and that equal
 * seeds replay equal values.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/core/RandomStream.h"

using namespace pb;

TEST(Random, RangesFollowTheirRules) {
  RandomStream r(42);
  std::map<int, int> ints;
  // The limits start crossed so that the first value drawn can pull both to itself.
  float lo = 1.0f, hi = 0.0f;
  for (int i = 0; i < 20000; ++i) {
    ints[r.Range(0, 2)]++;
    float v = r.Value();
    lo = std::min(lo, v);
    hi = std::max(hi, v);
    float f = r.Range(2.0f, 3.0f);
    ASSERT_GE(f, 2.0f);
    ASSERT_LE(f, 3.0f);
  }
  // Integer ranges exclude the upper end and are fair.
  ASSERT_EQ(ints.size(), 2u);
  EXPECT_NEAR(ints[0], 10000, 400);
  EXPECT_GE(lo, 0.0f);
  EXPECT_LE(hi, 1.0f);
  // An empty or reversed range returns its first argument.
  EXPECT_EQ(r.Range(5, 5), 5);
  EXPECT_EQ(r.Range(5, 3), 5);
}

TEST(Random, SameSeedSameStream) {
  RandomStream a(9), b(9), c(10);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    float x = a.Value();
    EXPECT_EQ(x, b.Value());
    differs |= x != c.Value();
  }
  EXPECT_TRUE(differs);
}
