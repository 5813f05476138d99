/*
 * Moves the barrel towards its current waypoint on each physics step and advances to the next once
 * it is close enough, while damping whatever motion its rigid body has picked up. Hits by the die
 * only play a sound and are reported; they do not alter the route.
 */
#include "game/services/Barrel.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/props/PropReport.h"

void Barrel::FixedUpdate() {
  if (waypoints.empty()) return;
  // Guards the indexing below if `current` was set out of range or the list has shrunk.
  if (current < 0 || current >= static_cast<int>(waypoints.size())) current = 0;
  if (!waypoints[static_cast<size_t>(current)]) return;
  // The route and the barrel stand under parents that keep still: their world poses come
  // from frames remembered between steps.
  if (waypointFrames_.size() != waypoints.size()) waypointFrames_.assign(waypoints.size(), ParentFrame{});
  auto goalOf = [&](int i) {
    return waypointFrames_[static_cast<size_t>(i)].Position(waypoints[static_cast<size_t>(i)]->transform());
  };
  const pb::Vector3 at = frame_.Position(transform());
  pb::Vector3 goal = goalOf(current);
  if (pb::Vector3::Distance(at, goal) < WPradius) {
    // The remainder closes the loop: with three waypoints, index 2 is followed by 0.
    current = (current + 1) % static_cast<int>(waypoints.size());
    if (!waypoints[static_cast<size_t>(current)]) return;
    goal = goalOf(current);
  }
  // MoveTowards does not overshoot the goal; at speed 1 and a 0.02 second step the barrel advances
  // 0.02 units.
  frame_.SetPosition(transform(), pb::Vector3::MoveTowards(at, goal, speed * runtime().time().fixedDeltaTime));
  if (auto* body = GetComponent<pb::Rigidbody>()) {
    // Applied per step, so the effect compounds: at 0.98, about 36 percent of the spin is left
    // after 50 steps.
    body->SetAngularVelocity(body->angularVelocity() * rotDampingAmount);
    body->SetVelocity(body->velocity() * dampingAmount);
  }
}

void Barrel::OnCollisionEnter(const pb::Collision& collision) {
  if (!collision.gameObject || !collision.gameObject->CompareTag("die") || audioOptions.empty()) return;
  auto& source = audioOptions[static_cast<size_t>(random_.Pick(*this, static_cast<int>(audioOptions.size()), randomSeed))];
  if (source) source->Play();
  ReportPropReaction(*this, "knock");
}
