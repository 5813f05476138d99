/*
 * Feeds known throw counts to the die tally and checks its statistic, its verdict and its handling
 * of numbers that are not faces.
 */
#include <gtest/gtest.h>

#include <array>

#include "game/die/DieTally.h"

namespace {

// Replays the counts one throw at a time; index 0 holds face 1, so {2, 0, 0, 0, 0, 1} adds 1, 1,
// 6.
DieTally Of(const std::array<int, 6>& counts) {
  DieTally t;
  for (int face = 1; face <= 6; ++face)
    for (int i = 0; i < counts[static_cast<size_t>(face - 1)]; ++i) t.Add(face);
  return t;
}

}  // namespace

TEST(DieTally, VerdictFollowsTheChiSquareOfTheCounts) {
  struct Case {
    std::array<int, 6> counts;
    double chiSquare;
    DieTally::Verdict verdict;
  };
  // For {10, 25, 20, 20, 20, 25} the 120 throws expect 20 a face, so the sum is (100 + 25 + 25) /
  // 20 = 7.5. The rows also fix that 29 throws are too few and 30 enough.
  const Case cases[] = {
      {{0, 0, 0, 0, 0, 0}, 0.0, DieTally::Verdict::TooFewThrows},
      {{29, 0, 0, 0, 0, 0}, 145.0, DieTally::Verdict::TooFewThrows},  // lopsided, but only 29 throws
      {{5, 5, 5, 5, 5, 5}, 0.0, DieTally::Verdict::LooksFair},
      {{17, 23, 19, 21, 18, 22}, 1.4, DieTally::Verdict::LooksFair},
      {{10, 25, 20, 20, 20, 25}, 7.5, DieTally::Verdict::LooksFair},
      {{8, 28, 20, 20, 20, 24}, 11.2, DieTally::Verdict::Uneven},
      {{5, 35, 20, 20, 20, 20}, 22.5, DieTally::Verdict::Suspicious},
  };
  for (const Case& c : cases) {
    DieTally t = Of(c.counts);
    EXPECT_NEAR(t.ChiSquare(), c.chiSquare, 0.05) << c.counts[0] << " " << c.counts[1];
    EXPECT_EQ(t.GetVerdict(), c.verdict) << c.counts[0] << " " << c.counts[1];
  }
}

TEST(DieTally, CountsOnlyFacesOfADie) {
  DieTally t;
  // 0, 7 and -1 are dropped, leaving 1, 6, 6: a total of 3.
  for (int face : {0, 1, 6, 7, -1, 6}) t.Add(face);
  EXPECT_EQ(t.Total(), 3);
  EXPECT_EQ(t.Count(1), 1);
  EXPECT_EQ(t.Count(6), 2);
  EXPECT_EQ(t.Count(7), 0);
  EXPECT_EQ(DieTally::Words(DieTally::Verdict::LooksFair),
            "Looks fair: results like these are common for a fair die");
}
