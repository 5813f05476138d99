/*
 * Checks the state one piece keeps on its own, with no board around it: clamped counts, turn
 * availability, lost parts, team flags and the turkey feet. The tests build their own harness, add
 * pieces through one helper and call them directly. Only the feet test steps time, because growing
 * and shrinking play out over frames.
 */
#include <gtest/gtest.h>

#include "engine/core/Harness.h"
#include "game/board/piece.h"

namespace {

piece& MakePiece(pb::Harness& h) { return h->CreateObject("Piece").AddComponent<piece>(); }

TEST(Piece, CountsSaturateAtZeroAndThree) {
  struct Row {
    int start;
    int add;     // positive: Add, negative: Remove
    int expected;
  };
  pb::Harness h;
  piece& p = MakePiece(h);
  // The rows with 5 and -5 overshoot in a single call, so the clamp must hold for amounts above
  // one; 1 + 1 = 2 shows that a result within 0 to 3 is left alone.
  for (const Row& r : {Row{3, 1, 3}, Row{0, -1, 0}, Row{0, 5, 3}, Row{2, -5, 0}, Row{1, 1, 2}}) {
    p.tokens = r.start;
    // Removal takes a positive amount, so a row with -5 calls RemoveTokens(5).
    r.add >= 0 ? p.AddTokens(r.add) : p.RemoveTokens(-r.add);
    EXPECT_EQ(p.tokens, r.expected) << "tokens " << r.start << " + " << r.add;
    p.lives = r.start;
    r.add >= 0 ? p.AddLives(r.add) : p.RemoveLives(-r.add);
    EXPECT_EQ(p.lives, r.expected) << "lives " << r.start << " + " << r.add;
  }
}

TEST(Piece, AvailableOnlyWhenInTheGameAndNotSkipping) {
  pb::Harness h;
  piece& skipping = MakePiece(h);
  skipping.ChangeSkipStatus(true);
  EXPECT_FALSE(skipping.IsAvailable());
  EXPECT_TRUE(skipping.GetsTurnIntro());
  piece& out = MakePiece(h);
  out.KillPlayer();
  EXPECT_FALSE(out.IsAvailable());
  EXPECT_FALSE(out.GetsTurnIntro());
}

// Whatever order the whipped cream draws, a player with only an accessory loses it; a player
// with nothing loses nothing.
TEST(Piece, WhippedCreamTakesThePartThePlayerHas) {
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    pb::Harness h(seed);
    piece& p = MakePiece(h);
    p.hasAccessory = true;
    p.WhippedCream();
    EXPECT_FALSE(p.hasAccessory);
    EXPECT_EQ(p.CheckCategory(), std::optional<std::string>("accessory"));
    EXPECT_EQ(p.CheckSelection(), 0);
    // The first call used up the accessory, so the same piece now has nothing left to lose.
    p.WhippedCream();
    EXPECT_TRUE(h.Logged("you have nothing to take away :("));
  }
}

TEST(Piece, TeamsSwitchBetweenTheTwoSidesOnly) {
  pb::Harness h;
  piece& p = MakePiece(h);
  p.Mermaid();
  EXPECT_EQ(p.playerTeam, Team::none) << "the flags change, the side does not";
  EXPECT_TRUE(p.ChangeTeam(Team::human));
  EXPECT_EQ(p.playerTeam, Team::human);
  EXPECT_TRUE(p.isHuman);
  EXPECT_FALSE(p.isMermaid);
  EXPECT_FALSE(p.ChangeTeam(Team::none));
  EXPECT_TRUE(h.Logged("ERROR: team does not exist in piece.ChangeTeam()"));
  EXPECT_EQ(p.playerTeam, Team::human);
}

TEST(Piece, TurkeyFeetGrowInAndShrinkAway) {
  pb::Harness h;
  piece& bare = MakePiece(h);
  bare.changeTurkeyFeetState(true);  // no feet: nothing happens
  piece& p = MakePiece(h);
  pb::GameObject& feet = h->CreateObject("Feet", &p.transform());
  p.turkeyFeet = &feet;
  // The feet must be assigned before this first frame, since the start step is what hides them.
  h.Frames(1);
  EXPECT_FALSE(feet.activeSelf()) << "hidden at the start step";
  p.changeTurkeyFeetState(true);
  EXPECT_TRUE(feet.activeSelf());
  h.Seconds(0.4f);
  EXPECT_NEAR(feet.transform().localScale().y, piece::kTurkeyFeetScale, 1e-5f);
  p.changeTurkeyFeetState(false);
  h.Seconds(0.2f);
  // Halfway through, the feet are still active: the object is switched off only once the shrink
  // has ended.
  EXPECT_TRUE(feet.activeSelf());
  h.Seconds(0.2f);
  EXPECT_FALSE(feet.activeSelf());
}

}  // namespace
