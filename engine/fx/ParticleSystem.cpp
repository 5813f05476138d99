/*
 * Emits, ages and moves the particles of one effect. Enabling registers the component with the
 * ParticleSimulator, whose Simulate call updates the living particles and then walks the emission
 * cycle. EmitRange turns a stretch of that cycle into a number of particles, and SpawnOne draws
 * the starting values of each. Play, Stop and Clear reach the private Self methods through
 * ForEachSystem; those only change the flags, the timers and the particle list.
 */
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/fx/ParticleSimulator.h"
#include "engine/math/Mathf.h"

namespace pb {

namespace {

constexpr float kGravity = 9.81f;
constexpr double kMinimumDuration = 0.05;
// Cycles one step may run through (a long hitch on a short looping effect).
constexpr int kMaximumCyclesPerStep = 64;

// Equal ends return without using up a random number, so turning a constant into a range shifts
// the draws that follow for the same seed. Reversed ends are swapped.
float Draw(RandomStream& random, ParticleRange range) {
  if (range.min == range.max) return range.min;
  return random.Range(std::min(range.min, range.max), std::max(range.min, range.max));
}

}  // namespace

void ParticleSystem::Awake() {
  // Setting the low bit keeps a seed taken from the runtime from being 0: a draw of 5 becomes 11.
  // With a randomSeed of its own the system leaves the runtime's stream untouched.
  random_.Seed(randomSeed != 0 ? randomSeed : (static_cast<std::uint64_t>(runtime().random().NextUInt()) << 1) | 1u);
  seeded_ = true;
}

void ParticleSystem::OnEnable() {
  runtime().GetService<ParticleSimulator>().Add(*this);
  registered_ = true;
  if (main.playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
  if (registered_)
    if (auto* simulator = runtime().FindService<ParticleSimulator>()) simulator->Remove(*this);
  registered_ = false;
  StopSelf();
  ClearSelf();
}

// A disabled or inactive system drops the whole call, its children included, while a disabled
// child is merely skipped.
void ParticleSystem::ForEachSystem(bool withChildren, void (ParticleSystem::*call)()) {
  if (!gameObject().activeInHierarchy() || !enabled()) return;
  if (!withChildren) {
    (this->*call)();
    return;
  }
  for (ParticleSystem* s : GetComponentsInChildren<ParticleSystem>())
    if (s->enabled()) (s->*call)();
}

void ParticleSystem::Play(bool withChildren) { ForEachSystem(withChildren, &ParticleSystem::PlaySelf); }

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
  ForEachSystem(withChildren, behavior == ParticleStopBehavior::StopEmittingAndClear
                                  ? static_cast<void (ParticleSystem::*)()>(&ParticleSystem::StopAndClearSelf)
                                  : &ParticleSystem::StopSelf);
}

void ParticleSystem::Clear(bool withChildren) { ForEachSystem(withChildren, &ParticleSystem::ClearSelf); }

void ParticleSystem::PlaySelf() {
  // A one-shot system that has finished emitting but still has live particles gets past this
  // check: its cycle restarts and the old particles stay.
  if (playing_ && emitting_) return;
  playing_ = true;
  emitting_ = true;
  delayLeft_ = std::max(0.0f, main.startDelay);
  cycleTime_ = 0.0;
  rateCarry_ = 0.0;
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) SpawnOne();
}

Matrix4x4 ParticleSystem::simulationToWorld() const {
  if (main.simulationSpace == ParticleSimulationSpace::World) return Matrix4x4::identity();
  return transform().localToWorldMatrix();
}

void ParticleSystem::SpawnOne() {
  // At the cap a particle is dropped before any random draw, and rate emission does not make up
  // for it later.
  if (static_cast<int>(particles_.size()) >= std::max(0, main.maxParticles)) return;
  // Reached when particles are emitted before Awake, which then seeds the stream again.
  if (!seeded_) {
    random_.Seed(randomSeed != 0 ? randomSeed : 1u);
    seeded_ = true;
  }
  Vector3 position;
  Vector3 direction{0, 0, 1};
  if (shape.enabled) {
    switch (shape.shape) {
      case ParticleShapeType::Cone: {
        // sqrt spreads the start points evenly over the disc; the tilt grows to `angle`
        // at the rim, so the spray opens like the cone.
        float radial = std::sqrt(random_.Value());
        float around = random_.Range(0.0f, 2.0f * Mathf::PI);
        // With an angle of 25, a draw of 0.25 gives a radial of 0.5: the particle starts halfway
        // to the rim and tilts 12.5 degrees.
        float tilt = std::clamp(shape.angle, 0.0f, 90.0f) * Mathf::Deg2Rad * radial;
        position = Vector3{std::cos(around), std::sin(around), 0.0f} * (shape.radius * radial);
        direction = {std::cos(around) * std::sin(tilt), std::sin(around) * std::sin(tilt), std::cos(tilt)};
        break;
      }
      case ParticleShapeType::Sphere: {
        Vector3 d;
        do {  // a uniform direction by rejection; ends quickly (52% acceptance)
          d = {random_.Range(-1.0f, 1.0f), random_.Range(-1.0f, 1.0f), random_.Range(-1.0f, 1.0f)};
        } while (d.sqrMagnitude() > 1.0f || d.sqrMagnitude() < 1e-6f);
        // The loop's lower bound keeps this from normalizing a vector of almost no length.
        direction = d.normalized();
        // The cube root fills the ball evenly by volume: a draw of 0.125 lands at half the radius,
        // which encloses an eighth of the ball.
        position = direction * (shape.radius * std::cbrt(random_.Value()));
        break;
      }
      case ParticleShapeType::Box:
        position = {random_.Range(-0.5f, 0.5f) * shape.boxSize.x, random_.Range(-0.5f, 0.5f) * shape.boxSize.y,
                    random_.Range(-0.5f, 0.5f) * shape.boxSize.z};
        break;
    }
  }
  Particle p;
  float speed = Draw(random_, main.startSpeed);
  // The floor keeps the age division in Simulate away from zero.
  p.startLifetime = std::max(1e-3f, Draw(random_, main.startLifetime));
  p.remainingLifetime = p.startLifetime;
  p.startSize = std::max(0.0f, Draw(random_, main.startSize));
  p.rotation = Draw(random_, main.startRotation);
  p.rotationSpeed = Draw(random_, main.rotationSpeed);
  p.startColor = main.randomColor ? Color::Lerp(main.startColor, main.startColorMax, random_.Value()) : main.startColor;
  if (main.simulationSpace == ParticleSimulationSpace::World) {
    // A world-space particle takes the object's pose only here and no longer follows it; a local
    // one keeps following through simulationToWorld.
    position = transform().TransformPoint(position);
    direction = transform().TransformDirection(direction);
  }
  p.position = position;
  p.velocity = direction * speed;
  p.size = p.startSize * (sizeOverLifetime.enabled ? sizeOverLifetime.start : 1.0f);
  p.color = colorOverLifetime.enabled ? p.startColor * colorOverLifetime.start : p.startColor;
  particles_.push_back(p);
}

