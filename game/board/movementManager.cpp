/*
 * Runs a board: seats the players, lays and deals the tiles, moves pieces, applies what a tile
 * does, handles jail, teams and looks, and finds the winner. PseudoTurnManager drives it in a
 * fixed order: MovePiece, the three landing calls, LandingHasEnded, CheckForWin, then
 * ChangePlayerTurn and the two hand-over routines. The side effects of a landing live here, while
 * its timings come from the LandingRule of the board and kind. Phases end when the sequencer's
 * flags are lowered by a delay, a tween callback or an outside report, so a path without its
 * signal leaves the turn waiting.
 */
#include "game/board/movementManager.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/board/BoardHooks.h"
#include "game/board/BoardPresentation.h"
#include "game/board/PrefabGroup.h"
#include "game/board/PseudoTurnManager.h"
#include "game/board/piece.h"
#include "game/die/AddRandomForce.h"
#include "game/die/DiceReader.h"
#include "game/menu/GameSettingsData.h"
#include "game/services/AudioManager.h"
#include "game/services/CameraPositions.h"
#include "game/services/GameEventLog.h"
#include "game/ui/GameplayUI.h"


using Tiles = tile::Tiles;
using R = movementManager::Ruleset;

namespace {

// Shrunk pieces grow back to full size before hopping.
constexpr float kGrowBackSeconds = 0.5f;
// Jail and reward-coin motion.
constexpr float kJailHopDelay = 1.0f;
constexpr float kHotTubHopHeight = 3.0f;
constexpr float kHotTubHopSeconds = 0.6f;
constexpr float kTurkeyHopSeconds = 0.3f;
constexpr float kSplashSoundDelay = 0.8f;
constexpr float kCoinDelay = 1.0f;
constexpr float kCoinGrowSeconds = 0.3f;
// Far larger than the hop heights above because SpawnCoin moves the coin in screen coordinates,
// not in world units.
constexpr float kCoinJumpHeight = 200.0f;
constexpr float kCoinJumpSeconds = 1.0f;

}  // namespace

movementManager* movementManager::Instance(pb::Runtime& runtime) {
  return runtime.InstanceSlot<movementManager>().get();
}

void movementManager::Awake() {
  // The first manager to wake keeps the slot. A later one destroys itself and returns before the
  // assignment, so Instance goes on giving the first.
  auto& slot = runtime().InstanceSlot<movementManager>();
  if (slot && slot.get() != this) {
    runtime().Destroy(*this);
    return;
  }
  slot = this;
}

void movementManager::Update() {
  if (gameplayUI) gameplayUI->Test();
}

// ---------------------------------------------------------------------------------------------
// Setup

void movementManager::Start() {
  // Players come first because the docked displays, the start tile and the opening snapshot below
  // all read the list this fills.
  SetUpPlayers();
  if (gameplayUI) gameplayUI->InitalizeDockedPlayers(players);
  BoardPresentation::Stop(turkeyVideo);
  turn = 0;
  // Must run before LayTiles, which copies tileTypes onto the tiles. ShuffleTiles also lays them
  // and logs the deal, so a board shuffled here has its shuffle entry in the log ahead of the
  // start entry.
  if (shuffleAtStart) ShuffleTiles();
  LayTiles();
  if (!Rules().openingRise && !tiles.empty() && tiles[0]) tiles[0]->InitialSub(players);
  audioSource = BoardPresentation::FindAudioSource(gameObject());

  // Last, because the entry records the kinds as laid and the players as seated.
  GameEventLog::Of(runtime()).Start(runtime().scenes().GetActiveScene().name, RulesetName(ruleset), KindNames(), Snapshot());
}

namespace {
// Wraps round when there are more players than colours: with a palette of six, index 7 takes entry
// 1. The palette must not be empty.
pb::Color DefaultColour(int playerIndex) {
  const auto colours = GameSettingsData::DefaultPlayerColors();
  return colours[static_cast<std::size_t>(playerIndex) % colours.size()];
}
}  // namespace

// Rebuilds players from the children of PlayersParent, taking the count, characters and colours
// from the menu's settings when they exist and from the fallbacks otherwise. Without PlayersParent
// there are no seats and the list stays empty.
void movementManager::SetUpPlayers() {
  players.clear();
  GameSettingsData* settings = GameSettingsData::Instance(runtime());
  const int seats = PlayersParent ? PlayersParent->transform().childCount() : 0;
  const int count = settings ? settings->playerCount : fallbackPlayerCount;
  if (settings) gameSettingsData = settings;
  if (count > seats)
    runtime().log().Warning("The board has seats for " + std::to_string(seats) + " players, not " +
                            std::to_string(count));

  for (int i = 0; i < count && i < seats; ++i) {
    pb::GameObject& seat = PlayersParent->transform().GetChild(i)->gameObject();
    piece* p = seat.GetComponent<piece>();
    if (!p) {
      runtime().log().Warning("Seat " + std::to_string(i + 1) + " has no piece");
      // A skipped seat leaves no gap in players, while PlayerPort still counts seats: if the
      // second seat has no piece, players[1] carries port 3. Do not treat a list index as a port.
      continue;
    }
    seat.SetActive(true);
    int character = i;
    pb::Color colour;
    if (settings) {
      auto chosen = settings->playerCharacters.find(i);
      if (chosen == settings->playerCharacters.end()) {
        runtime().log().Warning("No character was chosen for player " + std::to_string(i + 1));
        // -1 means no choice was made: the piece gets no sprite, and the range check below does
        // not add a second warning.
        character = -1;
      } else {
        character = chosen->second;
        runtime().log().Info("Player character " + std::to_string(i) + ": " + std::to_string(character));
      }
      const auto& colours = settings->playerColors;
      colour = static_cast<std::size_t>(i) < colours.size() ? colours[static_cast<std::size_t>(i)] : DefaultColour(i);
    } else {
      // A board started without the menu's record: the same palette, never a random colour
      // that may be black or match another player's.
      colour = DefaultColour(i);
    }
    std::shared_ptr<pb::Sprite> sprite;
    if (character >= 0 && static_cast<std::size_t>(character) < characterSprites.size())
      sprite = characterSprites[static_cast<std::size_t>(character)];
    else if (character >= 0)
      runtime().log().Warning("There is no character " + std::to_string(character));
    p->SetPlayerIcon(sprite);
    players.emplace_back(p);
    p->PlayerPort = i + 1;
    p->PlayerColor = colour;
    // Without a sprite there is no character name, so the port's label stands in.
    p->PlayerName = sprite ? sprite->name : GameSettingsData::PortLabel(i);
  }
}

