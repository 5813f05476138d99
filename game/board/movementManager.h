#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/image/Sprite.h"
#include "game/board/BoardRules.h"
#include "game/board/Team.h"
#include "game/board/tile.h"

namespace pb {
class Animator;
class AudioSource;
class ParticleSystem;
class Runtime;
class VideoPlayer;
}  // namespace pb
class AddRandomForce;
class CameraPositions;
class DiceReader;
class GameSettingsData;
class GameplayUI;
class PseudoTurnManager;
class piece;
struct PlayerSnapshot;
struct PrefabGroup;

// The board manager: one per board scene. It owns the board's state (rule set, tiles in
// movement order, players in seat order, whose turn it is, the jail) and carries out what the
// turn sequencer asks: moving a piece, the three phases of a landing, the hand-over
// presentations, and the win check. Board-specific rules branch on `ruleset`.
//
// A scene builder sets, before the scene's objects wake: ruleset, tiles (each tile's
// MovementManager pointing here), tileTypes, PlayersParent (one inactive piece per seat),
// characterSprites, pseudoTurnManager, skins, and the optional references (gameplayUI,
// cameraManager, cam, controllers, effects, jailPositions, playersUI/gotten/getFinish).
class movementManager : public pb::Behaviour {
 public:
  using Ruleset = ::Ruleset;

  // Object and script references.
  pb::Ref<PseudoTurnManager> pseudoTurnManager;
  Ruleset ruleset = Ruleset::pirateisland;
  // The rules table the landings read their endings and delays from; tests hand in a copy.
  const BoardRules* boardRules = &BoardRules::Standard();
  // Activated when the game ends; may be absent.
  pb::Ref<pb::GameObject> endEffects;

  // Dudadez Aze: stopped at setup, played on a shuffle landing, with its interface animation.
  pb::Ref<pb::VideoPlayer> turkeyVideo;
  pb::Ref<pb::Animator> turkeyVideoUiAnimator;

  // Zaru Rivoviz.
  pb::Ref<pb::Animator> pirateDadUISelector;
  pb::Ref<pb::GameObject> hotTubHopPosition;
  pb::Ref<pb::ParticleSystem> hotTubSplashEffect;
  pb::AudioClipPtr hotTubSplash;
  // Rado Vuzuv: the jailed piece's leap into the dryer chair, and the size it pops to on the
  // way (the size of the scene's pieces decides both).
  float salonJailHopHeight = 50.0f;
  float salonJailHopScale = 20.0f;

  // Rado Vuzuv: the whipped-cream notice and the three choice panels.
  pb::Ref<pb::Animator> whippedCream;
  pb::Ref<pb::Animator> hairStyleSelector;
  pb::Ref<pb::Animator> hairColorSelector;
  pb::Ref<pb::Animator> accessorySelector;

  // Viduzi Zovizu (cameraSwitchbackDelay, coinStolen, goToJail and mixingTiles on other boards too).
  float cameraSwitchbackDelay = 1.0f;
  pb::Ref<pb::Animator> jailhouseDoor;
  pb::Ref<pb::Animator> rootbeerWashEffect;
  pb::Ref<pb::Animator> buriedTreasure;
  pb::Ref<pb::Animator> coinStolen;
  pb::Ref<pb::Animator> goToJail;
  pb::Ref<pb::Animator> mixingTiles;

  // Vudid Od Udid; each object also carries a sound source played with it.
  pb::Ref<pb::Animator> extraLife;
  pb::Ref<pb::Animator> lavaButton;
  pb::Ref<pb::Animator> loseLife;
  pb::Ref<pb::Animator> playerOut;

  // Tiles in movement order: 0 is the start tile, the last one comes before it.
  std::vector<pb::Ref<tile>> tiles;
  // Its children are the pieces, one per seat, in seat order, waiting inactive.
  pb::Ref<pb::GameObject> PlayersParent;
  // By character number; a sprite's name is the display name of the player who chose it.
  std::vector<std::shared_ptr<pb::Sprite>> characterSprites;
  // This game's players in seat order; a player who is out stays in the list.
  std::vector<pb::Ref<piece>> players;

