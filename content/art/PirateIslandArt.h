#pragma once
#include <memory>
#include <vector>

#include "content/scenes/BoardTheme.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/image/Texture.h"

namespace pb {
class FontFace;
}
struct PrefabGroup;

// The pirate island's look: its colours, its six characters, and its tile looks (a buried
// coin for treasure, a root-beer barrel for the wash, the skull flag of the coin thieves, the
// shackles of the jail), each with the pop-up that plays while the landing lasts.
struct PirateIslandArt {
  static constexpr pb::Color kSand = pb::Color::Hex(0xF1DCA7);
  static constexpr pb::Color kWetSand = pb::Color::Hex(0xD9BE85);
  static constexpr pb::Color kShallows = pb::Color::Hex(0x5FE0D6);
  static constexpr pb::Color kSea = pb::Color::Hex(0x168CB4);
  static constexpr pb::Color kDeepSea = pb::Color::Hex(0x0E5E8F);
  static constexpr pb::Color kGold = pb::Color::Hex(0xF5B70F);
  static constexpr pb::Color kRootBeer = pb::Color::Hex(0x7A3E1D);
  static constexpr pb::Color kFoam = pb::Color::Hex(0xFFF6E4);
  static constexpr pb::Color kThiefRed = pb::Color::Hex(0xD64A3A);
  static constexpr pb::Color kJailSlate = pb::Color::Hex(0x4A5470);
  static constexpr pb::Color kWood = pb::Color::Hex(0x9A6236);
  static constexpr pb::Color kDarkWood = pb::Color::Hex(0x5E3A1F);
  static constexpr pb::Color kIron = pb::Color::Hex(0x3B3F48);
  static constexpr pb::Color kPalmLeaf = pb::Color::Hex(0x3FA34D);
  static constexpr pb::Color kPalmTrunk = pb::Color::Hex(0xA0703F);
  static constexpr pb::Color kRock = pb::Color::Hex(0x8E939B);

  // Polly the parrot, Inky the octopus, Finn the shark, Shelly the turtle, Pinchy the crab
  // and Coco the monkey, in character-number order.
  static std::vector<CharacterArt> Characters();
  // The board's colours: turquoise sky and sea, sandy tiles.
  static Palette Colours();

  // Tile looks by kind. `emojiFont` draws the icons on the stickers.
  static std::shared_ptr<PrefabGroup> Skins(pb::FontFace& emojiFont);

  // A black flag with a white skull, for the start flag.
  static std::shared_ptr<pb::Texture> JollyRoger(pb::FontFace& emojiFont);
  // Sand with a few shells and speckles, tileable.
  static std::shared_ptr<pb::Material> SandMaterial();
  static std::shared_ptr<pb::Material> WoodMaterial();
  static std::shared_ptr<pb::Material> GoldMaterial();
  static std::shared_ptr<pb::Material> IronMaterial();
};
