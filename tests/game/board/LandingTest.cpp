#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "game/services/GameEventLog.h"
#include "tests/game/board/BoardFixture.h"

using namespace boardtest;

namespace {

// How the logic phase of a landing ends.
enum class Ends {
  AtOnce,  // within the landing call
  After,   // after a delay the landing starts (logicSeconds)
  Choice,  // when the player has chosen on a panel, 3 s after the choice
  Pick,    // when tile picking reports
  Anim,    // when an effect animation reports
  Never,   // nothing in the landing ends it (layouts must not lay the kind there)
};

const char* EndsName(Ends e) {
  switch (e) {
    case Ends::AtOnce: return "at once";
    case Ends::After: return "after a delay";
    case Ends::Choice: return "after a choice";
    case Ends::Pick: return "after a pick";
    case Ends::Anim: return "after an animation report";
    case Ends::Never: return "never";
  }
  return "?";
}

struct LandingCase {
  const char* name;
  Ruleset ruleset;
  Tiles kind;
  Ends logic;
  float logicSeconds;      // for After
  float tileSeconds;       // 0: the tile-animation phase ends at once
  float interfaceSeconds;  // 0: the interface phase ends at once
  std::function<void(piece&)> prepare = nullptr;
};

void Tokens(piece& p, int n) { p.tokens = n; }

// Each landing ends its three phases as the boards' summary table says. The landed tile
// carries a pop-up controller exactly where its landing starts a tile-animation delay, and
// the interface animates a removal exactly where the landing starts an interface delay.
class Landings : public testing::TestWithParam<LandingCase> {};

TEST_P(Landings, EndEachPhaseAsTheBoardsRulesSay) {
  const LandingCase& c = GetParam();
  BoardOptions o;
  o.ruleset = c.ruleset;
  o.kinds = std::vector<Tiles>(8, Tiles::normal);
  o.kinds[1] = c.kind;
  if (c.tileSeconds > 0) o.popupKinds = {c.kind};
  Board b(o);
  b.ui->animatesRemovals = c.interfaceSeconds > 0;
  piece& mover = b.Current();
  if (c.prepare) c.prepare(mover);
  b.ui->lastTokens[static_cast<std::size_t>(mover.PlayerPort)] = mover.tokens;

  b.Throw(1);
  ASSERT_TRUE(b.h.StepUntil([&] { return b.TimeOf("EXecuteTileLogicForPiece() is running") >= 0; }, 3.0f));
  const double landed = b.TimeOf("EXecuteTileLogicForPiece() is running");
  double logicEnd = -1, tileEnd = -1, interfaceEnd = -1;
  auto note = [&](bool up, double& end) {
    if (!up && end < 0) end = b.h->time().timeAsDouble() - landed;
  };
  for (int frame = 0; frame < 12 * 60; ++frame) {
    note(b.turns->tileLogicIsBeingExecuted, logicEnd);
    note(b.turns->tileAnimationIsPlaying, tileEnd);
    note(b.turns->tileTweenIsPlaying, interfaceEnd);
    b.h.Frames(1);
  }
  const double frame = 1.0 / 60.0;
  const double slack = 2.5 * frame;
  SCOPED_TRACE(std::string("logic should end ") + EndsName(c.logic));
  switch (c.logic) {
    case Ends::AtOnce: EXPECT_NEAR(logicEnd, 0.0, 1e-6); break;
    case Ends::After: EXPECT_NEAR(logicEnd, c.logicSeconds, slack); break;
    default: EXPECT_LT(logicEnd, 0.0) << "the logic phase must still be waiting"; break;
  }
  EXPECT_NEAR(tileEnd, c.tileSeconds, c.tileSeconds > 0 ? slack : 1e-6);
  EXPECT_NEAR(interfaceEnd, c.interfaceSeconds, c.interfaceSeconds > 0 ? slack : 1e-6);

  if (c.logic == Ends::Choice) {
    const double chosen = b.h->time().timeAsDouble();
    if (c.kind == Tiles::hairstyle) b.board->HairStyleChange(2);
    if (c.kind == Tiles::haircolor) b.board->HairColorChange(2);
    if (c.kind == Tiles::accessory) b.board->AccessoryChange(2);
    ASSERT_TRUE(b.h.StepUntil([&] { return !b.turns->tileLogicIsBeingExecuted; }, 5.0f));
    EXPECT_NEAR(b.h->time().timeAsDouble() - chosen, 3.0, slack);
  }
  if (c.logic == Ends::Pick || c.logic == Ends::Anim || c.logic == Ends::Choice) {
    // Whatever reports the end, the turn then goes on to the next player.
    b.turns->TileLogicHasBeenExecuted();
    ASSERT_TRUE(b.h.StepUntil([&] { return !b.turns->IsTurnRunning(); }, 10.0f));
    EXPECT_EQ(b.board->turn, 1);
  }
}

const Ruleset PI = Ruleset::pirateisland, SP = Ruleset::stickerpox, FL = Ruleset::floorlava,
              HS = Ruleset::hairsalon, LM = Ruleset::lostmermaid;

INSTANTIATE_TEST_SUITE_P(
    BoardRules, Landings,
    testing::Values(
        // Every board: the kinds whose ending does not depend on the board.
        LandingCase{"AnyNormal", FL, Tiles::normal, Ends::AtOnce, 0, 0, 0},
        LandingCase{"AnyExtraLife", HS, Tiles::extralife, Ends::Anim, 0, 0, 0},
        LandingCase{"AnyLavaWithALifeLeft", PI, Tiles::lava, Ends::Pick, 0, 0, 0,
                    [](piece& p) { p.lives = 1; }},
        LandingCase{"AnyLavaWithNoLives", FL, Tiles::lava, Ends::Anim, 0, 0, 0},
        LandingCase{"AnyLavaButton", FL, Tiles::lavabutton, Ends::Pick, 0, 0, 0},
        LandingCase{"AnyHairStyle", HS, Tiles::hairstyle, Ends::Choice, 0, 0, 0},
        LandingCase{"AnyHairColorOnAnotherBoard", PI, Tiles::haircolor, Ends::Choice, 0, 0, 0},
        LandingCase{"AnyAccessory", HS, Tiles::accessory, Ends::Choice, 0, 0, 0},
        LandingCase{"AnyHairStyleAlreadyOwned", HS, Tiles::hairstyle, Ends::AtOnce, 0, 0, 0,
                    [](piece& p) { p.hasHairStyle = true; }},
        LandingCase{"AnyMermaid", LM, Tiles::mermaid, Ends::After, 3, 0, 0},
        LandingCase{"AnyHumanAlreadyHuman", LM, Tiles::human, Ends::After, 0.25f, 0, 0,
                    [](piece& p) { p.ChangeTeam(Team::human); }},
        LandingCase{"AnyPirateDad", LM, Tiles::piratedad, Ends::Anim, 0, 0, 0},
        LandingCase{"AnyWhippedCream", SP, Tiles::whippedcream, Ends::After, 2, 0, 0},
        // Viduzi Zovizu.
        LandingCase{"PirateToken", PI, Tiles::token, Ends::After, 2, 2.5f, 0},
        LandingCase{"PirateShuffle", PI, Tiles::shuffle, Ends::After, 5, 6, 0},
        LandingCase{"PirateRemoveToken", PI, Tiles::removetoken, Ends::After, 2, 1, 1,
                    [](piece& p) { Tokens(p, 2); }},
        LandingCase{"PirateRemoveTokenWithNone", PI, Tiles::removetoken, Ends::After, 2, 1, 0},
        LandingCase{"PirateRemoveTurn", PI, Tiles::removeturn, Ends::After, 5, 0, 0},
        // Dudadez Aze.
        LandingCase{"StickerToken", SP, Tiles::token, Ends::After, 3, 3, 0, [](piece& p) { Tokens(p, 1); }},
        LandingCase{"StickerTokenWhenCovered", SP, Tiles::token, Ends::After, 1, 1, 0,
                    [](piece& p) { Tokens(p, 3); }},
        LandingCase{"StickerShuffle", SP, Tiles::shuffle, Ends::After, 8, 8, 0},
        LandingCase{"StickerRemoveToken", SP, Tiles::removetoken, Ends::After, 2, 0, 3,
                    [](piece& p) { Tokens(p, 3); }},
        LandingCase{"StickerRemoveTurn", SP, Tiles::removeturn, Ends::After, 3, 3, 0},
        // Vudid Od Udid.
        LandingCase{"LavaToken", FL, Tiles::token, Ends::AtOnce, 0, 0, 0},
        LandingCase{"LavaShuffle", FL, Tiles::shuffle, Ends::Never, 0, 0, 0},
        LandingCase{"LavaRemoveToken", FL, Tiles::removetoken, Ends::AtOnce, 0, 0, 0},
        LandingCase{"LavaRemoveTurn", FL, Tiles::removeturn, Ends::Never, 0, 0, 0},
        // Rado Vuzuv.
        LandingCase{"SalonToken", HS, Tiles::token, Ends::AtOnce, 0, 0, 0},
        LandingCase{"SalonShuffle", HS, Tiles::shuffle, Ends::Never, 0, 0, 0},
        LandingCase{"SalonRemoveToken", HS, Tiles::removetoken, Ends::AtOnce, 0, 0, 0},
        LandingCase{"SalonRemoveTurn", HS, Tiles::removeturn, Ends::After, 5, 5, 0},
        // Zaru Rivoviz.
        LandingCase{"MermaidToken", LM, Tiles::token, Ends::AtOnce, 0, 0, 0},
        LandingCase{"MermaidShuffle", LM, Tiles::shuffle, Ends::Never, 0, 0, 0},
        LandingCase{"MermaidRemoveToken", LM, Tiles::removetoken, Ends::AtOnce, 0, 0, 0},
        LandingCase{"MermaidRemoveTurn", LM, Tiles::removeturn, Ends::After, 5, 5, 0}),
    [](const testing::TestParamInfo<LandingCase>& i) { return std::string(i.param.name); });

// A lava button with no normal tile left has nothing to offer: the landing goes on at once.
TEST(Landing, LavaButtonWithNoNormalTileLeftEndsAtOnce) {
  BoardOptions o;
  o.ruleset = Ruleset::floorlava;
  o.kinds = std::vector<Tiles>(8, Tiles::lava);
  o.kinds[0] = Tiles::extralife;
  o.kinds[1] = Tiles::lavabutton;
  Board b(o);
  ASSERT_TRUE(b.PlayTurn(1, 2.0f));
  EXPECT_FALSE(b.board->moveMe);
}

TEST(Landing, CountsChangeWithinTheirRangeAndTheInterfaceHearsOfIt) {
  struct Row {
    Ruleset rules;
    Tiles kind;
    int tokensBefore, livesBefore, tokensAfter, livesAfter;
  };
  for (const Row& r : {Row{Ruleset::pirateisland, Tiles::token, 2, 0, 3, 0},
                       Row{Ruleset::stickerpox, Tiles::token, 3, 0, 3, 0},
                       Row{Ruleset::pirateisland, Tiles::removetoken, 0, 0, 0, 0},
                       Row{Ruleset::floorlava, Tiles::lava, 0, 2, 0, 1},
                       Row{Ruleset::floorlava, Tiles::extralife, 0, 3, 0, 3}}) {
    BoardOptions o;
    o.ruleset = r.rules;
    o.kinds = std::vector<Tiles>(8, Tiles::normal);
    o.kinds[1] = r.kind;
    Board b(o);
    piece& p = b.Current();
    p.tokens = r.tokensBefore;
    p.lives = r.livesBefore;
    b.Throw(1);
    ASSERT_TRUE(b.h.StepUntil([&] { return b.TimeOf("EXecuteTileLogicForPiece() is running") >= 0; }, 3.0f));
    EXPECT_EQ(p.tokens, r.tokensAfter) << TileKindName(r.kind);
    EXPECT_EQ(p.lives, r.livesAfter) << TileKindName(r.kind);
    EXPECT_EQ(b.ui->Calls("UpdateProgress").size(), 1u) << TileKindName(r.kind);
  }
}

// The last life gone in lava: the player is out and the interface drops the player's card.
TEST(Landing, LavaWithNoLifeLeftPutsThePlayerOut) {
  BoardOptions o;
  o.ruleset = Ruleset::floorlava;
  o.players = 3;
  o.kinds = std::vector<Tiles>(8, Tiles::normal);
  o.kinds[1] = Tiles::lava;
  Board b(o);
  b.Throw(1);
  b.h.Seconds(3.0f);
  EXPECT_FALSE(b.Player(1).CheckIsAlive());
  EXPECT_TRUE(b.ui->removeNextPlayer);
}

TEST(Landing, ATeamTileMovesThePlayerAndTellsTheInterfaceOnlyOnAChange) {
  BoardOptions o;
  o.ruleset = Ruleset::lostmermaid;
  o.kinds = std::vector<Tiles>(8, Tiles::normal);
  o.kinds[1] = Tiles::mermaid;
  Board b(o);
  piece& p = b.Current();
  ASSERT_TRUE(b.board->ChangePlayersTeam(p, Team::mermaid));
  EXPECT_FALSE(b.board->ChangePlayersTeam(p, Team::mermaid));
  EXPECT_EQ(b.Count("Player already was on team: mermaid"), 1);
  EXPECT_EQ(b.ui->Calls("PieceTeamHasChanged"), (std::vector<std::string>{"PieceTeamHasChanged P1 mermaid"}));
  EXPECT_TRUE(p.isMermaid);
}

// A shuffle re-deals the kinds part-way through its landing and keeps every kind.
TEST(Landing, AShuffleRedealsTheKindsDuringItsLanding) {
  BoardOptions o;
  o.kinds = {Tiles::normal, Tiles::shuffle, Tiles::token,       Tiles::token,  Tiles::removetoken,
             Tiles::normal, Tiles::removeturn, Tiles::normal,    Tiles::token,  Tiles::normal,
             Tiles::normal, Tiles::normal};
  Board b(o);
  b.Throw(1);
  ASSERT_TRUE(b.h.StepUntil([&] { return b.TimeOf("EXecuteTileLogicForPiece() is running") >= 0; }, 3.0f));
  auto kinds = [&] {
    std::vector<Tiles> out;
    for (tile* t : b.tiles) out.push_back(t->GetTileType());
    return out;
  };
  const std::vector<Tiles> before = kinds();
  b.h.Seconds(4.2f);
  EXPECT_EQ(kinds(), before) << "not re-dealt before 4.35 s";
  b.h.Seconds(0.3f);
  std::vector<Tiles> after = kinds();
  EXPECT_NE(after, before);
  std::sort(after.begin(), after.end());
  std::vector<Tiles> expected = o.kinds;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(after, expected);
}

// The landing is reported once its three phases have ended, so the report shows what the
// player chose: a hair style picked on the panel after the landing is in the snapshot.
TEST(Landing, IsReportedWhenAllThreePhasesHaveEndedWithWhatTheyChanged) {
  BoardOptions o;
  o.ruleset = Ruleset::hairsalon;
  o.kinds = std::vector<Tiles>(8, Tiles::normal);
  o.kinds[1] = Tiles::hairstyle;
  Board b(o);
  std::vector<GameEvent> lands;
  GameEventLog::Of(b.runtime()).AddListener([&](const GameEvent& e) {
    if (e.kind == GameEvent::Kind::Land) lands.push_back(e);
  });
  b.Throw(1);
  ASSERT_TRUE(b.h.StepUntil([&] { return b.TimeOf("EXecuteTileLogicForPiece() is running") >= 0; }, 3.0f));
  b.h.Seconds(1.0f);
  EXPECT_TRUE(lands.empty()) << "reported while the panel still waits for the choice";
  const double chosen = b.h->time().timeAsDouble();
  b.board->HairStyleChange(2);
  ASSERT_TRUE(b.h.StepUntil([&] { return !lands.empty(); }, 5.0f));
  ASSERT_EQ(lands.size(), 1u);
  const GameEvent& land = lands.front();
  EXPECT_EQ(land.tile, 1);
  EXPECT_EQ(land.kindName, "hairstyle");
  EXPECT_GE(land.time, chosen + 3.0 - 1e-6) << "the choice's 3 s belong to the landing";
  ASSERT_FALSE(land.players.empty());
  EXPECT_TRUE(land.players.front().style.has_value()) << "the chosen style is in the report";
}

}  // namespace
