/*
 * Drives the choice of a tile on a small board, from the markers offered to what the choice sets
 * off. StartPick opens either a rescue, where the tapped tile sends the current piece jumping, or
 * a lava placement, where the tap arms a button whose press launches the rocks. The flag
 * tileLogicIsBeingExecuted spans the whole landing, so the tests read its fall as the end of the
 * effect. A tap that is refused must leave the pick open for the next one.
 */
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/board/piece.h"
#include "game/services/GameEventLog.h"
#include "tests/game/props/LavaBoardFixture.h"

using namespace lavatest;
using boardtest::Tiles;

namespace {

// By index: plain tiles at 0, 4 and 6, lava at 1 and 5, an extra life at 2 and the lava button at
// 3. The expected marker lists below follow from this order.
const std::vector<Tiles> kMixed = {Tiles::normal, Tiles::lava,   Tiles::extralife, Tiles::lavabutton,
                                   Tiles::normal, Tiles::lava,   Tiles::normal};

struct OfferCase {
  const char* name;
  bool rescue;
  std::vector<int> offered;
};

class Offers : public ::testing::TestWithParam<OfferCase> {};

// A rescue may go anywhere but into lava; new lava only goes on plain tiles.
TEST_P(Offers, MarkersStandOnTheTilesThePickMayChoose) {
  LavaBoard b(kMixed);
  b.StartPick(GetParam().rescue);
  EXPECT_EQ(b.Marked(), GetParam().offered);
  EXPECT_TRUE(b.picking->IsPickPending());
}

// From the seven mixed tiles a rescue loses only the lava at 1 and 5; new lava also loses the
// special tiles at 2 and 3.
INSTANTIATE_TEST_SUITE_P(Picks, Offers,
                         ::testing::Values(OfferCase{"Rescue", true, {0, 2, 3, 4, 6}},
                                           OfferCase{"Lava", false, {0, 4, 6}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TilePicking, TileIndexComesFromTheDigitsOfTheTileName) {
  struct Row {
    const char* name;
    std::optional<int> index;
  } rows[] = {{"Tile 12", 12}, {"Tile0", 0}, {"Cushion", std::nullopt}, {"Tile 40", std::nullopt},
              {"Tile 3 copy 2", std::nullopt}, {"Tile 99999999999", std::nullopt}};
  // The second argument is the limit for the index: with 20, the 12 is taken and the 40 refused. A
  // number too large for an int must give no index either, rather than wrap to some valid tile.
  for (const Row& r : rows) EXPECT_EQ(ClickTiles::TileIndexFromName(r.name, 20), r.index) << r.name;
}

TEST(TilePicking, RescueJumpsToTheTileTheNameGivesAndEndsWhenItLands) {
  LavaBoard b(kMixed);
  // The tile at list position 2 is named for index 6: the name decides where the piece goes.
  b.tiles[2]->gameObject().name = "Tile 6";
  std::vector<std::string> picks;
  GameEventLog::Of(b.runtime()).AddListener([&](const GameEvent& e) {
    if (e.kind == GameEvent::Kind::Pick) picks.push_back(std::to_string(e.port) + " " + std::to_string(e.tile) + " " + e.purpose);
  });
  piece& current = b.Current();
  // Starts away from tile 0 and the target, so the end can show both that the piece left the list
  // of tile 1 and that it joined that of tile 6.
  b.StandOn(current, 1);
  b.StartPick(true);
  b.TapTile(2);

  EXPECT_EQ(current.currentTile, 6);
  EXPECT_TRUE(b.Marked().empty()) << "the markers go with the pick";
  EXPECT_FALSE(b.board->moveMe);
  EXPECT_TRUE(b.turns->tileLogicIsBeingExecuted) << "the landing waits for the jump";
  // Port, tile and purpose, reported once and already at the tap, before the jump has landed.
  EXPECT_EQ(picks, std::vector<std::string>{"1 6 rescue"});
  ASSERT_TRUE(b.h.StepUntil([&] { return !b.turns->tileLogicIsBeingExecuted; }, 2.0f));
  // Place and index differ here: the piece flies to where the tapped tile stands, yet is entered
  // under the index from its name.
  EXPECT_LT(pb::Vector3::Distance(current.transform().position(), b.tiles[2]->transform().position() + current.offset), 0.6f);
  EXPECT_TRUE(b.OnTileList(current, 6));
  EXPECT_FALSE(b.OnTileList(current, 1));
}

// A tile whose name gives no tile of this board must not send the piece to tile 0.
TEST(TilePicking, NameWithoutAnIndexIsRefusedAndThePickStaysOpen) {
  LavaBoard b(kMixed);
  b.tiles[4]->gameObject().name = "Cushion";
  piece& current = b.Current();
  b.StartPick(true);
  b.TapTile(4);
  EXPECT_TRUE(b.h.Logged("The picked tile \"Cushion\" has no index of this board in its name; the pick is ignored"));
  EXPECT_EQ(current.currentTile, 0);
  // The pick counts as not made and the markers stand as before, which is what lets the next tap
  // succeed.
  EXPECT_FALSE(b.picking->picked);
  EXPECT_EQ(b.Marked(), (std::vector<int>{0, 2, 3, 4, 6}));

  b.TapTile(3);
  EXPECT_EQ(current.currentTile, 3) << "another tap still picks";
}

TEST(TilePicking, TapOnTheInterfaceInFrontOfAMarkerPicksNothing) {
  LavaBoard b(kMixed);
  b.StartPick(true);
  // A card of the in-game screen right over tile 4.
  pb::RectTransform& canvas = pb::RectTransform::Create(b.runtime(), "Canvas", nullptr);
  canvas.gameObject().AddComponent<pb::Canvas>();
  pb::RectTransform& card = pb::RectTransform::Create(b.runtime(), "Card", &canvas.transform());
  // Both anchors in the corner and the pivot in the card's middle let the anchored position be
  // given straight as the screen point of the tile.
  card.SetAnchorMin({0, 0});
  card.SetAnchorMax({0, 0});
  card.SetPivot({0.5f, 0.5f});
  card.SetAnchoredPosition(b.ScreenOf(b.tiles[4]->transform().position()));
  // Reaches 30 units to each side of tile 4, which leaves tile 3 uncovered for the last tap.
  card.SetSizeDelta({60, 60});
  card.gameObject().AddComponent<pb::Image>();
  b.h.Frames(1);
  b.TapTile(4);
  EXPECT_FALSE(b.picking->picked);
  EXPECT_EQ(b.Current().currentTile, 0);
  b.TapTile(3);
  EXPECT_EQ(b.Current().currentTile, 3) << "a tap beside the card still picks";
}

TEST(TilePicking, TapOffTheMarkersPicksNothing) {
  LavaBoard b(kMixed);
  b.StartPick(false);
  b.TapTile(1);  // lava: no marker
  EXPECT_FALSE(b.picking->picked);
  EXPECT_EQ(b.Marked(), (std::vector<int>{0, 4, 6}));
}

// Two things stop one after the other: the tap drops the rumble flag at once, while the repeating
// CheckForRumble may still be scheduled and is gone 0.2 s later.
TEST(LavaPlacement, RumbleRunsUntilThePickNotUntilTheLavaLands) {
  LavaBoard b(kMixed);
  b.StartPick(false);
  b.h.Seconds(0.5f);
  EXPECT_TRUE(b.picking->rumble);
  EXPECT_TRUE(b.picking->IsInvoking("CheckForRumble"));
  b.TapTile(4);
  EXPECT_FALSE(b.picking->rumble);
  b.h.Seconds(0.2f);
  EXPECT_FALSE(b.picking->IsInvoking("CheckForRumble")) << "the loop ran out";
  EXPECT_TRUE(b.button->IsPressable());
  EXPECT_EQ(b.tiles[4]->GetTileType(), Tiles::normal) << "nothing has landed yet";
}

// With no tile to offer, no tap could ever end the pick. The landing must therefore be closed at
// once, or the game would wait forever.
TEST(LavaPlacement, WithNoNormalTileTheEffectEndsAtOnceAndNothingStarts) {
  LavaBoard b({Tiles::lava, Tiles::lavabutton, Tiles::extralife, Tiles::lava});
  b.StartPick(false);
  EXPECT_FALSE(b.turns->tileLogicIsBeingExecuted);
  EXPECT_FALSE(b.picking->rumble);
  EXPECT_FALSE(b.picking->IsInvoking("CheckForRumble"));
  EXPECT_FALSE(b.picking->IsPickPending());
  EXPECT_FALSE(b.button->IsPressable());
  EXPECT_TRUE(b.Marked().empty());
}

enum class Press { OnTheButton, WithTheControl };

class Pressing : public ::testing::TestWithParam<Press> {};

// Either way of pressing plays the same press, and the lava follows the same timing: the tile
// turns to lava 1 s after the shot, before the last rock lands at 1.1 s, which ends the landing.
TEST_P(Pressing, PressShootsLavaThatLandsOnThePickedTile) {
  LavaBoard b(kMixed);
  std::vector<int> lava;
  GameEventLog::Of(b.runtime()).AddListener([&](const GameEvent& e) {
    if (e.kind == GameEvent::Kind::Lava) lava.push_back(e.tile);
  });
  b.StartPick(false);
  b.TapTile(6);
  // The test does not wait for the button to rise, so it shows the control itself; the press must
  // then hide it again.
  b.control->SetActive(true);  // as the end of the button's rise shows it
  if (GetParam() == Press::OnTheButton) {
    b.TapAt(b.button->transform().position());
  } else {
    b.button->pressRemotely();
  }
  EXPECT_FALSE(b.button->IsPressable());
  EXPECT_FALSE(b.control->activeSelf());
  EXPECT_TRUE(b.pressSound->isPlaying());
  b.button->pressRemotely();  // a second press does nothing

  // Minus one means not seen yet. Each time is stamped once, at the first check that finds its
  // condition true, so it can be late by a step; hence the tolerance of 0.05 s below.
  double shot = -1, turned = -1, ended = -1;
  b.h.StepUntil([&] {
    const double now = b.runtime().time().timeAsDouble();
    if (shot < 0 && b.launcher->projectileInstance) shot = now;
    if (turned < 0 && b.tiles[6]->GetTileType() == Tiles::lava) turned = now;
    if (ended < 0 && !b.turns->tileLogicIsBeingExecuted) ended = now;
    return ended >= 0;
  }, 5.0f);
  // The result of StepUntil is not used: a stage that never came within 5 s still holds -1 and
  // fails here.
  ASSERT_GE(shot, 0);
  ASSERT_GE(turned, 0);
  ASSERT_GE(ended, 0);
  EXPECT_NEAR(turned - shot, ClickTiles::kPlaceLavaDelay, 0.05);
  EXPECT_NEAR(ended - shot, LavaLauncher::kFlightSeconds + LavaLauncher::kSmallRockDelay, 0.05);
  EXPECT_LT(turned, ended);
  // A single entry also shows that the second press launched nothing more.
  EXPECT_EQ(lava, std::vector<int>{6});
  EXPECT_FALSE(b.board->playerIsMoving);
}

INSTANTIATE_TEST_SUITE_P(BothWays, Pressing, ::testing::Values(Press::OnTheButton, Press::WithTheControl),
                         [](const auto& info) { return info.param == Press::OnTheButton ? "OnTheButton" : "WithTheControl"; });

// Notes where a rock was when it was removed: where it landed.
class LandingRecorder : public pb::Behaviour {
 public:
  // Stays null unless the prefab's setup fills it in; a recorder without a list notes nothing.
  std::vector<std::pair<std::string, pb::Vector3>>* out = nullptr;
  void OnDestroy() override {
    if (out) out->emplace_back(gameObject().name, transform().position());
  }
};

TEST(LavaLauncher, SmallRocksLandOneUnitOffTheTileOnTheMinusXAndMinusZSides) {
  LavaBoard b(kMixed);
  std::vector<std::pair<std::string, pb::Vector3>> landed;
  auto recorded = [&landed](const std::string& name) {
    return std::make_shared<pb::Prefab>(pb::Prefab{name, [&landed](pb::GameObject& root) {
      root.AddComponent<LandingRecorder>().out = &landed;
    }});
  };
  b.launcher->projectile = recorded("Big");
  b.launcher->projectile1 = recorded("Small");
  b.StartPick(false);
  b.TapTile(4);
  b.button->pressRemotely();
  ASSERT_TRUE(b.h.StepUntil([&] { return landed.size() >= 2; }, 3.0f));
  const pb::Vector3 tile = b.tiles[4]->transform().position();
  // The order of removal tells the rocks apart: first the small one on the minus x side, then the
  // one on the minus z side. The big rock comes third.
  ASSERT_EQ(landed[0].first, "Small(Clone)");
  EXPECT_LT(pb::Vector3::Distance(landed[0].second, tile + pb::Vector3{-1, 0, 0}), 0.01f);
  EXPECT_LT(pb::Vector3::Distance(landed[1].second, tile + pb::Vector3{0, 0, -1}), 0.01f);
  b.h.Seconds(2.5f);
  ASSERT_EQ(landed.size(), 3u) << "the big rock bursts and goes a little later";
  EXPECT_LT(pb::Vector3::Distance(landed[2].second, tile), 0.01f);
}

TEST(SelectionTiles, MarkerPulsesBetweenItsTwoColours) {
  LavaBoard b(kMixed);
  b.StartPick(true);
  // Takes the last child of tile 0, so this relies on the marker being the newest thing attached
  // to the tile.
  auto* marker = b.tiles[0]->transform().children().back()->gameObject().GetComponent<SelectionTiles>();
  ASSERT_NE(marker, nullptr);
  ASSERT_TRUE(marker->selection);
  b.h.Seconds(0.5f);
  // Each fade takes half a second: red is full at 0.5 s and blue at 1.0 s.
  EXPECT_NEAR(marker->selection->color.r, 1.0f, 0.05f) << "the first fade ends on color1";
  b.h.Seconds(0.5f);
  EXPECT_NEAR(marker->selection->color.b, 1.0f, 0.1f) << "then it fades back to color2";
}

}  // namespace
