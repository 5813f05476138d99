#include "content/ui/BoardLook.h"

BoardLook BoardLook::PirateIsland() {
  BoardLook look;
  look.title = "Viduzi Zovizu";
  look.wood = pb::Color::Hex(0x8C5A3C);
  look.woodDark = pb::Color::Hex(0x5B3A26);
  look.sand = pb::Color::Hex(0xF2D49B);
  look.sandDark = pb::Color::Hex(0xD9B574);
  look.parchment = pb::Color::Hex(0xFBEFD5);
  look.gold = pb::Color::Hex(0xF5C542);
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
  look.legend = {
      {tile::Tiles::token, "Treasure", "Dig up a coin."},
      {tile::Tiles::removetoken, "Thief", "A pirate steals one of your coins."},
      {tile::Tiles::removeturn, "Jail", "Locked up: you miss your next turn."},
      {tile::Tiles::shuffle, "Root-beer wash", "The tiles are re-dealt: every kind lands somewhere new."},
      {tile::Tiles::normal, "Sand", "Nothing happens."},
  };
  return look;
}
