/*
 * Decides each frame whether the mark shows: a tile must be picked, outside a rescue, with the
 * pick still pending or a rock in flight.
 */
#include "content/scenes/LavaTarget.h"

#include "game/props/ClickTiles.h"
#include "game/props/LavaLauncher.h"

void LavaTarget::LateUpdate() {
  if (!mark) return;
  bool show = false;
  if (clickTiles && clickTiles->PickedTile && !clickTiles->IsRescue()) {
    const bool inFlight = launcher && launcher->projectileInstance2;
    show = clickTiles->picked || inFlight;
  }
  // Moved before it is switched on, so it doesn't flash at the previous target.
  if (show) mark->transform().SetPosition(clickTiles->PickedTile->transform().position() + offset);
  if (mark->activeSelf() != show) mark->SetActive(show);
}