void movementManager::LayTiles() {
  if (tileTypes.size() < tiles.size())
    runtime().log().Warning("The layout has " + std::to_string(tileTypes.size()) + " kinds for " +
                            std::to_string(tiles.size()) + " tiles");
  // Tiles beyond the end of the layout become normal, and surplus kinds are ignored: 20 tiles with
  // 18 kinds leave the last two tiles normal.
  for (std::size_t i = 0; i < tiles.size(); ++i)
    if (tiles[i]) tiles[i]->ChangeTileType(i < tileTypes.size() ? tileTypes[i] : Tiles::normal);
}

void movementManager::ShuffleTiles() {
  // Shuffles by giving each kind a random key and sorting on it, so the number of tiles of each
  // kind stays the same. Keys 0.7, 0.2, 0.5 for lava, token, normal deal token, normal, lava.
  // Equal keys keep their order because the sort is stable.
  std::vector<std::pair<float, Tiles>> keyed;
  keyed.reserve(tileTypes.size());
  for (Tiles kind : tileTypes) keyed.emplace_back(runtime().random().Value(), kind);
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < keyed.size(); ++i) tileTypes[i] = keyed[i].second;
  // The deal works on tileTypes alone, so a kind that was set on a tile but not in tileTypes is
  // replaced here.
  LayTiles();
  GameEventLog::Of(runtime()).Shuffle(KindNames());
}

// ---------------------------------------------------------------------------------------------
// Turn order

piece* movementManager::GetCurrentPiece() const {
  // turn indexes players; an empty list or a stale index gives null, and callers have to test for
  // it.
  if (turn < 0 || static_cast<std::size_t>(turn) >= players.size()) return nullptr;
  return players[static_cast<std::size_t>(turn)].get();
}

// The neighbour in list order, whether or not that player can still play: with four players and
// turn 0 it is players[3].
piece* movementManager::GetPreviousPlayer() const {
  if (players.empty()) return nullptr;
  std::size_t previous = turn <= 0 ? players.size() - 1 : static_cast<std::size_t>(turn - 1);
  return previous < players.size() ? players[previous].get() : nullptr;
}

// Steps exactly one place and wraps to 0. It does not pass over players who are out or in jail;
// PlayTurn calls it again until one may play.
void movementManager::ChangePlayerTurn() {
  turn = static_cast<std::size_t>(turn) + 1 >= players.size() ? 0 : turn + 1;
}

bool movementManager::IsCurrentPlayerAvailable() const {
  piece* current = GetCurrentPiece();
  return current && current->IsAvailable();
}

bool movementManager::AnyPlayerAlive() const {
  return std::any_of(players.begin(), players.end(),
                     [](const pb::Ref<piece>& p) { return p && p->CheckIsAlive(); });
}

pb::Routine movementManager::RunStartOfTurnAnimations() {
  pb::Ref<movementManager> self(this);
  // Raised before the interface is called, so an intro that ends within the call can still lower
  // it. With no intro to show it is lowered here, since nothing else would end the wait below.
  introAnimationIsPlaying = true;
  piece* current = GetCurrentPiece();
  if (current && current->GetsTurnIntro() && gameplayUI)
    gameplayUI->UpdateTurns(*current, false);
  else
    introAnimationIsPlaying = false;
  co_await pb::NextFrame{};
  while (self && introAnimationIsPlaying) co_await pb::NextFrame{};
}

pb::Routine movementManager::RunSkippedTurnLogicAndAnimations() {
  pb::Ref<movementManager> self(this);
  introAnimationIsPlaying = true;
  piece* current = GetCurrentPiece();
  if (current && current->GetSkipStatus()) {
    // PlayTurn reads availability before it runs this routine, so clearing the skip does not give
    // the current turn back; it frees the piece for its next one.
    current->ChangeSkipStatus(false);
    if (ruleset == R::stickerpox) current->changeTurkeyFeetState(false);
    // A board without a jail lowers no gate here: its layouts hold no lose-a-turn tiles.
    if (Rules().hasJail) removePlayerFromJail(*current);
  } else {
    introAnimationIsPlaying = false;
  }
  co_await pb::NextFrame{};
  while (self && introAnimationIsPlaying) co_await pb::NextFrame{};
  co_await pb::NextFrame{};
}

// ---------------------------------------------------------------------------------------------
// Movement

std::optional<pb::Vector3> movementManager::TilePosition(std::int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= tiles.size() || !tiles[static_cast<std::size_t>(index)]) {
    runtime().log().Warning("There is no tile " + std::to_string(index) + " on this board of " +
                            std::to_string(tiles.size()) + " tiles; its position is refused");
    return std::nullopt;
  }
  return tiles[static_cast<std::size_t>(index)]->transform().position();
}

