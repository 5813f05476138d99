#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/board/tile.h"
#include "game/menu/Scenes.h"

// The rules of the five boards in one table: which board is which, how each landing phase
// ends for every (rule set, tile kind), the delays the landings start and the effect triggers
// they set, and the few per-board facts that the shared code branches on. The landing code
// reads its timings here; the layout checker derives from the same rows which kinds a board
// can lay and what its scene must provide for them; each board scene checks its effect clips
// against the delays they must cover.

// One value per board scene; stored in layout files and traces by name (RulesetName).
enum class Ruleset : std::int32_t {
  pirateisland = 0,  // Viduzi Zovizu
  stickerpox = 1,    // Dudadez Aze
  floorlava = 2,     // Vudid Od Udid
  hairsalon = 3,     // Rado Vuzuv
  lostmermaid = 4,   // Zaru Rivoviz
};
constexpr int kRulesetCount = 5;

// "pirateisland", "stickerpox", ...; "?" outside the enumeration.
const char* RulesetName(Ruleset rules);
std::optional<Ruleset> RulesetNamed(std::string_view name);
// "pirateisland, stickerpox, floorlava, hairsalon, lostmermaid", for messages.
std::string RulesetNameList();

// How one phase of a landing ends.
enum class PhaseEnd : std::uint8_t {
  AtOnce,  // within the landing call
  Delay,   // after the row's seconds, by a delay the landing starts
  Pick,    // tile picking reports (a rescue jump or placed lava has landed)
  Choice,  // a delay started when the player has chosen on a selector panel
  Report,  // an effect animation reports through the tile-effect hooks
  Never,   // nothing in the landing ends it: the kind must not be laid on that board
};
const char* PhaseEndName(PhaseEnd end);

// What a board scene provides beyond the shared parts, for landings that need it to end.
enum class BoardComponent : std::uint8_t {
  TilePicking = 1 << 0,     // tap-to-pick markers on the tiles (lava rescue, lava placement)
  LavaDeath = 1 << 1,       // the piece's lava death, whose animation reports
  LookSelectors = 1 << 2,   // the hair style, hair colour and accessory panels
  PirateDadPanel = 1 << 3,  // the seaweed-or-coin panel, which reports once the choice has played
  Video = 1 << 4,           // a video player for the board's clip
};
struct BoardComponents {
  std::uint8_t bits = 0;
  constexpr BoardComponents() = default;
  constexpr BoardComponents(std::initializer_list<BoardComponent> list) {
    for (BoardComponent c : list) bits = static_cast<std::uint8_t>(bits | static_cast<std::uint8_t>(c));
  }
  constexpr bool Has(BoardComponent c) const { return (bits & static_cast<std::uint8_t>(c)) != 0; }
  // Those of `needed` that this set lacks.
  constexpr BoardComponents Missing(BoardComponents needed) const {
    BoardComponents out;
    out.bits = static_cast<std::uint8_t>(needed.bits & ~bits);
    return out;
  }
  constexpr bool Empty() const { return bits == 0; }
};
// "tile picking", "a lava death", ... joined with " and ".
std::string DescribeComponents(BoardComponents components);

// The board manager's effect controllers that a landing sets triggers on.
enum class BoardEffect : std::uint8_t {
  None,
  BuriedTreasure,     // buriedTreasure
  CoinStolen,         // coinStolen
  MixingTiles,        // mixingTiles
  RootBeerWash,       // rootbeerWashEffect
  GoToJail,           // goToJail
  JailhouseDoor,      // jailhouseDoor
  TurkeyVideoUi,      // turkeyVideoUiAnimator
  LoseLife,           // loseLife
  PlayerOut,          // playerOut
  ExtraLife,          // extraLife
  WhippedCream,       // whippedCream
  PirateDadSelector,  // pirateDadUISelector
};
const char* BoardEffectName(BoardEffect effect);

// One effect trigger a landing sets. `coversRedeal`: the effect hides the tiles while they
// are dealt anew, so its clip must run at least until the re-deal.
struct EffectCue {
  BoardEffect effect = BoardEffect::None;
  const char* trigger = "";
  bool coversRedeal = false;
};

