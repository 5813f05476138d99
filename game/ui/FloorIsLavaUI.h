#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "game/ui/GameplayUI.h"

namespace pb {
class AudioSource;
class RectTransform;
class Text;
}  // namespace pb
class ClickTiles;
class lavaButtonPopup;

// The Vudid Od Udid interface, where a piece's lives (0 to 3) decide whether lava costs a life
// or the game. Besides the shared screen it shows an egg by the left bar while the current
// player has a life left, and each waiting player's life count on their card (a number, blank
// for none, and an icon per count). A lost egg shakes, jumps away and cracks. Eliminated
// players leave the card queue through RemovePlayer.
//
// It also tells the current player what the board waits for while a tile pick or the lava
// button is pending (the prompt's texts below).
class FloorIsLavaUI : public GameplayUI {
 public:
  static constexpr const char* kRescuePrompt = "Tap a tile to fly to safety";
  static constexpr const char* kLavaPrompt = "Tap a tile to pour lava on";
  static constexpr const char* kButtonPrompt = "Press the lava button!";

  // Scene-supplied: the current player's egg, its loss animation (D seconds of shake, then D
  // of jump to the target, this high) and the sound on this object.
  pb::Ref<pb::RectTransform> egg;
  float eggAnimationDuration = 0.5f;
  pb::Vector2 eggJumpTarget;
  float eggJumpForce = 200.0f;
  // The egg count this screen tracks for the current player; written on the outgoing
  // player's card at the next turn change. It follows the egg, not every life.
  std::int32_t previousEggCount = 0;
  pb::Ref<pb::AudioSource> eggSource;

  // Optional: the prompt while a pick or the lava button waits for the player.
  pb::Ref<ClickTiles> clickTiles;
  pb::Ref<lavaButtonPopup> lavaButton;
  pb::Ref<pb::RectTransform> promptPanel;
  pb::Ref<pb::Text> promptText;

 protected:
  void Start() override;
  // Shows, changes or hides the prompt.
  void Update() override;

 public:
  void InitalizeDockedPlayers(const std::vector<pb::Ref<piece>>& pieces) override;
  void UpdateTurns(piece& newCurrentPiece, bool silent = false) override;
  void UpdateProgress(piece& changedPiece) override;
  void RemoveCoin(pb::RectTransform& coin);
  // The prompt for the current moment; empty when the board waits for nobody's tap.
  std::string CurrentPrompt() const;

 private:
  void InitializePlayer(piece& currentPlayerPiece);
  void AddCoin(pb::RectTransform& coin);
  static std::string LifeLabel(std::int32_t count);
  static void ShowCountIcon(const playerCard& card, std::int32_t count);

  pb::Sequence eggLoss;
};
