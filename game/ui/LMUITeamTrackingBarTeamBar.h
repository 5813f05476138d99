#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace pb {
class RectTransform;
}

// One side's bar in the team-tracking bar: it slides between stops, one stop per possible
// number of players on that side. Finds its own rectangle when enabled.
class LMUITeamTrackingBarTeamBar : public pb::Behaviour {
 public:
  pb::Ref<pb::RectTransform> rectTransform;
  // Its own copy of the stops, stop k for k players on the side.
  std::vector<pb::Vector2> positions;
  float animationLength = 1.0f;
  // Scene-supplied: added to every stop.
  pb::Vector2 positionOffset;

 protected:
  void OnEnable() override;

 public:
  bool SetPositions(const std::vector<pb::Vector2>& newPositions);
  // -1 keeps animationLength.
  bool SetupTeamBar(const std::vector<pb::Vector2>& newPositions, float newAnimationLength = -1.0f);
  // Slides to stop `positionIndex` (plus the offset) over animationLength; an index with no
  // stop leaves the bar where it is and gives false.
  bool MoveBarToPosition(std::int32_t positionIndex);
};
