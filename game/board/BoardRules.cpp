/*
 * Builds the table that says, for each board and tile kind, how the phases of a landing end, and
 * offers lookups by rule set, kind and scene name. MakeStandard fills one row per board: Common
 * supplies the shared defaults, then the board's block replaces the landings that differ, composed
 * with small helpers such as Logic, Tile and Cue. A replaced landing is a whole new rule, so
 * nothing of the default, its cues included, carries over. Standard hands out the finished table,
 * and the name functions turn enum values into text for messages.
 */
#include "game/board/BoardRules.h"

#include <utility>

using Tiles = tile::Tiles;

namespace {

// Indexed by the Ruleset value, so the order must follow the enumeration. RulesetNamed searches
// the same array, which keeps the two directions in step.
constexpr const char* kRulesetNames[kRulesetCount] = {"pirateisland", "stickerpox", "floorlava", "hairsalon",
                                                      "lostmermaid"};

// Row builders: each names one way a landing ends.
LandingRule AtOnce() { return {}; }

LandingRule Never() {
  LandingRule r;
  r.logic = PhaseEnd::Never;
  return r;
}

LandingRule Logic(float seconds) {
  LandingRule r;
  r.logic = PhaseEnd::Delay;
  r.logicSeconds = seconds;
  return r;
}

// The second time counts only for a rule that also has an Otherwise case: Tile(germ, 3.0f, 1.0f)
// runs 3 seconds, or 1 for a player who is already full. The helper returns the rule it was given,
// so callers pass a named local, not a temporary.
LandingRule& Tile(LandingRule& r, float seconds, float otherwise = 0.0f) {
  r.tile = PhaseEnd::Delay;
  r.tileSeconds = seconds;
  r.tileOtherwiseSeconds = otherwise;
  return r;
}

LandingRule& Interface(LandingRule& r, float seconds) {
  r.interface = PhaseEnd::Delay;
  r.interfaceSeconds = seconds;
  return r;
}

LandingRule& Otherwise(LandingRule& r, PhaseEnd end, float seconds = 0.0f) {
  r.hasOtherwise = true;
  r.logicOtherwise = end;
  r.logicOtherwiseSeconds = seconds;
  return r;
}

// Fills the first free slot: the first call takes cues[0], the second cues[1], and a third would
// overwrite cues[1].
LandingRule& Cue(LandingRule& r, BoardEffect effect, const char* trigger, bool coversRedeal = false) {
  EffectCue& slot = r.cues[0].effect == BoardEffect::None ? r.cues[0] : r.cues[1];
  slot = {effect, trigger, coversRedeal};
  return r;
}

// What every board shares; the boards' own rows change it below.
BoardRule Common(Ruleset rules, Scenes scene, const char* sceneName, const char* title) {
  BoardRule b;
  b.ruleset = rules;
  b.scene = scene;
  b.sceneName = sceneName;
  b.title = title;
  auto& l = b.landings;
  auto at = [&](Tiles kind) -> LandingRule& { return l[static_cast<std::size_t>(kind)]; };

  at(Tiles::normal) = AtOnce();

  // A piece with lives left picks an escape tile; one without is out, and its lava death reports.
  LandingRule lava;
  lava.logic = PhaseEnd::Pick;
  Otherwise(lava, PhaseEnd::Report);
  // The order of these two cues matters: LandOnLava fires cues[0] for a rescue and cues[1] for a
  // death, one or the other, while the shuffle and jail landings fire both slots.
  Cue(lava, BoardEffect::LoseLife, "Wake");
  Cue(lava, BoardEffect::PlayerOut, "Wake");
  lava.needs = {BoardComponent::TilePicking, BoardComponent::LavaDeath};
  at(Tiles::lava) = lava;

  at(Tiles::token) = AtOnce();
  // Never stays in force until a board's own block replaces this row; floorlava, hairsalon and
  // lostmermaid keep it for shuffle.
  LandingRule shuffle = Never();
  at(Tiles::shuffle) = Cue(shuffle, BoardEffect::MixingTiles, "Wake");
  LandingRule theft = AtOnce();
  at(Tiles::removetoken) = Cue(theft, BoardEffect::CoinStolen, "Wake");
  at(Tiles::removeturn) = Never();

  LandingRule extraLife;
  extraLife.logic = PhaseEnd::Report;
  at(Tiles::extralife) = Cue(extraLife, BoardEffect::ExtraLife, "Wake");

  LandingRule button;
  button.logic = PhaseEnd::Pick;
  Otherwise(button, PhaseEnd::AtOnce);  // no normal tile left to turn into lava
  button.needs = {BoardComponent::TilePicking};
  at(Tiles::lavabutton) = button;

  LandingRule look;
  look.logic = PhaseEnd::Choice;
  // Counted from the player's choice, not from the landing: ChangeLook reads these seconds and
  // starts the delay.
  look.logicSeconds = 3.0f;
  Otherwise(look, PhaseEnd::AtOnce);  // that part of the look is already owned
  look.needs = {BoardComponent::LookSelectors};
  at(Tiles::hairstyle) = at(Tiles::haircolor) = at(Tiles::accessory) = look;

  LandingRule team = Logic(3.0f);
  Otherwise(team, PhaseEnd::Delay, 0.25f);  // already on that side
  at(Tiles::mermaid) = at(Tiles::human) = team;

  LandingRule dad;
  dad.logic = PhaseEnd::Report;
  dad.needs = {BoardComponent::PirateDadPanel};
  at(Tiles::piratedad) = Cue(dad, BoardEffect::PirateDadSelector, "popup");

  LandingRule cream = Logic(2.0f);
  at(Tiles::whippedcream) = Cue(cream, BoardEffect::WhippedCream, "popup");
  return b;
}

BoardRules MakeStandard() {
  BoardRules rules;
  auto row = [&](Ruleset r) -> BoardRule& { return rules.boards[static_cast<std::size_t>(r)]; };
  auto landing = [&](Ruleset r, Tiles kind) -> LandingRule& { return row(r).Landing(kind); };

  // Viduzi Zovizu: coins dug up and stolen, a root-beer wash, the jail house.
  {
    // Assigning Common's result overwrites the whole row, so it must come before any change to
    // this board's landings. b then refers to the stored row, not to a copy.
    BoardRule& b = row(Ruleset::pirateisland) =
        Common(Ruleset::pirateisland, Scenes::PirateIsland, "PirateIsland", "Viduzi Zovizu");
    b.win = WinCondition::ThreeTokens;
    b.coinSkins = SkinPlacement::Side;
    b.jailSkin = SkinPlacement::OnTile;
    LandingRule token = Logic(2.0f);
    Tile(token, 2.5f);
    token.rewardCoin = true;
    landing(Ruleset::pirateisland, Tiles::token) = Cue(token, BoardEffect::BuriedTreasure, "Wake");
    LandingRule wash = Logic(5.0f);
    Tile(wash, 6.0f);
    // The re-deal comes 4.35 seconds in, before the logic delay ends at 5 and the tile delay at 6,
    // so the new tiles are laid before the turn can go on.
    wash.redealSeconds = 4.35f;
    Cue(wash, BoardEffect::MixingTiles, "Wake", true);
    landing(Ruleset::pirateisland, Tiles::shuffle) = Cue(wash, BoardEffect::RootBeerWash, "popup", true);
    LandingRule theft = Logic(2.0f);
    Tile(theft, 1.0f);
    Interface(theft, 1.0f);
    landing(Ruleset::pirateisland, Tiles::removetoken) = Cue(theft, BoardEffect::CoinStolen, "Wake");
    LandingRule jail = Logic(5.0f);
    Cue(jail, BoardEffect::GoToJail, "Wake");
    landing(Ruleset::pirateisland, Tiles::removeturn) = Cue(jail, BoardEffect::JailhouseDoor, "popup");
  }

  // Dudadez Aze: germs and bandages, the turkey's re-deal with its video, the hot tub.
  {
    BoardRule& b = row(Ruleset::stickerpox) =
        Common(Ruleset::stickerpox, Scenes::StickerPox, "StickerPox", "Dudadez Aze");
    b.win = WinCondition::NoTokens;
    // Starting at 1 leaves the newest prisoner out of putPlayerInJail's slot loop; that piece gets
    // there by its own hop, and the earlier ones move to slots 1 and up.
    b.firstJailSlot = 1;
    b.jailSkin = SkinPlacement::Side;
    // A player already covered in pox gets the short version.
    LandingRule germ = Logic(3.0f);
    Otherwise(germ, PhaseEnd::Delay, 1.0f);
    germ.rewardCoin = true;
    landing(Ruleset::stickerpox, Tiles::token) = Tile(germ, 3.0f, 1.0f);
    LandingRule turkey = Logic(8.0f);
    Tile(turkey, 8.0f);
    turkey.redealSeconds = 4.0f;
    turkey.muteMusicSeconds = 8.0f;
    turkey.playsVideo = true;
    Cue(turkey, BoardEffect::MixingTiles, "Wake", true);
    landing(Ruleset::stickerpox, Tiles::shuffle) = Cue(turkey, BoardEffect::TurkeyVideoUi, "popup");
    LandingRule bandage = Logic(2.0f);
    Interface(bandage, 3.0f);
    landing(Ruleset::stickerpox, Tiles::removetoken) = Cue(bandage, BoardEffect::CoinStolen, "Wake");
    LandingRule tub = Logic(3.0f);
    Tile(tub, 3.0f);
    landing(Ruleset::stickerpox, Tiles::removeturn) = Cue(tub, BoardEffect::GoToJail, "Wake");
  }

  // Vudid Od Udid: lava, lava buttons and extra lives; no jail.
  {
    BoardRule& b = row(Ruleset::floorlava) =
        Common(Ruleset::floorlava, Scenes::FloorIsLava, "FloorIsLava", "Vudid Od Udid");
    b.win = WinCondition::LastAlive;
    // The lose-a-turn row keeps Never from Common, and MovePiece lets a piece join the formation
    // of whatever tile it ends on.
    b.hasJail = false;
  }

  // Rado Vuzuv: the salon's looks; the opening rise stands the pieces on the start tile.
  {
    BoardRule& b = row(Ruleset::hairsalon) = Common(Ruleset::hairsalon, Scenes::HairSalon, "HairSalon", "Rado Vuzuv");
    b.win = WinCondition::WholeLook;
    b.firstJailSlot = 1;
    b.jailSkin = SkinPlacement::OnTile;
    b.openingRise = true;
    LandingRule fire = Logic(5.0f);
    landing(Ruleset::hairsalon, Tiles::removeturn) = Tile(fire, 5.0f);
  }

  // Zaru Rivoviz: mermaids and humans, the pirate dad's panel, the hot tub.
  {
    BoardRule& b = row(Ruleset::lostmermaid) =
        Common(Ruleset::lostmermaid, Scenes::LostMermaid, "LostMermaid", "Zaru Rivoviz");
    b.win = WinCondition::OneTeam;
    LandingRule tub = Logic(5.0f);
    landing(Ruleset::lostmermaid, Tiles::removeturn) = Tile(tub, 5.0f);
  }
  return rules;
}

}  // namespace

