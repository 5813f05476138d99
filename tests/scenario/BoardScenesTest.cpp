#include <gtest/gtest.h>

#include "tests/support/DrawnScene.h"
#include "tests/support/SkipUnlessCi.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "app/GameRunner.h"
#include "content/scenes/BoardKit.h"
#include "content/scenes/BoardRecipe.h"
#include "content/scenes/EffectAnimations.h"
#include "content/scenes/PirateIslandScene.h"
#include "content/scenes/Scenes.h"
#include "engine/anim/Animator.h"
#include "engine/app/Application.h"
#include "engine/camera/Camera.h"
#include "engine/core/Harness.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/PngFile.h"
#include "engine/ui/Text.h"
#include "game/board/BoardLayout.h"
#include "game/board/BoardRules.h"
#include "game/board/PseudoTurnManager.h"
#include "game/board/movementManager.h"
#include "game/board/piece.h"
#include "game/board/tile.h"
#include "game/die/DiceReader.h"
#include "game/die/DieManager.h"

namespace {

movementManager* Board(pb::Harness& h) { return movementManager::Instance(h.runtime()); }

// The island as the program starts it: scenes registered, a settings record for `players`
// seats (none: the board makes up four players), loaded and stepped to past every start step.
void StartBoard(pb::Harness& h, const std::string& board, int players) {
  RegisterGameScenes(h.runtime());
  if (players > 0) GameRunner::MakeSettingsRecord(h.runtime(), players);
  h->scenes().LoadNow(board);
  h.Frames(2);
}

void StartIsland(pb::Harness& h, int players) { StartBoard(h, PirateIslandScene::kName, players); }

bool InTray(pb::Harness& h, pb::Vector3 p) {
  pb::GameObject* tray = h->Find("Dice Tray");
  if (!tray) return false;
  const pb::Vector3 c = tray->transform().position();
  const BoardTheme theme = PirateIslandScene::Theme();
  return std::abs(p.x - c.x) < theme.trayInnerSize.x * 0.5f && std::abs(p.z - c.z) < theme.trayInnerSize.y * 0.5f &&
         p.y > c.y && p.y < c.y + 1.5f;
}

}  // namespace

struct SeatCase {
  const char* board;
  int players;  // 0: started without the menu
};

class BoardSeats : public ::testing::TestWithParam<SeatCase> {};

TEST_P(BoardSeats, ActivatesOnePiecePerPlayerAndStandsThemOnTheStartTile) {
  const int players = GetParam().players;
  pb::Harness h(7);
  StartBoard(h, GetParam().board, players);
  movementManager* board = Board(h);
  ASSERT_NE(board, nullptr);
  ASSERT_TRUE(board->PlayersParent);
  const int expected = players > 0 ? players : board->fallbackPlayerCount;

  pb::Transform& seats = board->PlayersParent->transform();
  ASSERT_EQ(seats.childCount(), 6);
  for (int i = 0; i < seats.childCount(); ++i)
    EXPECT_EQ(seats.GetChild(i)->gameObject().activeSelf(), i < expected) << "seat " << i + 1;
  ASSERT_EQ(static_cast<int>(board->players.size()), expected);
  for (int i = 0; i < expected; ++i) {
    piece& p = *board->players[static_cast<std::size_t>(i)];
    EXPECT_EQ(p.PlayerPort, i + 1);
    EXPECT_EQ(p.PlayerName, board->characterSprites[static_cast<std::size_t>(i)]->name);
    EXPECT_EQ(p.GetPlayerIcon(), board->characterSprites[static_cast<std::size_t>(i)]);
    EXPECT_EQ(p.currentTile, 0);
  }
  ASSERT_FALSE(board->tiles.empty());
  EXPECT_EQ(static_cast<int>(board->tiles[0]->playersOnTile.size()), expected);
  // Standing in formation: no two pieces on one spot.
  for (int i = 0; i < expected; ++i)
    for (int j = i + 1; j < expected; ++j)
      EXPECT_GT(pb::Vector3::Distance(board->players[static_cast<std::size_t>(i)]->transform().position(),
                                      board->players[static_cast<std::size_t>(j)]->transform().position()),
                0.2f);
  // A jail slot for every piece that could be in it at once, on boards with a jail.
  if (BoardRules::Standard().Of(board->ruleset).hasJail) {
    EXPECT_GE(board->jailPositions.size(), static_cast<std::size_t>(expected));
  }

  // Only the characters in play are painted, and the board set up again reuses their art.
  if (players > 0) {
    for (std::size_t c = static_cast<std::size_t>(players); c < board->characterSprites.size(); ++c)
      EXPECT_EQ(board->characterSprites[c], nullptr) << "character " << c;
  }
  const std::shared_ptr<pb::Sprite> firstStandee = board->characterSprites[0];
  h->scenes().LoadNow(GetParam().board);
  h.Frames(2);
  ASSERT_NE(Board(h), nullptr);
  EXPECT_EQ(Board(h)->characterSprites[0], firstStandee);
}

