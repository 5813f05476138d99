#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/RaycastResult.h"

namespace pb {

struct PointerEventData;

// Ray casts against the graphics of one canvas only (the canvas on this object, or the one it
// belongs to), for code that asks a particular canvas what lies under the pointer. The event
// system itself casts against every canvas, with or without a raycaster.
class GraphicRaycaster final : public Component {
 public:
  // Top-most first; empty when this object has no canvas.
  void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;
};

}  // namespace pb
