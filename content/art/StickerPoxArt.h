#pragma once
#include <memory>
#include <vector>

#include "content/scenes/BoardTheme.h"
#include "engine/math/Color.h"

namespace pb {
class FontFace;
}
struct PrefabGroup;

// The sticker-pox backyard's look: a lawn with a play mat, six spotty pets, and its tile
// looks (a germ that gives a pox sticker, a bandage that takes one off, the turkey that
// shuffles the mat, the rubber duck of the hot tub).
struct StickerPoxArt {
  static constexpr pb::Color kLawn = pb::Color::Hex(0x8CC56F);
  static constexpr pb::Color kMat = pb::Color::Hex(0xFFF3D6);
  static constexpr pb::Color kPox = pb::Color::Hex(0xFF8A80);
  static constexpr pb::Color kBandage = pb::Color::Hex(0xA5E8C0);
  static constexpr pb::Color kTurkey = pb::Color::Hex(0xFFC27A);
  static constexpr pb::Color kTub = pb::Color::Hex(0x7FCBF2);
  static constexpr pb::Color kWater = pb::Color::Hex(0x4FC3F7);
  static constexpr pb::Color kWhite = pb::Color::Hex(0xFAFAF7);

  // Biscuit the dog, Mittens the cat, Hoppy the rabbit, Bruno the bear, Ribbit the frog and
  // Rusty the fox, in character-number order.
  static std::vector<CharacterArt> Characters();
  static Palette Colours();
  // Tile looks by kind. Only the kinds whose landing waits for the tile's pop-up on this
  // board (token, shuffle, removeturn) carry an animation controller.
  static std::shared_ptr<PrefabGroup> Skins(pb::FontFace& emojiFont);
};
