// The Dudadez Aze screen on a small fixture: a real board manager with pieces (no tiles), and
// the sticker screen's parts built by hand at known places: three slots, an incoming sticker
// with a controller of the three slot triggers, cards with a sticker display, the notice.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Harness.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/movementManager.h"
#include "game/board/piece.h"
#include "game/ui/SPUIPlayerCardScoreIndicator.h"
#include "game/ui/StickerPoxUI.h"

namespace {

// Tests the sticker screen against a scene built in code, with no scene file and no tiles on the
// board. StickerBoard builds the board, the seats, the canvas and the cards inside a harness, then
// steps one frame so that the start steps dock the players. A test then changes a piece's tokens
// and calls the screen directly, or passes the turn with HandOver, and steps game time to read
// slots, cards, sound and animator. The fixture, the screen and the pieces share the same sticker
// sprites, so pictures are compared by pointer. Timed checks sit just before and just after the
// moment a change is due.
const char* kCharacters[] = {"Dog", "Cat", "Rabbit", "Bear"};
// Rest positions of the three slots under their parent. The jump test compares the first slot with
// entry 0 before the jump and after it, so moving a slot here moves the expectation with it.
constexpr pb::Vector2 kSlotRest[3] = {{-60, 0}, {0, 0}, {60, 0}};

// The raw pointers refer to objects made in the harness's runtime and are usable as long as `h`
// lives. Build runs from the constructor body, after the member initialisers; called any earlier,
// its pointers would be reset to null by them.
class StickerBoard {
 public:
  pb::Harness h;
  movementManager* board = nullptr;
  StickerPoxUI* ui = nullptr;
  pb::AudioSource* peel = nullptr;
  std::vector<std::shared_ptr<pb::Sprite>> pool;

  explicit StickerBoard(int players = 3, int startTokens = 3) : h(5) {
    h.Build("StickerPox", [&](pb::Runtime& r) { Build(r, players, startTokens); });
    h.Frames(1);  // start steps: board setup docks the players
  }

  // Ports count from 1 and the list from 0, so Player(1) is players[0]. Port 0 would wrap to a
  // huge index.
  piece& Player(int port) { return *board->players[static_cast<std::size_t>(port - 1)]; }
  pb::Image& Slot(int i) { return *ui->StickerPoxes[static_cast<std::size_t>(i)]; }

  // The hand-over as the turn sequencer makes it; true once the gate is down again.
  bool HandOver() {
    // The turn changes first, so GetCurrentPiece below already gives the player taking over. The
    // gate goes up before UpdateTurns because the wait ends when it drops; raised afterwards, it
    // could undo a lowering that had already happened. If the gate is still up after 10 s, the
    // result is false.
    board->ChangePlayerTurn();
    board->introAnimationIsPlaying = true;
    ui->UpdateTurns(*board->GetCurrentPiece(), false);
    return h.StepUntil([&] { return !board->introAnimationIsPlaying; }, 10.0f);
  }

  // Each slot's alpha: 1 for a sticker, the placeholder's for an empty slot.
  std::vector<float> SlotAlphas() {
    std::vector<float> alphas;
    for (int i = 0; i < 3; ++i) alphas.push_back(Slot(i).color.a);
    return alphas;
  }

  // Compares the shared pointers, not the names: a different sprite that is also called "Germ"
  // would not count, and neither does an empty pointer, as the pool holds none.
  bool InPool(const std::shared_ptr<pb::Sprite>& sprite) const {
    for (const auto& p : pool)
      if (p == sprite) return true;
    return false;
  }

 private:
  static pb::RectTransform& Rect(pb::Runtime& r, const std::string& name, pb::Transform* parent, pb::Vector2 at = {}) {
    auto& rect = pb::RectTransform::Create(r, name, parent);
    rect.SetAnchoredPosition(at);
    rect.SetSizeDelta({50, 50});
    return rect;
  }
  static pb::Image& Picture(pb::Runtime& r, const std::string& name, pb::Transform* parent, pb::Vector2 at = {}) {
    return Rect(r, name, parent, at).gameObject().AddComponent<pb::Image>();
  }