INSTANTIATE_TEST_SUITE_P(PlayerCounts, BoardSeats,
                         ::testing::Values(SeatCase{"PirateIsland", 2}, SeatCase{"PirateIsland", 6},
                                           SeatCase{"PirateIsland", 0}, SeatCase{"StickerPox", 2},
                                           SeatCase{"StickerPox", 6}, SeatCase{"FloorIsLava", 2},
                                           SeatCase{"FloorIsLava", 6}, SeatCase{"LostMermaid", 2},
                                           SeatCase{"LostMermaid", 6}),
                         [](const auto& info) {
                           return std::string(info.param.board) +
                                  (info.param.players ? std::to_string(info.param.players) + "Players" : "NoMenu");
                         });

class BoardTiles : public ::testing::TestWithParam<const char*> {};

TEST_P(BoardTiles, LaysTheTilesOfItsLayoutInMovementOrder) {
  // Checked against what the board's scene provides, as its build checks it.
  BoardProvisions provides;
  for (const BoardDescription* d : BoardScenes())
    if (std::string(d->sceneName()) == GetParam()) provides = d->provides;
  BoardLayoutResult loaded = BoardLayout::LoadBoard(GetParam(), {}, provides);
  ASSERT_TRUE(loaded) << loaded.message();
  const BoardLayout& layout = *loaded.layout;
  pb::Harness h(3);
  StartBoard(h, GetParam(), 4);
  movementManager* board = Board(h);
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->ruleset, layout.ruleset);
  ASSERT_EQ(board->tiles.size(), layout.kinds.size());
  ASSERT_EQ(board->tileTypes, layout.kinds);
  for (std::size_t i = 0; i < layout.kinds.size(); ++i) {
    tile& t = *board->tiles[i];
    EXPECT_EQ(t.GetTileType(), layout.kinds[i]) << "tile " << i;
    pb::Vector3 p = t.transform().position();
    EXPECT_NEAR(p.x, layout.tilePositions[i].x, 1e-4f) << "tile " << i;
    EXPECT_NEAR(p.z, layout.tilePositions[i].z, 1e-4f) << "tile " << i;
    // Every kind but normal shows its sticker; the kinds whose landing waits for the tile's
    // pop-up have a controller, the others none (a controller nobody ends would stall).
    EXPECT_EQ(t.stickerPlane->activeSelf(), layout.kinds[i] != tile::Tiles::normal) << "tile " << i;
    EXPECT_EQ(static_cast<bool>(t.animator), layout.popupKinds.count(layout.kinds[i]) > 0) << "tile " << i;
  }
  EXPECT_TRUE(board->gameplayUI);
}

INSTANTIATE_TEST_SUITE_P(Boards, BoardTiles,
                         ::testing::Values("PirateIsland", "StickerPox", "FloorIsLava", "LostMermaid"));

TEST(PirateIslandScene, WiresTheEffectsItsLandingsTrigger) {
  pb::Harness h(3);
  StartIsland(h, 2);
  movementManager* board = Board(h);
  ASSERT_NE(board, nullptr);
  EXPECT_TRUE(board->jailhouseDoor && board->rootbeerWashEffect && board->buriedTreasure && board->coinStolen &&
              board->goToJail && board->mixingTiles);
}

