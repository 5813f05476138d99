#include <gtest/gtest.h>

#include "tests/game/board/BoardFixture.h"

using namespace boardtest;

namespace {

struct HopCase {
  const char* name;
  int tileCount;
  int start;
  int roll;
  float scale;  // the piece's scale when the move starts
  int expectedTile;
  float expectedSeconds;  // until the move reports that it has finished
};

class Hops : public testing::TestWithParam<HopCase> {};

// The move lands on (start + roll) modulo the loop, lasts one hop per pip (plus the grow-back
// of a shrunk piece) and only then tells the turn sequencer; the piece leaves its old tile at
// once and joins the reached tile's formation.
TEST_P(Hops, LandOnTheRightTileAfterTheRightTime) {
  const HopCase& c = GetParam();
  BoardOptions o;
  o.kinds = std::vector<Tiles>(static_cast<std::size_t>(c.tileCount), Tiles::normal);
  Board b(o);
  piece& mover = b.Current();
  b.StandOn(mover, c.start);
  b.h.Seconds(1.0f);  // let the formation settle
  mover.transform().SetLocalScale(pb::Vector3::one() * c.scale);

  b.turns->pieceIsMoving = true;
  b.board->MovePiece(c.roll, mover);
  const double started = b.h->time().timeAsDouble();
  EXPECT_TRUE(b.board->playerIsMoving);
  EXPECT_EQ(mover.currentTile, c.expectedTile) << "the target is known while the hops still play";
  EXPECT_FALSE(b.OnTileList(mover, c.start)) << "the piece leaves its tile when the move starts";

  ASSERT_TRUE(b.h.StepUntil([&] { return !b.turns->pieceIsMoving; }, 10.0f));
  const double took = b.h->time().timeAsDouble() - started;
  EXPECT_NEAR(took, c.expectedSeconds, 2.5 / 60.0);
  EXPECT_TRUE(b.OnTileList(mover, c.expectedTile));
  EXPECT_EQ(b.board->currentFinalTile.get(), &b.tiles[static_cast<std::size_t>(c.expectedTile)]->gameObject());
  b.h.Seconds(0.6f);
  const tile& reached = *b.tiles[static_cast<std::size_t>(c.expectedTile)];
  const std::size_t k = reached.playersOnTile.size();
  const pb::Transform& slot = *reached.gridFormations[k - 1]->transform().GetChild(static_cast<int>(k) - 1);
  EXPECT_FLOAT_EQ(mover.transform().localScale().x, slot.localScale().x) << "the piece takes its slot's scale";
  EXPECT_NEAR((mover.transform().position() - slot.position()).magnitude(), 0.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Movement, Hops,
    testing::Values(HopCase{"OneStep", 10, 0, 1, 1.0f, 1, 0.5f},
                    HopCase{"SixFromSecondToLastWraps", 10, 8, 6, 1.0f, 4, 3.0f},
                    HopCase{"FromLastToStart", 10, 9, 1, 1.0f, 0, 0.5f},
                    HopCase{"FullLapPassesStart", 6, 2, 6, 1.0f, 2, 3.0f},
                    HopCase{"ShrunkPieceGrowsFirst", 10, 0, 2, 0.6f, 2, 1.5f},
                    HopCase{"LargerPieceHopsAtOnce", 10, 0, 2, 1.2f, 2, 1.0f}),
    [](const testing::TestParamInfo<HopCase>& i) { return std::string(i.param.name); });

// Leaving a crowded tile re-packs those who stay as soon as the move starts.
// A piece whose tile index names no tile is not walked from the origin: the move is logged and
// refused, and the turn goes on.
TEST(Movement, AMoveFromATileThatDoesNotExistIsRefused) {
  for (int missing : {-1, 10, 4000}) {
    Board b;
    piece& mover = b.Current();
    const pb::Vector3 before = mover.transform().position();
    mover.currentTile = missing;
    b.turns->pieceIsMoving = true;
    b.board->MovePiece(3, mover);
    EXPECT_FALSE(b.turns->pieceIsMoving) << "the turn must not wait for a move that never starts";
    EXPECT_EQ(mover.currentTile, missing);
    b.h.Seconds(2.0f);
    EXPECT_NEAR((mover.transform().position() - before).magnitude(), 0.0f, 1e-4f) << "tile " << missing;
    EXPECT_EQ(b.Count("There is no tile " + std::to_string(missing) + " on this board of 10 tiles; its position is refused"), 1);
  }
}

TEST(Movement, TheOthersOnTheStartTileRepackAtOnce) {
  Board b;  // four players on tile 0
  ASSERT_EQ(b.tiles[0]->playersOnTile.size(), 4u);
  b.turns->pieceIsMoving = true;
  b.board->MovePiece(2, b.Player(1));
  EXPECT_EQ(b.tiles[0]->playersOnTile.size(), 3u);
  b.h.Seconds(0.6f);  // the re-pack takes 0.5 s; the mover is still in the air
  const pb::Vector3 firstSlot = b.tiles[0]->gridFormations[2]->transform().GetChild(0)->position();
  EXPECT_NEAR((b.Player(2).transform().position() - firstSlot).magnitude(), 0.0f, 1e-3f);
}

// A piece that lands on a lose-a-turn tile goes to jail instead of the tile's formation,
// except on the board without a jail.
TEST(Movement, APieceBoundForJailDoesNotJoinTheTile) {
  for (Ruleset rules : {Ruleset::pirateisland, Ruleset::floorlava}) {
    BoardOptions o;
    o.ruleset = rules;
    o.kinds = {Tiles::normal, Tiles::removeturn, Tiles::normal, Tiles::normal, Tiles::normal,
               Tiles::normal, Tiles::normal, Tiles::normal};
    Board b(o);
    b.turns->pieceIsMoving = true;
    b.board->MovePiece(1, b.Player(1));
    ASSERT_TRUE(b.h.StepUntil([&] { return !b.turns->pieceIsMoving; }, 5.0f));
    b.h.Frames(2);
    EXPECT_EQ(b.OnTileList(b.Player(1), 1), rules == Ruleset::floorlava) << static_cast<int>(rules);
  }
}

}  // namespace
