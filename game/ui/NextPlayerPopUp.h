#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/tween/Sequence.h"

namespace pb {
class Image;
class RectTransform;
struct Sprite;
}  // namespace pb
class piece;

// The next-player badge: the incoming player's portrait on that player's colour. It spins
// upright while it grows in, holds, and spins away while it shrinks out. The scene keeps it at
// scale 0, which is where every run of its sequence leaves it.
class NextPlayerPopUp : public pb::Behaviour {
 public:
  // The hold once grown in, and the pause before shrinking out.
  static constexpr float kHoldSeconds = 0.5f;
  static constexpr float kPauseSeconds = 0.3f;

  pb::Ref<pb::RectTransform> rectTransform;
  pb::Ref<pb::Image> portrait;
  // Tinted with the player's colour.
  pb::Ref<pb::Image> background;

  void SetPortrait(std::shared_ptr<pb::Sprite> newPortrait);
  void SetBackgroundColor(pb::Color newColor);
  // Dresses the badge for the piece at once and returns its sequence, 2A + 0.8 s long for
  // A = animationLength: grow in and turn upright over A, hold 0.5 s, pause 0.3 s, shrink
  // and turn away over A.
  pb::Sequence getAssociatedTweenSequence(piece& nextPlayerPiece, float animationLength);
};
