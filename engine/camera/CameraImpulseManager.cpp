/*
 * Evaluates camera shakes as pure functions of time and listener position, so events carry no
 * per-frame state. The manager discards ended events whenever it is queried, then sums the rest.
 * Until such a query, ended events still count in activeCount().
 */
#include "engine/camera/CameraImpulseManager.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace pb {

namespace {

// With sustain 0.2 and decay 0.7 and no attack, tau 0.55 gives t = 0.5 and a strength of 0.5.
float Envelope(const CameraImpulseEvent& e, float tau) {
  if (tau < 0.0f || tau >= e.duration()) return 0.0f;
  if (tau < e.attack) return e.attack > 0.0f ? tau / e.attack : 1.0f;
  tau -= e.attack;
  if (tau < e.sustain) return 1.0f;
  tau -= e.sustain;
  if (e.decay <= 0.0f) return 0.0f;
  float t = 1.0f - tau / e.decay;
  return t * t * (3.0f - 2.0f * t);
}

// With radius 100 and dissipation 1000, a listener 600 away feels half the shake.
float Reach(const CameraImpulseEvent& e, Vector3 listener) {
  float d = Vector3::Distance(e.origin, listener);
  if (d <= e.impactRadius) return 1.0f;
  if (e.dissipationDistance <= 0.0f) return 0.0f;
  return std::max(0.0f, 1.0f - (d - e.impactRadius) / e.dissipationDistance);
}

}  // namespace

Vector3 CameraImpulseEvent::DisplacementAt(double time, Vector3 listener) const {
  // Subtracts as doubles before narrowing, so long sessions keep their precision.
  float tau = static_cast<float>(time - startTime);
  float gain = Envelope(*this, tau);
  if (gain == 0.0f) return {};
  gain *= Reach(*this, listener);
  float w = 2.0f * Mathf::PI * frequency * tau;
  // The wobble runs at an unrelated rate so the two never fall into step.
  return (velocity * std::sin(w) + wobble * std::sin(w * 1.37f + wobblePhase)) * gain;
}

Vector3 CameraImpulseManager::DisplacementAt(Vector3 listener) {
  double now = runtime_.time().timeAsDouble();
  events_.erase(std::remove_if(events_.begin(), events_.end(),
                               [&](const CameraImpulseEvent& e) { return now - e.startTime >= e.duration(); }),
                events_.end());
  Vector3 sum;
  for (const auto& e : events_) sum += e.DisplacementAt(now, listener);
  return sum;
}

}  // namespace pb
