#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace pb {

class Graphic;

// One graphic under a screen point. Lists of results are ordered top-most first.
struct RaycastResult {
  Ref<GameObject> gameObject;  // the graphic's object
  Ref<Graphic> graphic;
  int sortingOrder = 0;        // of the graphic's canvas
  int depth = 0;               // draw position within the frame's draw order (higher: on top)
  int index = 0;               // position in its result list
  Vector2 screenPosition;

  bool isValid() const { return static_cast<bool>(gameObject); }
};

}  // namespace pb