// Queues the whole move as one tween sequence and returns at once; the sequencer waits for
// PieceHasFinishedMoving. Each early exit has to send that signal itself, because no sequence
// exists to send it.
void movementManager::MovePiece(std::int32_t movement, piece& movingPiece) {
  playerIsMoving = true;
  pb::Ref<PseudoTurnManager> sequencer = pseudoTurnManager;
  const std::int32_t count = tilesNumber();
  if (movement < 1 || count == 0) {
    // Nothing to animate: report the move as finished so the turn does not wait forever.
    runtime().log().Warning("A move of " + std::to_string(movement) + " over " + std::to_string(count) +
                            " tiles lands where it stands");
    if (sequencer) sequencer->PieceHasFinishedMoving();
    return;
  }
  const std::optional<pb::Vector3> start = TilePosition(movingPiece.currentTile);
  if (!start) {
    // A piece that stands on no tile cannot walk the loop; the turn goes on where it is.
    if (sequencer) sequencer->PieceHasFinishedMoving();
    return;
  }
  pb::Transform& body = movingPiece.transform();
  const std::int32_t from = movingPiece.currentTile;
  // Puts the piece on its tile's exact spot first, so the hops start from there even if a
  // formation had shifted it.
  body.SetPosition(*start + movingPiece.offset);
  const float ownYaw = body.eulerAngles().y;

  pb::Sequence hops = pb::Tweens::Sequence(runtime());
  hops.SetTarget(&body);
  // Appended before the hops, so a shrunk piece takes half a second to reach full size and only
  // then leaves the tile.
  if (body.localScale().x < 1.0f) hops.Append(pb::DOScale(body, 1.0f, kGrowBackSeconds));

  pb::Ref<piece> mover(&movingPiece);
  pb::Ref<pb::AudioSource> impact = pieceImpact;
  // currentTile advances here for all steps, before the first hop is seen, so during the animation
  // it already names the destination. On 20 tiles a roll of 4 from tile 18 visits 19, 0, 1 and 2.
  for (std::int32_t step = 0; step < movement; ++step) {
    // Leaves the old tile's formation once, before currentTile changes; later the index would
    // point at the wrong tile.
    if (step == 0) {
      std::int32_t leaving = movingPiece.currentTile;
      if (leaving >= 0 && leaving < count && tiles[static_cast<std::size_t>(leaving)])
        tiles[static_cast<std::size_t>(leaving)]->UnsubPlayer(movingPiece);
    }
    movingPiece.currentTile = movingPiece.currentTile + 1 >= count ? 0 : movingPiece.currentTile + 1;
    tile* reached = tiles[static_cast<std::size_t>(movingPiece.currentTile)].get();
    // A missing tile on the way gives no position, so that hop aims at the starting tile's spot
    // and the sequence can still finish.
    const pb::Vector3 target = TilePosition(movingPiece.currentTile).value_or(*start) + movingPiece.offset;
    const pb::Vector3 tileAngles = reached ? reached->transform().eulerAngles() : pb::Vector3{};
    // Takes the tile's tilt but keeps the yaw the piece had before the move, so it leans with the
    // board without turning round.
    const pb::Vector3 facing{tileAngles.x, ownYaw, tileAngles.z};
    pb::Tween jump = pb::DOJump(body, target, hopHeight, 1, hopDuration);
    pb::Tween turnToTile = pb::DORotate(body, facing, hopDuration, pb::RotateMode::Fast);

    if (step + 1 < movement) {
      jump.OnComplete([impact] { BoardPresentation::Play(impact); });
      hops.Append(jump);
      // Join runs the rotation alongside the hop just appended; Append would play it afterwards.
      hops.Join(turnToTile);
      continue;
    }
    hops.Append(jump);
    // Set on the whole sequence, so the report comes after the last hop. It captures the
    // sequencer's Ref rather than this manager, and is skipped if the sequencer is gone.
    hops.OnComplete([sequencer] {
      if (sequencer) sequencer->PieceHasFinishedMoving();
    });
    if (reached) {
      // Set as soon as the move is queued; LandOnToken later takes the coin's starting point from
      // it.
      currentFinalTile = &reached->gameObject();
      // A piece going to jail never joins the tile's formation.
      const bool joins = !Rules().hasJail || reached->GetTileType() != Tiles::removeturn;
      pb::Ref<tile> landing(reached);
      // The piece joins the formation when the last turn has played, not when the move is queued.
      // Both Refs are tested because either object may have been destroyed meanwhile.
      turnToTile.OnComplete([landing, mover, joins] {
        if (joins && landing && mover) landing->SubPlayer(*mover);
      });
    }
    hops.Join(turnToTile);
  }
  GameEventLog::Of(runtime()).Move(movingPiece.PlayerPort, from, movingPiece.currentTile);
}

void movementManager::StartPlayerMovement() {
  piece* current = GetCurrentPiece();
  if (!diceScript || !current) return;
  MovePiece(diceScript->GetValue(), *current);
  if (boxScript) boxScript->rerolled = false;
}

// The argument type picks the overload: a single float gives this routine, which waits and then
// toggles the view, while a single integer switches to that camera at once. The routine has to be
// passed to StartRoutine.
pb::Routine movementManager::CallSwitchPosition(float delay) {
  pb::Ref<movementManager> self(this);
  co_await pb::Seconds{delay};
  if (!self) co_return;
  BoardPresentation::PlayOneShot(audioSource, vlogWoosh);
  ToggleCamera();
}

pb::Routine movementManager::CallSwitchPosition(std::int32_t cameraIndex, float delay) {
  pb::Ref<movementManager> self(this);
  co_await pb::Seconds{delay};
  if (!self) co_return;
  CallSwitchPosition(cameraIndex);
}

void movementManager::CallSwitchPosition(std::int32_t cameraIndex) {
  BoardPresentation::PlayOneShot(audioSource, vlogWoosh);
  if (cameraManager) cameraManager->SwitchPosition(cameraIndex);
}

void movementManager::ToggleCamera() {
  if (cameraManager) cameraManager->SwitchPosition();
}

// ---------------------------------------------------------------------------------------------
// Landing

void movementManager::LogicDelay(float seconds) {
  // The delay is a method of the sequencer but runs as a routine of this manager; the two helpers
  // below work the same way.
  if (pseudoTurnManager) StartRoutine(pseudoTurnManager->DelayForTileLogicToBeExecuted(seconds));
}

void movementManager::AnimationDelay(float seconds) {
  if (pseudoTurnManager) StartRoutine(pseudoTurnManager->DelayForTileAnimationToBeExecuted(seconds));
}

void movementManager::TweenDelay(float seconds) {
  if (pseudoTurnManager) StartRoutine(pseudoTurnManager->DelayForTileTweenToBeExecuted(seconds));
}

void movementManager::LogicDone() {
  if (pseudoTurnManager) pseudoTurnManager->TileLogicHasBeenExecuted();
}

void movementManager::ReportProgress(piece& changedPiece) {
  if (gameplayUI) gameplayUI->UpdateProgress(changedPiece);
}

