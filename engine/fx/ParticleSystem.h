#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/RandomStream.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace pb {

struct Sprite;

// A value drawn uniformly from [min, max] (equal ends: a constant).
struct ParticleRange {
  float min = 0.0f;
  float max = 0.0f;
  constexpr ParticleRange() = default;
  constexpr ParticleRange(float value) : min(value), max(value) {}  // NOLINT: a constant reads as a range
  constexpr ParticleRange(float low, float high) : min(low), max(high) {}
};

enum class ParticleSimulationSpace { Local, World };
enum class ParticleShapeType { Cone, Sphere, Box };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

struct ParticleMainModule {
  float duration = 5.0f;  // seconds of one emission cycle (at least 0.05)
  bool looping = true;
  float startDelay = 0.0f;
  ParticleRange startLifetime{5.0f};
  ParticleRange startSpeed{5.0f};
  ParticleRange startSize{1.0f};
  ParticleRange startRotation{0.0f};  // degrees about the view axis
  ParticleRange rotationSpeed{0.0f};  // degrees per second
  Color startColor = Color::white();
  // With randomColor, each particle takes a colour between startColor and startColorMax.
  bool randomColor = false;
  Color startColorMax = Color::white();
  float gravityModifier = 0.0f;  // times 9.81 units/s² downwards in world space
  ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
  int maxParticles = 1000;
  bool playOnAwake = true;  // plays whenever the object becomes active
  float simulationSpeed = 1.0f;
};

struct ParticleBurst {
  float time = 0.0f;  // seconds into each cycle
  int count = 10;
};

struct ParticleEmissionModule {
  bool enabled = true;
  float rateOverTime = 10.0f;  // particles per second
  std::vector<ParticleBurst> bursts;
};

// Where particles start and which way they fly, in the system's local space. Cone: from a
// disc of `radius` in the XY plane, along +Z, spread up to `angle` degrees at the rim.
// Sphere: from inside a ball of `radius`, outwards. Box: from inside `boxSize`, along +Z.
// Disabled: from the origin along +Z.
struct ParticleShapeModule {
  bool enabled = true;
  ParticleShapeType shape = ParticleShapeType::Cone;
  float angle = 25.0f;
  float radius = 1.0f;
  Vector3 boxSize{1.0f, 1.0f, 1.0f};
};

// Multiplies each particle's start colour from `start` (birth) to `end` (death).
struct ParticleColorOverLifetime {
  bool enabled = false;
  Color start = Color::white();
  Color end = Color::white();
};

// Multiplies each particle's start size from `start` (birth) to `end` (death).
struct ParticleSizeOverLifetime {
  bool enabled = false;
  float start = 1.0f;
  float end = 1.0f;
};

// One live particle, in simulation space (see ParticleSystem::simulationToWorld).
struct Particle {
  Vector3 position;
  Vector3 velocity;
  float startSize = 1.0f;
  float size = 1.0f;
  Color startColor = Color::white();
  Color color = Color::white();
  float rotation = 0.0f;       // degrees
  float rotationSpeed = 0.0f;  // degrees per second
  float startLifetime = 1.0f;
  float remainingLifetime = 1.0f;
};

// A CPU-simulated particle effect drawn as camera-facing billboards. Simulated once per
// frame in the Animators phase, after animators have posed their objects, with game time.
// Each frame existing particles age and move first (those out of lifetime are removed),
// then the frame's new particles are emitted; so a particle lives for its lifetime rounded
// up to whole frames. A system draws its random numbers from a stream of its own, seeded
// from the runtime's stream when it wakes (or from `randomSeed`), so effects never change
// the game's other random draws.
class ParticleSystem : public Behaviour {
 public:
  ParticleMainModule main;
  ParticleEmissionModule emission;
  ParticleShapeModule shape;
  ParticleColorOverLifetime colorOverLifetime;
  ParticleSizeOverLifetime sizeOverLifetime;
  std::shared_ptr<Sprite> sprite;  // the billboard's picture; none: a soft round dot
  std::uint64_t randomSeed = 0;    // 0: seeded from the runtime's stream

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 public:
  // With `withChildren`, the same call is made on the systems of active descendants.
  // Play restarts a stopped system from the beginning of its cycle and continues a playing
  // one; it does nothing on an inactive object.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
  void Clear(bool withChildren = true);
  // Emits `count` particles now, playing or not.
  void Emit(int count);

  // From Play until Stop, or until a system that does not loop has emitted its whole cycle
  // and its last particle has died.
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return playing_ && emitting_; }
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  // Seconds into the current cycle (after the start delay).
  float time() const { return static_cast<float>(cycleTime_); }
  // Positions in `particles()` are in world space when simulating in world space, else in
  // this object's space; this takes them to the world.
  Matrix4x4 simulationToWorld() const;

  // Advances by `seconds` of game time (times main.simulationSpeed). The simulator calls it
  // once per frame; tools and tests may call it directly.
  void Simulate(float seconds);

 private:
  void ForEachSystem(bool withChildren, void (ParticleSystem::*call)());
  void PlaySelf();
  void StopSelf() { emitting_ = false; playing_ = false; }
  void ClearSelf() { particles_.clear(); }
  void StopAndClearSelf() { StopSelf(); ClearSelf(); }
  void EmitRange(double from, double to);
  void SpawnOne();

  std::vector<Particle> particles_;
  RandomStream random_;
  bool seeded_ = false;
  bool playing_ = false;
  bool emitting_ = false;
  double delayLeft_ = 0.0;
  double cycleTime_ = 0.0;
  double rateCarry_ = 0.0;  // fraction of a particle owed by rate emission
  bool registered_ = false;
};

}  // namespace pb
