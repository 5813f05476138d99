#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace pb {
class Image;
struct Sprite;
}  // namespace pb

// A dock token's portrait. It is tinted with the player's colour while someone else plays and
// with defaultColor (the picture's own colours, with white) while its player is the current
// one. Finds its own image when enabled.
class LMUIPlayerTokenPortraitImage : public pb::Behaviour {
 public:
  static constexpr float kTintSeconds = 0.5f;

  pb::Ref<pb::Image> portraitImage;
  pb::Color playerColor = pb::Color::white();
  // Scene-supplied.
  pb::Color defaultColor = pb::Color::white();

 protected:
  void OnEnable() override;

 public:
  bool SetImage(std::shared_ptr<pb::Sprite> newImage);
  // Stores the colour without tinting.
  bool SetPlayerColor(pb::Color newColor);
  // Tint tweens over kTintSeconds: to defaultColor, and back to playerColor.
  bool SetPlayerAsCurrentPlayer();
  bool SetPlayerAsNonCurrentPlayer();
  // At once: defaultColor becomes playerColor, anything else defaultColor.
  bool ToggleColor();
};