void movementManager::StartTilePicking() {
  // The board's own camera is asked first and the main camera only if that one is unset or has no
  // hook.
  TilePickingHook* picking = cam ? cam->GetComponent<TilePickingHook>() : nullptr;
  if (!picking) {
    if (pb::Camera* main = pb::Camera::main(runtime())) picking = main->GetComponent<TilePickingHook>();
  }
  if (picking) {
    picking->CreateSTiles();
    return;
  }
  // The layout checker refuses such a board; this is a scene wired against its description.
  runtime().log().Warning("This board has no tile picking; the landing waits for a pick that cannot come");
}

void movementManager::StartLavaDeath(piece& dyingPiece) {
  if (auto* death = dyingPiece.GetComponent<LavaDeathHook>())
    death->PlayerDeath();
  else
    runtime().log().Warning("This piece has no lava death; the landing waits for a report that cannot come");
}

// Ties the effect names in the rules table to this scene's controllers. A new BoardEffect needs a
// case here, or its cues do nothing.
pb::Animator* movementManager::EffectController(BoardEffect effect) const {
  switch (effect) {
    case BoardEffect::None: return nullptr;
    case BoardEffect::BuriedTreasure: return buriedTreasure.get();
    case BoardEffect::CoinStolen: return coinStolen.get();
    case BoardEffect::MixingTiles: return mixingTiles.get();
    case BoardEffect::RootBeerWash: return rootbeerWashEffect.get();
    case BoardEffect::GoToJail: return goToJail.get();
    case BoardEffect::JailhouseDoor: return jailhouseDoor.get();
    case BoardEffect::TurkeyVideoUi: return turkeyVideoUiAnimator.get();
    case BoardEffect::LoseLife: return loseLife.get();
    case BoardEffect::PlayerOut: return playerOut.get();
    case BoardEffect::ExtraLife: return extraLife.get();
    case BoardEffect::WhippedCream: return whippedCream.get();
    case BoardEffect::PirateDadSelector: return pirateDadUISelector.get();
  }
  return nullptr;
}

// BoardEffect::None and an unset controller both give null and are skipped, so landing code can
// cue a slot without checking that it is filled.
void movementManager::Cue(const EffectCue& cue) {
  if (pb::Animator* controller = EffectController(cue.effect)) controller->SetTrigger(cue.trigger);
}

void movementManager::ExecuteTileLogicForPiece(piece& currentPiece) {
  runtime().log().Info("EXecuteTileLogicForPiece() is running");
  const std::int32_t index = currentPiece.currentTile;
  // A piece whose index lies off the board, or on a missing tile, is treated as standing on a
  // normal tile, so its landing still ends.
  tile* landed = index >= 0 && index < tilesNumber() ? tiles[static_cast<std::size_t>(index)].get() : nullptr;
  const Tiles kind = landed ? landed->GetTileType() : Tiles::normal;
  // Stored before the side effects, so the log names the kind that was landed on even if a re-deal
  // changes the tile before the landing ends.
  landing_ = {currentPiece.PlayerPort, index, kind};
  ApplyLanding(currentPiece, landed, kind);
}

void movementManager::LandingHasEnded() {
  if (!landing_) return;
  // Reported once all three phases are over: picks, choices and effects have had their say.
  GameEventLog::Of(runtime()).Land(landing_->port, landing_->tile, TileKindName(landing_->kind), Snapshot());
  // Clearing the record makes a second call without a new landing do nothing.
  landing_.reset();
}

// Turns a rule into signals and timers. For a full player, a token on stickerpox waits 1 second
// for both logic and tile instead of 3. Pick, Choice, Report and Never start nothing for the logic
// phase, so some other signal has to end it.
void movementManager::StartDelays(const LandingRule& rule, bool otherwise) {
  // A caller may pass true for a board whose rule has no second case: a full player's token on
  // pirateisland still runs the ordinary 2 seconds.
  const bool other = otherwise && rule.hasOtherwise;
  const PhaseEnd logic = other ? rule.logicOtherwise : rule.logic;
  if (logic == PhaseEnd::AtOnce) LogicDone();
  if (logic == PhaseEnd::Delay) LogicDelay(other ? rule.logicOtherwiseSeconds : rule.logicSeconds);
  // AtOnce needs no action here for the tile and interface phases: their flags go up after this
  // call, and the two Execute methods below lower them when nothing is playing.
  if (rule.tile == PhaseEnd::Delay) AnimationDelay(other ? rule.tileOtherwiseSeconds : rule.tileSeconds);
  if (rule.interface == PhaseEnd::Delay) TweenDelay(rule.interfaceSeconds);
}

// The side effects of each kind; how and when each phase ends comes from the rules table.
void movementManager::ApplyLanding(piece& currentPiece, tile* landed, Tiles kind) {
  const LandingRule& rule = LandingFor(kind);
  switch (kind) {
    case Tiles::lava: LandOnLava(currentPiece, rule); break;
    // landed is null only when kind was set to normal, so it can be dereferenced in this case.
    case Tiles::token: LandOnToken(currentPiece, *landed, rule); break;
    case Tiles::shuffle: LandOnShuffle(rule); break;
    case Tiles::removetoken:
      StartDelays(rule, false);
      currentPiece.RemoveTokens(1);
      Cue(rule.cues[0]);
      ReportProgress(currentPiece);
      break;
    case Tiles::removeturn: LandInJail(currentPiece, rule); break;
    case Tiles::extralife:
      // Ended by the extra-life animation's report.
      currentPiece.AddLives(1);
      Cue(rule.cues[0]);
      BoardPresentation::PlayAudioOf(extraLife);
      ReportProgress(currentPiece);
      break;
    case Tiles::lavabutton: LandOnLavaButton(rule); break;
    case Tiles::hairstyle:
    case Tiles::haircolor:
    case Tiles::accessory: LandOnLookPart(currentPiece, kind, rule); break;
    case Tiles::mermaid:
    case Tiles::human: {
      // The result picks the wait: a real change takes the full delay of 3 seconds, a player
      // already on that side 0.25.
      const bool changed = ChangePlayersTeam(currentPiece, kind == Tiles::mermaid ? Team::mermaid : Team::human);
      StartDelays(rule, !changed);
      break;
    }
    case Tiles::piratedad:
      // Ended by the selector's animation report after the player's choice.
      Cue(rule.cues[0]);
      break;
    case Tiles::whippedcream:
      StartDelays(rule, false);
      Cue(rule.cues[0]);
      currentPiece.WhippedCream();
      break;
    case Tiles::normal:
    default: StartDelays(rule, false); break;
  }
}

