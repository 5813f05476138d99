#include "game/props/ClickTiles.h"

#include <cctype>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraImpulseSource.h"
#include "engine/core/Runtime.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/EventSystem.h"
#include "game/board/PseudoTurnManager.h"
#include "game/board/movementManager.h"
#include "game/board/piece.h"
#include "game/board/tile.h"
#include "game/props/LavaLauncher.h"
#include "game/props/lavaButtonPopup.h"
#include "game/services/GameEventLog.h"

using Tiles = tile::Tiles;

std::optional<std::int32_t> ClickTiles::TileIndexFromName(const std::string& name, std::int32_t tileCount) {
  std::string digits;
  for (char c : name)
    if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
  // More digits than any board has tiles cannot name one (and would overflow).
  if (digits.empty() || digits.size() > 6) return std::nullopt;
  const std::int32_t index = std::stoi(digits);
  if (index < 0 || index >= tileCount) return std::nullopt;
  return index;
}

std::int32_t ClickTiles::CurrentTile() const {
  if (!PickedTile || !MovementManager) return -1;
  return TileIndexFromName(PickedTile->name, MovementManager->tilesNumber()).value_or(-1);
}

bool ClickTiles::IsRescue() const { return MovementManager && MovementManager->moveMe; }

void ClickTiles::TellTurnSequencer() {
  if (pseudoTurnManager) pseudoTurnManager->TileLogicHasBeenExecuted();
}

// ---------------------------------------------------------------------------------------------
// Starting a pick

void ClickTiles::CreateSTiles() {
  if (!MovementManager) return;
  movementManager& board = *MovementManager;
  const bool rescue = board.moveMe;
  const std::shared_ptr<const pb::Prefab>& marker = rescue ? selectionTileG : selectionTileR;
  int created = 0;
  for (std::int32_t i = 0; i < board.tilesNumber(); ++i) {
    tile* t = board.tiles[static_cast<std::size_t>(i)].get();
    if (!t) continue;
    const bool offered = rescue ? t->GetTileType() != Tiles::lava : t->GetTileType() == Tiles::normal;
    if (!offered) continue;
    if (marker) runtime().Instantiate(marker, &t->transform());
    ++created;
  }
  markersShown = created > 0;
  if (rescue) return;
  // Lava with nowhere to go: the landing ends here, and nothing rumbles or pops up.
  if (created == 0) {
    TellTurnSequencer();
    return;
  }
  if (lavaButton) lavaButton->SetTrigger("Wake");
  if (bubbles) bubbles->Play();
  rumble = true;
  StartImpulse();
}

void ClickTiles::StartImpulse() {
  if (impulse) impulse->GenerateImpulse();
  pb::Ref<ClickTiles> self(this);
  Invoke([self] {
    if (self) self->CheckForRumble();
  }, kRumbleSeconds, "CheckForRumble");
}

void ClickTiles::CheckForRumble() {
  if (rumble) StartImpulse();
}

// ---------------------------------------------------------------------------------------------
// Catching the pick

void ClickTiles::Update() {
  pb::Input& input = runtime().input();
  pb::Vector2 point;
  if (input.touchCount() == 1) {
    point = input.GetTouch(0).position;
  } else if (input.GetMouseButtonDown(0) && !picked) {
    point = input.mousePosition();
  } else {
    return;
  }
  // A tap on the interface (a card, the pause button) is not a tap on the tile behind it.
  if (!runtime().GetService<pb::EventSystem>().RaycastAll(point).empty()) return;
  TryPick(point);
}

