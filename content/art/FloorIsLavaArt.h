#pragma once
#include <memory>
#include <vector>

#include "content/scenes/BoardTheme.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace pb {
class FontFace;
}
struct PrefabGroup;

// The floor-is-lava living room's look: glowing lava for a floor, cushions for stepping
// stones, six jumpy characters, and its tile looks (molten lava, the extra-life egg, the lava
// button's alarm).
struct FloorIsLavaArt {
  static constexpr pb::Color kLavaDeep = pb::Color::Hex(0x7A0F05);
  static constexpr pb::Color kLavaHot = pb::Color::Hex(0xFF5A0A);
  static constexpr pb::Color kLavaBright = pb::Color::Hex(0xFFD23F);
  static constexpr pb::Color kCrust = pb::Color::Hex(0x2B1410);
  static constexpr pb::Color kWallpaper = pb::Color::Hex(0xF3D9B1);
  static constexpr pb::Color kWallStripe = pb::Color::Hex(0xE8C48E);
  static constexpr pb::Color kSkirting = pb::Color::Hex(0x6B3F2A);
  static constexpr pb::Color kSofa = pb::Color::Hex(0x3D7DBA);
  static constexpr pb::Color kWood = pb::Color::Hex(0x9C6B43);
  static constexpr pb::Color kEgg = pb::Color::Hex(0xFFF4DC);
  static constexpr pb::Color kButtonRed = pb::Color::Hex(0xE53935);
  static constexpr pb::Color kMarkerSafeA = pb::Color::Hex(0x4CFF8A);
  static constexpr pb::Color kMarkerSafeB = pb::Color::Hex(0x0E9F4A);
  static constexpr pb::Color kMarkerLavaA = pb::Color::Hex(0xFF3B1F);
  static constexpr pb::Color kMarkerLavaB = pb::Color::Hex(0xFFC107);

  // Skippy the kangaroo, Hopper the frog, Mango the monkey, Flora the flamingo, Pingo the
  // penguin and Ziggy the lizard, in character-number order.
  static std::vector<CharacterArt> Characters();
  static Palette Colours();
  // Molten lava: dark crust cracked by glowing veins, tileable; `heat` 0..1 brightens it. Only
  // drawn: inside a PaintingScope it is handed out at once and painted on a worker.
  static std::shared_ptr<pb::Texture> LavaTexture(int size = 256, unsigned seed = 5, float heat = 0.0f);
  // Lava that glows by itself (it lights nothing else, but it never falls into shadow).
  static std::shared_ptr<pb::Material> LavaMaterial(float textureScale = 1.0f);
  // Fresh lava, brighter than the floor's, for pools that must stand out from it.
  static std::shared_ptr<pb::Material> MoltenMaterial();
  // Tile looks by kind. None carries an animation controller on its root: no landing on this
  // board waits for a tile's own pop-up.
  static std::shared_ptr<PrefabGroup> Skins(pb::FontFace& emojiFont);
};
