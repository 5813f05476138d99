/*
 * Shows which hair style, colour and accessory a player has collected, as pictures in three panels
 * for the current player and as icons with a total on the waiting cards. UpdateProgress turns a
 * piece's category and selection into a stored option name; UpdateCurrentPlayer and ShowCardIcon
 * translate that name back into a picture. previousPlayer carries the outgoing piece from one turn
 * change to the next, so that the front card can be filled from it. Slots 0, 1 and 2 mean style,
 * colour and accessory throughout.
 */
#include "game/ui/HairSalonUI.h"

#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/movementManager.h"
#include "game/board/piece.h"
#include "game/ui/LMUIPopUpMessage.h"

namespace {

// Rows are slots and columns are picks minus one, so slot 1 with pick 2 is "green". Names repeat
// between rows: "blue" is pick 2 in slot 0 but pick 1 in slot 1, so a name has to be looked up
// together with its slot.
constexpr const char* kOptionNames[3][4] = {
    {"red", "blue", "blonde", "brown"},
    {"blue", "green", "purple", "red"},
    {"bow", "hat", "spider", "horn"},
};

int SlotOf(const std::string& category) {
  if (category == "style") return 0;
  if (category == "color") return 1;
  if (category == "accessory") return 2;
  return -1;
}

bool HasPart(const piece& p, int slot) {
  return slot == 0 ? p.hasHairStyle : slot == 1 ? p.hasHairColor : p.hasAccessory;
}

}  // namespace

std::optional<std::string> HairSalonUI::OptionName(int slot, int pick) {
  if (slot < 0 || slot > 2 || pick < 1 || pick > 4) return std::nullopt;
  return std::string(kOptionNames[slot][pick - 1]);
}

// Zero means no pick, both for an empty slot and for a name its row does not hold; callers must
// test for it before subtracting one to index Pictures.
int HairSalonUI::OptionNumber(int slot, const std::optional<std::string>& name) {
  if (!name || slot < 0 || slot > 2) return 0;
  for (int pick = 1; pick <= 4; ++pick)
    if (*name == kOptionNames[slot][pick - 1]) return pick;
  return 0;
}

std::array<pb::GameObject*, 4> HairSalonUI::Pictures(int slot) const {
  switch (slot) {
    case 0: return {hairStyle1.get(), hairStyle2.get(), hairStyle3.get(), hairStyle4.get()};
    case 1: return {hairColor1.get(), hairColor2.get(), hairColor3.get(), hairColor4.get()};
    default: return {accessory1.get(), accessory2.get(), accessory3.get(), accessory4.get()};
  }
}

pb::GameObject* HairSalonUI::Circle(int slot) const {
  return slot == 0 ? styleCircle.get() : slot == 1 ? colorCircle.get() : accessoryCircle.get();
}

void HairSalonUI::InitalizeDockedPlayers(const std::vector<pb::Ref<piece>>& pieces) {
  GameplayUI::InitalizeDockedPlayers(pieces);
  // The first player starts with the scene's empty panels.
  previousPlayer = currentPiece;
}

void HairSalonUI::UpdateProgress(piece& changedPiece) {
  if (!changedPiece.category) return;
  const int slot = SlotOf(*changedPiece.category);
  // A selection outside 1 to 4 stores an empty option, which leaves that panel blank; an unknown
  // category changes no slot. Category and selection are both read here, so the resets must
  // follow.
  if (slot >= 0) changedPiece.characteristics[static_cast<std::size_t>(slot)] = OptionName(slot, changedPiece.selection);
  changedPiece.ResetCategory();
  changedPiece.ResetSelection();
  UpdateCurrentPlayer(changedPiece);
  if (!previousPlayer) previousPlayer = &changedPiece;
}

void HairSalonUI::ClearPanel(int slot) {
  for (pb::GameObject* picture : Pictures(slot))
    if (picture) picture->SetActive(false);
  if (pb::GameObject* circle = Circle(slot)) circle->SetActive(true);
}

// Each panel is cleared before its picture is chosen, so an old pick cannot stay lit beside a new
// one. The parameter hides the inherited currentPlayer image inside this method.
void HairSalonUI::UpdateCurrentPlayer(piece& currentPlayer) {
  for (int slot = 0; slot < 3; ++slot) {
    ClearPanel(slot);
    const int pick = OptionNumber(slot, currentPlayer.characteristics[static_cast<std::size_t>(slot)]);
    if (pick == 0) continue;
    if (pb::GameObject* picture = Pictures(slot)[static_cast<std::size_t>(pick - 1)]) picture->SetActive(true);
    if (pb::GameObject* circle = Circle(slot)) circle->SetActive(false);
  }
}

void HairSalonUI::ShowCardIcon(const playerCard& card, int slot, const piece& player, int& count) {
  if (!HasPart(player, slot)) return;
  const std::size_t index = static_cast<std::size_t>(slot);
  pb::GameObject* icon = index < card.scoreIcons.size() ? card.scoreIcons[index].get() : nullptr;
  if (icon) {
    icon->SetActive(true);
    // A part without a stored name keeps the icon's previous picture.
    const int pick = OptionNumber(slot, player.characteristics[index]);
    pb::GameObject* picture = pick > 0 ? Pictures(slot)[static_cast<std::size_t>(pick - 1)] : nullptr;
    pb::Image* from = picture ? picture->GetComponent<pb::Image>() : nullptr;
    pb::Image* to = icon->GetComponent<pb::Image>();
    if (from && to) {
      to->sprite = from->sprite;
      to->color = from->color;
    }
  }
  // A part counts even when the card has no icon for it, so the total follows the piece's flags:
  // style and accessory without colour give 2.
  ++count;
}

void HairSalonUI::UpdateTurns(piece& newCurrentPiece, bool) {
  if (!previousPlayer) previousPlayer = &newCurrentPiece;
  if (!waitingPlayers.empty()) {
    const playerCard& card = waitingPlayers.front();
    for (std::size_t i = 0; i < 3 && i < card.scoreIcons.size(); ++i)
      if (card.scoreIcons[i]) card.scoreIcons[i]->SetActive(false);
    int count = 0;
    if (previousPlayer)
      for (int slot = 0; slot < 3; ++slot) ShowCardIcon(card, slot, *previousPlayer, count);
    if (card.playerScore) card.playerScore->text = std::to_string(count);
  }
  UpdateCurrentPlayer(newCurrentPiece);
  // The base call moves the front card to the back, so the card is filled before it;
  // previousPlayer is replaced only once it has been read.
  GameplayUI::UpdateTurns(newCurrentPiece, false);
  previousPlayer = &newCurrentPiece;
}

void HairSalonUI::TriggerRemoveTurn(bool b) {
  if (b) {
    // This branch does not call the board manager back; only the release below does.
    if (popUpMessage) popUpMessage->ShowMessage(kSkipMessage);
    return;
  }
  pb::Ref<HairSalonUI> self(this);
  pb::Sequence release = pb::Tweens::Sequence(runtime());
  release.SetTarget(this);
  // The interval runs even without a message object, so the sequence still completes and the
  // manager is called back.
  release.AppendInterval(kJailbreakLeadSeconds);
  if (popUpMessage) release.Append(popUpMessage->ShowMessage(kJailbreakMessage));
  release.OnComplete([self] {
    if (self && self->gameManager) self->gameManager->IntroAnimationHasFinished();
  });
}