  float hopHeight = 3.0f;
  float hopDuration = 0.5f;
  bool shuffleAtStart = false;
  // Meaning of the next tile pick: true a fairy rescue, false a lava placement.
  bool moveMe = false;
  // From the start of a move until its landing has finished; the die refuses throws meanwhile.
  bool playerIsMoving = false;
  // Carries the tile-picking component.
  pb::Ref<pb::GameObject> cam;
  pb::Ref<CameraPositions> cameraManager;
  // Index into players of the current player.
  std::int32_t turn = 0;
  // The tile on which the last move ended.
  pb::Ref<pb::GameObject> currentFinalTile;
  pb::Ref<DiceReader> diceScript;
  pb::Ref<AddRandomForce> boxScript;
  // The layout: entry i is the kind of tile i.
  std::vector<tile::Tiles> tileTypes;
  // Parent of the flying reward coins; may be absent.
  pb::Ref<pb::GameObject> playersUI;
  std::shared_ptr<const pb::Prefab> gotten;
  // Entry n is where a reward coin flies when the player holds n tokens.
  std::vector<pb::Ref<pb::GameObject>> getFinish;
  std::shared_ptr<const PrefabGroup> skins;

  // Sounds.
  pb::Ref<pb::AudioSource> pieceImpact;
  pb::AudioClipPtr vlogWoosh;
  pb::Ref<pb::AudioSource> audioSource;
  pb::Ref<GameSettingsData> gameSettingsData;

  // Interface and state.
  pb::Ref<GameplayUI> gameplayUI;
  bool gameOver = false;
  float turnDelayBase = 2.0f;
  std::int32_t fallbackPlayerCount = 4;
  // The hand-over gate: up while the interface presents a turn change or a release.
  bool introAnimationIsPlaying = false;
  // Slot i holds the i-th newest jailed piece (its position and local scale).
  std::vector<pb::Ref<pb::GameObject>> jailPositions;
  // Newest first.
  std::vector<pb::Ref<piece>> playersInJail;
  static constexpr pb::Vector3 pieceDefaultScale{1, 1, 1};
  static constexpr pb::Vector3 pieceDefaultRotation{12.875f, 1.676f, 7.788f};
  pb::Vector3 pieceJailRotation{0, 180, 0};
  pb::Vector3 standeeJailRotation{0, 180, 0};
  static constexpr pb::Vector3 standeeStandardRotation{44.326f, 180, 0};
  static constexpr pb::Vector3 standeeStandardPosition{0.038f, 0.335f, -0.243f};
  static constexpr pb::Vector3 standeeJailPosition{-0.064f, 0.486f, 0.063f};

  // The board manager of the loaded board scene, or null.
  static movementManager* Instance(pb::Runtime& runtime);

 protected:
  // Single-instance rule: a second manager removes itself.
  void Awake() override;
  // Board setup: players from the settings record (else made-up ones), kinds laid, pieces on
  // the start tile.
  void Start() override;
  // Runs the interface's debugging hook.
  void Update() override;

 public:
  Ruleset GetRuleset() const { return ruleset; }
  // This board's row of the rules table, and its landing on `kind`.
  const BoardRule& Rules() const { return (boardRules ? *boardRules : BoardRules::Standard()).Of(ruleset); }
  const LandingRule& LandingFor(tile::Tiles kind) const { return Rules().Landing(kind); }
  // The effect controller a landing cue names (null when the scene has none).
  pb::Animator* EffectController(BoardEffect effect) const;
  std::int32_t tilesNumber() const { return static_cast<std::int32_t>(tiles.size()); }
  // Random re-deal of the kinds over the tiles; pieces stay where they are.
  void ShuffleTiles();

  // Turn order.
  std::int32_t FindTurn() const { return turn; }
  // Null when there are no players.
  piece* GetCurrentPiece() const;
  // The player before the current one, wrapping to the last.
  piece* GetPreviousPlayer() const;
  void ChangePlayerTurn();
  bool IsCurrentPlayerAvailable() const;
  // Hand-over presentation: ends when the interface has lowered the gate.
  pb::Routine RunStartOfTurnAnimations();
  // Serves a lost turn (release from jail) if the current player holds one.
  pb::Routine RunSkippedTurnLogicAndAnimations();
  // Called back by the interface when its turn-change or lost-turn animation ends.
  void IntroAnimationHasFinished() { introAnimationIsPlaying = false; }

