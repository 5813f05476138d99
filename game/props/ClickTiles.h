#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "game/board/BoardHooks.h"

namespace pb {
class Animator;
class CameraImpulseSource;
class ParticleSystem;
}  // namespace pb
class LavaLauncher;
class PseudoTurnManager;
class movementManager;

// Vudid Od Udid's tile picking, on the board's main camera. Two landings ask the current
// player to tap a tile: the fairy rescue (the board manager's moveMe true: any tile that is
// not lava; the piece jumps there) and the lava placement (moveMe false: a normal tile; a lava
// button pops up, and once it is pressed the launcher pours lava on the tile).
//
// CreateSTiles puts a pulsing marker (tag "Selection Tile", collider on layer 6) under every
// tile that may be picked; a tap is a ray from the main camera against layer 6 only. The tile
// index of a pick is read from the digits of the picked tile object's name ("Tile 12" is
// tile 12), so every tile's name holds its index and no other digits. A name that names no
// tile of the board is refused with a warning and the pick stays open.
//
// The end of the landing is reported with the turn sequencer's TileLogicHasBeenExecuted: when
// the rescue jump lands, or by the launcher when its last rock lands.
class ClickTiles : public pb::Behaviour, public TilePickingHook {
 public:
  static constexpr int kMarkerLayer = 6;
  static constexpr int kMarkerLayerMask = 1 << kMarkerLayer;
  static constexpr const char* kMarkerTag = "Selection Tile";
  static constexpr float kPickDistance = 100.0f;
  static constexpr float kRescueJumpHeight = 2.0f;
  static constexpr float kRescueJumpSeconds = 1.0f;
  // The board shakes this often while the player chooses where the lava goes.
  static constexpr float kRumbleSeconds = 0.1f;
  // The tile turns to lava this long after the shot, just before the last rock lands.
  static constexpr float kPlaceLavaDelay = 1.0f;

  // Scene-supplied.
  pb::Ref<movementManager> MovementManager;
  pb::Ref<PseudoTurnManager> pseudoTurnManager;
  pb::Ref<LavaLauncher> Launcher;
  // The lava button; carries a lavaButtonPopup.
  pb::Ref<pb::GameObject> LavaButtonPopUp;
  // Markers for rescue targets (green) and for lava targets (red).
  std::shared_ptr<const pb::Prefab> selectionTileG;
  std::shared_ptr<const pb::Prefab> selectionTileR;
  pb::Ref<pb::CameraImpulseSource> impulse;
  // Woken ("Wake") when a lava placement starts.
  pb::Ref<pb::Animator> lavaButton;
  // Bubble from the start of a lava placement until the lava is shot.
  pb::Ref<pb::ParticleSystem> bubbles;

  // The tile object picked last, and whether its follow-up is still running.
  pb::Ref<pb::GameObject> PickedTile;
  bool picked = false;
  bool rumble = false;

 protected:
  // Catches a tap on a marker (not one on the interface in front of it).
  void Update() override;

 public:
  // Starts a pick for the board manager's moveMe.
  void CreateSTiles() override;
  // The fairy carries the current piece to PickedTile.
  void LandedOnLava();
  // Clears the markers and pops the lava button up.
  void LavaButton();
  // Called by the lava button once it has been pressed: lava flies at PickedTile.
  void ShootTheLavaOnToTheSelectedTileToBeCalledByTheLavaButtonPopUpMethod();
  // PickedTile becomes a lava tile.
  void PlaceLava();
  void ClearTiles();
  // The index of PickedTile in the board's tiles; -1 when there is no picked tile.
  std::int32_t CurrentTile() const;
  void StartImpulse();
  void CheckForRumble();

  // Markers are on the board and no tile has been picked yet.
  bool IsPickPending() const { return markersShown && !picked; }
  // The meaning of the pending or running pick: true a rescue, false lava.
  bool IsRescue() const;
  // The tile index the digits of `name` give, if they name a tile of a board of `tileCount`.
  static std::optional<std::int32_t> TileIndexFromName(const std::string& name, std::int32_t tileCount);

 private:
  // Takes the pick of a tap at a screen point; false when the ray hits no marker.
  bool TryPick(pb::Vector2 screenPoint);
  void TellTurnSequencer();
  bool markersShown = false;
};
