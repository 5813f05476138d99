/*
 * Recolours its own image at once, and without one ignores the colour and still returns true.
 */
#include "game/ui/LMUIPlayerTokenTag.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

void LMUIPlayerTokenTag::OnEnable() { tagBacking = GetComponent<pb::Image>(); }

bool LMUIPlayerTokenTag::ChangeTagColor(pb::Color newColor) {
  if (tagBacking) tagBacking->color = newColor;
  return true;
}