void movementManager::LandOnLava(piece& currentPiece, const LandingRule& rule) {
  // Tested before a life is taken: a piece with 1 life is rescued, and one that arrives with 0 is
  // out.
  if (currentPiece.lives < 1) {
    // Ended by the death effect's animation report.
    Cue(rule.cues[1]);
    BoardPresentation::PlayAudioOf(playerOut);
    currentPiece.KillPlayer();
    StartLavaDeath(currentPiece);
    if (gameplayUI) RemovePlayer(currentPiece);
    return;
  }
  // Ended when the fairy's rescue jump lands.
  moveMe = true;
  Cue(rule.cues[0]);
  BoardPresentation::PlayAudioOf(loseLife);
  // moveMe has to be set before the markers open: the rescue sets it to true, and
  // LandOnLavaButton, which uses the same picking, to false.
  StartTilePicking();
  currentPiece.RemoveLives(1);
  ReportProgress(currentPiece);
}

void movementManager::LandOnToken(piece& currentPiece, tile& landed, const LandingRule& rule) {
  // The coin has to be spawned before AddTokens, because SpawnCoin uses the number of tokens held
  // so far to choose the score place it flies to.
  if (rule.rewardCoin)
    SpawnCoin(currentFinalTile ? currentFinalTile->transform().position() + landed.sideSkinOffset
                               : landed.transform().position() + landed.sideSkinOffset);
  // A player already full gets the short version.
  StartDelays(rule, currentPiece.GetTokenAmount() >= piece::kMaxTokens);
  Cue(rule.cues[0]);
  // After StartDelays, whose second case depends on the count before this token: a player one
  // short of kMaxTokens still gets the full-length landing.
  currentPiece.AddTokens(1);
  ReportProgress(currentPiece);
}

void movementManager::LandOnShuffle(const LandingRule& rule) {
  Cue(rule.cues[0]);
  StartDelays(rule, false);
  if (rule.playsVideo) BoardPresentation::Play(turkeyVideo);
  Cue(rule.cues[1]);
  // Zero is a valid time and re-deals through the routine; only a negative value, the default of
  // -1, means no re-deal.
  if (rule.redealSeconds >= 0.0f) StartRoutine(DelayShuffle(rule.redealSeconds));
  if (rule.muteMusicSeconds > 0.0f)
    if (AudioManager* audio = AudioManager::Instance(runtime())) StartRoutine(audio->MuteMusic(rule.muteMusicSeconds));
}

// Marks the lost turn, starts the delays and cues, shows the jail view and moves the piece there.
// The skip mark is what RunSkippedTurnLogicAndAnimations later looks for when it releases the
// piece.
void movementManager::LandInJail(piece& currentPiece, const LandingRule& rule) {
  if (gameplayUI) gameplayUI->TriggerRemoveTurn(true);
  currentPiece.ChangeSkipStatus(true);
  StartDelays(rule, false);
  Cue(rule.cues[0]);
  // The views: the jail and back again.
  switch (ruleset) {
    case R::pirateisland:
      BoardPresentation::PlayOneShot(audioSource, vlogWoosh);
      // The toggle has no target view, so it needs the second one that the next line schedules;
      // dropping either would leave the camera on the wrong view for the rest of the game.
      ToggleCamera();
      StartRoutine(CallSwitchPosition(cameraSwitchbackDelay + turnDelayBase));
      break;
    case R::stickerpox:
      currentPiece.changeTurkeyFeetState(true);
      ToggleCamera();
      StartRoutine(CallSwitchPosition(turnDelayBase * 0.5f));
      break;
    case R::lostmermaid:
      ToggleCamera();
      BoardPresentation::PlayOneShot(audioSource, vlogWoosh);
      StartRoutine(CallSwitchPosition(cameraSwitchbackDelay + turnDelayBase));
      break;
    case R::floorlava:
    // The salon switches views inside putPlayerInJail, by camera number and in step with its fire
    // sequence, so a toggle here would disturb it.
    case R::hairsalon: break;
  }
  Cue(rule.cues[1]);
  if (Rules().hasJail) putPlayerInJail(currentPiece);
}

void movementManager::LandOnLavaButton(const LandingRule& rule) {
  // The button turns a normal tile into lava. With none left no pick could ever finish, so the
  // rule's second case ends the phase at once.
  const bool anyNormal = std::any_of(tiles.begin(), tiles.end(), [](const pb::Ref<tile>& t) {
    return t && t->GetTileType() == Tiles::normal;
  });
  if (!anyNormal) {
    StartDelays(rule, true);
    return;
  }
  // Ended when the placed lava has landed.
  moveMe = false;
  StartTilePicking();
  BoardPresentation::PlayAudioOf(lavaButton);
}

void movementManager::LandOnLookPart(piece& currentPiece, Tiles kind, const LandingRule& rule) {
  // Each part is kept as its own flag, and owning one does not affect the other two.
  const bool owned = kind == Tiles::hairstyle   ? currentPiece.hasHairStyle
                     : kind == Tiles::haircolor ? currentPiece.hasHairColor
                                                : currentPiece.hasAccessory;
  if (owned) {
    StartDelays(rule, true);
    return;
  }
  // Ended after the player's choice on the panel (ChangeLook).
  BoardPresentation::Trigger(kind == Tiles::hairstyle   ? hairStyleSelector
                             : kind == Tiles::haircolor ? hairColorSelector
                                                        : accessorySelector,
                             "Popup");
}

void movementManager::ExecuteTileAnimationForPiece(piece& currentPiece) {
  runtime().log().Info("ExecuteTileLAnimationsForPiece() is running");
  const std::int32_t index = currentPiece.currentTile;
  tile* landed = index >= 0 && index < tilesNumber() ? tiles[static_cast<std::size_t>(index)].get() : nullptr;
  // StartAnimations runs only if there is a tile. When it returns false nothing is playing and the
  // flag is lowered at once; when it returns true the flag stays up until a signal such as the
  // rule's tile delay.
  if ((!landed || !landed->StartAnimations()) && pseudoTurnManager) pseudoTurnManager->TileAnimationHasPlayed();
}

