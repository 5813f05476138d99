/*
 * Plays the character screen through simulated taps and drags and checks who ends up with which
 * slot. Each test builds its own MenuScene, acts at canvas positions and then reads the result
 * from the settings record, the tokens, the slots and the play button, which have to agree.
 * Players and slots count from 0 in the code, while the labels count from 1, so {0, 4} means that
 * P1 holds the fifth slot.
 */
#include <gtest/gtest.h>

#include "engine/haptics/Haptics.h"
#include "tests/game/menu/MenuFixture.h"

using menutest::MenuScene;
using Choices = std::map<std::int32_t, std::int32_t>;

TEST(CharacterSelection, TappingFreeSlotsGivesThemToTheLowestWaitingPlayers) {
  MenuScene menu(3);
  menu.Tap(MenuScene::SlotAt(4));
  menu.Tap(MenuScene::SlotAt(1));
  EXPECT_EQ(menu.Choices(), (Choices{{0, 4}, {1, 1}}));
  EXPECT_TRUE(menu.tokens[0]->hidden);
  EXPECT_EQ(menu.slots[4]->textMesh->text, "P1");
  EXPECT_FALSE(menu.play->interactable);
  menu.Tap(MenuScene::SlotAt(0));
  EXPECT_TRUE(menu.play->interactable);
  // Every shown token placed: a free slot stays free.
  menu.Tap(MenuScene::SlotAt(5));
  EXPECT_FALSE(menu.slots[5]->IsPicked());
  EXPECT_EQ(menu.Choices().size(), 3u);
}

// Freeing a slot has to undo everything that placing changed: the recorded choice, the hidden
// token, the label and the tint.
TEST(CharacterSelection, TappingAHeldSlotSendsItsTokenBack) {
  MenuScene menu(3);
  menu.Tap(MenuScene::SlotAt(2));
  ASSERT_TRUE(menu.slots[2]->IsPicked());
  menu.Tap(MenuScene::SlotAt(2));
  EXPECT_FALSE(menu.slots[2]->IsPicked());
  EXPECT_FALSE(menu.tokens[0]->hidden);
  EXPECT_TRUE(menu.Choices().empty());
  EXPECT_EQ(menu.slots[2]->textMesh->text, "");
  EXPECT_EQ(menu.slots[2]->image->color, menu.slots[2]->startColor);
}

TEST(CharacterSelection, ALitTokenTakesAHeldSlotAndItsOwnerGoesBack) {
  MenuScene menu(3);
  // Places player 1 only so that the slot is held. With no token lit, a second tap here would free
  // it; the lit token turns the same tap into a takeover.
  menu.Tap(MenuScene::SlotAt(3));  // player 1
  auto& haptics = menu.runtime().GetService<pb::Haptics>();
  // Drops what the first tap may have requested, so the single request counted below belongs to
  // the lighting of the token.
  haptics.ClearRequests();
  menu.Tap(MenuScene::TokenAt(2));  // player 3 lights up
  EXPECT_TRUE(menu.tokens[2]->isPlayerTokenClicked);
  EXPECT_TRUE(menu.tokens[2]->glowImage->gameObject().activeSelf());
  ASSERT_EQ(haptics.requests().size(), 1u);
  EXPECT_EQ(haptics.requests()[0].preset, pb::HapticPreset::Selection);
  menu.Tap(MenuScene::SlotAt(3));
  EXPECT_EQ(menu.Choices(), (Choices{{2, 3}}));
  EXPECT_EQ(menu.slots[3]->textMesh->text, "P3");
  EXPECT_FALSE(menu.tokens[0]->hidden);
  EXPECT_TRUE(menu.tokens[2]->hidden);
}

TEST(CharacterSelection, TappingALitTokenAgainPutsItOut) {
  MenuScene menu(3);
  menu.Tap(MenuScene::TokenAt(1));
  menu.Tap(MenuScene::TokenAt(1));
  EXPECT_FALSE(menu.tokens[1]->isPlayerTokenClicked);
  EXPECT_FALSE(menu.tokens[1]->glowImage->gameObject().activeSelf());
}

