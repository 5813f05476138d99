/*
 * Runs a two-way colour fade as a small state machine in Update. One frame sets up a leg and
 * already advances it; the frame after the leg ends only flips goingForward, leaving the colour as
 * it is.
 */
#include "game/props/SelectionTiles.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/render/MeshRenderer.h"

void SelectionTiles::Start() {
  goingForward = true;
  isCycling = false;
  if (auto* renderer = GetComponent<pb::MeshRenderer>()) selection = renderer->material();
  if (!selection)
    if (auto* renderer = GetComponentInChildren<pb::MeshRenderer>()) selection = renderer->material();
}

void SelectionTiles::Update() {
  if (!isCycling) {
    from = goingForward ? color2 : color1;
    to = goingForward ? color1 : color2;
    elapsed = 0.0f;
    finished = false;
    isCycling = true;
  }
  if (finished) {
    isCycling = false;
    goingForward = !goingForward;
    return;
  }
  elapsed += runtime().time().deltaTime();
  // A time of 0 or less goes straight to the end colour instead of dividing by zero.
  const float t = time > 0.0f ? std::clamp(elapsed / time, 0.0f, 1.0f) : 1.0f;
  if (selection) selection->color = pb::Color::Lerp(from, to, t);
  if (elapsed >= time) finished = true;
}
