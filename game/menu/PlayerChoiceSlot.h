#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/EventHandlers.h"

namespace pb {
class GameObject;
class Image;
class Text;
}  // namespace pb

// One character portrait on the selection screen. A placed token colours it with its
// player's colour and labels it "P<n>"; the settings record then holds player -> character.
class PlayerChoiceSlot : public pb::Behaviour, public pb::IPointerDownHandler, public pb::IPointerUpHandler {
 public:
  // Position of this slot's character in the chosen board's character list.
  std::int32_t character = 0;
  pb::Ref<pb::Image> characterBackgroundImage;
  pb::Ref<pb::Image> image;
  pb::Color startColor;
  pb::Color backgroundStartColor;
  pb::Ref<pb::Text> textMesh;
  pb::Ref<pb::GameObject> playerSelectObject;

 protected:
  // Takes its own image and label and remembers both images' colours.
  void Start() override;

 public:
  bool IsPicked() const { return static_cast<bool>(playerSelectObject); }
  pb::GameObject* GetPlayerSelectObject() const { return playerSelectObject.get(); }
  // Places a token; a token already here goes back to its row first.
  void SetPlayer(std::int32_t player, pb::Color color, pb::GameObject& token);
  // Frees the slot: colours back, label emptied, the record's entry removed, the token shown
  // in its row again, with a pop.
  void UnSetPlayer();
  // As UnSetPlayer, but the token stays hidden and nothing sounds (the screen's reset).
  void ResetSlot();
  void OnPointerDown(pb::PointerEventData&) override {}
  void OnPointerUp(pb::PointerEventData&) override {}

 private:
  void Free(bool showToken);
  void TakeParts();
  bool started_ = false;
};
