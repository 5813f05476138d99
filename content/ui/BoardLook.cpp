/*
 * Fills in one BoardLook per board: colours, emoji, wording and the tile legend. The three
 * functions share nothing and keep no state; each returns a fresh value that the interface
 * builders read while they build the screen. A field left out keeps its default, as shuffleNote
 * does in all three.
 */
#include "content/ui/BoardLook.h"

#include "game/board/BoardRules.h"

BoardLook BoardLook::PirateIsland() {
  BoardLook look;
  // The name comes from the rules table, so the plaque and the legend's heading follow a change
  // made there.
  look.title = BoardRules::Standard().Of(Ruleset::pirateisland).title;
  look.wood = pb::Color::Hex(0x8C5A3C);
  look.woodDark = pb::Color::Hex(0x5B3A26);
  look.sand = pb::Color::Hex(0xF2D49B);
  look.sandDark = pb::Color::Hex(0xD9B574);
  look.parchment = pb::Color::Hex(0xFBEFD5);
  look.gold = pb::Color::Hex(0xF5C542);
  // The second argument is the opacity. This colour is laid over the whole screen behind the
  // game-over panel and the legend, so at 1 it would hide the board completely.
  look.sea = pb::Color::Hex(0x0E4D6E, 0.55f);
  look.ink = pb::Color::Hex(0x2B1D14);
  look.alarm = pb::Color::Hex(0xB23A2E);
  look.tokenEmoji = "🪙";
  look.skipEmoji = "⛓️";
  look.trophyEmoji = "🏆";
  look.sparkleEmoji = "✨";
  look.yourTurn = "Your turn!";
  look.skippedTurn = "Turn skipped!";
  look.gameOverTitle = "Captain of the island!";
  look.menuButton = "Back to the harbour";
  look.goal = "First to 3 coins wins";
  // Rows appear in this order, and the legend window grows with their number: five entries make it
  // 200 + 5 * 116 = 780 units high. The name also labels the picture made from the tile's skin.
  look.legend = {
      {tile::Tiles::token, "Treasure", "Dig up a coin."},
      {tile::Tiles::removetoken, "Thief", "A pirate steals one of your coins."},
      {tile::Tiles::removeturn, "Jail", "Locked up: you miss your next turn."},
      {tile::Tiles::shuffle, "Root-beer wash", "The tiles are re-dealt: every kind lands somewhere new."},
      {tile::Tiles::normal, "Sand", "Nothing happens."},
  };
  return look;
}

BoardLook BoardLook::StickerPox() {
  BoardLook look;
  look.title = BoardRules::Standard().Of(Ruleset::stickerpox).title;
  look.wood = pb::Color::Hex(0x3E8EC9);
  look.woodDark = pb::Color::Hex(0x235B87);
  look.sand = pb::Color::Hex(0xFFF6E0);
  look.sandDark = pb::Color::Hex(0xF2D9A8);
  look.parchment = pb::Color::Hex(0xFFFBEF);
  look.gold = pb::Color::Hex(0xFFD166);
  look.sea = pb::Color::Hex(0x1E4D6E, 0.55f);
  look.ink = pb::Color::Hex(0x22303C);
  look.alarm = pb::Color::Hex(0xD64545);
  // Bandages: what the game-over panel scatters round the player who is all better.
  look.tokenEmoji = "\U0001FA79";
  look.skipEmoji = "\U0001F6C1";
  look.trophyEmoji = "\U0001F3C6";
  look.sparkleEmoji = "\u2728";
  look.yourTurn = "Your turn!";
  look.skippedTurn = "Turn skipped!";
  look.gameOverTitle = "All better!";
  look.menuButton = "Back to the menu";
  look.goal = "Lose every sticker to win";
  // The same five kinds as on the pirate board, but token is the bad tile here and removetoken the
  // good one, so the texts swap their sense.
  look.legend = {
      {tile::Tiles::token, "Germ", "You catch a sticker (three at most)."},
      {tile::Tiles::removetoken, "Bandage", "One of your stickers comes off."},
      {tile::Tiles::removeturn, "Hot tub", "A soak: you miss your next turn."},
      {tile::Tiles::shuffle, "Turkey run", "The tiles are re-dealt: every kind lands somewhere new."},
      {tile::Tiles::normal, "Blanket", "Nothing happens."},
  };
  return look;
}

BoardLook BoardLook::FloorIsLava() {
  BoardLook look;
  look.title = BoardRules::Standard().Of(Ruleset::floorlava).title;
  look.wood = pb::Color::Hex(0x5A2A1E);
  look.woodDark = pb::Color::Hex(0x2E130C);
  look.sand = pb::Color::Hex(0xFFE8C2);
  look.sandDark = pb::Color::Hex(0xF2C88E);
  look.parchment = pb::Color::Hex(0xFFF4E0);
  look.gold = pb::Color::Hex(0xFFB703);
  look.sea = pb::Color::Hex(0x3A0A04, 0.6f);
  look.ink = pb::Color::Hex(0x2A120C);
  look.alarm = pb::Color::Hex(0xD93A12);
  look.tokenEmoji = "\U0001F95A";
  look.skipEmoji = "\U0001F525";
  look.trophyEmoji = "\U0001F3C6";
  // The same flame as the skip marker: on this board the game-over panel scatters flames among the
  // eggs.
  look.sparkleEmoji = "\U0001F525";
  look.yourTurn = "Your turn!";
  look.skippedTurn = "Turn skipped!";
  look.gameOverTitle = "Last one standing!";
  look.menuButton = "Back to the menu";
  look.goal = "Last one standing wins";
  // Four kinds, with no shuffle, token or turn-losing tile, so the legend window is 664 units high
  // instead of 780.
  look.legend = {
      {tile::Tiles::lava, "Lava", "Lose an egg and the fairy flies you to safety; with no egg left, you're out."},
      {tile::Tiles::lavabutton, "Lava button", "Pick a cushion and press the button: it turns to lava."},
      {tile::Tiles::extralife, "Egg", "One more egg (three at most)."},
      {tile::Tiles::normal, "Cushion", "Nothing happens."},
  };
  return look;
}
