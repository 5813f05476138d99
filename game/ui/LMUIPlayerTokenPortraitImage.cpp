/*
 * Switches a portrait between two tints. The player's colour is only stored when it is set and
 * reaches the image at the next non-current tint or toggle, so it has to be set before either.
 */
#include "game/ui/LMUIPlayerTokenPortraitImage.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/UITweens.h"

void LMUIPlayerTokenPortraitImage::OnEnable() { portraitImage = GetComponent<pb::Image>(); }

bool LMUIPlayerTokenPortraitImage::SetImage(std::shared_ptr<pb::Sprite> newImage) {
  if (portraitImage) portraitImage->sprite = std::move(newImage);
  return true;
}

bool LMUIPlayerTokenPortraitImage::SetPlayerColor(pb::Color newColor) {
  playerColor = newColor;
  return true;
}

bool LMUIPlayerTokenPortraitImage::SetPlayerAsCurrentPlayer() {
  if (portraitImage) pb::DOColor(*portraitImage, defaultColor, kTintSeconds);
  return true;
}

bool LMUIPlayerTokenPortraitImage::SetPlayerAsNonCurrentPlayer() {
  if (portraitImage) pb::DOColor(*portraitImage, playerColor, kTintSeconds);
  return true;
}

bool LMUIPlayerTokenPortraitImage::ToggleColor() {
  if (!portraitImage) return true;
  // The comparison is with the image's present colour, so a toggle in the middle of a tint tween
  // usually matches neither end and goes to defaultColor. When both colours are equal the toggle
  // shows no change.
  portraitImage->color = portraitImage->color == defaultColor ? playerColor : defaultColor;
  return true;
}
