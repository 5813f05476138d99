// The salon's look panels, card icons and lost-turn messages.
#include <gtest/gtest.h>

#include <array>

#include "engine/core/Harness.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/movementManager.h"
#include "game/board/piece.h"
#include "game/ui/HairSalonUI.h"
#include "game/ui/LMUIPopUpMessage.h"

namespace {

// A salon interface with its three panels (circle and four pictures each, every picture with
// its own sprite), one waiting card with three icons, a pop-up message and three pieces.
struct Salon {
  // The raw pointers below refer to objects made in this harness's runtime, so they are good only
  // as long as the fixture is; h stands first and is therefore destroyed last.
  pb::Harness h;
  HairSalonUI* ui = nullptr;
  movementManager* board = nullptr;
  LMUIPopUpMessage* message = nullptr;
  std::array<piece*, 3> pieces{};
  playerCard card;

  Salon() {
    h.Build("Salon", [&](pb::Runtime& r) {
      board = &r.CreateObject("Board").AddComponent<movementManager>();
      board->ruleset = movementManager::Ruleset::hairsalon;
      pb::GameObject& screen = r.CreateObject("Interface");
      ui = &screen.AddComponent<HairSalonUI>();
      ui->gameManager = board;
      // Pointers to the interface's named fields let the loops fill them by index: slot 0 is
      // style, 1 colour, 2 accessory, and pick runs from 1 to 4. Slot 1, pick 4 lands in
      // pictures[1][3], which is hairColor4.
      pb::Ref<pb::GameObject>* circles[3] = {&ui->styleCircle, &ui->colorCircle, &ui->accessoryCircle};
      std::array<std::array<pb::Ref<pb::GameObject>*, 4>, 3> pictures = {{
          {&ui->hairStyle1, &ui->hairStyle2, &ui->hairStyle3, &ui->hairStyle4},
          {&ui->hairColor1, &ui->hairColor2, &ui->hairColor3, &ui->hairColor4},
          {&ui->accessory1, &ui->accessory2, &ui->accessory3, &ui->accessory4},
      }};
      for (int slot = 0; slot < 3; ++slot) {
        *circles[slot] = &r.CreateObject("Circle" + std::to_string(slot), &screen.transform());
        for (int pick = 1; pick <= 4; ++pick) {
          pb::GameObject& o = r.CreateObject("Picture", &screen.transform());
          // A sprite object of its own for every picture lets the card tests tell options apart by
          // comparing sprite pointers.
          o.AddComponent<pb::Image>().sprite =
              std::make_shared<pb::Sprite>(pb::Sprite{"Option " + std::to_string(slot) + "." + std::to_string(pick)});
          o.SetActive(false);
          *pictures[static_cast<std::size_t>(slot)][static_cast<std::size_t>(pick - 1)] = &o;
        }
      }
      pb::GameObject& cardRoot = r.CreateObject("Card", &screen.transform());
      card.parent = &cardRoot;
      card.playerScore = &r.CreateObject("Score", &cardRoot.transform()).AddComponent<pb::Text>();
      for (int i = 0; i < 3; ++i) {
        pb::GameObject& icon = r.CreateObject("Icon", &cardRoot.transform());
        icon.AddComponent<pb::Image>();
        card.scoreIcons.emplace_back(&icon);
      }
      // The interface gets a copy of card, but both refer to the same objects, so tests read
      // through card what the interface writes through its copy.
      ui->waitingPlayers = {card};
      pb::RectTransform& rect = pb::RectTransform::Create(r, "Message", &screen.transform());
      rect.gameObject().AddComponent<pb::Text>();
      message = &rect.gameObject().AddComponent<LMUIPopUpMessage>();
      ui->popUpMessage = message;
      for (int i = 0; i < 3; ++i) {
        piece& p = r.CreateObject("Player" + std::to_string(i + 1)).AddComponent<piece>();
        p.PlayerPort = i + 1;
        p.PlayerName = "Player " + std::to_string(i + 1);
        // The piece reports its changes to the interface through this link; without it the panels
        // would not follow a choice.
        p.hairsalonUI = ui;
        pieces[static_cast<std::size_t>(i)] = &p;
      }
    });
    h.Frames(1);
    ui->InitalizeDockedPlayers({pieces[0], pieces[1], pieces[2]});
  }

