#pragma once
#include <array>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/ui/GameplayUI.h"

class LMUIPopUpMessage;

// The Rado Vuzuv interface, where each player collects a look: a hair style, a hair colour
// and an accessory, four options each. Besides the shared screen it shows the current
// player's look as three panels by the left bar (the chosen option's picture, or an empty
// circle while nothing is chosen), and on each waiting player's card how many parts of the
// look that player has, with one icon per part. It keeps the chosen options' names in the
// piece (characteristics), which is what the standees and the trace read. Lost turns are
// announced with the pop-up message ("Skip a turn!", "Jailbreak!").
class HairSalonUI : public GameplayUI {
 public:
  static constexpr const char* kSkipMessage = "Skip a turn!";
  static constexpr const char* kJailbreakMessage = "Jailbreak!";
  // The jailbreak message starts this long after the release.
  static constexpr float kJailbreakLeadSeconds = 1.0f;

  pb::Ref<LMUIPopUpMessage> popUpMessage;
  pb::Ref<pb::GameObject> styleCircle;
  // Each picture carries a UI image whose sprite is also the card icon of that option.
  pb::Ref<pb::GameObject> hairStyle1, hairStyle2, hairStyle3, hairStyle4;
  pb::Ref<pb::GameObject> colorCircle;
  pb::Ref<pb::GameObject> hairColor1, hairColor2, hairColor3, hairColor4;
  pb::Ref<pb::GameObject> accessoryCircle;
  pb::Ref<pb::GameObject> accessory1, accessory2, accessory3, accessory4;
  // The player whose look the panels showed last; the outgoing player at a turn change.
  pb::Ref<piece> previousPlayer;

  // The option name of `pick` (1..4) in category slot 0 (style), 1 (colour) or 2
  // (accessory); none outside 1..4. Style names are colour words too: the slot tells them
  // apart.
  static std::optional<std::string> OptionName(int slot, int pick);
  // The pick (1..4) whose name in `slot` is `name`; 0 when none is.
  static int OptionNumber(int slot, const std::optional<std::string>& name);

  void InitalizeDockedPlayers(const std::vector<pb::Ref<piece>>& pieces) override;
  // A look part was set or taken away: its name goes into the piece and the panels show it.
  // Nothing happens when the piece has no pending category (other landings' reports).
  void UpdateProgress(piece& changedPiece) override;
  // The outgoing player's card gets the count and icons of their look, then the shared turn
  // change runs (it swaps the left bar's name with the portrait, so the bar never shows two
  // players); the panels show the new player at once.
  void UpdateTurns(piece& newCurrentPiece, bool skipped = false) override;
  // true: "Skip a turn!" (the board does not wait). false: after 1 s "Jailbreak!", and the
  // board goes on when the message has played.
  void TriggerRemoveTurn(bool b) override;
  // Draws the three panels for the piece.
  void UpdateCurrentPlayer(piece& currentPlayer);

 private:
  std::array<pb::GameObject*, 4> Pictures(int slot) const;
  pb::GameObject* Circle(int slot) const;
  void ClearPanel(int slot);
  void ClearHairStyle() { ClearPanel(0); }
  void ClearHairColor() { ClearPanel(1); }
  void ClearAccessory() { ClearPanel(2); }
  void ShowCardIcon(const playerCard& card, int slot, const piece& player, int& count);
};