TEST(PirateIslandScene, DieComesToRestInItsTrayAfterSpawning) {
  pb::Harness h(11);
  StartIsland(h, 2);
  pb::GameObject* die = h->FindWithTag("die");
  ASSERT_NE(die, nullptr);
  auto* reader = die->GetComponent<DiceReader>();
  auto* body = die->GetComponent<pb::Rigidbody>();
  ASSERT_TRUE(reader && body);
  h.Seconds(3.0f);
  EXPECT_TRUE(InTray(h, die->transform().position()));
  EXPECT_LT(body->angularVelocity().magnitude(), reader->diceVelocityEndRollBuffer);
  EXPECT_NE(reader->GetValue(), -1);
}

TEST(PirateIslandScene, TapOnATileThrowsTheDieInsideTheTrayAndMovesThePiece) {
  pb::Harness h(5);
  StartIsland(h, 2);
  h.Seconds(2.0f);
  movementManager* board = Board(h);
  pb::Camera* camera = pb::Camera::main(h.runtime());
  ASSERT_TRUE(board && camera);
  auto* turns = h->FindObjectOfType<PseudoTurnManager>();
  auto* dice = h->FindObjectOfType<DieManager>();
  ASSERT_TRUE(turns && dice && dice->waitingForClick);
  pb::GameObject* die = h->FindWithTag("die");

  pb::Vector3 screen = camera->WorldToScreenPoint(board->tiles[6]->transform().position());
  h.input().Tap({screen.x, screen.y});
  ASSERT_TRUE(h.StepUntil([&] { return !dice->waitingForClick; }, 1.0f)) << "the tap was not taken as a throw";
  bool stayedIn = true;
  ASSERT_TRUE(h.StepUntil(
      [&] {
        pb::Vector3 p = die->transform().position();
        if (turns->turnIsRunning) return true;
        // Out of the tray sideways means the walls let it through.
        pb::GameObject* tray = h->Find("Dice Tray");
        pb::Vector3 c = tray->transform().position();
        if (std::abs(p.x - c.x) > 2.0f || std::abs(p.z - c.z) > 2.0f) stayedIn = false;
        return false;
      },
      7.0f))
      << "the roll never ended";
  EXPECT_TRUE(stayedIn);
  ASSERT_TRUE(h.StepUntil([&] { return !turns->turnIsRunning; }, 30.0f));
  EXPECT_GT(board->players[0]->currentTile, 0);
  EXPECT_TRUE(dice->waitingForClick);
}

// The tray's walls are taller than they look; a tap on the die must still reach the die and
// not stop on a wall: in the tray's middle and against its near wall, in landscape and portrait.
TEST(PirateIslandScene, TapOnTheDieReachesItPastTheTrayWalls) {
  const BoardTheme theme = PirateIslandScene::Theme();
  const float againstNearWall = -theme.trayInnerSize.y * 0.5f + 0.55f;
  for (pb::Vector2 size : {pb::Vector2{1280, 720}, pb::Vector2{720, 1280}})
    for (pb::Vector3 spot : {pb::Vector3{0, 0, 0}, pb::Vector3{0, 0, againstNearWall}, pb::Vector3{-1.1f, 0, againstNearWall}}) {
      pb::Harness h(5);
      h->screen().width = static_cast<int>(size.x);
      h->screen().height = static_cast<int>(size.y);
      StartIsland(h, 2);
      auto* dice = h->FindObjectOfType<DieManager>();
      pb::Camera* camera = pb::Camera::main(h.runtime());
      ASSERT_TRUE(dice && camera && dice->die && dice->hitTracker);
      pb::GameObject* tray = h->Find("Dice Tray");
      dice->die->transform().SetPositionAndRotation(tray->transform().position() + spot + pb::Vector3{0, 0.6f, 0},
                                                    pb::Quaternion::identity());
      h.Seconds(1.5f);
      pb::Vector3 screen = camera->WorldToScreenPoint(dice->die->transform().position());
      h.input().Tap({screen.x, screen.y});
      ASSERT_TRUE(h.StepUntil([&] { return !dice->waitingForClick; }, 1.0f)) << size.x << "x" << size.y;
      EXPECT_LE(pb::Vector3::Distance(dice->hitTracker->transform().position(), dice->die->transform().position()),
                dice->dieThrowDeadzone)
          << size.x << "x" << size.y << " die at " << spot.x << "," << spot.z;
    }
}

