#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/VirtualCamera.h"
#include "game/services/CameraPositions.h"
#include "game/services/GameEventLog.h"
#include "tests/game/board/BoardFixture.h"

using namespace boardtest;

namespace {

// A Viduzi Zovizu lose-a-turn landing switches to the other view at once and back after
// cameraSwitchbackDelay + turnDelayBase, while its logic phase lasts 5 s.
TEST(Views, PirateJailSwitchesTheViewAndBackAfterThreeSeconds) {
  BoardOptions o;
  o.kinds = std::vector<Tiles>(8, Tiles::normal);
  o.kinds[1] = Tiles::removeturn;
  Board b(o);
  pb::GameObject& rig = b.h->CreateObject("Cameras");
  auto& cameras = rig.AddComponent<CameraPositions>();
  auto view = [&](const char* name, int priority) {
    auto& v = b.h->CreateObject(name).AddComponent<pb::VirtualCamera>();
    v.priority = priority;
    return &v;
  };
  cameras.Angled = view("Angled", 10);
  cameras.topDown = view("TopDown", 9);
  cameras.removeTurnCamera = view("RemoveTurn", 9);
  b.board->cameraManager = &cameras;

  b.Throw(1);
  ASSERT_TRUE(b.h.StepUntil([&] { return b.TimeOf("EXecuteTileLogicForPiece() is running") >= 0; }, 3.0f));
  const double landed = b.TimeOf("EXecuteTileLogicForPiece() is running");
  EXPECT_GT(cameras.topDown->priority, cameras.Angled->priority) << "switched at the landing";
  ASSERT_TRUE(b.h.StepUntil([&] { return cameras.Angled->priority > cameras.topDown->priority; }, 5.0f));
  EXPECT_NEAR(b.h->time().timeAsDouble() - landed, 3.0, 2.5 / 60.0);
  EXPECT_TRUE(b.turns->tileLogicIsBeingExecuted) << "the landing itself goes on to 5 s";
}

// The reward coin flies from the tile to the score slot for the count the player holds
// before the landing, then goes away turnDelayBase seconds after it arrives.
TEST(Rewards, ACoinFliesToTheSlotOfThePlayersCountAndGoesAway) {
  BoardOptions o;
  o.kinds = std::vector<Tiles>(8, Tiles::normal);
  o.kinds[1] = Tiles::token;
  Board b(o);
  pb::GameObject& canvas = b.h->CreateObject("Canvas");
  b.board->playersUI = &canvas;
  for (int n = 0; n <= 3; ++n) {
    pb::GameObject& slot = b.h->CreateObject("Score" + std::to_string(n), &canvas.transform());
    slot.transform().SetPosition({100.0f + 50.0f * static_cast<float>(n), 600.0f, 0});
    b.board->getFinish.emplace_back(&slot);
  }
  b.board->gotten = std::make_shared<pb::Prefab>(pb::Prefab{"Coin", [](pb::GameObject& coin) {
                                                   coin.transform().SetLocalScale(pb::Vector3::zero());
                                                 }});
  b.Current().tokens = 2;

  b.Throw(1);
  ASSERT_TRUE(b.h.StepUntil([&] { return b.TimeOf("EXecuteTileLogicForPiece() is running") >= 0; }, 3.0f));
  pb::Ref<pb::GameObject> coin(b.h->Find("Canvas/Coin(Clone)"));
  ASSERT_TRUE(coin);
  b.h.Seconds(1.5f);
  EXPECT_FLOAT_EQ(coin->transform().localScale().x, 1.0f) << "grown in after a second";
  b.h.Seconds(0.6f);
  const pb::Vector3 at = coin->transform().position();
  EXPECT_NEAR(at.x, 200.0f, 1e-2f);
  EXPECT_NEAR(at.y, 600.0f, 1e-2f);
  EXPECT_EQ(b.Current().tokens, 3);
  b.h.Seconds(2.1f);
  EXPECT_FALSE(coin);
}

// The seaweed-or-coin panel's buttons move the current player to a side directly; the
// interface and the trace hear of each real change (a second seaweed changes nothing).
TEST(Teams, ThePirateDadsChoicesSetTheSideAndReportRealChanges) {
  BoardOptions o;
  o.ruleset = Ruleset::lostmermaid;
  Board b(o);
  std::vector<std::string> events;
  GameEventLog::Of(b.h.runtime()).AddListener([&](const GameEvent& e) {
    if (e.kind == GameEvent::Kind::Choice) events.push_back("choice P" + std::to_string(e.port) + " " + e.option);
    if (e.kind == GameEvent::Kind::Team) events.push_back("team P" + std::to_string(e.port) + " " + e.team);
  });
  piece& p = b.Current();
  b.board->chooseSeaweed();
  EXPECT_EQ(p.playerTeam, Team::mermaid);
  b.board->chooseSeaweed();
  EXPECT_TRUE(p.isMermaid);
  b.board->chooseCoin();
  EXPECT_EQ(p.playerTeam, Team::human);
  EXPECT_TRUE(p.isHuman);
  EXPECT_FALSE(p.isMermaid);
  EXPECT_EQ(b.ui->Calls("PieceTeamHasChanged"),
            (std::vector<std::string>{"PieceTeamHasChanged P1 mermaid", "PieceTeamHasChanged P1 human"}));
  EXPECT_EQ(b.Count("Player already was on team: mermaid"), 0);
  EXPECT_EQ(events, (std::vector<std::string>{"choice P1 seaweed", "team P1 mermaid", "choice P1 seaweed",
                                              "choice P1 coin", "team P1 human"}));
}

}  // namespace
