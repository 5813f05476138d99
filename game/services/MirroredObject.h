#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace pb {
class GameObject;
}

// Moves opposite to another object (a reflection, a puppet): each frame this object's
// position changes by the other's move turned round per axis (followed instead on an axis
// whose invert flag is set), and its rotation likewise.
class MirroredObject : public pb::Behaviour {
 public:
  pb::Ref<pb::GameObject> objectToMirror;
  bool invertX = false, invertY = false, invertZ = false;
  bool invertRotX = false, invertRotY = false, invertRotZ = false;
  pb::Vector3 lastObjectPos;
  pb::Quaternion lastObjectRot;
  float xMod = 1, yMod = 1, zMod = 1, xRMod = 1, yRMod = 1, zRMod = 1;

  void Start() override;
  void Update() override;
};
