/*
 * Supplies the menu with its list of boards. Catalogue holds the written texts, colours and emoji,
 * and Complete overlays them with the title from the rules table and the characters from a board's
 * theme where those exist. The two public functions each build their list once, on first use, and
 * then serve it from a static. The order of the list matters, because the menu uses a board's
 * position in it as its index.
 */
#include "content/scenes/MenuBoards.h"

#include "content/scenes/BoardRecipe.h"
#include "content/scenes/Scenes.h"
#include "game/board/BoardRules.h"

namespace {

// The menu scene hands the decorations to its controller by position, so moving an entry here
// means moving the matching assignment there. PirateIsland and StickerPox leave their characters
// empty and so depend on their themes for them.
std::vector<MenuBoard> Catalogue() {
  using pb::Color;
  return {
      {"PirateIsland", "Viduzi Zovizu", "Pirates race round the island for gold. First to 3 coins wins!",
       "\U0001F3DD", Color::Hex(0x2BB3C0), {"\U0001F334", "\u2693", "\U0001F99C", "\U0001F3F4\u200D\u2620\uFE0F", "\U0001F41A"},
       {},
       {"Tap the board to throw the die, then hop that many tiles round the island.",
        "Treasure: dig up a gold coin. Root beer: the tiles are washed and dealt anew.",
        "Skull flag: a pirate steals one of your coins. Shackles: off to jail, and you miss your next turn.",
        "The first pirate with 3 gold coins is captain of the island and wins!"}},
      {"FloorIsLava", "Vudid Od Udid", "The floor is lava! Pick safe tiles, pour lava on rivals. Last one standing wins.",
       "\U0001F30B", Color::Hex(0xE8613C), {"\U0001F525", "\U0001F6CB", "\U0001FAA8", "\U0001F9DA", "\U0001F4A8"},
       {{"\U0001F438", "Hopper"}, {"\U0001F431", "Whiskers"}, {"\U0001F98A", "Rusty"}, {"\U0001F43C", "Bamboo"},
        {"\U0001F427", "Pip"}, {"\U0001F428", "Koko"}},
       {"Tap the board to throw the die, then hop that many tiles round the room.",
        "Lava: you lose a life and a fairy flies you to a safe tile of your choice. With no lives left, you are out.",
        "Heart: win back a life (3 at most). Lava button: pick a plain tile and turn it into lava for everyone.",
        "The last player still standing wins!"}},
      {"LostMermaid", "Zaru Rivoviz", "Mermaids against humans: switch sides on the tiles and win together.",
       "\U0001F9DC", Color::Hex(0x3A7BD5), {"\U0001F41A", "\U0001F420", "\U0001F419", "\U0001FAB8", "\U0001F6A2"},
       {{"\U0001F9DC\u200D\u2640\uFE0F", "Marina"}, {"\U0001F420", "Bubbles"}, {"\U0001F42C", "Flip"},
        {"\U0001F980", "Clawdia"}, {"\U0001F433", "Moby"}, {"\U0001F9AD", "Sealy"}},
       {"Tap the board to throw the die, then swim that many tiles round the lagoon.",
        "Mermaid and human tiles put you on that side. Pirate dad: choose seaweed or a chocolate coin.",
        "Steam: a soak in the hot tub, and you miss your next turn.",
        "When every player is on the same side, that side wins together!"}},
      {"HairSalon", "Rado Vuzuv", "Style, colour, accessory: the first full look wins. Watch out for whipped cream!",
       "\U0001F487", Color::Hex(0xD96BA8), {"\u2702\uFE0F", "\U0001F484", "\U0001F380", "\U0001FA9E", "\U0001F485"},
       {{"\U0001F469", "Bella"}, {"\U0001F468", "Max"}, {"\U0001F467", "Lulu"}, {"\U0001F466", "Theo"},
        {"\U0001F475", "Granny"}, {"\U0001F474", "Gramps"}},
       {"Tap the board to throw the die, then walk that many tiles round the salon.",
        "Scissors, paint and bow tiles let you pick a hair style, a colour and an accessory from four each.",
        "Whipped cream takes one part of your look away. The hair dryer chair makes you miss your next turn.",
        "The first player with a full look (style, colour and accessory) wins!"}},
      {"StickerPox", "Dudadez Aze", "Catch the sticker pox, then shake it off. First with no stickers wins!",
       "\U0001F9A0", Color::Hex(0x8BC34A), {"\U0001FA79", "\U0001F983", "\U0001F986", "\U0001F9F8", "\U0001F9FC"},
       {},
       {"Everyone starts with sticker pox. Tap the board to throw the die and hop round the yard.",
        "Bandage: one sticker comes off. Germ: you catch another sticker (3 at most).",
        "Turkey: the tiles are shuffled while the turkey dances. Rubber duck: a soak in the hot tub, and you miss your next turn.",
        "The first player with no stickers left is cured and wins!"}},
  };
}

// The rules table names the boards; a board whose scene exists brings its own characters.
std::vector<MenuBoard> Complete() {
  std::vector<MenuBoard> boards = Catalogue();
  for (MenuBoard& b : boards) {
    // A board without a rule keeps the title written in Catalogue.
    if (const BoardRule* rule = BoardRules::Standard().ForScene(b.scene)) b.title = rule->title;
    for (const BoardDescription* description : BoardScenes())
      if (description->theme && b.scene == description->sceneName()) {
        std::vector<CharacterArt> characters = description->theme().characters;
        // The character screen has six cells and reads six entries, so a shorter theme list is
        // ignored and the written one stays. A list of six or more replaces the written one whole;
        // the two are not merged.
        if (characters.size() >= 6) b.characters = std::move(characters);
      }
  }
  return boards;
}

}  // namespace

std::vector<MenuBoard> MenuBoards() {
  // The caller gets a copy of this list and may change it freely.
  static const std::vector<MenuBoard> boards = Complete();
  return boards;
}

const MenuBoard* MenuBoardFor(const std::string& sceneName) {
  // This list is separate from the one in MenuBoards. It is not changed once built, so a returned
  // pointer stays valid until the program ends. Names must match exactly, letter case included.
  static const std::vector<MenuBoard> boards = Complete();
  for (const MenuBoard& b : boards)
    if (b.scene == sceneName) return &b;
  return nullptr;
}