// How a landing on one kind of tile ends on one board.
struct LandingRule {
  // The logic phase, and its other case: lava with no life left (Report), a token for a
  // player already full (Delay, shorter), a look part already owned or a lava button with no
  // normal tile left (AtOnce), a team tile for a player already on that side (Delay, shorter).
  PhaseEnd logic = PhaseEnd::AtOnce;
  float logicSeconds = 0.0f;
  PhaseEnd logicOtherwise = PhaseEnd::AtOnce;
  float logicOtherwiseSeconds = 0.0f;
  bool hasOtherwise = false;
  // The tile-animation phase: a delay, or at once. Its delay follows the logic's case.
  PhaseEnd tile = PhaseEnd::AtOnce;
  float tileSeconds = 0.0f;
  float tileOtherwiseSeconds = 0.0f;
  // The interface-animation phase: a delay, or at once.
  PhaseEnd interface = PhaseEnd::AtOnce;
  float interfaceSeconds = 0.0f;
  // A shuffle's re-deal, this many seconds in (below 0: none), and the music's timed mute.
  float redealSeconds = -1.0f;
  float muteMusicSeconds = 0.0f;
  // A token landing flies a reward coin to the player's score; a shuffle plays the board's video.
  bool rewardCoin = false;
  bool playsVideo = false;
  std::array<EffectCue, 2> cues{};
  // What the scene must provide for this landing to end.
  BoardComponents needs;

  bool EndsInEveryCase() const {
    return logic != PhaseEnd::Never && (!hasOtherwise || logicOtherwise != PhaseEnd::Never);
  }
  bool Reports() const {
    return logic == PhaseEnd::Report || (hasOtherwise && logicOtherwise == PhaseEnd::Report);
  }
  bool Picks() const { return logic == PhaseEnd::Pick || (hasOtherwise && logicOtherwise == PhaseEnd::Pick); }
};

// Who has won, tested after every landing.
enum class WinCondition : std::uint8_t {
  ThreeTokens,    // the first player holding three tokens
  NoTokens,       // the first player holding none
  LastAlive,      // the only player still alive
  WholeLook,      // the first player with hair style, hair colour and accessory
  OneTeam,        // every player on the same side
};

// Where a tile's skin stands.
enum class SkinPlacement : std::uint8_t {
  Centre,  // at the tile's centre
  Side,    // beside the tile, toward the board's middle
  OnTile,  // a child of the tile, so it moves with it
  Raised,  // at the tile's centre, lifted like a side skin
};

struct BoardRule {
  Ruleset ruleset = Ruleset::pirateisland;
  Scenes scene = Scenes::PirateIsland;
  // The scene's registered name, also the layout's file name ("PirateIsland").
  const char* sceneName = "";
  // The board's name as players see it ("Viduzi Zovizu").
  const char* title = "";
  WinCondition win = WinCondition::ThreeTokens;
  // The jail slot the newest prisoner takes (a board whose prisoners hop to slot 0 on their
  // own starts the reshuffle at 1).
  int firstJailSlot = 0;
  // Skins of the coin kinds (token, shuffle, removetoken) and of the lose-a-turn kind.
  SkinPlacement coinSkins = SkinPlacement::Centre;
  SkinPlacement jailSkin = SkinPlacement::Raised;
  // The board's opening rise stands the pieces on the start tile and arms the die; without
  // one, setup stands them there.
  bool openingRise = false;
  // A lose-a-turn landing sends the piece to jail (else the board has no jail).
  bool hasJail = true;
  std::array<LandingRule, tile::kKindCount> landings{};

  const LandingRule& Landing(tile::Tiles kind) const;
  LandingRule& Landing(tile::Tiles kind);
};

struct BoardRules {
  std::array<BoardRule, kRulesetCount> boards{};

  const BoardRule& Of(Ruleset rules) const;
  BoardRule& Of(Ruleset rules);
  const LandingRule& Landing(Ruleset rules, tile::Tiles kind) const { return Of(rules).Landing(kind); }
  // Null when no board has that scene name.
  const BoardRule* ForScene(std::string_view sceneName) const;
  std::vector<std::string> SceneNames() const;

  // The game's rules. Tests may copy and change them and hand the copy to a board manager
  // and to the layout checker.
  static const BoardRules& Standard();
};
