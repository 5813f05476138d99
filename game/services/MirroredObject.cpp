/*
 * Applies the other object's changes of pose to this one as differences, so this object keeps its
 * own starting pose instead of jumping to a mirrored one. Start records the first pose and turns
 * the invert flags into signs; flags changed after that have no effect.
 */
#include "game/services/MirroredObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void MirroredObject::Start() {
  if (objectToMirror) {
    lastObjectPos = objectToMirror->transform().position();
    lastObjectRot = objectToMirror->transform().rotation();
  }
  xMod = invertX ? -1.0f : 1.0f;
  yMod = invertY ? -1.0f : 1.0f;
  zMod = invertZ ? -1.0f : 1.0f;
  xRMod = invertRotX ? -1.0f : 1.0f;
  yRMod = invertRotY ? -1.0f : 1.0f;
  zRMod = invertRotZ ? -1.0f : 1.0f;
}

void MirroredObject::Update() {
  if (!objectToMirror) return;
  const pb::Vector3 position = objectToMirror->transform().position();
  if (!(position == lastObjectPos)) {
    // Old minus new, so the move is already reversed: from x = 2 to x = 5 gives -3, which xMod = 1
    // keeps and xMod = -1 turns into +3.
    const pb::Vector3 d = lastObjectPos - position;
    transform().SetPosition(transform().position() + pb::Vector3{d.x * xMod, d.y * yMod, d.z * zMod});
    lastObjectPos = position;
  }
  const pb::Quaternion rotation = objectToMirror->transform().rotation();
  if (!(rotation == lastObjectRot)) {
    // The turn that leads from the new rotation back to the old one, split into angles so each
    // axis can take its own sign.
    const pb::Vector3 e = (lastObjectRot * pb::Quaternion::Inverse(rotation)).eulerAngles();
    const pb::Quaternion q = pb::Quaternion::Euler(pb::Vector3{e.x * xRMod, e.y * yRMod, e.z * zRMod});
    transform().SetRotation(transform().rotation() * q);
    lastObjectRot = rotation;
  }
}