  void Build(pb::Runtime& r, int players, int startTokens) {
    auto& boardObject = r.CreateObject("Board");
    board = &boardObject.AddComponent<movementManager>();
    board->ruleset = Ruleset::stickerpox;
    auto& seats = r.CreateObject("Players");
    board->PlayersParent = &seats;
    // No settings record is made here, so the number of players comes from this fallback.
    board->fallbackPlayerCount = players;
    // Four seats are made whatever the player count, and they start inactive. Their tokens must be
    // set before the constructor's first frame, because docking in that frame gives out pictures
    // by token count.
    for (int i = 0; i < 4; ++i) {
      auto& seat = r.CreateObject(std::string("Seat") + std::to_string(i), &seats.transform());
      seat.AddComponent<piece>().tokens = startTokens;
      seat.SetActive(false);
      auto sprite = std::make_shared<pb::Sprite>();
      sprite->name = kCharacters[i];
      board->characterSprites.push_back(sprite);
    }
    for (const char* name : {"Germ", "Spots", "Bandage", "Star"}) {
      auto sticker = std::make_shared<pb::Sprite>();
      sticker->name = name;
      pool.push_back(sticker);
    }

    auto& canvas = pb::RectTransform::Create(r, "Canvas", nullptr);
    canvas.gameObject().AddComponent<pb::Canvas>();
    auto& uiObject = r.CreateObject("GameplayUI", &canvas.transform());
    ui = &uiObject.AddComponent<StickerPoxUI>();
    peel = &uiObject.AddComponent<pb::AudioSource>();
    // With play on awake off, a playing source means that the screen started it. The clip must
    // last well over half a second, since the jump test reads a playback time beyond 0.5 s.
    peel->playOnAwake = false;
    peel->clip = pb::AudioClip::FromSamples("peel", std::vector<float>(96000, 0.1f), 1);
    // The link goes both ways: the screen reads the board's state and lowers its gate, and the
    // board holds the screen as its gameplay UI. Both ends must be set before the first frame runs
    // the start steps.
    ui->gameManager = board;
    board->gameplayUI = ui;
    // Copies the list but shares the sprites, which is what lets InPool recognise a picture the
    // screen has dealt.
    ui->StickerPoxImages = pool;
    ui->currentPlayer = &Picture(r, "CurrentPlayer", &canvas.transform());

    auto& slots = Rect(r, "Slots", &canvas.transform());
    for (int i = 0; i < 3; ++i) ui->StickerPoxes.push_back(&Picture(r, "Slot" + std::to_string(i), &slots.transform(), kSlotRest[i]));
    // This is the D of the jump test: after a 1 s wait the jump takes 1.6 s, so it is over 2.6 s
    // after the loss. Change it and that test's times must change too.
    ui->coinAnimationDuration = 1.6f;
    ui->coinJumpTarget = {300, 400};

    auto& incoming = Rect(r, "Incoming", &slots.transform());
    ui->newStickerImage = &Picture(r, "Sticker", &incoming.transform());
    auto controller = pb::AnimatorController::Make("Incoming sticker");
    controller->AddState("Idle");
    // Trigger and state numbers count from 1 while Slot() counts from 0, so the third slot,
    // Slot(2), goes with "StickerSlot3" and "Slot3". No transition leads back to Idle, so a test
    // can read the state for the first new sticker of a fixture but not for later ones.
    for (int slot = 1; slot <= 3; ++slot) {
      const std::string number = std::to_string(slot);
      controller->AddTrigger("StickerSlot" + number);
      controller->AddState("Slot" + number);
      controller->AddTransition("Idle", "Slot" + number).When("StickerSlot" + number);
    }
    auto& animator = incoming.gameObject().AddComponent<pb::Animator>();
    animator.controller = controller;
    ui->newStickerAnimator = &animator;

    // Four seats leave at most three players waiting, hence three cards. With fewer players some
    // cards stay spare.
    for (int c = 0; c < 3; ++c) {
      auto& root = Rect(r, "Card" + std::to_string(c), &canvas.transform());
      playerCard card;
      card.parent = &root.gameObject();
      card.playerImage = &Picture(r, "Portrait", &root.transform());
      card.playerScore = &Rect(r, "Score", &root.transform()).gameObject().AddComponent<pb::Text>();
      auto& indicator = root.gameObject().AddComponent<SPUIPlayerCardScoreIndicator>();
      indicator.scoreDisplay = card.playerScore;
      indicator.stickerPox1 = &Picture(r, "Sticker1", &root.transform());
      indicator.stickerPox2 = &Picture(r, "Sticker2", &root.transform());
      indicator.stickerPox3 = &Picture(r, "Sticker3", &root.transform());
      // The icons are the same objects as the indicator's pictures, in the same order, so icon i
      // on the card stands for sticker i.
      for (auto* picture : {&indicator.stickerPox1, &indicator.stickerPox2, &indicator.stickerPox3})
        card.scoreIcons.push_back(&(*picture)->gameObject());
      card.scoreIndicator = &indicator;
      // The card is copied into the list, so it has to be filled in completely first; fields set
      // on the local afterwards would not reach the screen.
      ui->waitingPlayers.push_back(card);
    }
    auto& notice = Rect(r, "SkippedTurn", &canvas.transform());
    // Scale zero is the hidden state. The skip test tells hidden from shown by this scale, 0
    // against 1.
    notice.transform().SetLocalScale({0, 0, 0});
    ui->SkippedTurnText = &notice;
  }
};

std::vector<bool> IconsShown(const playerCard& card) {
  std::vector<bool> shown;
  for (const auto& icon : card.scoreIcons) shown.push_back(icon->activeSelf());
  return shown;
}

TEST(StickerPoxUIDocking, EveryPlayerGetsOnePicturePerStartingStickerAndTheCardsShowThem) {
  StickerBoard b(3, 2);
  for (int port = 1; port <= 3; ++port) {
    // Stops the test on a wrong count, because the checks further down index stickers 0 and 1
    // directly.
    ASSERT_EQ(b.Player(port).stickers.size(), 2u) << "P" << port;
    for (const auto& sticker : b.Player(port).stickers) EXPECT_TRUE(b.InPool(sticker));
  }
  // The first player's slots: two stickers, the third slot a faded placeholder from the pool.
  EXPECT_EQ(b.SlotAlphas(), (std::vector<float>{1.0f, 1.0f, StickerPoxUI::kPlaceholderAlpha}));
  EXPECT_EQ(b.Slot(0).sprite, b.Player(1).stickers[0]);
  EXPECT_EQ(b.Slot(1).sprite, b.Player(1).stickers[1]);
  EXPECT_TRUE(b.InPool(b.Slot(2).sprite));
  EXPECT_EQ(b.ui->previousCoinCount, 2);
  // The waiting players' cards, in turn order.
  for (int c = 0; c < 2; ++c) {
    // Port 1 has the turn, so card 0 shows port 2 and card 1 shows port 3, which is the `c + 2`
    // below. The third card is spare here.
    const playerCard& card = b.ui->waitingPlayers[static_cast<std::size_t>(c)];
    EXPECT_EQ(card.playerScore->text, "2");
    EXPECT_EQ(IconsShown(card), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(card.scoreIcons[1]->GetComponent<pb::Image>()->sprite, b.Player(c + 2).stickers[1]);
  }
}

TEST(StickerPoxUIDocking, APlayerAlreadyHoldingThreePicturesGetsNoFourth) {
  StickerBoard b(2, 3);
  // The log is emptied first, so the message found below must come from the second docking and not
  // from the fixture's own start.
  b.h.runtime().log().Clear();
  b.ui->InitalizeDockedPlayers(b.board->players);  // docking again would give three more
  EXPECT_EQ(b.Player(1).stickers.size(), 3u);
  EXPECT_TRUE(b.h.runtime().log().Contains("Player already has 3 stickers!"));
}

TEST(StickerPoxUIStickers, TheListFollowsTheTokensThroughWinsLossesAndALossAtZero) {
  StickerBoard b(2, 1);
  piece& dog = b.Player(1);
  struct Step {
    const char* label;
    int change;  // tokens added (+) or removed (-)
  } steps[] = {{"a germ", +1}, {"another germ", +1}, {"a germ at three", +1}, {"a bandage", -1},
               {"a bandage", -1}, {"the last bandage", -1}, {"a bandage at zero", -1}};
  // Starting from one token, the counts the labels describe are 2, 3, 3, 2, 1, 0, 0. The list must
  // match the token count right after UpdateProgress, before any animation time has passed.
  for (const Step& s : steps) {
    SCOPED_TRACE(s.label);
    // A copy, because UpdateProgress changes the piece's own list. Both comparisons below run over
    // the shorter list, so they stay within the longer one; when the size is unchanged neither is
    // made.
    const auto before = dog.stickers;
    if (s.change > 0)
      dog.AddTokens(s.change);
    else
      dog.RemoveTokens(-s.change);
    b.ui->UpdateProgress(dog);
    ASSERT_EQ(static_cast<int>(dog.stickers.size()), dog.GetTokenAmount());
    if (dog.stickers.size() > before.size()) {
      // A new picture from the pool at the end; the earlier ones stay.
      EXPECT_TRUE(b.InPool(dog.stickers.back()));
      EXPECT_TRUE(std::equal(before.begin(), before.end(), dog.stickers.begin()));
    } else if (dog.stickers.size() < before.size()) {
      // The last picture leaves.
      EXPECT_TRUE(std::equal(dog.stickers.begin(), dog.stickers.end(), before.begin()));
    }
    b.h.Seconds(3.0f);  // each animation ends within the landing's 3 s
    EXPECT_FALSE(b.ui->isTweening);
  }
  EXPECT_TRUE(dog.stickers.empty());
}

TEST(StickerPoxUISlots, PlaceholdersStandExactlyWhereTheCurrentPlayerHasNoSticker) {
  for (int tokens = 0; tokens <= 3; ++tokens) {
    SCOPED_TRACE(std::to_string(tokens) + " stickers");
    StickerBoard b(2, 3);
    piece& cat = b.Player(2);
    // The list is trimmed by hand along with the tokens because UpdateProgress is not called for
    // this waiting player. For one sticker, two tokens go and the list shrinks from 3 to 1. The
    // hand-over then has to draw the slots from that state.
    cat.RemoveTokens(3 - tokens);
    cat.stickers.resize(static_cast<std::size_t>(tokens));
    ASSERT_TRUE(b.HandOver());
    for (int i = 0; i < 3; ++i) {
      const bool filled = i < tokens;
      EXPECT_FLOAT_EQ(b.Slot(i).color.a, filled ? 1.0f : StickerPoxUI::kPlaceholderAlpha) << "slot " << i;
      if (filled) {
        EXPECT_EQ(b.Slot(i).sprite, cat.stickers[static_cast<std::size_t>(i)]) << "slot " << i;
      }
      EXPECT_TRUE(b.InPool(b.Slot(i).sprite)) << "slot " << i;
    }
    EXPECT_EQ(b.ui->previousCoinCount, tokens);
  }
}

TEST(StickerPoxUISlots, ANewStickerWithTwoFilledSlotsFillsTheThirdTwoSecondsLater) {
  StickerBoard b(2, 2);
  piece& dog = b.Player(1);
  dog.AddTokens(1);
  b.ui->UpdateProgress(dog);
  // One frame lets the animator act on the trigger before its state is read.
  b.h.Frames(1);
  EXPECT_TRUE(b.ui->newStickerAnimator->IsInState("Slot3"));
  EXPECT_EQ(b.ui->newStickerImage->sprite, dog.stickers.back());
  // A frame plus 1.8 s is still short of the 2 s, so the slot and the shown count have not changed
  // although the piece already holds the sticker. The next 0.3 s carries the time past it.
  b.h.Seconds(1.8f);
  EXPECT_FLOAT_EQ(b.Slot(2).color.a, StickerPoxUI::kPlaceholderAlpha);
  EXPECT_EQ(b.ui->previousCoinCount, 2);
  b.h.Seconds(0.3f);
  EXPECT_FLOAT_EQ(b.Slot(2).color.a, 1.0f);
  EXPECT_EQ(b.Slot(2).sprite, dog.stickers.back());
  EXPECT_EQ(b.ui->previousCoinCount, 3);
}

TEST(StickerPoxUISlots, TheLastStickerShakesJumpsAwayAndLeavesAFadedSlotAndAZeroOnTheCard) {
  StickerBoard b(2, 1);
  piece& dog = b.Player(1);
  pb::RectTransform& slot = *b.Slot(0).rectTransform();
  dog.RemoveTokens(1);
  b.ui->UpdateProgress(dog);
  EXPECT_TRUE(dog.stickers.empty());
  EXPECT_TRUE(b.ui->isTweening);
  EXPECT_EQ(b.ui->previousCoinCount, 0);
  // A faded stand-in takes the slot's place, just under it.
  pb::GameObject* standIn = b.h.runtime().Find("Slot0 Stand-in");
  ASSERT_NE(standIn, nullptr);
  EXPECT_FLOAT_EQ(standIn->GetComponent<pb::Image>()->color.a, StickerPoxUI::kPlaceholderAlpha);
  EXPECT_EQ(standIn->transform().GetSiblingIndex() + 1, slot.transform().GetSiblingIndex());

  b.h.Seconds(0.9f);  // the 1 s wait: still at rest, the peel not yet sounding
  EXPECT_EQ(slot.anchoredPosition(), kSlotRest[0]);
  // The source already counts as playing while its time stands at 0: the sound has been started
  // with a delay that covers the wait.
  EXPECT_TRUE(b.peel->isPlaying());
  EXPECT_FLOAT_EQ(b.peel->time(), 0.0f);
  // Now 2.1 s in, about 1.1 s into the 1.6 s jump, so the slot is well off its rest position but
  // has not finished.
  b.h.Seconds(1.2f);  // jumping toward the target
  EXPECT_GT(b.peel->time(), 0.5f);
  EXPECT_GT(slot.anchoredPosition().x, kSlotRest[0].x + 50.0f);
  EXPECT_TRUE(b.ui->isTweening);
  b.h.Seconds(0.6f);  // past 1 + D
  EXPECT_FALSE(b.ui->isTweening);
  EXPECT_EQ(slot.anchoredPosition(), kSlotRest[0]);
  EXPECT_FLOAT_EQ(b.Slot(0).color.a, StickerPoxUI::kPlaceholderAlpha);
  b.h.Frames(1);
  EXPECT_EQ(b.h.runtime().Find("Slot0 Stand-in"), nullptr);

  // The next turn change writes the clean player on the front card: a 0 and no stickers.
  const playerCard front = b.ui->waitingPlayers.front();
  // The front card was copied before the hand-over. The copy refers to the same text and icons, so
  // the checks stay on that card even if the list is reordered.
  ASSERT_TRUE(b.HandOver());
  EXPECT_EQ(front.playerScore->text, "0");
  EXPECT_EQ(IconsShown(front), (std::vector<bool>{false, false, false}));
}

TEST(StickerPoxUISkips, AServedTurnShowsTheNoticeForThreeSecondsThenTheBoardGoesOn) {
  StickerBoard b(2, 3);
  b.ui->TriggerRemoveTurn(true);  // a lose-a-turn landing: nothing to show yet
  EXPECT_FLOAT_EQ(b.ui->SkippedTurnText->transform().localScale().x, 0.0f);
  // The gate is raised by hand, in the turn sequencer's place, so that its drop can be seen. The
  // checks fall at 1.5 s with the notice at full size, 2.8 s with the gate still up, and 3.1 s
  // with the gate down and the notice gone.
  b.board->introAnimationIsPlaying = true;
  b.ui->TriggerRemoveTurn(false);
  b.h.Seconds(1.5f);
  EXPECT_FLOAT_EQ(b.ui->SkippedTurnText->transform().localScale().x, 1.0f);
  b.h.Seconds(1.3f);
  EXPECT_TRUE(b.board->introAnimationIsPlaying);
  b.h.Seconds(0.3f);
  EXPECT_FALSE(b.board->introAnimationIsPlaying);
  EXPECT_FLOAT_EQ(b.ui->SkippedTurnText->transform().localScale().x, 0.0f);
}

}  // namespace
