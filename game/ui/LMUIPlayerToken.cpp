/*
 * Drives the parts of one token together. SetupPlayerToken has to run first, because it finds the
 * parts and fills them from the player; after that the two turn methods switch tint, outline,
 * scale and height as a group. A part that was not found is skipped, and the methods return true
 * regardless.
 */
#include "game/ui/LMUIPlayerToken.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "engine/ui/Text.h"
#include "game/board/piece.h"
#include "game/menu/GameSettingsData.h"
#include "game/ui/LMUIPlayerPortrait.h"
#include "game/ui/LMUIPlayerTokenPortraitImage.h"
#include "game/ui/LMUIPlayerTokenTag.h"
#include "game/ui/LMUIPlayerTokenTagLabel.h"
#include "game/ui/LMUI_Outlines.h"

bool LMUIPlayerToken::SetupPlayerToken(piece& player, std::shared_ptr<pb::Sprite> portrait) {
  parentPlayer = &player;
  tokenRectTransform = GetComponent<pb::RectTransform>();
  tokenTagBacking = GetComponentInChildren<LMUIPlayerTokenTag>();
  tokenTagLabel = GetComponentInChildren<LMUIPlayerTokenTagLabel>();
  tokenPortraitBacking = GetComponentInChildren<LMUIPlayerPortrait>();
  tokenPortraitImage = GetComponentInChildren<LMUIPlayerTokenPortraitImage>();
  outline = GetComponentInChildren<LMUI_Outlines>();
  // Has to follow the lookups above, since it colours the parts through the references they fill.
  SetTokenColor(player.PlayerColor);
  if (tokenTagLabel) {
    tokenTagLabel->ChangePlayerTokenLabelText("P" + std::to_string(player.PlayerPort));
    // Letters that read on the tag's colour, light ones with a dark rim.
    if (pb::Text* label = tokenTagLabel->labelText.get()) {
      label->color = GameSettingsData::LabelColorOn(player.PlayerColor);
      // The label's red alone decides between light and dark: 1.0 gets the dark rim, while 0.2
      // gets a clear one. This holds for near-grey label colours; a strongly tinted one could be
      // misjudged.
      label->outlineColor = label->color.r > 0.5f ? pb::Color{0.1f, 0.1f, 0.13f, 1.0f} : pb::Color::clear();
    }
  }
  if (tokenPortraitImage) tokenPortraitImage->SetImage(std::move(portrait));
  return true;
}

bool LMUIPlayerToken::SetTokenColor(pb::Color newColor) {
  if (tokenTagBacking) tokenTagBacking->ChangeTagColor(newColor);
  if (tokenPortraitBacking) tokenPortraitBacking->ChangeTagColor(newColor);
  if (tokenPortraitImage) {
    tokenPortraitImage->SetPlayerColor(newColor);
    // SetPlayerColor only stores the colour, so the tint must start after it or it would head for
    // the previous one. The tint is the waiting player's whoever is playing, so a token recoloured
    // during its own turn needs SetTokenAsCurrentPlayer again.
    tokenPortraitImage->SetPlayerAsNonCurrentPlayer();
  }
  return true;
}

bool LMUIPlayerToken::SetTokenAsCurrentPlayer() {
  if (tokenPortraitImage) tokenPortraitImage->SetPlayerAsCurrentPlayer();
  if (outline) outline->TurnOnOutlines();
  return ScaleTokenUp();
}

bool LMUIPlayerToken::SetTokenAsNonCurrentPlayer() {
  if (tokenPortraitImage) tokenPortraitImage->SetPlayerAsNonCurrentPlayer();
  if (outline) outline->TurnOffOutlines();
  return ScaleTokenDown();
}

bool LMUIPlayerToken::ScaleTokenUp() {
  // The scale and height are fixed targets, not steps added to the present state, so a repeated
  // call does not enlarge or raise the token further.
  pb::DOScale(transform(), currentPlayerScale, scaleChangeTransitionTime);
  if (tokenRectTransform) pb::DOAnchorPosY(*tokenRectTransform, kCurrentRaise, kRaiseSeconds);
  return true;
}

// Returns to scale 1 and y 0 rather than to remembered values, so the token's resting layout has
// to use exactly those.
bool LMUIPlayerToken::ScaleTokenDown() {
  pb::DOScale(transform(), 1.0f, scaleChangeTransitionTime);
  if (tokenRectTransform) pb::DOAnchorPosY(*tokenRectTransform, 0.0f, kRaiseSeconds);
  return true;
}
