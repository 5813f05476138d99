// Zaru Rivoviz played whole by the autoplayer, and its pirate dad's panel on the real scene.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/Autoplayer.h"
#include "app/GameRunner.h"
#include "app/TraceWriter.h"
#include "tests/support/TracedGame.h"
#include "content/scenes/LostMermaidScene.h"
#include "content/scenes/Scenes.h"
#include "engine/anim/Animator.h"
#include "engine/core/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/board/PseudoTurnManager.h"
#include "game/board/movementManager.h"
#include "game/board/piece.h"
#include "game/board/tile.h"

namespace {

// The value of "key":"..." or "key":123 in one trace line.
std::string Field(const std::string& line, const std::string& key) {
  const std::string tag = "\"" + key + "\":";
  const auto at = line.find(tag);
  if (at == std::string::npos) return "";
  auto start = at + tag.size();
  if (line[start] == '"') {
    ++start;
    return line.substr(start, line.find('"', start) - start);
  }
  return line.substr(start, line.find_first_of(",}", start) - start);
}

class LostMermaidGames : public ::testing::TestWithParam<std::tuple<int, int>> {};

// The whole table ends on one side: replaying the trace's side changes from the start, every
// player stands on the side that the win names. Each pirate dad landing is answered by the
// player who landed there before the landing ends.
TEST_P(LostMermaidGames, EndWithEveryPlayerOnTheWinningSide) {
  auto [players, seed] = GetParam();
  pb::test::TracedGame game = pb::test::PlayTraced(LostMermaidScene::kName, players, seed);
  const GameResult& r = game.result;
  ASSERT_FALSE(r.stalled) << "stalled: " << r.waiting;
  ASSERT_TRUE(r.won);
  EXPECT_EQ(r.winnerPort, 1) << "the side's first seat stands for it";
  ASSERT_TRUE(r.winnerTeam == "mermaid" || r.winnerTeam == "human") << r.winnerTeam;

  std::map<int, std::string> teams;
  int answeredBy = 0;  // the port that answered a panel since the last throw
  std::istringstream lines(game.trace);
  std::string line, winTeam;
  while (std::getline(lines, line)) {
    const std::string event = Field(line, "event");
    if (event == "roll") answeredBy = 0;
    if (event == "team") teams[std::stoi(Field(line, "port"))] = Field(line, "team");
    if (event == "choice") {
      const std::string option = Field(line, "option");
      EXPECT_TRUE(option == "seaweed" || option == "coin") << line;
      answeredBy = std::stoi(Field(line, "port"));
    }
    // The landing's line comes once its phases have ended: after the answer.
    if (event == "land" && Field(line, "kind") == "piratedad") {
      EXPECT_EQ(answeredBy, std::stoi(Field(line, "port"))) << line;
    }
    if (event == "win") winTeam = Field(line, "team");
  }
  EXPECT_EQ(winTeam, r.winnerTeam);
  ASSERT_EQ(static_cast<int>(teams.size()), players) << "every player joined a side";
  for (const auto& [port, team] : teams) EXPECT_EQ(team, winTeam) << "P" << port;
}

INSTANTIATE_TEST_SUITE_P(AllSeatCounts, LostMermaidGames,
                         ::testing::Combine(::testing::Range(2, 7), ::testing::Range(1, 11)),
                         [](const auto& info) {
                           return "P" + std::to_string(std::get<0>(info.param)) + "_seed" +
                                  std::to_string(std::get<1>(info.param));
                         });

TEST(LostMermaidTraces, SameSeedGivesTheSameBytes) {
  pb::test::TracedGame a = pb::test::PlayTraced(LostMermaidScene::kName, 4, 7),
                      b = pb::test::PlayTraced(LostMermaidScene::kName, 4, 7);
  EXPECT_EQ(a.trace, b.trace);
  EXPECT_NE(a.trace.find("\"event\":\"team\""), std::string::npos);
  EXPECT_NE(a.trace.find("\"event\":\"win\""), std::string::npos);
}

// The lagoon as the program starts it, with the current player standing on a pirate dad
// tile and its landing's logic phase begun.
class PirateDadLanding {
 public:
  pb::Harness h{9};
  movementManager* board = nullptr;
  PseudoTurnManager* turns = nullptr;
  pb::Animator* panel = nullptr;

  PirateDadLanding() {
    RegisterGameScenes(h.runtime());
    GameRunner::MakeSettingsRecord(h.runtime(), 3);
    h->scenes().LoadNow(LostMermaidScene::kName);
    h.Frames(2);
    board = movementManager::Instance(h.runtime());
    if (!board) return;
    turns = board->pseudoTurnManager.get();
    panel = board->pirateDadUISelector.get();
    for (int i = 0; i < board->tilesNumber(); ++i)
      if (board->tiles[static_cast<std::size_t>(i)]->GetTileType() == tile::Tiles::piratedad)
        board->GetCurrentPiece()->currentTile = i;
    turns->tileLogicIsBeingExecuted = true;
    board->ExecuteTileLogicForPiece(*board->GetCurrentPiece());
  }
  bool Ready() const { return board && turns && panel; }

