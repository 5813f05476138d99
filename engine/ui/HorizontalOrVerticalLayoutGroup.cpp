/*
 * Arranges child rectangles along a main axis (x for a row, y for a column) and aligns them on the
 * cross axis. Children() measures the children that take part; preferredSize() adds those sizes
 * up, and SetLayout() turns them into insets written through SetAlongAxis(). While enabled, the
 * group is registered with UISystem, and TakeSettingsChange() compares the public fields with the
 * copy last taken. Paired values are indexed by axis, 0 for x and 1 for y.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/InterfaceKind.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace pb {

namespace {

struct Child {
  RectTransform* rect;
  float preferred[2];
  float flexible[2];
};

float Get(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

// Where leftover room goes, as the fraction before the children: along x from the left,
// along y from the top.
float AlignmentFraction(TextAnchor a, int axis) {
  // Needs TextAnchor to count left to right, then top to bottom, three to a row: value 5 gives 5 %
  // 3 = 2, so 1.0 along x, and 5 / 3 = 1, so 0.5 along y.
  int i = static_cast<int>(a);
  return axis == 0 ? static_cast<float>(i % 3) * 0.5f : static_cast<float>(i / 3) * 0.5f;
}

std::vector<Child> Children(const GameObject& group, const bool control[2], const bool expand[2]) {
  std::vector<Child> out;
  for (Transform* t : group.transform().children()) {
    GameObject& o = t->gameObject();
    if (!o.activeSelf()) continue;
    auto* r = o.GetComponent<RectTransform>();
    if (!r) continue;
    auto* e = o.GetComponent<LayoutElement>();
    // A disabled element counts as absent, so its ignoreLayout has no effect either.
    if (e && !e->enabled()) e = nullptr;
    if (e && e->ignoreLayout) continue;
    Child c{r, {}, {}};
    Vector2 own = r->rect().size();
    for (int a = 0; a < 2; ++a) {
      float wish = e ? (a == 0 ? e->preferredWidth : e->preferredHeight) : -1.0f;
      float flex = e ? (a == 0 ? e->flexibleWidth : e->flexibleHeight) : -1.0f;
      // A wish of 0 is honoured; only a negative one falls back to the child's current size.
      c.preferred[a] = control[a] && wish >= 0.0f ? wish : Get(own, a);
      // A flexible value of 0 or less counts as unset, so force expand still gives that child a
      // weight of 1.
      c.flexible[a] = flex > 0.0f ? flex : (expand[a] ? 1.0f : 0.0f);
    }
    out.push_back(c);
  }
  return out;
}

// Places `child` `inset` from the group's left (x) or top (y) edge with `size`, touching it
// only when something differs (a change re-places the child's whole subtree).
void SetAlongAxis(RectTransform& child, int axis, float inset, float size) {
  Vector2 pivot = child.pivot();
  if (axis == 0) {
    // Must stay the same formula as in SetInsetAndSizeFromParentEdge, or the exact comparison
    // below stops recognising a child already in place. Inset 10, size 100 and pivot 0.5 give 60.
    float x = inset + size * pivot.x;
    if (child.anchorMin().x == 0.0f && child.anchorMax().x == 0.0f && child.sizeDelta().x == size &&
        child.anchoredPosition().x == x)
      return;
    child.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, inset, size);
  } else {
    float y = -inset - size * (1.0f - pivot.y);
    if (child.anchorMin().y == 1.0f && child.anchorMax().y == 1.0f && child.sizeDelta().y == size &&
        child.anchoredPosition().y == y)
      return;
    child.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, inset, size);
  }
}

}  // namespace

HorizontalOrVerticalLayoutGroup::HorizontalOrVerticalLayoutGroup(bool vertical)
    : Component(InterfaceKind::kLayoutGroup), vertical_(vertical) {}

void HorizontalOrVerticalLayoutGroup::OnEnable() { runtime().GetService<UISystem>().WatchSettings(*this); }

void HorizontalOrVerticalLayoutGroup::OnDisable() {
  if (auto* ui = runtime().FindService<UISystem>()) ui->UnwatchSettings(*this);
}

HorizontalOrVerticalLayoutGroup::Settings HorizontalOrVerticalLayoutGroup::Current() const {
  return {padding,
          spacing,
          childAlignment,
          {childControlWidth, childControlHeight},
          {childForceExpandWidth, childForceExpandHeight},
          reverseArrangement};
}

bool HorizontalOrVerticalLayoutGroup::TakeSettingsChange() {
  const Settings now = Current();
  // Compared by value, so a field changed and set back between two calls counts as no change.
  if (now == taken_) return false;
  taken_ = now;
  return true;
}

Vector2 HorizontalOrVerticalLayoutGroup::preferredSize() const {
  const bool control[2] = {childControlWidth, childControlHeight};
  const bool expand[2] = {childForceExpandWidth, childForceExpandHeight};
  auto children = Children(gameObject(), control, expand);
  int main = vertical_ ? 1 : 0;
  float size[2] = {padding.left + padding.right, padding.top + padding.bottom};
  float largest = 0.0f;
  for (size_t i = 0; i < children.size(); ++i) {
    // Spacing falls only between children: three of 50 with spacing 10 need 170 before padding.
    size[main] += children[i].preferred[main] + (i > 0 ? spacing : 0.0f);
    largest = std::max(largest, children[i].preferred[1 - main]);
  }
  size[1 - main] += largest;
  return {size[0], size[1]};
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
  auto* own = GetComponent<RectTransform>();
  if (!own) return;
  const bool control[2] = {childControlWidth, childControlHeight};
  const bool expand[2] = {childForceExpandWidth, childForceExpandHeight};
  auto children = Children(gameObject(), control, expand);
  // Also keeps the unsigned size() - 1 below from wrapping round.
  if (children.empty()) return;
  if (reverseArrangement) std::reverse(children.begin(), children.end());

  Rect r = own->rect();
  const float inner[2] = {r.width - padding.left - padding.right, r.height - padding.top - padding.bottom};
  const float start[2] = {padding.left, padding.top};
  int main = vertical_ ? 1 : 0;
  int cross = 1 - main;

  float required = spacing * static_cast<float>(children.size() - 1);
  float flexibleSum = 0.0f;
  for (const Child& c : children) {
    required += c.preferred[main];
    flexibleSum += c.flexible[main];
  }
  float spare = inner[main] - required;
  // Spare room goes either to flexible children or to alignment, not to both. A negative spare is
  // left to alignment: 340 required in 300, centred, starts the row 20 before the inner edge.
  bool share = spare > 0.0f && flexibleSum > 0.0f;
  float position = start[main] + (share ? 0.0f : spare * AlignmentFraction(childAlignment, main));

  for (const Child& c : children) {
    // With 400 inside, no spacing and two children of 100 weighted 1 and 3, the spare 200 makes
    // cells of 150 and 250.
    float cell = c.preferred[main] + (share ? spare * c.flexible[main] / flexibleSum : 0.0f);
    float size = control[main] ? cell : c.preferred[main];
    // An uncontrolled child keeps its size and is aligned within its cell: 100 in a cell of 150,
    // centred, moves in by 25.
    float inCell = (cell - size) * AlignmentFraction(childAlignment, main);
    SetAlongAxis(*c.rect, main, position + inCell, size);
    position += cell + spacing;

    // Flexible weights have no say across the row; filling it takes both control and force expand.
    float crossSize = control[cross] && expand[cross] ? inner[cross] : c.preferred[cross];
    float crossInset = start[cross] + (inner[cross] - crossSize) * AlignmentFraction(childAlignment, cross);
    SetAlongAxis(*c.rect, cross, crossInset, crossSize);
  }
}

}  // namespace pb
