#pragma once
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/math/Vector3.h"

namespace pb {

// One shake sent by an impulse source. Its displacement at time tau after the start is
//   envelope(tau) * reach(distance) * (velocity * sin(2 pi f tau) + wobble * sin(2.7 pi f tau + phase))
// where the envelope rises over attack, holds over sustain and falls smoothly to exactly 0
// over decay, and reach is 1 within impactRadius of the origin, falling linearly to 0 over
// dissipationDistance beyond it.
struct CameraImpulseEvent {
  double startTime = 0.0;  // game seconds
  Vector3 origin;
  Vector3 velocity;   // direction and strength of the main shake (units of displacement)
  Vector3 wobble;     // a smaller shake across it, drawn at random
  float wobblePhase = 0.0f;
  float frequency = 8.0f;  // Hz
  float attack = 0.0f;
  float sustain = 0.2f;
  float decay = 0.7f;
  float impactRadius = 100.0f;
  float dissipationDistance = 1000.0f;

  float duration() const { return attack + sustain + decay; }
  Vector3 DisplacementAt(double time, Vector3 listener) const;
};

// The impulses of a runtime, from every source, summed for the listeners. Events are
// dropped once they have ended.
class CameraImpulseManager : public Service {
 public:
  explicit CameraImpulseManager(Runtime& runtime) : runtime_(runtime) {}

  void Add(const CameraImpulseEvent& impulse) { events_.push_back(impulse); }
  // The summed displacement at `listener` now; zero once every impulse has ended.
  Vector3 DisplacementAt(Vector3 listener);
  int activeCount() const { return static_cast<int>(events_.size()); }
  void Clear() { events_.clear(); }

 private:
  Runtime& runtime_;
  std::vector<CameraImpulseEvent> events_;
};

}  // namespace pb
