/*
 * Shows and hides one stroke through its image's alpha alone. Both directions return true even
 * without an image, so the result does not tell whether anything changed.
 */
#include "game/ui/LMUIOutlineParts.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UITweens.h"

void LMUIOutlineParts::OnEnable() { outline = GetComponent<pb::Image>(); }

bool LMUIOutlineParts::SetActive() { return SetActive(activeColor); }

bool LMUIOutlineParts::SetActive(pb::Color overrideColor) {
  if (!outline) return true;
  // Keeping the present alpha lets a stroke caught halfway out, say at 0.4, fade on from there
  // instead of jumping.
  outline->color = {overrideColor.r, overrideColor.g, overrideColor.b, outline->color.a};
  pb::DOFade(*outline, 1.0f, fadeTransitionLength);
  return true;
}

bool LMUIOutlineParts::SetInactive() {
  if (outline) pb::DOFade(*outline, 0.0f, fadeTransitionLength);
  return true;
}
