/*
 * Writes a player's sticker count on a card and fills its three pictures from the front of the
 * list, passing over a picture that is not set.
 */
#include "game/ui/SPUIPlayerCardScoreIndicator.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/piece.h"

void SPUIPlayerCardScoreIndicator::DisplayStickersThatPlayerHas(const piece& player) {
  const std::size_t count = player.stickers.size();
  if (scoreDisplay) scoreDisplay->text = std::to_string(count);
  const pb::Ref<pb::Image>* pictures[] = {&stickerPox1, &stickerPox2, &stickerPox3};
  for (std::size_t k = 0; k < 3; ++k) {
    const pb::Ref<pb::Image>& picture = *pictures[k];
    if (!picture) continue;
    // With two stickers, k = 0 and 1 are shown and k = 2 is hidden.
    const bool shown = count > k;
    if (shown) {
      picture->sprite = player.stickers[k];
      picture->color = pb::Color::white();
    }
    picture->gameObject().SetActive(shown);
  }
}
