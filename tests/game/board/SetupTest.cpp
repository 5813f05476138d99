/*
 * Checks how a board gets ready at its start and how jail takes in and releases pieces. The setup
 * tests look at the state after construction: who is seated, under which name and colour, and
 * which kinds the tiles show. The jail tests play real turns, so a piece reaches jail by landing
 * on a removeturn tile and leaves it when the hand-over comes round to its lost turn.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/game/board/BoardFixture.h"

using namespace boardtest;

namespace {

TEST(BoardSetup, PlayersComeFromTheSettingsRecord) {
  BoardOptions o;
  o.players = 2;
  Board b(o);
  ASSERT_EQ(b.board->players.size(), 2u);
  // All six seats exist whatever the player count; those beyond it stay inactive.
  for (int seat = 0; seat < 6; ++seat) EXPECT_EQ(b.seats[static_cast<std::size_t>(seat)]->gameObject().activeSelf(), seat < 2);
  const auto colours = GameSettingsData::DefaultPlayerColors();
  for (int port = 1; port <= 2; ++port) {
    piece& p = b.Player(port);
    EXPECT_EQ(p.PlayerPort, port);
    // The character comes from the record, not from the seat: port 1 gives (1 + 1) % 6 = 2 and
    // port 2 gives 3, which match the two logged choices below. The colour, in contrast, follows
    // the seat, so port 1 takes entry 0.
    EXPECT_EQ(p.PlayerName, "Character" + std::to_string((port + 1) % 6));
    EXPECT_EQ(p.GetPlayerIcon(), b.board->characterSprites[static_cast<std::size_t>((port + 1) % 6)]);
    EXPECT_EQ(p.PlayerColor, colours[static_cast<std::size_t>(port - 1)]);
    EXPECT_TRUE(b.OnTileList(p, 0));
  }
  EXPECT_EQ(b.Count("Player character 0: 2"), 1);
  EXPECT_EQ(b.Count("Player character 1: 3"), 1);
  // Docking must be the first call the interface receives, and it carries the number of players.
  EXPECT_EQ(b.ui->calls.front(), "Dock 2");
  EXPECT_EQ(b.board->turn, 0);
}

TEST(BoardSetup, WithoutARecordFourMadeUpPlayersTakeTheFirstCharacters) {
  BoardOptions o;
  o.players = 0;
  Board b(o);
  ASSERT_EQ(b.board->players.size(), 4u);
  for (int port = 1; port <= 4; ++port) EXPECT_EQ(b.Player(port).PlayerName, "Character" + std::to_string(port - 1));
  // The log line for a chosen character belongs to a settings record, so none may begin with that
  // text here.
  for (const auto& line : b.h.log()) EXPECT_EQ(line.message.rfind("Player character ", 0), std::string::npos);
}

// A record that promises more players than the board has seats, or a character the board
// does not have, seats whoever it can instead of failing.
TEST(BoardSetup, ImpossibleChoicesAreWarnedAboutAndSkipped) {
  pb::Harness h;
  h.Build("Board", [](pb::Runtime& r) {
    auto& settings = r.CreateObject("Settings").AddComponent<GameSettingsData>();
    // Three players are promised but only two seats are built below, and the second entry asks for
    // character 42. Each mismatch has its own expected warning, and the second seat is still
    // filled, under the name P2.
    settings.playerCount = 3;
    settings.playerCharacters = {{0, 0}, {1, 42}};
    pb::GameObject& root = r.CreateObject("Board");
    auto& board = root.AddComponent<movementManager>();
    pb::GameObject& parent = r.CreateObject("Players");
    board.PlayersParent = &parent;
    for (int i = 0; i < 2; ++i) {
      pb::GameObject& seat = r.CreateObject("Seat", &parent.transform());
      seat.SetActive(false);
      seat.AddComponent<piece>();
    }
  });
  h.Frames(1);
  movementManager* board = movementManager::Instance(h.runtime());
  ASSERT_NE(board, nullptr);
  ASSERT_EQ(board->players.size(), 2u);
  EXPECT_EQ(board->players[1]->PlayerName, "P2");
  EXPECT_TRUE(h.Logged("The board has seats for 2 players, not 3"));
  EXPECT_TRUE(h.Logged("There is no character 42"));
}

TEST(BoardSetup, TheSalonLeavesThePiecesOffTheBoard) {
  BoardOptions o;
  o.ruleset = Ruleset::hairsalon;
  Board b(o);
  EXPECT_TRUE(b.tiles[0]->playersOnTile.empty());
}

TEST(BoardSetup, ShuffleAtStartDealsAPermutationOfTheLayout) {
  BoardOptions o;
  o.kinds = {Tiles::normal, Tiles::token,  Tiles::token,  Tiles::removetoken, Tiles::removeturn,
             Tiles::normal, Tiles::shuffle, Tiles::normal, Tiles::normal,      Tiles::token};
  o.shuffleAtStart = true;
  Board b(o);
  std::vector<Tiles> dealt;
  for (tile* t : b.tiles) dealt.push_back(t->GetTileType());
  // This needs the start shuffle to give a different order; a deal that came out exactly as the
  // layout would fail here.
  EXPECT_NE(dealt, o.kinds);
  EXPECT_EQ(dealt, b.board->tileTypes) << "tile i shows entry i of the re-dealt layout";
  // Sorting both lists leaves only how often each kind occurs, so equality means nothing was lost
  // or added. It has to come after the order checks above, which it would spoil.
  std::sort(dealt.begin(), dealt.end());
  std::sort(o.kinds.begin(), o.kinds.end());
  EXPECT_EQ(dealt, o.kinds);
}

TEST(BoardSetup, ASecondBoardManagerRemovesItself) {
  Board b;
  pb::GameObject& extra = b.h->CreateObject("AnotherBoard");
  auto& second = extra.AddComponent<movementManager>();
  // The reference tests false once the component is destroyed, so the removal can be seen without
  // touching the dead object through second.
  pb::Ref<movementManager> secondRef(&second);
  b.h.Frames(1);
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(movementManager::Instance(b.runtime()), b.board);
}

// Newest prisoner first: the second player sent to jail takes slot 0 and pushes the first on.
TEST(Jail, EachNewPrisonerPushesTheEarlierOnesOneSlotOn) {
  BoardOptions o;
  o.kinds = std::vector<Tiles>(10, Tiles::normal);
  o.kinds[2] = Tiles::removeturn;
  Board b(o);
  // Both players start on tile 0, so a throw of 2 takes each in turn to the removeturn tile:
  // player 1 is jailed first, player 2 after.
  ASSERT_TRUE(b.PlayTurn(2));
  ASSERT_TRUE(b.PlayTurn(2));
  ASSERT_EQ(b.board->playersInJail.size(), 2u);
  EXPECT_EQ(b.board->playersInJail[0].get(), &b.Player(2));
  EXPECT_EQ(b.board->playersInJail[1].get(), &b.Player(1));
  // A jailed piece stands at its slot's position plus the piece's offset, not on the slot itself.
  // Player 2's offset is used for both pieces.
  const pb::Vector3 offset = b.Player(2).offset;
  for (int slot = 0; slot < 2; ++slot) {
    const pb::Transform& jailed = b.board->playersInJail[static_cast<std::size_t>(slot)]->transform();
    EXPECT_NEAR((jailed.position() - (b.jail[static_cast<std::size_t>(slot)]->transform().position() + offset)).magnitude(),
                0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(jailed.localScale().x, 0.5f);
  }
  // Jail replaces membership of the tile: player 1 landed on tile 2 but is not on its list.
  EXPECT_FALSE(b.OnTileList(b.Player(1), 2));
}

// Serving the lost turn brings the piece back onto its tile, upright and full size.
TEST(Jail, ReleaseOnPirateIslandPutsThePieceBackAtOnce) {
  BoardOptions o;
  o.players = 2;
  o.kinds = std::vector<Tiles>(10, Tiles::normal);
  o.kinds[3] = Tiles::removeturn;
  Board b(o);
  pb::GameObject& standee = b.h->CreateObject("Standee", &b.Player(1).transform());
  b.Player(1).paperStandee = &standee;
  ASSERT_TRUE(b.PlayTurn(3));  // P1 to jail
  EXPECT_EQ(standee.transform().localPosition(), movementManager::standeeJailPosition);
  ASSERT_TRUE(b.PlayTurn(1));  // P2 plays; P1's lost turn is served on the way back to P2
  // The turn index goes from 1 to 0, finds player 1 holding a skip, releases that piece and moves
  // on to 1 again, all within the hand-over that ends player 2's turn.
  EXPECT_EQ(b.board->turn, 1);
  EXPECT_TRUE(b.board->playersInJail.empty());
  EXPECT_TRUE(b.OnTileList(b.Player(1), 3));
  EXPECT_EQ(standee.transform().localPosition(), movementManager::standeeStandardPosition);
}

// On Dudadez Aze the released piece hops back after a second.
TEST(Jail, ReleaseOnStickerPoxHopsBackAfterASecond) {
  BoardOptions o;
  o.ruleset = Ruleset::stickerpox;
  o.players = 2;
  o.kinds = std::vector<Tiles>(10, Tiles::normal);
  o.kinds[3] = Tiles::removeturn;
  o.popupKinds = {Tiles::removeturn};
  Board b(o);
  for (piece* p : b.seats) p->tokens = 3;
  ASSERT_TRUE(b.PlayTurn(3));
  b.Throw(1);  // P2; the hand-over back to P2 releases P1
  // The turn is thrown and stepped by hand because the release has to be watched midway. This
  // interface call marks its start, and the times below count from here: after 0.5 s the piece is
  // still listed in jail, after 1.5 s it is back on tile 3.
  ASSERT_TRUE(b.h.StepUntil([&] { return b.ui->Calls("TriggerRemoveTurn false").size() == 1; }, 10.0f));
  b.h.Seconds(0.5f);
  EXPECT_EQ(b.board->playersInJail.size(), 1u) << "still on the way out";
  b.h.Seconds(1.0f);
  EXPECT_TRUE(b.board->playersInJail.empty());
  EXPECT_TRUE(b.OnTileList(b.Player(1), 3));
}

}  // namespace
