/*
 * Switches a cached list of outline strokes on or off together; the list is rebuilt at each
 * enable, so a stroke added afterwards is left out until the next one.
 */
#include "game/ui/LMUI_Outlines.h"

#include "engine/core/GameObject.h"
#include "game/ui/LMUIOutlineParts.h"

void LMUI_Outlines::OnEnable() {
  outlines.clear();
  for (LMUIOutlineParts* part : GetComponentsInChildren<LMUIOutlineParts>()) outlines.emplace_back(part);
}

bool LMUI_Outlines::TurnOnOutlines() {
  for (auto& part : outlines)
    if (part) part->SetActive(OverrideOutlineColor);
  return true;
}

bool LMUI_Outlines::TurnOffOutlines() {
  for (auto& part : outlines)
    if (part) part->SetInactive();
  return true;
}
