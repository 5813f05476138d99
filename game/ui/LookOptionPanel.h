#pragma once
#include <array>
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace pb {
class Button;
}
class movementManager;

// One Rado Vuzuv choice panel: four options of one part of the look (hair style, hair colour
// or accessory) and the confirm button that takes the pick. Tapping an option marks it (a
// player may change their mind); the confirm button waits until an option is marked, and its
// tap hands the pick to the board once: a second confirm, or one after the panel has been
// answered, changes nothing.
//
// The option buttons carry the tag "AutoplayChoice" until an option is marked, then only the
// confirm button does, so the autoplayer taps one option and then confirms.
class LookOptionPanel : public pb::Behaviour {
 public:
  static constexpr const char* kChoiceTag = "AutoplayChoice";

  // 0 hair style, 1 hair colour, 2 accessory.
  std::int32_t slot = 0;
  std::array<pb::Ref<pb::Button>, 4> options;
  // Shown round the marked option, one per option.
  std::array<pb::Ref<pb::GameObject>, 4> marks;
  // Set by the overlay that opens the panel.
  pb::Ref<pb::Button> confirm;
  pb::Ref<movementManager> board;

 protected:
  void Start() override;

 public:
  // Marks option `pick` (1..4); the confirm button becomes tappable.
  void Pick(std::int32_t pick);
  // Hands the marked pick to the board (hair style, colour or accessory change of the current
  // player). True the first time with an option marked; false otherwise.
  bool Apply();
  std::int32_t picked() const { return picked_; }
  bool answered() const { return answered_; }

 private:
  std::int32_t picked_ = 0;
  bool answered_ = false;
};
