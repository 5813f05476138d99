/*
 * Hands the pointer position to UISystem's cast, limited to the root canvas even when the nearest
 * canvas is nested.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UISystem.h"

namespace pb {

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) const {
  // Cleared before the canvas check, so old hits do not survive the early return.
  results.clear();
  Canvas* canvas = GetComponentInParent<Canvas>();
  if (!canvas) return;
  runtime().GetService<UISystem>().Raycast(eventData.position, results, canvas->rootCanvas());
}

}  // namespace pb
