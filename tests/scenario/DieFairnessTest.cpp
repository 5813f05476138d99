// The die in the real Viduzi Zovizu tray is fair.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>

#include "app/GameRunner.h"
#include "engine/core/Harness.h"
#include "engine/physics/Rigidbody.h"
#include "game/board/movementManager.h"
#include "game/board/tile.h"
#include "game/die/AddRandomForce.h"
#include "game/die/DiceReader.h"

using namespace pb;

TEST(DieFairness, ThreeThousandThrowsInTheTrayPassChiSquare) {
  // One fixed step a frame keeps the run short; the die sees exactly the physics of a game.
  Harness h(11, Time::kFixedDeltaTime);
  GameRunner::RegisterScenes(h.runtime());
  GameRunner::MakeSettingsRecord(h.runtime(), 2);
  h->scenes().LoadNow("PirateIsland");
  h.Seconds(1.0f);
  AddRandomForce* thrower = AddRandomForce::Instance(h.runtime());
  ASSERT_NE(thrower, nullptr);
  ASSERT_TRUE(thrower->diceScript);
  DiceReader& reader = *thrower->diceScript;
  reader.pseudoTurnManager = nullptr;  // read and return the die, but play no turns

  constexpr int kThrows = 3000;
  std::array<int, 7> counts{};
  RandomStream aim(99);
  for (int i = 0; i < kThrows; ++i) {
    // Ready as a player would find it: the die is back in the tray and lying still.
    ASSERT_TRUE(h.StepUntil([&] { return thrower->waitingForClick && !reader.isMoving && !thrower->rb->isKinematic(); },
                            30.0f))
        << "throw " << i;
    h.Seconds(0.3f);
    // A tap on one of the board's tiles, as players do.
    const auto& tiles = movementManager::Instance(h.runtime())->tiles;
    const auto& target = tiles[static_cast<size_t>(aim.Range(0, static_cast<int>(tiles.size())))];
    thrower->flingDieToPos(target->transform().position());
    ASSERT_TRUE(h.StepUntil([&] { return thrower->rerolled; }, 30.0f)) << "throw " << i;
    int value = reader.GetValue();
    ASSERT_GE(value, 1);
    ASSERT_LE(value, 6);
    ++counts[static_cast<size_t>(value)];
    // The read happens in the next physics step; then the die glides home and drops in.
    ASSERT_TRUE(h.StepUntil([&] { return !thrower->rerolled; }, 5.0f));
  }
  double expected = kThrows / 6.0, chi = 0.0;
  for (int face = 1; face <= 6; ++face) {
    double d = counts[static_cast<size_t>(face)] - expected;
    chi += d * d / expected;
  }
  std::printf("faces %d %d %d %d %d %d, chi-square %.2f\n", counts[1], counts[2], counts[3], counts[4], counts[5],
              counts[6], chi);
  // 20.5 is the 0.1% point of chi-square with five degrees of freedom.
  EXPECT_LT(chi, 20.5) << counts[1] << " " << counts[2] << " " << counts[3] << " " << counts[4] << " " << counts[5]
                       << " " << counts[6];
}
