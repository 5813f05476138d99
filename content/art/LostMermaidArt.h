#pragma once
#include <memory>
#include <vector>

#include "content/scenes/BoardTheme.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"

namespace pb {
class FontFace;
}
struct PrefabGroup;

// The lagoon's look: turquoise water over a pale sandbar, coral, a sunken ship, six sea
// creatures, and its tile looks. The three kinds that decide a player's side read at a glance
// by colour and picture: sea-teal with a mermaid, warm orange with a person, and the pirate
// dad's dark red with his flag.
struct LostMermaidArt {
  static constexpr pb::Color kLagoon = pb::Color::Hex(0x1FB5C9);
  static constexpr pb::Color kShallows = pb::Color::Hex(0x7DE8DF);
  static constexpr pb::Color kDeep = pb::Color::Hex(0x0B6E99);
  static constexpr pb::Color kSand = pb::Color::Hex(0xF0D49C);
  static constexpr pb::Color kWetSand = pb::Color::Hex(0xD8B77A);
  static constexpr pb::Color kMermaidTeal = pb::Color::Hex(0x1CC6B4);
  static constexpr pb::Color kMermaidDeep = pb::Color::Hex(0x0E8F8A);
  static constexpr pb::Color kHumanOrange = pb::Color::Hex(0xFF9A3C);
  static constexpr pb::Color kHumanDeep = pb::Color::Hex(0xC7611A);
  static constexpr pb::Color kPirateRed = pb::Color::Hex(0xB8333A);
  static constexpr pb::Color kTubBlue = pb::Color::Hex(0x8FD8F5);
  static constexpr pb::Color kCoralPink = pb::Color::Hex(0xFF6F91);
  static constexpr pb::Color kCoralOrange = pb::Color::Hex(0xFF9E5E);
  static constexpr pb::Color kCoralPurple = pb::Color::Hex(0xA77BEA);
  static constexpr pb::Color kHullWood = pb::Color::Hex(0x7A5234);
  static constexpr pb::Color kDarkWood = pb::Color::Hex(0x4A2F1C);
  static constexpr pb::Color kFoam = pb::Color::Hex(0xF4FFFD);
  static constexpr pb::Color kSeaweed = pb::Color::Hex(0x3C9E4A);
  static constexpr pb::Color kChocolate = pb::Color::Hex(0x6B3E22);

  static constexpr const char* kMermaidEmoji = "\U0001F9DC\u200D\u2640\uFE0F";
  static constexpr const char* kHumanEmoji = "\U0001F9CD";
  static constexpr const char* kPirateFlagEmoji = "\U0001F3F4\u200D\u2620\uFE0F";
  static constexpr const char* kPirateDadEmoji = "\U0001F9D4";
  static constexpr const char* kHotTubEmoji = "\u2668\uFE0F";
  static constexpr const char* kSeaweedEmoji = "\U0001F33F";
  static constexpr const char* kChocolateEmoji = "\U0001F36B";
  static constexpr const char* kCoinEmoji = "\U0001FA99";

  // Delphi the dolphin, Otto the otter, Puff the blowfish, Rocky the lobster, Squirt the squid
  // and Bubbles the whale, in character-number order.
  static std::vector<CharacterArt> Characters();
  static Palette Colours();
  // Tile looks by kind. Only the hot tub's tile (removeturn), whose landing waits for its
  // pop-up on this board, carries an animation controller.
  static std::shared_ptr<PrefabGroup> Skins(pb::FontFace& emojiFont);

  static std::shared_ptr<pb::Material> SandMaterial();
  static std::shared_ptr<pb::Material> HullMaterial();
};