  // Movement. The last hop's landing tells the turn sequencer (PieceHasFinishedMoving).
  void MovePiece(std::int32_t movement, piece& movingPiece);
  // Moves the current piece by the die's face value.
  void StartPlayerMovement();
  // After `delay`: the whoosh, then toggle between the angled and the top view.
  pb::Routine CallSwitchPosition(float delay = 0.0f);
  // After `delay`: the whoosh, then view `cameraIndex` (0 angled, 1 top, else lose-a-turn).
  pb::Routine CallSwitchPosition(std::int32_t cameraIndex, float delay);
  void CallSwitchPosition(std::int32_t cameraIndex);

  // The three phases of a landing; each is called with its turn-sequencer flag raised.
  void ExecuteTileLogicForPiece(piece& currentPiece);
  void ExecuteTileAnimationForPiece(piece& currentPiece);
  void ExecuteTileTweenForPiece(piece& currentPiece);
  pb::Routine DelayShuffle(float time = 0.0f);
  // Called by the turn sequencer when all three phases of the landing have ended: reports the
  // landing (the kind landed on, and every player as the landing left them).
  void LandingHasEnded();

  // Jail, teams and rewards.
  bool ChangePlayersTeam(piece& changingPiece, Team newTeam);
  // The two buttons of the seaweed-or-coin panel.
  // The two buttons of the pirate dad's panel: the current player joins the mermaids or the
  // humans, and the panel plays the choice (triggers "seaweed" and "chocolate").
  void chooseSeaweed();
  void chooseCoin();
  // The option buttons (pick 1..4) of the three look panels; each ends the landing 3 s later.
  void HairStyleChange(std::int32_t pick);
  void HairColorChange(std::int32_t pick);
  void AccessoryChange(std::int32_t pick);
  // Flies a reward coin from a world point to the current player's score.
  void SpawnCoin(pb::Vector3 spawnPosition);

  // Win and game end.
  bool CheckForWin();
  void FinishGame(piece& winner);
  // Takes an eliminated player's card out of the interface's turn display.
  void RemovePlayer(piece& player);

 private:
  bool putPlayerInJail(piece& currPlayer);
  bool removePlayerFromJail(piece& currPlayer);
  void SetUpPlayers();
  void LayTiles();
  // Where tile `index` stands; a tile that does not exist is logged and refused.
  std::optional<pb::Vector3> TilePosition(std::int32_t index);
  void SwitchCameraNow();
  void ToggleCamera();
  void StartTilePicking();
  void StartLavaDeath(piece& dyingPiece);
  void ApplyLanding(piece& currentPiece, tile* landed, tile::Tiles kind);
  void LandOnLava(piece& currentPiece, const LandingRule& rule);
  void LandOnToken(piece& currentPiece, tile& landed, const LandingRule& rule);
  void LandOnShuffle(const LandingRule& rule);
  void LandInJail(piece& currentPiece, const LandingRule& rule);
  void LandOnLavaButton(const LandingRule& rule);
  void LandOnLookPart(piece& currentPiece, tile::Tiles kind, const LandingRule& rule);
  // Starts the delays of the landing's phases, or ends the logic phase at once, as the rule
  // says; `otherwise` picks the rule's other case.
  void StartDelays(const LandingRule& rule, bool otherwise);
  void LogicDelay(float seconds);
  void AnimationDelay(float seconds);
  void TweenDelay(float seconds);
  void LogicDone();
  // Sets a cue's trigger on its effect controller.
  void Cue(const EffectCue& cue);
  void ReportProgress(piece& changedPiece);
  void TakeJailPose(piece& jailedPiece);
  void ChangeLook(std::int32_t part, std::int32_t pick);
  void ChooseTeamAtPanel(Team team, const char* option, const char* trigger);
  bool AnyPlayerAlive() const;
  std::vector<PlayerSnapshot> Snapshot() const;
  std::vector<std::string> KindNames() const;
  // The landing in progress, from its logic call until LandingHasEnded.
  struct Landing {
    std::int32_t port = 0;
    std::int32_t tile = 0;
    tile::Tiles kind = tile::Tiles::normal;
  };
  std::optional<Landing> landing_;
  friend class PseudoTurnManager;
};
