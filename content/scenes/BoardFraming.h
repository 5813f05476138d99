#pragma once
#include <vector>

#include "content/scenes/BoardTheme.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace pb {
class VirtualCamera;
}

// Keeps a set of world points in a virtual camera's view whatever the screen's shape: the
// camera keeps its direction and moves back, and sideways or up, until every point lies in
// the screen area meant for the board (which leaves room for the interface). Landscape and
// portrait screens get their own field of view and area. Runs before the camera brain, so a
// turned phone is followed in the same frame.
class BoardFraming : public pb::Behaviour {
 public:
  pb::Ref<pb::VirtualCamera> virtualCamera;
  std::vector<pb::Vector3> points;
  pb::Quaternion viewRotation;
  // A tall screen may look down more steeply, so the board's depth fills more of its height.
  pb::Quaternion viewRotationPortrait;
  float fieldOfViewLandscape = 40.0f;
  float fieldOfViewPortrait = 58.0f;
  ScreenArea landscapeArea;
  ScreenArea portraitArea;

  // Places the camera for a screen of `aspect` (width over height) at once.
  void Frame(float aspect);

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  float framedAspect_ = -1.0f;
};