// The index is checked as a signed number, so a negative value gives "?" just as 5 or more does.
const char* RulesetName(Ruleset rules) {
  const auto i = static_cast<std::int32_t>(rules);
  return i >= 0 && i < kRulesetCount ? kRulesetNames[i] : "?";
}

// The match is exact and case-sensitive; an unknown name gives nullopt, not a default board.
std::optional<Ruleset> RulesetNamed(std::string_view name) {
  for (int i = 0; i < kRulesetCount; ++i)
    if (name == kRulesetNames[i]) return static_cast<Ruleset>(i);
  return std::nullopt;
}

std::string RulesetNameList() {
  std::string out;
  for (int i = 0; i < kRulesetCount; ++i) out += std::string(i ? ", " : "") + kRulesetNames[i];
  return out;
}

const char* PhaseEndName(PhaseEnd end) {
  switch (end) {
    case PhaseEnd::AtOnce: return "at once";
    case PhaseEnd::Delay: return "a delay";
    case PhaseEnd::Pick: return "a tile pick";
    case PhaseEnd::Choice: return "a choice";
    case PhaseEnd::Report: return "an effect report";
    case PhaseEnd::Never: return "never";
  }
  return "?";
}

// Names follow the table's order: TilePicking with LavaDeath gives "tile picking and a lava
// death", and an empty set gives an empty string. A component left out of the table would be
// dropped without notice.
std::string DescribeComponents(BoardComponents components) {
  static constexpr std::pair<BoardComponent, const char*> kNames[] = {
      {BoardComponent::TilePicking, "tile picking"},
      {BoardComponent::LavaDeath, "a lava death"},
      {BoardComponent::LookSelectors, "the look selector panels"},
      {BoardComponent::PirateDadPanel, "the pirate dad's panel"},
      {BoardComponent::Video, "a video player"},
  };
  std::string out;
  for (const auto& [c, name] : kNames)
    if (components.Has(c)) out += (out.empty() ? "" : " and ") + std::string(name);
  return out;
}

