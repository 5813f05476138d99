/*
 * Keeps a hair sprite and an accessory sprite on a piece's picture, facing the camera's axes.
 * LateUpdate calls Dress on its first run and whenever the owner's characteristics differ from the
 * copy in shown_, then places both sprites anew.
 */
#include "content/scenes/StandeeLook.h"

#include "content/art/HairSalonArt.h"
#include "engine/camera/Camera.h"
#include "engine/core/Runtime.h"
#include "engine/render/SpriteRenderer.h"
#include "game/board/piece.h"
#include "game/ui/HairSalonUI.h"

void StandeeLook::LateUpdate() {
  if (!owner || !picture) return;
  if (!dressed_ || shown_ != owner->characteristics) Dress();
  // Finding the main camera walks the scene; it is looked up once and kept.
  if (!camera_) camera_ = pb::Camera::main(runtime());
  pb::Camera* camera = camera_.get();
  if (!camera) return;
  const pb::Transform& view = camera->transform();
  const pb::Vector3 centre = picture->transform().position();
  // Offsets scale with the picture's height in the world: at 1.5, the hair sits 0.12 toward the
  // camera and the accessory 0.24, in front of the hair.
  const float size = picture->transform().lossyScale().y * picture->size.y;
  // A little toward the camera, so the look draws over the face.
  const pb::Vector3 front = view.forward() * (-0.08f * size);
  if (hair) hair->transform().SetPosition(centre + view.up() * (hairRise * size) + front);
  if (accessory)
    accessory->transform().SetPosition(centre + view.up() * (accessoryRise * size) + view.right() * (accessorySide * size) +
                                       front * 2.0f);
}

// Option numbers count from 1, with 0 for no choice, so style 2 takes styles[1]. A colour without
// a style still shows hair: the crop sprite, dyed.
void StandeeLook::Dress() {
  dressed_ = true;
  shown_ = owner->characteristics;
  const int style = HairSalonUI::OptionNumber(0, shown_[0]);
  const int colour = HairSalonUI::OptionNumber(1, shown_[1]);
  const int extra = HairSalonUI::OptionNumber(2, shown_[2]);
  if (hair) {
    hair->gameObject().SetActive(style > 0 || colour > 0);
    hair->sprite = style > 0 ? styles[static_cast<std::size_t>(style - 1)] : crop;
    hair->color = colour > 0 ? HairSalonArt::DyeColour(colour) : HairSalonArt::StyleColour(style);
  }
  if (accessory) {
    accessory->gameObject().SetActive(extra > 0);
    if (extra > 0) accessory->sprite = accessories[static_cast<std::size_t>(extra - 1)];
  }
}
