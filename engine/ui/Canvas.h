#pragma once
#include "engine/core/Component.h"

namespace pb {

class RectTransform;

// The root of a screen-space interface drawn over the 3D view. The canvas sizes its own
// RectTransform to the screen divided by scaleFactor (so its children lay out in canvas
// units) and maps canvas units to screen pixels, origin bottom-left. Canvases draw in
// ascending sortingOrder (equal orders in creation order), each one's objects depth first in
// sibling order; later ones are on top and are hit first. A canvas below another canvas is
// part of its parent's interface (its own sortingOrder is not used).
//
// A root canvas is expected to be a root object or to sit under parents at the origin with no
// rotation or scale.
class Canvas final : public Component {
 public:
  Canvas();

  int sortingOrder = 0;
  // Canvas units to pixels. A CanvasScaler on the same object overwrites it on every refresh.
  float scaleFactor = 1.0f;
  // Sprite pixels per canvas unit at a sprite's own pixelsPerUnit (Image::SetNativeSize).
  float referencePixelsPerUnit = 100.0f;

  bool isRootCanvas() const;
  // The outermost enabled canvas above (or at) this one.
  Canvas* rootCanvas() const;
  RectTransform& rectTransform() const;

  // Applies the scaler and fits the root rectangle to the screen. The interface does it
  // every frame before pointer events and before drawing; call it after changing the screen
  // size or scaleFactor to read rectangles at once.
  void Refresh();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace pb
