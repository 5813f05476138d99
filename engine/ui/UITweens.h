#pragma once
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Tween.h"

namespace pb {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

// Tween shortcuts for the interface, run by the runtime's TweenManager and tied to the
// component they animate (they end silently with its object; DOKill(component) finds them).
// Start values are read when each tween starts playing. Scale and rotation of an interface
// object are its Transform's: use DOScale and DOLocalRotate on rectTransform.transform().

Tween DOAnchorPos(RectTransform& rect, Vector2 end, float duration, bool snapping = false);
Tween DOAnchorPosX(RectTransform& rect, float end, float duration, bool snapping = false);
Tween DOAnchorPosY(RectTransform& rect, float end, float duration, bool snapping = false);
// Hops the anchored position to `end` in `numJumps` jumps of height `jumpPower` (canvas
// units, upwards), landing exactly on `end` (see DOJump).
Tween DOJumpAnchorPos(RectTransform& rect, Vector2 end, float jumpPower, int numJumps, float duration,
                      bool snapping = false);
// Shakes the anchored position about its start and ends on it (see Tweens::Shake); a float
// strength bounds both axes alike.
Tween DOShakeAnchorPos(RectTransform& rect, float duration, float strength = 100.0f, int vibrato = 10,
                       float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
Tween DOShakeAnchorPos(RectTransform& rect, float duration, Vector2 strength, int vibrato = 10,
                       float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
Tween DOSizeDelta(RectTransform& rect, Vector2 end, float duration, bool snapping = false);

Tween DOFade(CanvasGroup& group, float end, float duration);
// The graphic's own colour alpha.
Tween DOFade(Graphic& graphic, float end, float duration);
Tween DOColor(Graphic& graphic, Color end, float duration);
Tween DOFillAmount(Image& image, float end, float duration);

}  // namespace pb
