/*
 * Recolours its own image at once; without an image the colour is dropped, not kept for later, and
 * the call still returns true.
 */
#include "game/ui/LMUIPlayerPortrait.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

void LMUIPlayerPortrait::OnEnable() { portraitBacking = GetComponent<pb::Image>(); }

bool LMUIPlayerPortrait::ChangeTagColor(pb::Color newColor) {
  if (portraitBacking) portraitBacking->color = newColor;
  return true;
}
