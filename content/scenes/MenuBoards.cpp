#include "content/scenes/MenuBoards.h"

#include "content/art/PirateIslandArt.h"
#include "content/art/StickerPoxArt.h"

std::vector<MenuBoard> MenuBoards() {
  using pb::Color;
  return {
      {"PirateIsland", "Viduzi Zovizu", "Pirates race round the island for gold. First to 3 coins wins!",
       "\U0001F3DD", Color::Hex(0x2BB3C0), {"\U0001F334", "\u2693", "\U0001F99C", "\U0001F3F4\u200D\u2620\uFE0F", "\U0001F41A"},
       PirateIslandArt::Characters()},
      {"FloorIsLava", "Vudid Od Udid", "The floor is lava! Pick safe tiles, pour lava on rivals. Last one standing wins.",
       "\U0001F30B", Color::Hex(0xE8613C), {"\U0001F525", "\U0001F6CB", "\U0001FAA8", "\U0001F9DA", "\U0001F4A8"},
       {{"\U0001F438", "Hopper"}, {"\U0001F431", "Whiskers"}, {"\U0001F98A", "Rusty"}, {"\U0001F43C", "Bamboo"},
        {"\U0001F427", "Pip"}, {"\U0001F428", "Koko"}}},
      {"LostMermaid", "Zaru Rivoviz", "Mermaids against humans: switch sides on the tiles and win together.",
       "\U0001F9DC", Color::Hex(0x3A7BD5), {"\U0001F41A", "\U0001F420", "\U0001F419", "\U0001FAB8", "\U0001F6A2"},
       {{"\U0001F9DC\u200D\u2640\uFE0F", "Marina"}, {"\U0001F420", "Bubbles"}, {"\U0001F42C", "Flip"},
        {"\U0001F980", "Clawdia"}, {"\U0001F433", "Moby"}, {"\U0001F9AD", "Sealy"}}},
      {"HairSalon", "Rado Vuzuv", "Style, colour, accessory: the first full look wins. Watch out for whipped cream!",
       "\U0001F487", Color::Hex(0xD96BA8), {"\u2702\uFE0F", "\U0001F484", "\U0001F380", "\U0001FA9E", "\U0001F485"},
       {{"\U0001F469", "Bella"}, {"\U0001F468", "Max"}, {"\U0001F467", "Lulu"}, {"\U0001F466", "Theo"},
        {"\U0001F475", "Granny"}, {"\U0001F474", "Gramps"}}},
      {"StickerPox", "Dudadez Aze", "Catch the sticker pox, then shake it off. First with no stickers wins!",
       "\U0001F9A0", Color::Hex(0x8BC34A), {"\U0001FA79", "\U0001F983", "\U0001F986", "\U0001F9F8", "\U0001F9FC"},
       StickerPoxArt::Characters()},
  };
}
