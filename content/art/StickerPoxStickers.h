#pragma once
#include <memory>
#include <vector>

#include "engine/render/Sprite.h"

namespace pb {
class FontFace;
}

// The pox sticker pictures of the backyard board, drawn in code as die-cut stickers (a white
// paper rim over a soft lip): germs, spots and bandages painted with shapes, and a few sick
// faces and microbes from the emoji font. Each sprite carries its sticker's name.
struct StickerPoxStickers {
  static constexpr int kPixels = 128;

  // Nine distinct stickers, always in the same order.
  static std::vector<std::shared_ptr<pb::Sprite>> Pictures(pb::FontFace& emojiFont);
  // A pair of orange three-toed turkey feet side by side, wider than tall.
  static std::shared_ptr<pb::Sprite> TurkeyFeet();
};