// The strings equal the names of the controller fields that movementManager::EffectController
// returns, so a message leads straight to the scene field.
const char* BoardEffectName(BoardEffect effect) {
  switch (effect) {
    case BoardEffect::None: return "none";
    case BoardEffect::BuriedTreasure: return "buriedTreasure";
    case BoardEffect::CoinStolen: return "coinStolen";
    case BoardEffect::MixingTiles: return "mixingTiles";
    case BoardEffect::RootBeerWash: return "rootbeerWashEffect";
    case BoardEffect::GoToJail: return "goToJail";
    case BoardEffect::JailhouseDoor: return "jailhouseDoor";
    case BoardEffect::TurkeyVideoUi: return "turkeyVideoUiAnimator";
    case BoardEffect::LoseLife: return "loseLife";
    case BoardEffect::PlayerOut: return "playerOut";
    case BoardEffect::ExtraLife: return "extraLife";
    case BoardEffect::WhippedCream: return "whippedCream";
    case BoardEffect::PirateDadSelector: return "pirateDadUISelector";
  }
  return "?";
}

// An out-of-range kind falls back to entry 0 instead of reading past the array.
const LandingRule& BoardRule::Landing(Tiles kind) const {
  const auto i = static_cast<std::size_t>(kind);
  return i < landings.size() ? landings[i] : landings[0];
}