void movementManager::ExecuteTileTweenForPiece(piece&) {
  // The phase stays open only while the interface is tweening at this moment, so a tween has to be
  // started by the logic call before it to be noticed.
  if ((!gameplayUI || !gameplayUI->isTweening) && pseudoTurnManager) pseudoTurnManager->TileTweenHasPlayed();
}

pb::Routine movementManager::DelayShuffle(float time) {
  pb::Ref<movementManager> self(this);
  co_await pb::Seconds{time};
  if (self) ShuffleTiles();
}

// ---------------------------------------------------------------------------------------------
// Jail, teams and rewards

void movementManager::TakeJailPose(piece& jailedPiece) {
  // Sets rotations and the standee's place only; callers choose where the piece itself stands.
  jailedPiece.transform().SetLocalEulerAngles(pieceJailRotation);
  if (jailedPiece.paperStandee) {
    pb::Transform& standee = jailedPiece.paperStandee->transform();
    standee.SetLocalEulerAngles(standeeJailRotation);
    standee.SetLocalPosition(standeeJailPosition);
  }
}

// Puts the newest prisoner at the front of the list, moves the others to their new slots and then
// plays the board's own arrival.
bool movementManager::putPlayerInJail(piece& currPlayer) {
  playersInJail.insert(playersInJail.begin(), pb::Ref<piece>(&currPlayer));
  // Each new prisoner pushes the earlier ones one slot further.
  const std::size_t first = static_cast<std::size_t>(std::max(0, Rules().firstJailSlot));
  // If A, B and C are jailed in that order the list is C, B, A. From slot 0 they take slots 0, 1
  // and 2; from slot 1 only B and A are placed here, and C is left to the switch below.
  for (std::size_t i = first; i < playersInJail.size(); ++i) {
    if (!playersInJail[i]) continue;
    if (i >= jailPositions.size() || !jailPositions[i]) {
      runtime().log().Warning("The jail has no slot " + std::to_string(i + 1));
      // A prisoner without a slot stays where it was but remains in the list, so it can still be
      // released.
      continue;
    }
    pb::Transform& jailed = playersInJail[i]->transform();
    const pb::Transform& slot = jailPositions[i]->transform();
    jailed.SetPosition(slot.position() + currPlayer.offset);
    jailed.SetLocalScale(slot.localScale());
    TakeJailPose(*playersInJail[i]);
  }

  pb::Transform& body = currPlayer.transform();
  // With no hop target set, the piece hops on the spot.
  const pb::Vector3 hotTub = hotTubHopPosition ? hotTubHopPosition->transform().position() : body.position();
  switch (ruleset) {
    case R::lostmermaid:
      pb::DOJump(body, hotTub, kHotTubHopHeight, 1, kHotTubHopSeconds).SetDelay(kJailHopDelay);
      BoardPresentation::Play(hotTubSplashEffect);
      if (AudioManager* audio = AudioManager::Instance(runtime()))
        audio->PlaySFXClip(hotTubSplash, kSplashSoundDelay);
      break;
    case R::stickerpox:
      pb::DOJump(body, hotTub, kHotTubHopHeight, 1, kTurkeyHopSeconds).SetDelay(kJailHopDelay);
      // The loop above passed over this piece, so it gets slot 0's scale and the jail pose here.
      // It still stands on its tile, and hops into the tub after the delay of 1 second.
      if (!jailPositions.empty() && jailPositions[0]) body.SetLocalScale(jailPositions[0]->transform().localScale());
      TakeJailPose(currPlayer);
      break;
    case R::hairsalon: {
      pb::Ref<movementManager> self(this);
      pb::Ref<piece> jailed(&currPlayer);
      // Timeline: fire at 0, camera 3 at 1.0, the move to slot 0 at 1.5, the leap from 1.5 to 2.1,
      // then the splash. The camera returns to 0 after the switch-back delay plus the base turn
      // delay. The callbacks hold Refs and do nothing once their object is gone.
      pb::Sequence fire = pb::Tweens::Sequence(runtime());
      fire.SetTarget(&body);
      fire.AppendCallback([jailed] {
        if (jailed) BoardPresentation::Play(jailed->hairFire);
      });
      fire.AppendInterval(1.0f);
      fire.AppendCallback([self] {
        if (self) self->CallSwitchPosition(3);
      });
      fire.AppendInterval(0.5f);
      fire.AppendCallback([self, jailed] {
        if (!self || !jailed) return;
        pb::Transform& t = jailed->transform();
        if (!self->jailPositions.empty() && self->jailPositions[0]) {
          const pb::Transform& slot = self->jailPositions[0]->transform();
          t.SetPosition(slot.position() + jailed->offset);
          t.SetLocalScale(slot.localScale());
        }
        self->TakeJailPose(*jailed);
      });
      // A tall leap into the tub, growing huge on the way: a comic splash-down.
      fire.Append(pb::DOJump(body, hotTub, salonJailHopHeight, 1, 0.6f));
      // Joined to the leap, so the piece reaches its new size in the first 0.1 of the 0.6 seconds.
      fire.Join(pb::DOScale(body, salonJailHopScale, 0.1f));
      fire.AppendCallback([self] {
        if (!self) return;
        if (AudioManager* audio = AudioManager::Instance(self->runtime())) audio->PlaySFXClip(self->hotTubSplash);
      });
      fire.AppendInterval(cameraSwitchbackDelay + turnDelayBase);
      fire.AppendCallback([self] {
        if (self) self->CallSwitchPosition(0);
      });
      break;
    }
    case R::pirateisland:
    case R::floorlava:
      break;
  }
  return true;
}

