/*
 * Turns a hit by the die into one coloured marker's reaction. OnCollisionEnter draws a number that
 * indexes parallel tables, starts ColoringTime on the chosen pair and reports the colour.
 * recentlyHit, set there and cleared at the routine's end, drops the hits in between.
 */
#include "game/props/Markers.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Collision.h"
#include "game/props/PropReport.h"

namespace {
void Wake(const pb::Ref<pb::GameObject>& object) {
  if (!object) return;
  if (auto* animator = object->GetComponent<pb::Animator>()) animator->SetTrigger("Wake");
}
}  // namespace

void Markers::OnCollisionEnter(const pb::Collision& collision) {
  runtime().log().Info("Something hit me");
  if (!collision.gameObject || !collision.gameObject->CompareTag("die") || recentlyHit) return;
  // The upper bound is left out, so k runs from 1 to 6 and slot 0 of each table is a filler. The
  // three tables must keep the same colour order: 3 gives "orange", orangeMarker and orangeImage.
  const int k = random_.Of(*this, randomSeed).Range(1, 7);
  static const char* kColours[] = {"", "blue", "green", "orange", "purple", "red", "yellow"};
  const pb::Ref<pb::GameObject>* markers[] = {nullptr, &blueMarker, &greenMarker, &orangeMarker,
                                              &purpleMarker, &redMarker, &yellowMarker};
  const pb::Ref<pb::GameObject>* images[] = {nullptr, &blueImage, &greenImage, &orangeImage,
                                             &purpleImage, &redImage, &yellowImage};
  StartRoutine(ColoringTime(*markers[k], *images[k]));
  recentlyHit = true;
  ReportPropReaction(*this, kColours[k]);
}

pb::Routine Markers::ColoringTime(pb::Ref<pb::GameObject> marker, pb::Ref<pb::GameObject> image) {
  Wake(marker);
  Wake(image);
  co_await pb::Seconds{kColouringSeconds};
  // Tested again because the marker may have gone during the wait.
  if (marker)
    if (auto* p = marker->GetComponentInChildren<pb::ParticleSystem>()) p->Play();
  recentlyHit = false;
}
