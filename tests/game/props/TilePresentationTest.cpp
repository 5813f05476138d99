// The salon's opening rise, and the random turn of the tiles.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Harness.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "game/die/AddRandomForce.h"
#include "game/props/TileAnimation.h"
#include "game/props/TileRotation.h"
#include "tests/game/board/BoardFixture.h"

namespace {

using boardtest::Board;
using boardtest::BoardOptions;

// Start and end heights differ for each group, so an object that was never placed, or never moved,
// shows up in the checks.
constexpr float kStartY = -2.0f;
constexpr float kFinalY = 0.0f;
constexpr float kDieStartY = -1.0f;
constexpr float kPlayersStartY = -2.0f;

struct RiseCase {
  const char* name;
  int tiles;
  // Seconds between the starts of neighbouring tiles.
  float stagger;
  // A larger value makes the rise longer, not quicker: the timing below reckons speed x 0.125 s
  // for a tile, so 0.25 s for 2 and 0.5 s for 4.
  float speed;
};

// A salon board of `tiles` tiles with its die and the opening's component, set up (start
// steps run) but not yet risen.
struct Opening {
  Board b;
  TileAnimation* rise = nullptr;
  pb::GameObject* die = nullptr;
  pb::Rigidbody* body = nullptr;
  AddRandomForce* thrower = nullptr;

  // Static because it is called to build the board in the initialiser list, before the other
  // members are set up.
  static BoardOptions Options(int tiles) {
    BoardOptions o;
    o.ruleset = boardtest::Ruleset::hairsalon;
    o.kinds = std::vector<boardtest::Tiles>(static_cast<std::size_t>(tiles), boardtest::Tiles::normal);
    return o;
  }

