#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace pb {
class RectTransform;
}
class LMUITeamTrackingBarTeamBar;

// How the sides stand: in a frame W wide, the mermaids' bar comes in from the left and the
// humans' from the right, each by W / n for each of its n players' members. With m mermaids
// and h humans the mermaid bar rests at x = W m / n and the human bar at x = W (n - h) / n.
class LMUITeamTrackingBar : public pb::Behaviour {
 public:
  // The frame's rectangle, found when enabled.
  pb::Ref<pb::RectTransform> rectTransform;
  // Scene-supplied: the mermaids' and the humans' bars.
  pb::Ref<LMUITeamTrackingBarTeamBar> team1Bar;
  pb::Ref<LMUITeamTrackingBarTeamBar> team2Bar;
  // Not -1: both bars' move time, set at setup.
  float lengthOfAnimation = -1.0f;
  // The n + 1 stops from the left, made at setup.
  std::vector<pb::Vector2> barPositions;

 protected:
  void OnEnable() override;

 public:
  // Stops for n players, given to the bars (reversed for the humans'), then UpdateBar(0, 0).
  bool SetupTeamTackingBar(std::int32_t numberOfplayers);
  bool UpdateBar(std::int32_t numOfTeam1, std::int32_t numOfTeam2);
};
