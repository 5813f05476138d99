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
};

// Lays out its active children (those with a RectTransform and not ignoring layout) in a row
// or a column in sibling order, first child at the left or top: moving a child to the last
// sibling moves it to the end of the row. Each child keeps its own size unless the group
// controls it (childControlWidth/Height: the LayoutElement's preferred size, else its own),
// and childForceExpand spreads spare room over the children. Leftover room places the row by
// childAlignment. The interface lays out every frame before pointer events and drawing
// (UISystem::UpdateLayout); children's anchors and positions along the laid-out axes
// belong to the group. Local scale and rotation of children are not part of the layout.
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

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  bool vertical_;
};

}  // namespace pb