void ParticleSystem::EmitRange(double from, double to) {
  if (!emission.enabled) return;
  // The fraction is carried to the next call: at 10 per second, two steps of 0.25 s owe 2.5 each
  // and emit 2, then 3.
  rateCarry_ += std::max(0.0f, emission.rateOverTime) * (to - from);
  int due = static_cast<int>(std::floor(rateCarry_));
  rateCarry_ -= due;
  Emit(due);
  // The range excludes its end, so a burst at 0.5 fires once when one step ends at 0.5 and the
  // next begins there.
  for (const ParticleBurst& b : emission.bursts)
    if (b.time >= from && b.time < to) Emit(b.count);
}

void ParticleSystem::Simulate(float seconds) {
  double dt = static_cast<double>(seconds) * main.simulationSpeed;
  // Negative or non-finite time counts as none, so a negative simulationSpeed freezes the effect
  // rather than rewinding it.
  if (!std::isfinite(dt) || dt < 0.0) dt = 0.0;
  const float step = static_cast<float>(dt);

  // Age and move what is alive.
  Vector3 gravity = Vector3{0, -kGravity * main.gravityModifier, 0} * step;
  // Local particles move in the object's own frame, so world-down must be turned into it.
  if (main.simulationSpace == ParticleSimulationSpace::Local) gravity = transform().InverseTransformDirection(gravity);
  for (std::size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.remainingLifetime -= step;
    if (p.remainingLifetime <= 0.0f) {
      // The last particle fills the gap and i stays put to visit it next, so the order of
      // particles is not kept.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity += gravity;
    p.position += p.velocity * step;
    p.rotation += p.rotationSpeed * step;
    // Runs from 0 at birth towards 1 at death: 2 s left of 5 gives 0.6.
    float age = 1.0f - p.remainingLifetime / p.startLifetime;
    p.size = p.startSize *
             (sizeOverLifetime.enabled ? Mathf::Lerp(sizeOverLifetime.start, sizeOverLifetime.end, age) : 1.0f);
    p.color = colorOverLifetime.enabled
                  ? p.startColor * Color::Lerp(colorOverLifetime.start, colorOverLifetime.end, age)
                  : p.startColor;
    ++i;
  }

  // Emit this step's share of the cycle, running through cycle ends.
  if (playing_ && emitting_) {
    double left = dt;
    // Only the time after the delay reaches the cycle: with 0.1 s of delay left, a step of 0.25 s
    // emits for 0.15 s.
    if (delayLeft_ > 0.0) {
      double waited = std::min(delayLeft_, left);
      delayLeft_ -= waited;
      left -= waited;
    }
    const double duration = std::max(kMinimumDuration, static_cast<double>(main.duration));
    // From the start of a 0.05 s cycle, a step of 0.12 s runs two whole cycles and 0.02 s of a
    // third. Time left over at the cycle limit is dropped.
    for (int cycles = 0; delayLeft_ <= 0.0 && left > 0.0 && cycles < kMaximumCyclesPerStep;) {
      double untilEnd = duration - cycleTime_;
      bool reachesEnd = left >= untilEnd;
      EmitRange(cycleTime_, reachesEnd ? duration : cycleTime_ + left);
      if (!reachesEnd) {
        cycleTime_ += left;
        break;
      }
      left -= untilEnd;
      if (!main.looping) {
        cycleTime_ = duration;
        emitting_ = false;
        break;
      }
      cycleTime_ = 0.0;
      ++cycles;
    }
  }
  // Checked after emission, so particles born in the final step still keep a one-shot system
  // playing until they die.
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

}  // namespace pb