TEST(PirateIslandScene, RefusedLayoutShowsItsReasonAndStartsNoBoard) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("pb-scene-test-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // The island's own layout with one fault: three coins at the start would win at once.
  int faultyLine = 0;
  {
    std::ifstream in(BoardLayout::DefaultDirectory() + "/PirateIsland.txt");
    std::ofstream out(dir / "PirateIsland.txt");
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
      if (line.rfind("start-tokens", 0) == 0) {
        line = "start-tokens 3";
        faultyLine = n;
      }
      out << line << "\n";
    }
  }
  ASSERT_GT(faultyLine, 0);
  pb::Harness h(1);
  h.Build(PirateIslandScene::kName, [&](pb::Runtime& r) { PirateIslandScene::Build(r, dir.string()); });
  h.Frames(3);
  fs::remove_all(dir);

  EXPECT_EQ(Board(h), nullptr);
  EXPECT_EQ(h->FindWithTag("die"), nullptr);
  const std::string where = (dir / "PirateIsland.txt").string() + ":" + std::to_string(faultyLine) + ": ";
  bool warned = false;
  for (const pb::LogLine& line : h.log())
    if (line.level == pb::LogLevel::Warning && line.message.find(where) != std::string::npos &&
        line.message.find("start-tokens") != std::string::npos)
      warned = true;
  EXPECT_TRUE(warned) << "no warning naming " << where;
  pb::GameObject* reason = h->Find("Canvas/Notice/Reason");
  ASSERT_NE(reason, nullptr);
  EXPECT_NE(reason->GetComponent<pb::Text>()->text.find(where), std::string::npos);
}

// The island as a player sees it: drawn offscreen, the die shows in its tray and the sea
// around the island, on a wide and on a tall screen.
TEST(PirateIslandScene, DrawsTheDieInItsTrayWithTheSeaAround) {
  for (pb::Vector2 size : {pb::Vector2{640, 360}, pb::Vector2{360, 640}}) {
    pb::test::DrawnScene drawn(size, 2, 1.5f, "island-" + std::to_string(int(size.x)));
    PB_REQUIRE_DRAWN(drawn);
    RegisterGameScenes(drawn.runtime());
    GameRunner::MakeSettingsRecord(drawn.runtime(), 3);
    auto image = drawn.Run(PirateIslandScene::kName);
    ASSERT_TRUE(image) << drawn.error();
    pb::Runtime& runtime = drawn.runtime();

    pb::Camera* camera = pb::Camera::main(runtime);
    pb::GameObject* die = runtime.FindWithTag("die");
    ASSERT_TRUE(camera && die);
    const pb::Vector3 at = camera->WorldToScreenPoint(die->transform().position());
    const float scale = static_cast<float>(image->width) / size.x;  // high-density screens draw more pixels
    int light = 0;
    for (int dy = -6; dy <= 6; ++dy)
      for (int dx = -6; dx <= 6; ++dx) {
        pb::Color c = image->GetPixel(static_cast<int>(at.x * scale) + dx, static_cast<int>(at.y * scale) + dy);
        if (c.r > 0.85f && c.g > 0.85f && c.b > 0.8f) ++light;
      }
    EXPECT_GT(light, 40) << "no die face where the die stands, " << size.x << "x" << size.y;
    // Near the top right corner there is open sea: turquoise, not sand or a grey sky.
    pb::Color sea = image->GetPixel(image->width - 3, image->height * 17 / 20);
    EXPECT_GT(sea.b, sea.r + 0.2f) << size.x << "x" << size.y;
  }
}

