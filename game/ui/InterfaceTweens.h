#pragma once
#include "engine/math/Vector2.h"
#include "engine/tween/Tween.h"

namespace pb {
class CanvasGroup;
class RectTransform;
}  // namespace pb

// Tweens of interface rectangles and groups used by the board interfaces: anchored-position
// moves, hops and shakes, and group fades. Each is tied to the component it animates (it ends
// silently with it) and reads its start value when it starts playing.
namespace InterfaceTweens {

pb::Tween AnchorPos(pb::RectTransform& rect, pb::Vector2 end, float duration);
pb::Tween AnchorPosX(pb::RectTransform& rect, float end, float duration);
pb::Tween AnchorPosY(pb::RectTransform& rect, float end, float duration);
// Hops to `end` in `jumps` hops of `jumpPower` canvas units, straight part eased, height not.
pb::Tween JumpAnchorPos(pb::RectTransform& rect, pb::Vector2 end, float jumpPower, int jumps, float duration);
// Shakes the anchored position by up to `strength` per axis around where it starts, and ends
// exactly there.
pb::Tween ShakeAnchorPos(pb::RectTransform& rect, float duration, float strength, int vibrato,
                         float randomness, bool snapping, bool fadeOut);
pb::Tween Fade(pb::CanvasGroup& group, float end, float duration);

}  // namespace InterfaceTweens
