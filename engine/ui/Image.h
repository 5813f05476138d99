#pragma once
#include <memory>

#include "engine/ui/Graphic.h"

namespace pb {

struct Sprite;

// A sprite, or with no sprite a plain colour panel (rounded by cornerRadius pixels), drawn
// in its rectangle and tinted by color.
//   Simple   the sprite stretched over the rectangle (preserveAspect: fitted inside it)
//   Sliced   nine-sliced by the sprite's border
//   Tiled    repeated at its native size (drawn as Simple by renderers that cannot tile)
//   Filled   only fillAmount (0..1) of it, growing from fillOrigin along fillMethod: a
//            loading bar, a radial timer
class Image final : public Graphic {
 public:
  enum class Type { Simple, Sliced, Tiled, Filled };

  std::shared_ptr<Sprite> sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;
  float fillAmount = 1.0f;  // read clamped to 0..1
  bool preserveAspect = false;
  float cornerRadius = 0.0f;  // pixels; plain panels only

  // Sizes the rectangle to the sprite's own pixel size (at the canvas's reference pixels per
  // unit). Nothing happens without a sprite.
  void SetNativeSize();

  void Populate(const Placement& placed, UIDrawList& list) const override;
};

}  // namespace pb
