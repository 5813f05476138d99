/*
 * Checks the dock of player tokens in a scene from MermaidBoard: where tokens stand, how a move
 * reorders them and how the current player's token stands out. A move changes the token list at
 * once but the positions over time, so the tests read DockOrder straight after a call and advance
 * the harness clock before they measure. Ports count from 1, while list indexes and cells count
 * from 0.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/input/KeyCode.h"
#include "tests/game/ui/LostMermaidFixture.h"

namespace {

using lmtest::MermaidBoard;
using lmtest::Options;

MermaidBoard Board(int players, std::uint64_t seed = 5) {
  Options o;
  o.players = players;
  return MermaidBoard(o, seed);
}

TEST(LMPlayerDock, OneTokenPerPlayerCentredInItsCellWithPortraitLabelAndColour) {
  for (int players : {2, 6}) {
    SCOPED_TRACE(std::to_string(players) + " players");
    Options o;
    o.players = players;
    MermaidBoard b(o);
    ASSERT_EQ(b.dock->playerTokens.size(), static_cast<std::size_t>(players));
    // Two players get cells of 600 units, so a 150-unit token starts at (600 - 150) / 2 = 225 and
    // has its middle at 300. Six players get cells of 200, with the first token at 25 and its
    // middle at 100.
    const float cell = lmtest::kDockWidth / static_cast<float>(players);
    for (int i = 0; i < players; ++i) {
      LMUIPlayerToken& token = *b.dock->playerTokens[static_cast<std::size_t>(i)];
      const int port = i + 1;
      EXPECT_EQ(token.gameObject().name, "P" + std::to_string(port) + "_Token");
      EXPECT_FLOAT_EQ(b.dock->tokenPositions[static_cast<std::size_t>(i)].x, (cell - lmtest::kTokenWidth) * 0.5f + cell * i);
      // The token's middle is its cell's middle, measured on the dock.
      pb::Rect dock = b.dock->playerDockRectTransform->screenRect();
      EXPECT_NEAR(token.tokenRectTransform->screenRect().center().x - dock.x, cell * (i + 0.5f), 0.5f);
      EXPECT_EQ(token.tokenTagLabel->labelText->text, "P" + std::to_string(port));
      EXPECT_EQ(token.tokenPortraitImage->portraitImage->sprite, b.portraits[static_cast<std::size_t>(i)]);
      EXPECT_EQ(token.tokenTagBacking->tagBacking->color, b.Player(port).PlayerColor);
      EXPECT_EQ(token.tokenPortraitBacking->portraitBacking->color, b.Player(port).PlayerColor);
    }
  }
}

TEST(LMPlayerDock, AnIconWithNoPortraitIsLoggedAndLeavesThePortraitEmpty) {
  Options o;
  // The dock's icon and portrait fields stay empty, so no player's icon finds a match.
  o.portraits = false;
  MermaidBoard b(o);
  EXPECT_TRUE(b.h.Logged("ERROR: No portrait match for Player Icon"));
  EXPECT_EQ(b.dock->playerTokens.front()->tokenPortraitImage->portraitImage->sprite, nullptr);
}

TEST(LMPlayerDock, TheMovedTokenJumpsToItsCellWhileTheOthersSlideOver) {
  struct Case {
    const char* label;
    int players, port, position;
    std::vector<int> order;
  };
  // The moved token is taken out and put back at the given index, so those in between shift by one
  // cell: port 3 to index 0 turns 1 2 3 into 3 1 2. A move to the same cell still has to jump,
  // while port 9 matches no token and leaves the order alone.
  const Case cases[] = {
      {"the third of six to the front", 6, 3, 0, {3, 1, 2, 4, 5, 6}},
      {"the first of four to the back", 4, 1, 3, {2, 3, 4, 1}},
      {"a token to the cell it has", 4, 2, 1, {1, 2, 3, 4}},
      {"a port nobody has", 4, 9, 0, {1, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    MermaidBoard b = Board(c.players);
    b.h.Seconds(1.0f);  // the first player's token has risen
    // Saved before the move because the list changes at once, while the other tokens must still
    // stand in their old cells 0.4 s later.
    const std::vector<int> before = b.DockOrder();
    b.dock->MovePlayerTokenToPos_Animated(c.port, c.position);
    EXPECT_EQ(b.DockOrder(), c.order);

    // 0.4 s in, the jump is high in the air and nobody else has started to slide.
    b.h.Seconds(0.4f);
    for (std::size_t j = 0; j < c.order.size(); ++j) {
      const int port = c.order[j];
      const float oldCell = b.Cell(static_cast<int>(std::find(before.begin(), before.end(), port) - before.begin()));
      if (port == c.port)
        EXPECT_GT(b.TokenAt(port).y, 150.0f);
      else
        EXPECT_NEAR(b.TokenAt(port).x, oldCell, 0.5f) << "P" << port;
    }
    b.h.Seconds(2.0f);
    for (std::size_t j = 0; j < c.order.size(); ++j) {
      const int port = c.order[j];
      // Only the moved token keeps the landing height of 45. The others must be at height 0, the
      // first player's too, although it had risen before the move.
      const pb::Vector2 at = b.TokenAt(port);
      EXPECT_NEAR(at.x, b.Cell(static_cast<int>(j)), 0.5f) << "P" << port;
      EXPECT_NEAR(at.y, port == c.port ? lmtest::kLandingOffset.y : 0.0f, 0.5f) << "P" << port;
    }
  }
}

TEST(LMPlayerDock, SpaceMovesARandomTokenToTheFirstOrTheLastCellThereIs) {
  // With fewer than six tokens the far end is the last cell, not cell 5.
  for (int players : {2, 6}) {
    SCOPED_TRACE(std::to_string(players) + " players");
    MermaidBoard b = Board(players);
    const int last = players - 1;
    int toFront = 0, toBack = 0;
    // The presses come one frame apart, before the earlier jump has landed, so this also covers
    // moves that interrupt each other. The seed is fixed, so the random draws repeat from run to
    // run.
    for (int press = 0; press < 16; ++press) {
      b.h.input().Key(pb::KeyCode::Space);
      b.h.Frames(1);
      ASSERT_EQ(b.dock->playerTokens.size(), static_cast<std::size_t>(players));
      std::vector<int> order = b.DockOrder();
      std::sort(order.begin(), order.end());
      // After sorting, the ports must read 1 to players, which fails if a move loses or doubles a
      // token.
      for (int i = 0; i < players; ++i) ASSERT_EQ(order[static_cast<std::size_t>(i)], i + 1);
      const std::string& line = b.h.log().back().message;
      const bool front = line.ends_with("'s token moved to position 0 of player dock");
      const bool back = line.ends_with("'s token moved to position " + std::to_string(last) + " of player dock");
      ASSERT_TRUE(front || back) << line;
      // stoi stops at the first character that is not a digit, so a line starting with "Player
      // 3's" gives 3.
      const int port = std::stoi(line.substr(std::string("Player ").size()));
      EXPECT_EQ(b.DockOrder()[static_cast<std::size_t>(front ? 0 : last)], port);
      (front ? toFront : toBack) += 1;
    }
    EXPECT_GT(toFront, 0);
    EXPECT_GT(toBack, 0);
  }
}

TEST(LMPlayerDock, TheCurrentTokenGrowsRisesIsOutlinedAndLosesItsTint) {
  MermaidBoard b = Board(3);
  b.h.Seconds(1.0f);
  LMUIPlayerToken& first = b.Token(1);
  LMUIPlayerToken& second = b.Token(2);
  auto near = [](pb::Color a, pb::Color b) {
    return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f && std::abs(a.b - b.b) < 1e-3f &&
           std::abs(a.a - b.a) < 1e-3f;
  };
  auto outlineAlphas = [](LMUIPlayerToken& token) {
    std::vector<float> alphas;
    for (const auto& part : token.outline->outlines) alphas.push_back(part->outline->color.a);
    return alphas;
  };
  EXPECT_FLOAT_EQ(first.transform().localScale().x, 1.3f);
  EXPECT_FLOAT_EQ(first.tokenRectTransform->anchoredPosition().y, LMUIPlayerToken::kCurrentRaise);
  EXPECT_TRUE(near(first.tokenPortraitImage->portraitImage->color, lmtest::kDefaultTint));
  EXPECT_EQ(outlineAlphas(first), (std::vector<float>{1.0f, 1.0f}));
  EXPECT_EQ(first.outline->outlines.front()->outline->color,
            (pb::Color{lmtest::kOutlineColor.r, lmtest::kOutlineColor.g, lmtest::kOutlineColor.b, 1.0f}));
  EXPECT_FLOAT_EQ(second.transform().localScale().x, 1.0f);
  EXPECT_TRUE(near(second.tokenPortraitImage->portraitImage->color, b.Player(2).PlayerColor));
  EXPECT_EQ(outlineAlphas(second), (std::vector<float>{0.0f, 0.0f}));

  ASSERT_TRUE(b.HandOver());
  // The board may be let go before the tokens have settled, so the test waits another second; the
  // growth is set to 0.3 s and the outline fade to 0.25 s.
  b.h.Seconds(1.0f);
  EXPECT_FLOAT_EQ(first.transform().localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(first.tokenRectTransform->anchoredPosition().y, 0.0f);
  EXPECT_TRUE(near(first.tokenPortraitImage->portraitImage->color, b.Player(1).PlayerColor));
  EXPECT_EQ(outlineAlphas(first), (std::vector<float>{0.0f, 0.0f}));
  EXPECT_FLOAT_EQ(second.transform().localScale().x, 1.3f);
  EXPECT_TRUE(near(second.tokenPortraitImage->portraitImage->color, lmtest::kDefaultTint));
}

}  // namespace