// Same fallback, but writable: a change made through an out-of-range kind lands in entry 0.
LandingRule& BoardRule::Landing(Tiles kind) {
  const auto i = static_cast<std::size_t>(kind);
  return i < landings.size() ? landings[i] : landings[0];
}

// The cast to unsigned turns a negative value into a huge index, so one comparison catches both
// ends; such values get boards[0], the pirateisland row.
const BoardRule& BoardRules::Of(Ruleset rules) const {
  const auto i = static_cast<std::size_t>(rules);
  return i < boards.size() ? boards[i] : boards[0];
}

BoardRule& BoardRules::Of(Ruleset rules) {
  const auto i = static_cast<std::size_t>(rules);
  return i < boards.size() ? boards[i] : boards[0];
}

// The pointer leads into this object's own array, so it is valid only as long as this BoardRules
// exists.
const BoardRule* BoardRules::ForScene(std::string_view sceneName) const {
  for (const BoardRule& b : boards)
    if (sceneName == b.sceneName) return &b;
  return nullptr;
}

std::vector<std::string> BoardRules::SceneNames() const {
  std::vector<std::string> out;
  for (const BoardRule& b : boards) out.emplace_back(b.sceneName);
  return out;
}

// Built on the first call and kept until the program ends; the language runs the initialiser once
// even when several threads call.
const BoardRules& BoardRules::Standard() {
  static const BoardRules rules = MakeStandard();
  return rules;
}
