#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UIDrawList.h"

namespace pb {

class RectTransform;

struct RectOffset {
  float left = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  float bottom = 0.0f;
  bool operator==(const RectOffset&) const = default;
};

// Lays out its active children (those with a RectTransform and not ignoring layout) in a row
// or a column in sibling order, first child at the left or top: moving a child to the last
// sibling moves it to the end of the row. Each child keeps its own size unless the group
// controls it (childControlWidth/Height: the LayoutElement's preferred size, else its own),
// and childForceExpand spreads spare room over the children. Leftover room places the row by
// childAlignment. The interface lays out before pointer events and drawing when anything
// changed (UISystem::UpdateLayout), a change of these settings included; children's anchors
// and positions along the laid-out axes belong to the group. Local scale and rotation of
// children are not part of the layout.
class HorizontalOrVerticalLayoutGroup : public Component {
 public:
  RectOffset padding;
  float spacing = 0.0f;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;
  bool reverseArrangement = false;

  bool isVertical() const { return vertical_; }
  // The size the children need along both axes, padding included (canvas units).
  Vector2 preferredSize() const;
  void SetLayout();
  // For the interface: whether the settings above differ from those last taken (and takes
  // them).
  bool TakeSettingsChange();

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical);
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Settings {
    RectOffset padding;
    float spacing = 0.0f;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool control[2] = {};
    bool expand[2] = {};
    bool reverseArrangement = false;
    bool operator==(const Settings&) const = default;
  };
  Settings Current() const;

  bool vertical_;
  Settings taken_;
};

}  // namespace pb
