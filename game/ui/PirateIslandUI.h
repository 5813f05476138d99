#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "game/ui/GameplayUI.h"

namespace pb {
class AudioSource;
class RectTransform;
}  // namespace pb

// The Viduzi Zovizu interface, where players collect up to three coins. Besides the shared
// screen it shows the current player's coin row beside the left bar, each waiting player's
// coin count on their card (a count icon, and the number with a blank for none), a skip
// marker on the card of a player who will lose a turn, and a pulse of the skipped-turn notice
// when a jailed player's turn is served. A lost coin shakes, hops out of the row and clinks.
//
// The row follows the current player: it is redrawn at each turn change, and within a turn a
// lost coin leaves it with its animation while a won coin only raises the tracked count (the
// board flies its reward coin to the row; the row shows it from the player's next turn on).
class PirateIslandUI : public GameplayUI {
 public:
  // The current player's coin row; coin i stands for the (i + 1)-th coin.
  std::vector<pb::Ref<pb::RectTransform>> coins;
  // D: whole length of a coin's removal (shake, then hop), after a 1 s wait.
  float coinAnimationDuration = 1.0f;
  // Where a removed coin hops to, and how high.
  pb::Vector2 coinJumpTarget;
  float coinJumpForce = 200.0f;
  // The current player's coin count as this screen tracks it: set at each turn start, moved by
  // one with each change it is told of, and written on the outgoing player's card at the next
  // turn change.
  std::int32_t previousCoinCount = 0;
  // The coin sound: the source on this object, looked up at the start step.
  pb::Ref<pb::AudioSource> coinSource;

  static constexpr int kRowCoins = 3;
  // A removed coin waits this long before it shakes, and its sound is delayed as long.
  static constexpr float kCoinRemovalLeadSeconds = 1.0f;
  // The skipped-turn notice grows to full size over this long, then shrinks back.
  static constexpr float kSkippedTurnPulseSeconds = 0.5f;

 protected:
  void Start() override;
  void OnCardRefilled(const playerCard& card) override;
  void OnCurrentPlayerShown(piece& player) override;

 public:
  void InitalizeDockedPlayers(const std::vector<pb::Ref<piece>>& pieces) override;
  void UpdateTurns(piece& newCurrentPiece, bool silent = false) override;
  void UpdateProgress(piece& changedPiece) override;
  // true: nothing at once (the skip marker comes with the next turn change). false: the
  // skipped-turn notice pulses for 1 s, then the board manager goes on.
  void TriggerRemoveTurn(bool b) override;
  // The shake and hop of a coin leaving the row; isTweening is up until the hop lands.
  void RemoveCoin(pb::RectTransform& coin);

 private:
  void InitializePlayer(piece& currentPlayerPiece);
  void FinishCoinRemovals();
  void AddCoin(pb::RectTransform& coin);
  // The number on a card: blank for none.
  static std::string CoinLabel(std::int32_t count);
  static void ShowCountIcon(const playerCard& card, std::int32_t count);

  // Removals still playing. A turn change finishes them first, so a late one cannot hide a
  // coin of the next player's row.
  std::vector<pb::Sequence> coinRemovals;
  // The outgoing player's count during a turn change, for the card that takes them.
  std::int32_t outgoingCoinCount = 0;
};