  // Every field of the opening must be filled in before the single frame at the end, because its
  // start step uses them to put the tiles, the die and the players at their lower heights.
  explicit Opening(const RiseCase& c) : b(Options(c.tiles)) {
    pb::Runtime& r = b.runtime();
    die = &r.CreateObject("Die");
    body = &die->AddComponent<pb::Rigidbody>();
    thrower = &die->AddComponent<AddRandomForce>();
    rise = &r.CreateObject("Opening").AddComponent<TileAnimation>();
    rise->_movementManager = b.board;
    rise->_startYPos = kStartY;
    rise->_finalYPos = kFinalY;
    rise->Speed = c.speed;
    rise->individualTileDelays = c.stagger;
    rise->centerDelay = 0.6f;
    rise->die = die;
    rise->dieForce = thrower;
    rise->dieStartY = kDieStartY;
    rise->dieRiseY = 1.0f;
    rise->players = b.board->PlayersParent;
    rise->playersStartY = kPlayersStartY;
    rise->playersRiseY = 0.0f;
    b.h.Frames(1);  // the opening's start step
  }
  float TileY(int i) const { return b.tiles[static_cast<std::size_t>(i)]->transform().position().y; }
  float DieY() const { return die->transform().position().y; }
};

class OpeningRise : public ::testing::TestWithParam<RiseCase> {};

// Tile i starts at i x stagger; the die starts after the later of the last pause and the last
// tile's arrival, plus the centre delay.
TEST_P(OpeningRise, TilesRiseInTurnAndTheDieAfterTheLastTileAndTheCentreDelay) {
  const RiseCase c = GetParam();
  Opening o(c);
  for (int i = 0; i < c.tiles; ++i) EXPECT_FLOAT_EQ(o.TileY(i), kStartY) << "tile " << i << " waits below";
  EXPECT_FLOAT_EQ(o.DieY(), kDieStartY);
  EXPECT_TRUE(o.body->isKinematic());

  o.rise->TriggerTiles();
  const float n = static_cast<float>(c.tiles);
  // With 6 tiles, StaggerBound gives max(3.0, 2.5 + 0.25) + 0.6 = 3.6 s and SpeedBound gives
  // max(0.6, 0.5 + 0.5) + 0.6 = 1.6 s, so each case lets the other side of the maximum decide.
  const float dieStart = std::max(n * c.stagger, (n - 1.0f) * c.stagger + c.speed * 0.125f) + 0.6f;
  const float margin = 0.05f;
  float now = 0.0f;
  // Takes times since TriggerTiles and steps only the difference, so calls must come in ascending
  // order.
  auto stepTo = [&](float t) {
    o.b.h.Seconds(t - now);
    now = t;
  };
  const int last = c.tiles - 1;
  // For a stagger of 0.5 s this is 2.45 s: the last tile is due at 2.5 s, while its neighbour left
  // at 2.0 s.
  stepTo(static_cast<float>(last) * c.stagger - margin);
  EXPECT_FLOAT_EQ(o.TileY(last), kStartY) << "the last tile has not started";
  EXPECT_GT(o.TileY(last - 1), kStartY) << "the one before it has";
  stepTo(static_cast<float>(last) * c.stagger + margin);
  EXPECT_GT(o.TileY(last), kStartY);
  stepTo(dieStart - margin);
  EXPECT_FLOAT_EQ(o.DieY(), kDieStartY) << "the die waits until " << dieStart << " s";
  for (int i = 0; i < c.tiles; ++i) EXPECT_NEAR(o.TileY(i), kFinalY, 1e-3f) << "tile " << i << " has arrived";
  stepTo(dieStart + margin);
  EXPECT_GT(o.DieY(), kDieStartY);
}

INSTANTIATE_TEST_SUITE_P(Timings, OpeningRise,
                         ::testing::Values(RiseCase{"StaggerBound", 6, 0.5f, 2.0f},
                                           RiseCase{"SpeedBound", 6, 0.1f, 4.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OpeningRise, ThePiecesRiseAtOnceAndStandOnTheStartTileWhenUp) {
  Opening o({"", 8, 0.5f, 2.0f});
  const pb::Transform& seats = o.b.board->PlayersParent->transform();
  EXPECT_FLOAT_EQ(seats.position().y, kPlayersStartY);
  // The pieces are not entered on the start tile while they are still below; that happens once
  // they are up.
  EXPECT_TRUE(o.b.tiles[0]->playersOnTile.empty());
  o.rise->TriggerTiles();
  o.b.h.Seconds(0.2f);
  EXPECT_GT(seats.position().y, kPlayersStartY) << "rising alongside the first tile, not after the last";
  // 2.2 s in all, while the last of the 8 tiles only starts at 3.5 s, so the pieces cannot have
  // waited for them.
  o.b.h.Seconds(2.0f);
  EXPECT_NEAR(seats.position().y, 0.0f, 1e-3f);
  EXPECT_EQ(o.b.tiles[0]->playersOnTile.size(), o.b.board->players.size());
}

TEST(OpeningRise, NoThrowIsPossibleBeforeTheDieHasRisen) {
  Opening o({"", 6, 0.5f, 2.0f});
  EXPECT_FALSE(o.thrower->waitingForClick) << "the salon's thrower does not arm itself";
  o.rise->TriggerTiles();
  // Six staggers of 0.5 s, the centre delay of 0.6 s and 2 s of rising make 5.6 s. The checks fall
  // at 5.5 s and 5.7 s.
  const float dieEnd = 6 * 0.5f + 0.6f + 2.0f;
  o.b.h.Seconds(dieEnd - 0.1f);
  EXPECT_FALSE(o.thrower->waitingForClick);
  EXPECT_TRUE(o.body->isKinematic());
  EXPECT_FALSE(o.rise->DieHasRisen());
  o.b.h.Seconds(0.2f);
  // Three things change together when the die is up: the thrower accepts a click, the body is
  // given back to physics, and the opening reports the die as risen.
  EXPECT_TRUE(o.thrower->waitingForClick);
  EXPECT_FALSE(o.body->isKinematic());
  EXPECT_TRUE(o.rise->DieHasRisen());
}

// Four equal ranges, each including its upper end: 0.25 still gives 0, while 0.26 already gives
// 90.
TEST(TileRotation, QuarterTurnsByDrawnValue) {
  const std::pair<float, float> table[] = {{0.0f, 0.0f},   {0.25f, 0.0f},   {0.26f, 90.0f}, {0.5f, 90.0f},
                                           {0.51f, -90.0f}, {0.75f, -90.0f}, {0.76f, 180.0f}, {1.0f, 180.0f}};
  for (const auto& [value, angle] : table) EXPECT_FLOAT_EQ(TileRotation::RandomRotation(value), angle) << value;
}

// Whatever x and z the scene gave the tile, it ends at x 180 and z 0, its own vertical angle
// turned by one of the four quarter turns.
TEST(TileRotation, ReplacesXAndZAndTurnsTheTilesOwnAngle) {
  pb::Harness h(3);
  std::vector<pb::GameObject*> tiles;
  h.Build("Tiles", [&](pb::Runtime& r) {
    for (int i = 0; i < 12; ++i) {
      pb::GameObject& t = r.CreateObject("Tile");
      // None of the three angles is zero, so an x or z left over from the scene, or a lost
      // vertical angle, would show.
      t.transform().SetLocalEulerAngles({20.0f, 30.0f, 10.0f});
      t.AddComponent<TileRotation>();
      tiles.push_back(&t);
    }
  });
  h.Frames(1);
  for (pb::GameObject* t : tiles) {
    const pb::Quaternion q = t->transform().localRotation();
    // Measures against all four allowed results and keeps the nearest, as the turn is random.
    // Whole rotations are compared because one orientation can be written as several sets of Euler
    // angles. The start value exceeds the largest possible angle of 180.
    float best = 360.0f;
    for (float turn : {0.0f, 90.0f, -90.0f, 180.0f})
      best = std::min(best, pb::Quaternion::Angle(q, pb::Quaternion::Euler({180.0f, 30.0f + turn, 0.0f})));
    EXPECT_LT(best, 0.1f);
  }
}

}  // namespace
