#pragma once
#include "engine/core/Component.h"

namespace pb {

// Layout wishes of a layout group's child. Sizes below 0 are unset (the child's own size is
// used); ignoreLayout takes the child out of its group's layout altogether. A change of them
// is laid out at the next pass.
class LayoutElement final : public Component {
 public:
  LayoutElement();

  bool ignoreLayout = false;
  float preferredWidth = -1.0f;
  float preferredHeight = -1.0f;
  float flexibleWidth = -1.0f;   // > 0: takes a share of the spare width in proportion
  float flexibleHeight = -1.0f;

  // For the interface: whether the wishes above differ from those last taken (and takes them).
  bool TakeSettingsChange();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Wishes {
    bool ignoreLayout = false;
    float preferred[2] = {-1.0f, -1.0f};
    float flexible[2] = {-1.0f, -1.0f};
    bool operator==(const Wishes&) const = default;
  };
  Wishes taken_;
};

}  // namespace pb
