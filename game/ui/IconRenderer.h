#pragma once
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"

namespace pb {
class Button;
}
class movementManager;

// The Rado Vuzuv selection overlay. Opening a selector puts a copy of its panel template
// ("Hairstyles", "Haircolors" or "Accessories") and of the confirm button template ("Button")
// under the overlay canvas ("Canvas"); confirming hands the pick to the board, closes both
// copies, found by their paths ("Canvas/Hairstyles(Clone)", "Canvas/Button(Clone)"), and asks
// the board whether someone has won. At its start step it makes the card placeholders
// "Player<n>Card/Hair", "/Bow" and "/Marker" fully transparent where the interface has them.
class IconRenderer : public pb::Behaviour {
 public:
  pb::Ref<::movementManager> movementManager;
  // The overlay canvas, a root object named "Canvas".
  pb::Ref<pb::GameObject> canvas;
  std::shared_ptr<const pb::Prefab> hairstyles;
  std::shared_ptr<const pb::Prefab> haircolors;
  std::shared_ptr<const pb::Prefab> accessories;
  std::shared_ptr<const pb::Prefab> confirm;

 protected:
  void Start() override;

 public:
  void SelectStyle() { Open(hairstyles, 0); }
  void SelectColor() { Open(haircolors, 1); }
  void SelectAccessory() { Open(accessories, 2); }
  void StyleDestroy() { Close("Canvas/Hairstyles(Clone)"); }
  void ColorDestroy() { Close("Canvas/Haircolors(Clone)"); }
  void AccessoryDestroy() { Close("Canvas/Accessories(Clone)"); }

 private:
  void Open(const std::shared_ptr<const pb::Prefab>& selector, int slot);
  void Close(const std::string& selectorPath);
  void Confirm(int slot);
};