namespace {

// A copy of the island's layout in a fresh folder with the first `normal` on the first tiles
// line replaced by `kind`; returns the folder and sets the changed line's number.
std::filesystem::path IslandCopyWith(const std::string& kind, int& changedLine) {
  namespace fs = std::filesystem;
  static int copies = 0;
  const fs::path dir = fs::temp_directory_path() /
                       ("pb-scene-test-" + std::to_string(::getpid()) + "-" + std::to_string(++copies));
  fs::create_directories(dir);
  std::ifstream in(BoardLayout::DefaultDirectory() + "/PirateIsland.txt");
  std::ofstream out(dir / "PirateIsland.txt");
  std::string line;
  changedLine = 0;
  for (int n = 1; std::getline(in, line); ++n) {
    if (!changedLine && line.rfind("tiles ", 0) == 0) {
      line.replace(line.find("normal"), 6, kind);
      changedLine = n;
    }
    out << line << "\n";
  }
  return dir;
}

bool Warned(pb::Harness& h, const std::string& part) {
  for (const pb::LogLine& line : h.log())
    if (line.level == pb::LogLevel::Warning && line.message.find(part) != std::string::npos) return true;
  return false;
}

struct MissingComponentCase {
  const char* kind;
  const char* reason;
};

class MissingComponents : public ::testing::TestWithParam<MissingComponentCase> {};

// The island has no tile picking and no look panels: a copy of its layout that lays a kind
// needing one is refused when the scene loads, with the file, the line and the reason.
TEST_P(MissingComponents, RefuseTheIslandCopyAtLoad) {
  int line = 0;
  const std::filesystem::path dir = IslandCopyWith(GetParam().kind, line);
  ASSERT_GT(line, 0);
  pb::Harness h(1);
  h.Build(PirateIslandScene::kName, [&](pb::Runtime& r) { PirateIslandScene::Build(r, dir.string()); });
  h.Frames(3);
  std::filesystem::remove_all(dir);

  EXPECT_EQ(Board(h), nullptr);
  const std::string where = (dir / "PirateIsland.txt").string() + ":" + std::to_string(line) + ": ";
  EXPECT_TRUE(Warned(h, where + GetParam().reason)) << "no warning naming " << where << GetParam().reason;
  pb::GameObject* reason = h->Find("Canvas/Notice/Reason");
  ASSERT_NE(reason, nullptr);
  EXPECT_NE(reason->GetComponent<pb::Text>()->text.find(GetParam().reason), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    IslandCopies, MissingComponents,
    ::testing::Values(MissingComponentCase{"hairstyle", "hairstyle needs the look selector panels"},
                      MissingComponentCase{"lavabutton", "lava needs tile picking"},
                      MissingComponentCase{"extralife", "extralife needs an effect animation"}),
    [](const auto& info) { return std::string(info.param.kind); });

// The island with a root-beer wash too short to hide the re-deal 4.35 s into the landing.
void ShortWashProps(BoardKit& kit) {
  PirateIslandScene::Description().props(kit);
  auto clip = pb::AnimationClip::Make("Short wash", 3.0f);
  kit.board().rootbeerWashEffect->controller = EffectAnimations::Triggered("Short wash", "popup", "Wash", clip);
}

TEST(PirateIslandScene, AWashClipShorterThanTheReDealIsRefused) {
  BoardDescription shortWash = PirateIslandScene::Description();
  shortWash.props = &ShortWashProps;
  pb::Harness h(1);
  h.Build(PirateIslandScene::kName, [&](pb::Runtime& r) { BuildBoard(r, shortWash); });
  h.Frames(3);

  EXPECT_EQ(Board(h), nullptr);
  EXPECT_EQ(h->FindWithTag("die"), nullptr);
  const std::string reason = "the rootbeerWashEffect clip that 'popup' plays on a shuffle landing lasts 3.00 s";
  EXPECT_TRUE(Warned(h, "The board PirateIsland cannot start: PirateIsland: " + reason));
  pb::GameObject* notice = h->Find("Canvas/Notice/Reason");
  ASSERT_NE(notice, nullptr);
  EXPECT_NE(notice->GetComponent<pb::Text>()->text.find("re-deal 4.35 s in"), std::string::npos);
}

// The shipped boards' clips all cover what the table asks of them.
TEST(BoardScenes, ShippedEffectClipsCoverTheirDelays) {
  for (const BoardDescription* board : BoardScenes()) {
    pb::Harness h(1);
    RegisterGameScenes(h.runtime());
    h->scenes().LoadNow(board->sceneName());
    h.Frames(2);
    ASSERT_NE(Board(h), nullptr) << board->sceneName();
    EXPECT_FALSE(Warned(h, "cannot start")) << board->sceneName();
  }
}

}  // namespace