  // Taps the panel's button that carries `words`; false when it is not showing.
  bool Tap(const std::string& words) {
    pb::GameObject* face = h->Find(words);
    if (!face || !face->activeInHierarchy()) return false;
    h.input().Tap(face->GetComponent<pb::RectTransform>()->screenRect().center(), pb::PointerKind::Touch);
    h.Frames(2);
    return true;
  }
};

TEST(PirateDadPanel, WaitsForTheChoiceWhateverTheTime) {
  PirateDadLanding l;
  ASSERT_TRUE(l.Ready());
  l.h.Seconds(0.6f);
  EXPECT_TRUE(l.panel->IsInState("Popup"));
  l.h.Seconds(30.0f);
  EXPECT_TRUE(l.turns->tileLogicIsBeingExecuted);
  EXPECT_EQ(l.board->GetCurrentPiece()->playerTeam, Team::none);
}

struct ChoiceCase {
  const char* button;
  Team team;
  const char* state;
};

class PirateDadChoices : public ::testing::TestWithParam<ChoiceCase> {};

// A tap on a button reaches chooseSeaweed or chooseCoin; the landing goes on until the panel
// has played the choice out, and ends with its report.
TEST_P(PirateDadChoices, ChooseTheSideAndThePanelsReportEndsTheLanding) {
  PirateDadLanding l;
  ASSERT_TRUE(l.Ready());
  EXPECT_FALSE(l.Tap(GetParam().button)) << "no button before the panel has opened";
  l.h.Seconds(0.6f);
  ASSERT_TRUE(l.Tap(GetParam().button));
  EXPECT_EQ(l.board->GetCurrentPiece()->playerTeam, GetParam().team);
  EXPECT_TRUE(l.panel->IsInState(GetParam().state));
  l.h.Seconds(2.3f);
  EXPECT_TRUE(l.turns->tileLogicIsBeingExecuted);
  l.h.Seconds(0.6f);
  EXPECT_FALSE(l.turns->tileLogicIsBeingExecuted);
  l.h.Seconds(0.5f);
  EXPECT_TRUE(l.panel->IsInState("Idle"));
}

INSTANTIATE_TEST_SUITE_P(Buttons, PirateDadChoices,
                         ::testing::Values(ChoiceCase{"Seaweed", Team::mermaid, "Seaweed"},
                                           ChoiceCase{"Chocolate coin", Team::human, "Chocolate"}),
                         [](const auto& info) { return std::string(info.param.state); });

// The autoplayer, offered the snacks, joins the side most of the others are on: everyone wins
// together once all are on one side, so that side brings the win nearer.
TEST(PirateDadPanel, TheAutoplayerJoinsTheSideMostOthersAreOn) {
  for (Team others : {Team::human, Team::mermaid}) {
    PirateDadLanding l;
    ASSERT_TRUE(l.Ready());
    piece* current = l.board->GetCurrentPiece();
    for (auto& p : l.board->players)
      if (p && p.get() != current) p->ChangeTeam(others);
    Autoplayer autoplayer(l.h.runtime());
    for (int frame = 0; frame < 600 && current->playerTeam == Team::none; ++frame) {
      autoplayer.Tick();
      l.h.Frames(1);
    }
    EXPECT_EQ(current->playerTeam, others);
  }
}

}  // namespace

namespace {

// Where an interface object is drawn, in screen pixels.
pb::Rect ScreenRectOf(pb::Harness& h, const std::string& name) {
  pb::GameObject* o = h->Find(name);
  if (!o) return {};
  return o->GetComponent<pb::RectTransform>()->screenRect();
}

bool Overlap(const pb::Rect& a, const pb::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// On a wide and on a tall screen the dock and the team bar stand wholly on screen, clear of
// each other, of the left bar, of the corner button and of the prompt; the six tokens fit
// inside the dock's tray.
TEST(LostMermaidScreen, DockAndTeamBarFitWideAndTall) {
  for (pb::Vector2 size : {pb::Vector2{1280, 720}, pb::Vector2{390, 844}}) {
    SCOPED_TRACE(std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)));
    pb::Harness h(4);
    h->screen().width = static_cast<int>(size.x);
    h->screen().height = static_cast<int>(size.y);
    RegisterGameScenes(h.runtime());
    GameRunner::MakeSettingsRecord(h.runtime(), 6);
    h->scenes().LoadNow(LostMermaidScene::kName);
    h.Seconds(1.0f);
    const pb::Rect screen{0, 0, size.x, size.y};
    const pb::Rect tray = ScreenRectOf(h, "DockTray");
    const pb::Rect bar = ScreenRectOf(h, "TeamBarPlate");
    const pb::Rect leftBar = ScreenRectOf(h, "LeftBar");
    const pb::Rect corner = ScreenRectOf(h, "FairnessButton");
    for (const pb::Rect& r : {tray, bar}) {
      EXPECT_FALSE(Overlap(r, corner));
      EXPECT_GT(r.width, 0.0f);
      EXPECT_GE(r.x, screen.x);
      EXPECT_GE(r.y, screen.y);
      EXPECT_LE(r.x + r.width, screen.width);
      EXPECT_LE(r.y + r.height, screen.height);
      EXPECT_FALSE(Overlap(r, leftBar));
    }
    EXPECT_FALSE(Overlap(tray, bar));
    EXPECT_FALSE(Overlap(bar, ScreenRectOf(h, "Prompt"))) << "the tap-to-throw prompt shows beside the bar";
    for (int port = 1; port <= 6; ++port) {
      const pb::Rect token = ScreenRectOf(h, "PlayerDock/P" + std::to_string(port) + "_Token");
      ASSERT_GT(token.width, 0.0f) << port;
      EXPECT_GE(token.x, tray.x) << port;
      EXPECT_LE(token.x + token.width, tray.x + tray.width) << port;
      // Even the raised current token stays below the team bar.
      EXPECT_FALSE(Overlap(token, bar)) << port;
    }
  }
}

}  // namespace
