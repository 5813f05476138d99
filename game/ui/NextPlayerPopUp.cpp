/*
 * Dresses a badge for one player and builds the sequence that brings it in and takes it out.
 * Portrait, colour and start pose are applied at the call, while the scaling and turning wait for
 * the sequence, so it is best built just before it plays.
 */
#include "game/ui/NextPlayerPopUp.h"

#include "engine/core/Runtime.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/board/piece.h"

void NextPlayerPopUp::SetPortrait(std::shared_ptr<pb::Sprite> newPortrait) {
  if (portrait) portrait->sprite = std::move(newPortrait);
}

void NextPlayerPopUp::SetBackgroundColor(pb::Color newColor) {
  if (background) background->color = newColor;
}

pb::Sequence NextPlayerPopUp::getAssociatedTweenSequence(piece& nextPlayerPiece, float animationLength) {
  pb::Sequence sequence = pb::Tweens::Sequence(runtime());
  SetPortrait(nextPlayerPiece.GetPlayerIcon());
  SetBackgroundColor(nextPlayerPiece.PlayerColor);
  // Without a rectangle the caller still gets a sequence, an empty one.
  if (!rectTransform) return sequence;
  pb::RectTransform& badge = *rectTransform;
  pb::Transform& badgeTransform = badge.transform();
  badge.SetAnchoredPosition({0.0f, 0.0f});
  // Starting at 90 makes the entrance turn from 90 to 0 and the exit from 0 to -90, both the same
  // way round.
  badgeTransform.SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
  sequence.Append(pb::DOScale(badgeTransform, 1.0f, animationLength));
  sequence.Join(pb::DOLocalRotate(badgeTransform, {0.0f, 0.0f, 0.0f}, animationLength, pb::RotateMode::Fast));
  sequence.AppendInterval(kHoldSeconds);
  sequence.AppendInterval(kPauseSeconds);
  sequence.Append(pb::DOScale(badgeTransform, 0.0f, animationLength));
  sequence.Join(pb::DOLocalRotate(badgeTransform, {0.0f, 0.0f, -90.0f}, animationLength, pb::RotateMode::Fast));
  return sequence;
}