bool ClickTiles::TryPick(pb::Vector2 screenPoint) {
  pb::Camera* camera = pb::Camera::main(runtime());
  if (!camera) return false;
  pb::RaycastHit hit;
  if (!pb::Physics::RaycastFromScreenPoint(*camera, screenPoint, hit, kPickDistance, kMarkerLayerMask)) return false;
  if (!hit.collider) return false;
  pb::Transform* parent = hit.collider->gameObject().transform().parent();
  if (!parent) return false;
  // A tile whose name gives no index of this board cannot be the target: moving the piece
  // or pouring lava there would pick some other tile. The markers stay for another tap.
  const std::int32_t tileCount = MovementManager ? MovementManager->tilesNumber() : 0;
  if (!TileIndexFromName(parent->gameObject().name, tileCount)) {
    runtime().log().Warning("The picked tile \"" + parent->gameObject().name +
                            "\" has no index of this board in its name; the pick is ignored");
    return false;
  }
  PickedTile = &parent->gameObject();
  picked = true;
  const bool rescue = IsRescue();
  if (MovementManager) {
    if (piece* current = MovementManager->GetCurrentPiece())
      GameEventLog::Of(runtime()).Pick(current->PlayerPort, CurrentTile(), rescue ? "rescue" : "lava");
  }
  if (rescue) {
    LandedOnLava();
  } else {
    rumble = false;
    LavaButton();
  }
  return true;
}

void ClickTiles::ClearTiles() {
  for (pb::GameObject* marker : runtime().FindGameObjectsWithTag(kMarkerTag)) runtime().Destroy(*marker);
  markersShown = false;
}

// ---------------------------------------------------------------------------------------------
// The fairy rescue

void ClickTiles::LandedOnLava() {
  ClearTiles();
  if (!MovementManager || !PickedTile) return;
  movementManager& board = *MovementManager;
  piece* current = board.GetCurrentPiece();
  const std::int32_t target = CurrentTile();
  if (!current || target < 0) return;
  if (current->fairyTrail) current->fairyTrail->Play();
  if (current->FairySaveEffect) current->FairySaveEffect->Play();

  // The piece belongs to its new tile at once; it takes its place in the tile's formation
  // when it lands there, so the arrangement's glide does not flatten the fairy's arc.
  const std::int32_t from = current->currentTile;
  if (from >= 0 && from < board.tilesNumber())
    if (tile* old = board.tiles[static_cast<std::size_t>(from)].get()) old->UnsubPlayer(*current);
  current->currentTile = target;
  pb::Ref<tile> landing = board.tiles[static_cast<std::size_t>(target)];
  pb::Ref<piece> rescued(current);
  pb::Ref<ClickTiles> self(this);
  pb::DOJump(current->transform(), PickedTile->transform().position() + current->offset, kRescueJumpHeight, 1,
             kRescueJumpSeconds)
      .OnComplete([self, landing, rescued] {
        if (landing && rescued) landing->SubPlayer(*rescued);
        if (self) self->TellTurnSequencer();
      });
  board.moveMe = false;
  picked = false;
}

// ---------------------------------------------------------------------------------------------
// The lava placement

void ClickTiles::LavaButton() {
  ClearTiles();
  if (!LavaButtonPopUp) return;
  if (auto* button = LavaButtonPopUp->GetComponent<lavaButtonPopup>()) button->PopUp();
}

void ClickTiles::ShootTheLavaOnToTheSelectedTileToBeCalledByTheLavaButtonPopUpMethod() {
  if (MovementManager && !MovementManager->moveMe) {
    pb::Ref<ClickTiles> self(this);
    Invoke([self] {
      if (self) self->PlaceLava();
    }, kPlaceLavaDelay, "PlaceLava");
  }
  if (Launcher) Launcher->Launch();
  if (bubbles) bubbles->Stop();
  picked = false;
}

void ClickTiles::PlaceLava() {
  if (!MovementManager) return;
  const std::int32_t index = CurrentTile();
  if (index < 0) return;
  if (tile* t = MovementManager->tiles[static_cast<std::size_t>(index)].get()) {
    t->ChangeTileType(Tiles::lava);
    // Pieces standing there go down with it: re-packing puts them in the sunken tile's slots.
    t->SubPlayers({});
    GameEventLog::Of(runtime()).Lava(index);
  }
  MovementManager->playerIsMoving = false;
}
