#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace pb {
class RectTransform;
struct Sprite;
}  // namespace pb
class LMUIPlayerPortrait;
class LMUIPlayerTokenPortraitImage;
class LMUIPlayerTokenTag;
class LMUIPlayerTokenTagLabel;
class LMUI_Outlines;
class piece;

// One player's token in the Zaru Rivoviz dock: the portrait on a backing in the player's
// colour, a tag with the port label ("P2") and an outline. The current player's token is
// enlarged, raised by kCurrentRaise and outlined, and its portrait loses the colour tint.
class LMUIPlayerToken : public pb::Behaviour {
 public:
  // How far the current player's token rises above the row, and how fast.
  static constexpr float kCurrentRaise = 45.0f;
  static constexpr float kRaiseSeconds = 0.3f;

  pb::Ref<piece> parentPlayer;
  // Scene-supplied.
  float currentPlayerScale = 1.3f;
  float scaleChangeTransitionTime = 0.3f;
  // Found at setup: the first of each kind on the token or its active descendants.
  pb::Ref<LMUIPlayerTokenTag> tokenTagBacking;
  pb::Ref<LMUIPlayerTokenTagLabel> tokenTagLabel;
  pb::Ref<LMUIPlayerPortrait> tokenPortraitBacking;
  pb::Ref<LMUIPlayerTokenPortraitImage> tokenPortraitImage;
  pb::Ref<LMUI_Outlines> outline;
  pb::Ref<pb::RectTransform> tokenRectTransform;

  bool SetupPlayerToken(piece& player, std::shared_ptr<pb::Sprite> portrait);
  piece* GetPlayerAssociatedWithToken() const { return parentPlayer.get(); }
  // Tag and backing at once; the portrait's tint over 0.5 s.
  bool SetTokenColor(pb::Color newColor);
  bool SetTokenAsCurrentPlayer();
  bool SetTokenAsNonCurrentPlayer();
  // Scale to currentPlayerScale (or 1) over scaleChangeTransitionTime, together with the
  // anchored y to kCurrentRaise (or 0) over kRaiseSeconds.
  bool ScaleTokenUp();
  bool ScaleTokenDown();
};
