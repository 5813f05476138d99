#include "engine/ui/Text.h"

#include "engine/ui/Canvas.h"

namespace pb {

void Text::Populate(const UIDrawItem& placed, float fade, UIDrawList& list) const {
  if (text.empty()) return;
  UIDrawItem item = placed;
  item.kind = UIDrawItem::Kind::Text;
  item.text = text;
  float scale = 1.0f;
  if (Canvas* c = canvas()) scale = c->scaleFactor;
  item.fontSize = fontSize * scale;
  item.alignment = alignment;
  item.bold = bold;
  item.outlineColor = outlineColor.WithAlpha(outlineColor.a * fade);
  item.outlineWidth = outlineWidth * scale;
  list.items.push_back(std::move(item));
}

}  // namespace pb
