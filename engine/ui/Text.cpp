/*
 * Adds one text item to the draw list, starting from the already placed item and converting font
 * and outline sizes from canvas units to pixels; empty text adds nothing.
 */
#include "engine/ui/Text.h"


namespace pb {

void Text::Populate(const Placement& placed, UIDrawList& list) const {
  if (text.empty()) return;
  UIDrawItem item = placed.item;
  item.kind = UIDrawItem::Kind::Text;
  item.text = text;
  float scale = placed.canvasScale;
  float fade = placed.fade;
  item.fontSize = fontSize * scale;
  item.alignment = alignment;
  item.bold = bold;
  item.outlineColor = outlineColor.WithAlpha(outlineColor.a * fade);
  item.outlineWidth = outlineWidth * scale;
  list.items.push_back(std::move(item));
}

}  // namespace pb
