#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace pb {
class Image;
class RectTransform;
class Text;
}  // namespace pb
class SPUIPlayerCardScoreIndicator;

// One waiting player's card in the queue under the left bar. A value record: the queue keeps
// copies, and two cards are the same card when every field is equal.
struct playerCard {
  // The card's root; shown or hidden as a whole. Its place among its siblings is its place
  // in the row's layout.
  pb::Ref<pb::GameObject> parent;
  // The player's portrait; a turn change drops and raises it by its anchored y.
  pb::Ref<pb::Image> playerImage;
  // The board's number for this player (coins, lives, stickers, completed looks).
  pb::Ref<pb::Text> playerScore;
  // Swatch tinted with the player's colour.
  pb::Ref<pb::Image> playerColor;
  // "P" and the seat number.
  pb::Ref<pb::Text> playerPort;
  // The board's count icons; which one is shown depends on the board.
  std::vector<pb::Ref<pb::GameObject>> scoreIcons;
  // Shown while this player will skip a turn (Viduzi Zovizu).
  pb::Ref<pb::RectTransform> RemoveTurnIcon;
  // The card's sticker display (Dudadez Aze).
  pb::Ref<SPUIPlayerCardScoreIndicator> scoreIndicator;

  bool operator==(const playerCard& other) const {
    return parent == other.parent && playerImage == other.playerImage && playerScore == other.playerScore &&
           playerColor == other.playerColor && playerPort == other.playerPort && scoreIcons == other.scoreIcons &&
           RemoveTurnIcon == other.RemoveTurnIcon && scoreIndicator == other.scoreIndicator;
  }
};
