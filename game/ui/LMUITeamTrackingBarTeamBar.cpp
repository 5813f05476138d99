/*
 * Holds a list of stops and tweens the bar's anchored position to one of them on request. Setup
 * stores the stops and, optionally, a slide length; a move reads both, and with an empty list any
 * index gives false.
 */
#include "game/ui/LMUITeamTrackingBarTeamBar.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"

void LMUITeamTrackingBarTeamBar::OnEnable() { rectTransform = GetComponent<pb::RectTransform>(); }

bool LMUITeamTrackingBarTeamBar::SetPositions(const std::vector<pb::Vector2>& newPositions) {
  positions = newPositions;
  return true;
}

bool LMUITeamTrackingBarTeamBar::SetupTeamBar(const std::vector<pb::Vector2>& newPositions, float newAnimationLength) {
  SetPositions(newPositions);
  if (newAnimationLength != -1.0f) animationLength = newAnimationLength;
  return true;
}

bool LMUITeamTrackingBarTeamBar::MoveBarToPosition(std::int32_t positionIndex) {
  if (positionIndex < 0 || static_cast<std::size_t>(positionIndex) >= positions.size()) return false;
  // Without a rectangle nothing slides, yet an index in range still gives true.
  if (rectTransform)
    pb::DOAnchorPos(*rectTransform, positions[static_cast<std::size_t>(positionIndex)] + positionOffset,
                    animationLength);
  return true;
}
