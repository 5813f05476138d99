/*
 * Builds the Pirate Island interface in code over a minimal board manager and checks the result:
 * its references, its resting state, its layout on several screen sizes, which taps it catches and
 * how game over sounds. BuiltBoard sets the screen size, creates the seats and sprites, and only
 * then builds the interface, so a test starts from a complete scene that has run one frame. Layout
 * checks go through ScreenRect and tap checks through OverInterface, while turn changes and game
 * over are triggered on the interface directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ui/PirateIslandInterface.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Harness.h"
#include "engine/math/Rect.h"
#include "engine/image/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/board/movementManager.h"
#include "game/board/piece.h"
#include "game/ui/NextPlayerPopUp.h"
#include "game/ui/PirateIslandUI.h"

namespace {

// The Viduzi Zovizu screen as the board scene builds it, over a board manager with seats.
struct BuiltBoard {
  // Declared first and so destroyed last: the board pointer and the built interface refer to
  // objects that live in its runtime.
  pb::Harness h;
  movementManager* board = nullptr;
  PirateIslandInterface built;

  BuiltBoard(int players, int width = 1280, int height = 720) : h(5) {
    // The size is set before the scene is built, so the interface never sees another one.
    h->screen().width = width;
    h->screen().height = height;
    h.Build("PirateIsland", [&](pb::Runtime& r) {
      auto& boardObject = r.CreateObject("Board");
      board = &boardObject.AddComponent<movementManager>();
      auto& seats = r.CreateObject("Players");
      board->PlayersParent = &seats;
      board->fallbackPlayerCount = players;
      // Six seats are created whatever the player count, all inactive; the number that play is
      // given by fallbackPlayerCount. With 4 players the interface ends up with three waiting
      // cards.
      for (int i = 0; i < 6; ++i) {
        auto& seat = r.CreateObject("Seat", &seats.transform());
        seat.AddComponent<piece>();
        seat.SetActive(false);
        auto sprite = std::make_shared<pb::Sprite>();
        // Numbered from 1, so a test can tell from the sprite's name whose picture is shown.
        sprite->name = "Pirate " + std::to_string(i + 1);
        board->characterSprites.push_back(sprite);
      }
      // Comes last because it is handed the board, which by now has its seats and sprites.
      built = PirateIslandInterface::Build(r, BoardLook::PirateIsland(), board);
    });
    h.Frames(1);
  }
  PirateIslandUI& ui() { return *built.ui; }
  // True when the raycast hits at least one interface element, which means that a tap there would
  // not reach the board.
  bool OverInterface(pb::Vector2 screenPoint) {
    return !h->GetService<pb::EventSystem>().RaycastAll(screenPoint).empty();
  }
  // Updates the layout before reading, so the rectangle reflects changes made since the last
  // frame.
  pb::Rect ScreenRect(const pb::RectTransform& rect) {
    h->GetService<pb::UISystem>().UpdateLayout();
    return rect.screenRect();
  }
};

TEST(PirateIslandInterfaceBuild, SetsEveryPartTheInterfaceAnimatesAndWiresTheBoard) {
  BuiltBoard b(4);
  PirateIslandUI& ui = b.ui();
  EXPECT_TRUE(ui.currentPlayer && ui.currentPlayerRect && ui.currentPlayerName && ui.currentPlayerPort &&
              ui.currentPlayerColor);
  // Asserted rather than expected, because the next line reads through the pointer.
  ASSERT_TRUE(ui.nextPlayerPopUp);
  EXPECT_TRUE(ui.nextPlayerPopUp->rectTransform && ui.nextPlayerPopUp->portrait && ui.nextPlayerPopUp->background);
  EXPECT_TRUE(ui.gameplayCanvasGroup && ui.leftBarFallback && ui.gameplayWindow && ui.SkippedTurnText &&
              ui.gameoverCanvas && ui.gameoverWindow && ui.Winner && ui.GameOverParticles && ui.RoundCounter &&
              ui.roundText);
  ASSERT_TRUE(ui.fanfairIntro && ui.fanfairLoop);
  EXPECT_TRUE(ui.fanfairIntro->clip && ui.fanfairLoop->clip && ui.fanfairLoop->loop && ui.nextTurn_Clip);
  ASSERT_EQ(ui.coins.size(), 3u);
  ASSERT_TRUE(ui.coinSource);
  EXPECT_TRUE(ui.coinSource->clip);
  // Docking kept one card per waiting player, each complete with an icon per coin count.
  ASSERT_EQ(ui.waitingPlayers.size(), 3u);
  for (const playerCard& card : ui.waitingPlayers) {
    EXPECT_TRUE(card.parent && card.playerImage && card.playerScore && card.playerColor && card.playerPort &&
                card.RemoveTurnIcon);
    // One icon for each count from 0 to 3, to match the three coins.
    EXPECT_EQ(card.scoreIcons.size(), 4u);
    EXPECT_TRUE(card.parent->activeSelf());
  }
  // The link must run both ways: the interface reads the board, and the board calls the interface.
  EXPECT_EQ(ui.gameManager.get(), b.board);
  EXPECT_EQ(b.board->gameplayUI.get(), &ui);
  EXPECT_EQ(b.board->getFinish.size(), 4u);
  EXPECT_TRUE(b.board->playersUI && b.board->gotten);
  EXPECT_TRUE(b.built.menuButton);
}

TEST(PirateIslandInterfaceBuild, RestsAsTheInterfaceExpectsAndShowsTheFirstPlayer) {
  BuiltBoard b(3);
  PirateIslandUI& ui = b.ui();
  // A scale of 0 keeps the pop-up and the skip notice out of sight until they are animated.
  EXPECT_FLOAT_EQ(ui.nextPlayerPopUp->rectTransform->transform().localScale().x, 0.0f);
  EXPECT_FLOAT_EQ(ui.SkippedTurnText->transform().localScale().x, 0.0f);
  EXPECT_EQ(ui.roundText->text, "Round 1");
  EXPECT_FLOAT_EQ(ui.RoundCounter->anchoredPosition().x, GameplayUI::kRoundBannerRestX);
  EXPECT_FLOAT_EQ(ui.gameoverCanvas->alpha, 0.0f);
  EXPECT_FALSE(ui.gameoverCanvas->blocksRaycasts);
  for (const auto& coin : ui.coins) EXPECT_FALSE(coin->gameObject().activeSelf());
  // The left bar shows player 1's port and colour before the first turn change.
  piece& first = *b.board->players.front();
  EXPECT_EQ(ui.currentPlayerPort->text, "P1");
  EXPECT_EQ(ui.currentPlayerColor->color, first.PlayerColor);
  EXPECT_EQ(ui.currentPlayerName->text, first.PlayerName);
  // Player 1 is in the left bar, so the queue starts with player 2.
  EXPECT_EQ(ui.waitingPlayers.front().playerPort->text, "P2");
}

// Six players give five waiting cards, the fullest queue these seats allow. The three landscape
// sizes must stack the cards in a column, and the portrait size must line them up in a row.
TEST(PirateIslandInterfaceBuild, FitsLandscapeAndPortraitScreens) {
  struct Case {
    int width, height;
    bool column;
  };
  for (const Case& c : {Case{1280, 720, true}, Case{2400, 1080, true}, Case{2048, 1536, true}, Case{1080, 2400, false}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    BuiltBoard b(6, c.width, c.height);
    b.h.Frames(1);
    auto* window = b.ui().gameplayWindow.get();
    // Exactly one of the two layout groups may be enabled, or both would place the same cards.
    EXPECT_EQ(window->gameObject().GetComponent<pb::VerticalLayoutGroup>()->enabled(), c.column);
    EXPECT_EQ(window->gameObject().GetComponent<pb::HorizontalLayoutGroup>()->enabled(), !c.column);
    const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
    auto inside = [&](const pb::Rect& r) { return r.x >= 0 && r.y >= 0 && r.x + r.width <= w && r.y + r.height <= h; };
    EXPECT_TRUE(inside(b.ScreenRect(*b.ui().leftBarFallback)));
    std::vector<pb::Rect> cards;
    for (const playerCard& card : b.ui().waitingPlayers) {
      cards.push_back(b.ScreenRect(*card.parent->GetComponent<pb::RectTransform>()));
      EXPECT_TRUE(inside(cards.back()));
    }
    for (std::size_t i = 1; i < cards.size(); ++i) {
      // In a column each later card lies at a lower y, so its y plus height may not pass the y of
      // the card before: with the previous card at 400, a card at 290 and 100 high ends at 390 and
      // passes. In a row each card must start where the one before ends. Half a pixel allows for
      // rounding.
      bool apart = c.column ? cards[i].y + cards[i].height <= cards[i - 1].y + 0.5f
                            : cards[i].x >= cards[i - 1].x + cards[i - 1].width - 0.5f;
      EXPECT_TRUE(apart) << "card " << i << " overlaps the one before";
    }
    // Resting off screen: the banner.
    pb::Rect banner = b.ScreenRect(*b.ui().RoundCounter);
    // The banner's right edge must lie at or beyond the screen's left edge.
    EXPECT_LE(banner.x + banner.width, 0.5f);
  }
}

TEST(PirateIslandInterfaceBuild, TapsOnTheBoardPassThroughThePopUpsButNotThroughTheBars) {
  BuiltBoard b(4);
  // The centre of the default 1280 by 720 screen.
  const pb::Vector2 middle{640.0f, 360.0f};
  pb::Rect bar = b.ScreenRect(*b.ui().leftBarFallback);
  EXPECT_FALSE(b.OverInterface(middle));
  EXPECT_TRUE(b.OverInterface(bar.center()));

  // During a turn change the badge and the banner cross the middle of the screen.
  for (int i = 0; i < 3; ++i) {
    b.board->ChangePlayerTurn();
    b.board->introAnimationIsPlaying = true;
    b.ui().UpdateTurns(*b.board->GetCurrentPiece(), false);
    // Samples the middle while the change is still running, then waits for its end so that the
    // next change starts from rest.
    b.h.Seconds(1.0f);
    EXPECT_FALSE(b.OverInterface(middle));
    ASSERT_TRUE(b.h.StepUntil([&] { return !b.board->introAnimationIsPlaying; }, 5.0f));
  }
  b.ui().TriggerRemoveTurn(false);
  // Half a second in, the skip notice is near full size, when it would be most likely to catch a
  // tap.
  b.h.Seconds(0.5f);
  EXPECT_FALSE(b.OverInterface(middle));

  // Game over: the panel takes every tap.
  b.ui().TriggerGameover(*b.board->players[1]);
  b.h.Seconds(2.0f);
  EXPECT_TRUE(b.OverInterface(middle));
}

TEST(PirateIslandInterfaceBuild, FanfareIsHeardWhileTheGameOverSilencesTheMusic) {
  BuiltBoard b(2);
  b.ui().TriggerGameover(*b.board->players[0]);
  b.h.Frames(1);
  // Starts at 0, so a read that leaves it untouched cannot pass for the expected -80.
  float music = 0.0f;
  b.h->GetService<pb::AudioMixer>().GetFloat("MusicVolume", music);
  EXPECT_FLOAT_EQ(music, -80.0f);
  EXPECT_TRUE(b.ui().fanfairIntro->isPlaying());
  // The music group is turned down to -80 dB at game over, so a fanfare routed there would be
  // silenced with it.
  EXPECT_NE(b.ui().fanfairIntro->outputGroup, pb::AudioGroup::Music);
  EXPECT_NE(b.ui().fanfairLoop->outputGroup, pb::AudioGroup::Music);
  // The winner is players[0], whose picture is the first sprite in the list.
  EXPECT_EQ(b.ui().Winner->sprite->name, "Pirate 1");
}

}  // namespace