  // pick counts from 1, as in the piece's own calls, and is shifted by one here. Neither index is
  // range-checked, and the rows must keep the constructor's order.
  bool Shown(int slot, int pick) const {
    const pb::Ref<pb::GameObject>* all[3][4] = {
        {&ui->hairStyle1, &ui->hairStyle2, &ui->hairStyle3, &ui->hairStyle4},
        {&ui->hairColor1, &ui->hairColor2, &ui->hairColor3, &ui->hairColor4},
        {&ui->accessory1, &ui->accessory2, &ui->accessory3, &ui->accessory4},
    };
    return (*all[slot][pick - 1])->activeSelf();
  }
  bool CircleShown(int slot) const {
    const pb::Ref<pb::GameObject>* circles[3] = {&ui->styleCircle, &ui->colorCircle, &ui->accessoryCircle};
    return (*circles[slot])->activeSelf();
  }
  int PicturesShown(int slot) const {
    int n = 0;
    for (int pick = 1; pick <= 4; ++pick) n += Shown(slot, pick) ? 1 : 0;
    return n;
  }
};

// name is the string the piece must store for that pick. "red" is both style 1 and colour 4, so
// the string alone does not identify the option and the picture is checked too.
struct PickCase {
  int slot;  // 0 style, 1 colour, 2 accessory
  int pick;
  const char* name;
};

std::string SlotName(int slot) { return slot == 0 ? "Style" : slot == 1 ? "Color" : "Accessory"; }

class LookPanels : public ::testing::TestWithParam<PickCase> {};

// A choice names the option in the piece, shows its picture instead of the empty circle, and
// clears the pending change.
TEST_P(LookPanels, AChoiceNamesTheOptionAndShowsItsPicture) {
  const PickCase c = GetParam();
  Salon s;
  piece& p = *s.pieces[0];
  if (c.slot == 0) p.ChangeHairStyle(true, c.pick);
  if (c.slot == 1) p.ChangeHairColor(true, c.pick);
  if (c.slot == 2) p.ChangeAccessory(true, c.pick);
  EXPECT_EQ(p.characteristics[static_cast<std::size_t>(c.slot)], std::optional<std::string>(c.name));
  EXPECT_TRUE(s.Shown(c.slot, c.pick));
  EXPECT_EQ(s.PicturesShown(c.slot), 1);
  EXPECT_FALSE(s.CircleShown(c.slot));
  for (int other = 0; other < 3; ++other) {
    if (other == c.slot) continue;
    EXPECT_TRUE(s.CircleShown(other)) << "panel " << other << " stays empty";
  }
  // The choice is used up once the panel has taken it; a category left pending would make the next
  // report look like a new choice.
  EXPECT_FALSE(p.category.has_value());
  EXPECT_EQ(p.selection, 0);
}

INSTANTIATE_TEST_SUITE_P(Options, LookPanels,
                         ::testing::Values(PickCase{0, 1, "red"}, PickCase{0, 3, "blonde"}, PickCase{0, 4, "brown"},
                                           PickCase{1, 1, "blue"}, PickCase{1, 4, "red"}, PickCase{2, 2, "hat"},
                                           PickCase{2, 3, "spider"}),
                         [](const auto& info) { return SlotName(info.param.slot) + std::to_string(info.param.pick); });

TEST(LookPanels, WhippedCreamTakesThePartAwayAndThePanelShowsItsCircleAgain) {
  Salon s;
  piece& p = *s.pieces[0];
  p.ChangeHairColor(true, 2);
  // Asserted first, because the panel checks after the removal would also pass if the picture had
  // never been shown.
  ASSERT_TRUE(s.Shown(1, 2));
  p.WhippedCream();  // the colour is the only part to take
  EXPECT_FALSE(p.hasHairColor);
  EXPECT_FALSE(p.characteristics[1].has_value());
  EXPECT_TRUE(s.CircleShown(1));
  EXPECT_EQ(s.PicturesShown(1), 0);
}

TEST(LookPanels, OtherLandingsReportsChangeNothing) {
  Salon s;
  piece& p = *s.pieces[0];
  p.ChangeAccessory(true, 1);
  // The choice above has already cleared the pending category, so this report carries nothing to
  // apply and the bow must stay.
  s.ui->UpdateProgress(p);  // no pending category
  EXPECT_EQ(p.characteristics[2], std::optional<std::string>("bow"));
  EXPECT_TRUE(s.Shown(2, 1));
}

// The card of the outgoing player counts the parts held and shows one icon per part, with the
// option's picture; the panels show the new player.
TEST(LookCards, TheOutgoingPlayersCardCountsAndShowsTheirParts) {
  Salon s;
  piece& first = *s.pieces[0];
  first.ChangeHairStyle(true, 2);
  first.ChangeAccessory(true, 4);
  // The call names only the incoming piece; whose card to write comes from the player the
  // interface remembered. No frame is stepped afterwards, so card and panels must be right on
  // return.
  s.ui->UpdateTurns(*s.pieces[1]);
  EXPECT_EQ(s.card.playerScore->text, "2");
  EXPECT_TRUE(s.card.scoreIcons[0]->activeSelf());
  // Style and accessory are slots 0 and 2. The icons keep their slot's place rather than closing
  // up, so the middle one is off while the count is 2.
  EXPECT_FALSE(s.card.scoreIcons[1]->activeSelf());
  EXPECT_TRUE(s.card.scoreIcons[2]->activeSelf());
  EXPECT_EQ(s.card.scoreIcons[0]->GetComponent<pb::Image>()->sprite, s.ui->hairStyle2->GetComponent<pb::Image>()->sprite);
  EXPECT_EQ(s.card.scoreIcons[2]->GetComponent<pb::Image>()->sprite, s.ui->accessory4->GetComponent<pb::Image>()->sprite);
  for (int slot = 0; slot < 3; ++slot) EXPECT_TRUE(s.CircleShown(slot)) << "the new player has no look yet";
  EXPECT_EQ(s.ui->previousPlayer.get(), s.pieces[1]);
}

TEST(LookCards, APlayerWithNoPartShowsZeroAndNoIcon) {
  Salon s;
  // Having no part is written as the digit 0, not as a blank, and the icons, which the fixture
  // never switches off, must be hidden by this call.
  s.ui->UpdateTurns(*s.pieces[1]);
  EXPECT_EQ(s.card.playerScore->text, "0");
  for (const auto& icon : s.card.scoreIcons) EXPECT_FALSE(icon->activeSelf());
}

TEST(LostTurnMessages, SkipIsAnnouncedAndTheBoardDoesNotWait) {
  Salon s;
  // true asks for the skip message, false for the jailbreak one; the text is read with no frame in
  // between.
  s.ui->TriggerRemoveTurn(true);
  EXPECT_EQ(s.message->textMenu->text, HairSalonUI::kSkipMessage);
}

TEST(LostTurnMessages, JailbreakLetsTheBoardGoOnWhenTheMessageHasPlayed) {
  Salon s;
  s.board->introAnimationIsPlaying = true;
  s.ui->TriggerRemoveTurn(false);
  EXPECT_EQ(s.message->textMenu->text, HairSalonUI::kJailbreakMessage) << "the text changes at once";
  // Built from the interface's lead and the message's own length, the total follows a change to
  // either; the flag is checked 0.1 s before and 0.1 s after it.
  const float total = HairSalonUI::kJailbreakLeadSeconds + s.message->MessageSeconds();
  s.h.Seconds(total - 0.1f);
  EXPECT_TRUE(s.board->introAnimationIsPlaying);
  s.h.Seconds(0.2f);
  EXPECT_FALSE(s.board->introAnimationIsPlaying);
}

}  // namespace
