#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace pb {
class Camera;
class SpriteRenderer;
struct Sprite;
}  // namespace pb
class piece;

// Dresses a salon piece's standee in its look: the chosen hair style sits on the picture's
// head, tinted with the chosen hair colour (the style's own colour until one is chosen), and
// the accessory perches at the top corner. It reads the piece's option names
// (characteristics) after the frame's updates, and keeps both pictures just in front of the
// standee as the camera sees it, in whatever pose the piece stands (in jail it is turned).
class StandeeLook : public pb::Behaviour {
 public:
  pb::Ref<piece> owner;
  // The standee's picture, which the look follows.
  pb::Ref<pb::SpriteRenderer> picture;
  pb::Ref<pb::SpriteRenderer> hair;
  pb::Ref<pb::SpriteRenderer> accessory;
  // The four style pictures, and the four accessory pictures, by pick.
  std::array<std::shared_ptr<pb::Sprite>, 4> styles;
  // Worn while a colour is chosen but no style yet.
  std::shared_ptr<pb::Sprite> crop;
  std::array<std::shared_ptr<pb::Sprite>, 4> accessories;
  // Screen-up offsets from the picture's centre, in picture heights at scale 1.
  float hairRise = 0.34f;
  float accessoryRise = 0.42f;
  float accessorySide = 0.3f;

 protected:
  void LateUpdate() override;

 private:
  void Dress();
  std::array<std::optional<std::string>, 3> shown_;
  bool dressed_ = false;
  pb::Ref<pb::Camera> camera_;
};