bool movementManager::removePlayerFromJail(piece& currPlayer) {
  // The skipped-turn routine waits on introAnimationIsPlaying. Without an interface no animation
  // exists to end that wait, so the flag is lowered here.
  if (gameplayUI)
    gameplayUI->TriggerRemoveTurn(false);
  else
    introAnimationIsPlaying = false;

  pb::Ref<piece> released(&currPlayer);
  // Holds a plain this pointer, so the delayed callback below tests self before calling it. A
  // piece that is not on the list is ignored.
  auto leaveJail = [this, released] {
    auto it = std::find_if(playersInJail.begin(), playersInJail.end(),
                           [&](const pb::Ref<piece>& p) { return p.get() == released.get(); });
    if (it != playersInJail.end()) playersInJail.erase(it);
  };
  // Jail leaves currentTile alone, so the piece returns to the lose-a-turn tile that sent it there
  // and joins its formation now, having been kept out of it on arrival.
  const std::int32_t index = currPlayer.currentTile;
  const std::optional<pb::Vector3> homePosition = TilePosition(index);
  if (!homePosition) {
    // Released, but with no tile to go back to the piece stays where it is.
    leaveJail();
    return true;
  }
  pb::Ref<tile> home = tiles[static_cast<std::size_t>(index)];
  const pb::Vector3 spot = *homePosition + currPlayer.offset;

  if (ruleset == R::stickerpox) {
    pb::Ref<movementManager> self(this);
    // The piece leaves the list only when the hop ends, 1.0 + 0.3 seconds later, so until then
    // Snapshot still reports it as jailed.
    pb::DOJump(currPlayer.transform(), spot, kHotTubHopHeight, 1, kTurkeyHopSeconds)
        .SetDelay(kJailHopDelay)
        .OnComplete([self, leaveJail, home, released] {
          if (!self) return;
          leaveJail();
          if (home && released) home->SubPlayer(*released);
        });
    if (currPlayer.paperStandee) {
      pb::Transform& standee = currPlayer.paperStandee->transform();
      pb::DOLocalMove(standee, standeeStandardPosition, kTurkeyHopSeconds).SetDelay(kJailHopDelay);
      pb::DOLocalRotate(standee, standeeStandardRotation, kTurkeyHopSeconds).SetDelay(kJailHopDelay);
    }
    return true;
  }

  // The other boards put the piece back in one step, with no tween, and undo the rotation, scale
  // and standee pose that jail gave it.
  leaveJail();
  pb::Transform& body = currPlayer.transform();
  body.SetPosition(spot);
  if (home) home->SubPlayer(currPlayer);
  body.SetLocalEulerAngles(pieceDefaultRotation);
  body.SetLocalScale(pieceDefaultScale);
  if (currPlayer.paperStandee) {
    pb::Transform& standee = currPlayer.paperStandee->transform();
    standee.SetLocalEulerAngles(standeeStandardRotation);
    standee.SetLocalPosition(standeeStandardPosition);
  }
  return true;
}

// Returns whether the side really changed; the landing code uses that to choose between the long
// and the short wait.
bool movementManager::ChangePlayersTeam(piece& changingPiece, Team newTeam) {
  if (changingPiece.playerTeam == newTeam) {
    runtime().log().Info(std::string("Player already was on team: ") + TeamName(newTeam));
    return false;
  }
  changingPiece.ChangeTeam(newTeam);
  GameEventLog::Of(runtime()).Team(changingPiece.PlayerPort, TeamName(newTeam));
  if (gameplayUI) gameplayUI->PieceTeamHasChanged(changingPiece.PlayerPort, newTeam);
  return true;
}

void movementManager::chooseSeaweed() { ChooseTeamAtPanel(Team::mermaid, "seaweed", "seaweed"); }

// The log records the option as "coin", while the animator's trigger for it is "chocolate".
void movementManager::chooseCoin() { ChooseTeamAtPanel(Team::human, "coin", "chocolate"); }

void movementManager::ChooseTeamAtPanel(Team team, const char* option, const char* trigger) {
  if (piece* current = GetCurrentPiece()) {
    GameEventLog::Of(runtime()).Choice(current->PlayerPort, option);
    const bool changed = current->playerTeam != team;
    // The piece eats what it chose and plays its effects even when it stays on its side.
    current->ChangeTeam(team);
    // The dock, the team bar and the message follow a real change, as they do on a team tile;
    // otherwise they would show the old side until some later change.
    if (changed) {
      GameEventLog::Of(runtime()).Team(current->PlayerPort, TeamName(team));
      if (gameplayUI) gameplayUI->PieceTeamHasChanged(current->PlayerPort, team);
    }
  }
  // Set outside the check for a current piece, so the panel's animation plays, and can report the
  // end of the landing, in either case.
  BoardPresentation::Trigger(pirateDadUISelector, trigger);
}

// part is 0 for style, 1 for colour and 2 for accessory, the order shared by kCategories, kParts
// and the piece's characteristics. This is where the Choice phase gets its timer.
void movementManager::ChangeLook(std::int32_t part, std::int32_t pick) {
  static constexpr const char* kCategories[] = {"style", "color", "accessory"};
  if (piece* current = GetCurrentPiece()) {
    if (part == 0) current->ChangeHairStyle(true, pick);
    if (part == 1) current->ChangeHairColor(true, pick);
    if (part == 2) current->ChangeAccessory(true, pick);
    if (part >= 0 && part < 3) {
      // The interface has named the option by now; without one the number stands for it.
      const auto& name = current->characteristics[static_cast<std::size_t>(part)];
      // With no name stored, pick 2 is logged as "2".
      GameEventLog::Of(runtime()).Choice(current->PlayerPort, name.value_or(std::to_string(pick)), kCategories[part]);
    }
  }
  static constexpr Tiles kParts[] = {Tiles::hairstyle, Tiles::haircolor, Tiles::accessory};
  // A part outside 0 to 2 changes nothing on the piece but borrows the hairstyle row, so the delay
  // still starts and the landing can end.
  const LandingRule& rule = LandingFor(kParts[part >= 0 && part < 3 ? part : 0]);
  LogicDelay(rule.logicSeconds);
}

void movementManager::HairStyleChange(std::int32_t pick) { ChangeLook(0, pick); }
void movementManager::HairColorChange(std::int32_t pick) { ChangeLook(1, pick); }
void movementManager::AccessoryChange(std::int32_t pick) { ChangeLook(2, pick); }