TEST(CharacterSelection, DraggingPlacesATokenAndLocksBackMeanwhile) {
  MenuScene menu(3);
  const pb::Vector2 from = menutest::Screen(MenuScene::TokenAt(1));
  const pb::Vector2 to = menutest::Screen(MenuScene::SlotAt(5));
  bool backLockedMidway = false;
  // Only queues the gesture; it plays out as frames are stepped, twelve of them sampled one by one
  // and fifteen more to let it finish.
  menu.h.input().Drag({from, to}, 20);
  for (int i = 0; i < 12; ++i) {
    menu.h.Frames(1);
    // Remembers a lock seen in any sampled frame, since the button is free again before the final
    // checks.
    backLockedMidway = backLockedMidway || !menu.back->interactable;
  }
  menu.h.Frames(15);
  EXPECT_TRUE(backLockedMidway);
  EXPECT_TRUE(menu.back->interactable);
  EXPECT_EQ(menu.Choices(), (Choices{{1, 5}}));
  EXPECT_TRUE(menu.tokens[1]->hidden);
}

TEST(CharacterSelection, TheDropTestCountsTheCopyTwoHundredPixelsNarrower) {
  MenuScene menu(3);
  auto& frame = pb::RectTransform::Of(menu.slots[2]->transform().parent()->gameObject());
  // A sibling of the frame, so the anchored positions of both are measured from the same parent
  // and dx is the distance between their centres.
  auto& copy = pb::RectTransform::Create(menu.runtime(), "Copy", frame.transform().parent());
  copy.SetSizeDelta({300, 100});
  const pb::Vector2 frameAt = frame.anchoredPosition();
  // The frame is 180 wide; a 300-wide copy counts as 100 wide, 50 either side of its centre.
  struct Case {
    float dx;
    bool overlaps;
  };
  // Half widths of 90 and 50 meet at 140: 130 still overlaps, 141 does not, on either side. At its
  // full width the copy would reach to 240, and both 141 cases would overlap.
  for (Case c : {Case{0, true}, Case{130, true}, Case{141, false}, Case{-141, false}}) {
    copy.SetAnchoredPosition(frameAt + pb::Vector2{c.dx, 0});
    menu.h.Frames(1);
    EXPECT_EQ(menu.tokens[0]->AreRectsOverlapping(frame, copy, frame.pivot(), copy.pivot(), {0, 0}, {-200, 0}), c.overlaps)
        << "dx " << c.dx;
  }
}

TEST(CharacterSelection, PlayNeedsACharacterForEveryPlayerNotJustTheCount) {
  MenuScene menu(4);
  for (int slot : {0, 1, 2, 3}) menu.Tap(MenuScene::SlotAt(slot));
  ASSERT_TRUE(menu.play->interactable);
  // Down to three players while player 4 is placed, then player 1 taken back: three choices
  // for three players, yet player 1 has no character.
  menu.record->UpdatePlayerCount(1);
  // Takes the same option number as the record, which is players minus two, so 1 means three
  // players. Both need the call.
  menu.controller->SetTokenCount(1);
  // Slot 0 is held by player 1, so this tap frees it and leaves players 2, 3 and 4 with a choice.
  menu.Tap(MenuScene::SlotAt(0));
  EXPECT_EQ(menu.Choices().size(), 3u);
  EXPECT_FALSE(menu.record->PlayersReady());
  EXPECT_FALSE(menu.play->interactable);
  menu.slots[3]->UnSetPlayer();  // player 4's token is off the screen now; the screen's reset frees it
  menu.Tap(MenuScene::SlotAt(5));  // player 1 placed again
  EXPECT_EQ(menu.Choices(), (Choices{{0, 5}, {1, 1}, {2, 2}}));
  EXPECT_TRUE(menu.play->interactable);
}
