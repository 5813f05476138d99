#pragma once
#include <memory>
#include <string>
#include <vector>

#include "content/scenes/BoardTheme.h"
#include "engine/math/Color.h"

namespace pb {
class FontFace;
struct Sprite;
}  // namespace pb
struct PrefabGroup;

// The hair salon's look: a checkered floor under pink walls, six customers, the pictures of
// the twelve look options (four hair styles, four hair colours, four accessories), the tiles'
// looks and the decorative stickers printed on the tiles. All drawn on the CPU.
struct HairSalonArt {
  static constexpr pb::Color kPink = pb::Color::Hex(0xF7A8C4);
  static constexpr pb::Color kDeepPink = pb::Color::Hex(0xD9577F);
  static constexpr pb::Color kMint = pb::Color::Hex(0x9FE3CF);
  static constexpr pb::Color kCream = pb::Color::Hex(0xFFF7EE);
  static constexpr pb::Color kChrome = pb::Color::Hex(0xCFD6DE);
  static constexpr pb::Color kPlum = pb::Color::Hex(0x5B2A4A);
  static constexpr pb::Color kGold = pb::Color::Hex(0xF4C95D);

  // The colour each option stands for: the style's own hair colour, or the dye.
  static pb::Color StyleColour(int pick);
  static pb::Color DyeColour(int pick);

  static std::vector<CharacterArt> Characters();
  static Palette Colours();
  static std::shared_ptr<PrefabGroup> Skins(pb::FontFace& emojiFont);

  // Hair style `pick` (1 curly, 2 spiky, 3 long, 4 bun, 0 a short crop) drawn in light grey with dark strands,
  // to be tinted; `pixels` square. These painted pictures (style, dye, horn, empty circle) are
  // only drawn: inside a PaintingScope they are handed out at once and painted on a worker.
  static std::shared_ptr<pb::Sprite> HairStyle(int pick, int pixels = 160);
  // A dye bottle's drop of colour `pick`.
  static std::shared_ptr<pb::Sprite> HairDye(int pick, int pixels = 160);
  // Accessory `pick`: 1 bow, 2 hat, 3 spider (emoji), 4 a golden unicorn horn (drawn).
  static std::shared_ptr<pb::Sprite> Accessory(pb::FontFace& emojiFont, int pick, int pixels = 160);
  // A golden unicorn horn, drawn.
  static std::shared_ptr<pb::Sprite> Horn(int pixels = 160);
  // The empty circle of a look panel with nothing chosen.
  static std::shared_ptr<pb::Sprite> EmptyCircle(int pixels = 128);
  // Small prints for the tiles' faces: combs, scissors, hearts and sparkles.
  static std::vector<std::shared_ptr<pb::Sprite>> TileStickers(pb::FontFace& emojiFont);
};