void movementManager::SpawnCoin(pb::Vector3 spawnPosition) {
  if (!playersUI || !gotten) return;
  piece* current = GetCurrentPiece();
  const std::int32_t held = current ? current->GetTokenAmount() : 0;
  // The count held so far is the index of the place to fill: a first token flies to getFinish[0].
  // With no place for that count the coin is left out and the landing goes on.
  if (held < 0 || static_cast<std::size_t>(held) >= getFinish.size() || !getFinish[static_cast<std::size_t>(held)]) {
    runtime().log().Warning("The score has no place for a coin at " + std::to_string(held) + " tokens");
    return;
  }
  pb::GameObject& coin = runtime().Instantiate(*gotten, &playersUI->transform());
  pb::Transform& coinTransform = coin.transform();
  if (pb::Camera* main = pb::Camera::main(runtime())) {
    // The coin lives under the interface, so the world position is converted to screen coordinates
    // and its depth dropped.
    pb::Vector3 screen = main->WorldToScreenPoint(spawnPosition);
    coinTransform.SetPosition({screen.x, screen.y, 0.0f});
  }
  const pb::Vector3 target = getFinish[static_cast<std::size_t>(held)]->transform().position();
  pb::DOScale(coinTransform, 1.0f, kCoinGrowSeconds).SetDelay(kCoinDelay);
  pb::Ref<movementManager> self(this);
  pb::Ref<pb::GameObject> coinObject(&coin);
  // Starts with the growth after 1 second and takes 1 more, so the coin arrives at 2 seconds, the
  // length of the logic delay for a token on pirateisland. It is destroyed after a further base
  // turn delay.
  pb::DOJump(coinTransform, {target.x, target.y, 0.0f}, kCoinJumpHeight, 1, kCoinJumpSeconds)
      .SetEase(pb::Ease::Linear)
      .SetDelay(kCoinDelay)
      .OnComplete([self, coinObject] {
        if (self && coinObject) self->runtime().Destroy(*coinObject, self->turnDelayBase);
      });
}

// ---------------------------------------------------------------------------------------------
// Win and game end

bool movementManager::CheckForWin() {
  piece* winner = nullptr;
  // Returns the first match in list order, so if two players meet the condition together the
  // earlier seat wins.
  auto first = [this](auto condition) -> piece* {
    for (const auto& p : players)
      if (p && condition(*p)) return p.get();
    return nullptr;
  };
  switch (Rules().win) {
    case WinCondition::ThreeTokens:
      winner = first([](const piece& p) { return p.GetTokenAmount() >= piece::kMaxTokens; });
      break;
    case WinCondition::NoTokens:
      winner = first([](const piece& p) { return p.GetTokenAmount() <= 0; });
      break;
    case WinCondition::LastAlive: {
      piece* alive = nullptr;
      int aliveCount = 0;
      for (const auto& p : players)
        if (p && p->CheckIsAlive()) {
          ++aliveCount;
          alive = p.get();
        }
      // With nobody alive there is no winner; PlayTurn notices that case through AnyPlayerAlive. A
      // game with a single living player is won at the first check.
      if (aliveCount == 1) winner = alive;
      break;
    }
    case WinCondition::WholeLook:
      winner = first([](const piece& p) { return p.AllComplete(); });
      break;
    case WinCondition::OneTeam: {
      // all_of is true for an empty list, so without this line front() would be called on no
      // players.
      if (players.empty()) break;
      auto all = [this](auto condition) {
        return std::all_of(players.begin(), players.end(), [&](const pb::Ref<piece>& p) { return p && condition(*p); });
      };
      // A missing piece makes both tests false. When the whole table shares a side, the first
      // player stands for the team in the game-over display and the log.
      if (all([](const piece& p) { return p.isHuman; }) || all([](const piece& p) { return p.isMermaid; }))
        winner = players.front().get();
      break;
    }
  }
  if (!winner) return false;
  // A repeated call does nothing in FinishGame, yet true is still returned, so the turn routine
  // stops even if the win was found earlier.
  FinishGame(*winner);
  return true;
}

void movementManager::FinishGame(piece& winner) {
  // A look confirmed on the salon's panel checks for a win at once, and the turn routine
  // checks again when the landing ends: the game ends only once.
  if (gameOver) return;
  // Set before the effects and the interface call, so that a win check made from inside them
  // cannot end the game again.
  gameOver = true;
  if (endEffects) endEffects->SetActive(true);
  if (gameplayUI) gameplayUI->TriggerGameover(winner);
  GameEventLog::Of(runtime()).Win(winner.PlayerPort, TeamName(winner.playerTeam));
}

void movementManager::RemovePlayer(piece&) {
  if (gameplayUI) gameplayUI->RemovePlayer();
}

// ---------------------------------------------------------------------------------------------
// Reporting

std::vector<PlayerSnapshot> movementManager::Snapshot() const {
  std::vector<PlayerSnapshot> out;
  for (const auto& p : players) {
    if (!p) continue;
    PlayerSnapshot s;
    s.port = p->PlayerPort;
    s.name = p->PlayerName;
    s.tile = p->currentTile;
    s.tokens = p->tokens;
    s.lives = p->lives;
    s.alive = p->CheckIsAlive();
    s.skip = p->skipNextTurn;
    // Jail is read from the prisoner list rather than the skip mark, so the two can differ, as
    // during the hop out of the tub.
    s.jailed = std::any_of(playersInJail.begin(), playersInJail.end(),
                           [&](const pb::Ref<piece>& j) { return j.get() == p.get(); });
    s.team = TeamName(p->playerTeam);
    // A look part is reported only once owned, and as an empty string if the interface has not
    // named it.
    if (p->hasHairStyle) s.style = p->characteristics[0].value_or("");
    if (p->hasHairColor) s.color = p->characteristics[1].value_or("");
    if (p->hasAccessory) s.accessory = p->characteristics[2].value_or("");
    out.push_back(std::move(s));
  }
  return out;
}

std::vector<std::string> movementManager::KindNames() const {
  std::vector<std::string> out;
  // A missing tile gives "?" instead of being dropped, so each entry keeps the index of its tile.
  for (const auto& t : tiles) out.emplace_back(t ? TileKindName(t->GetTileType()) : "?");
  return out;
}
