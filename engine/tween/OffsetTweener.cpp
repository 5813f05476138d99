#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/OffsetTweener.h"

namespace pb::OffsetPaths {

namespace {

Vector3 RandomDirection(RandomStream& random, bool planar) {
  float angle = random.Range(0.0f, 360.0f) * Mathf::Deg2Rad;
  if (planar) return {std::cos(angle), std::sin(angle), 0.0f};
  float z = random.Range(-1.0f, 1.0f);
  float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {r * std::cos(angle), r * std::sin(angle), z};
}

}  // namespace

std::vector<Vector3> Shake(RandomStream& random, float duration, Vector3 strength, int vibrato,
                           float randomness, bool fadeOut, bool planar) {
  // `vibrato` direction changes a second, at least one swing out and the way back.
  int count = std::max(2, static_cast<int>(std::lround(static_cast<float>(std::max(vibrato, 1)) * duration)));
  randomness = Mathf::Clamp(randomness, 0.0f, 180.0f);
  std::vector<Vector3> path;
  path.reserve(static_cast<std::size_t>(count));
  Vector3 direction = RandomDirection(random, planar);
  for (int i = 0; i < count - 1; ++i) {
    float amplitude = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(count - 1) : 1.0f;
    // A unit direction scaled per axis stays inside the box (and the ball, for an even
    // strength) that the strength bounds, and so does every segment between two of them.
    path.push_back(Vector3::Scale(direction, strength) * amplitude);
    // Turn back, give or take up to `randomness` degrees.
    float turn = random.Range(-randomness, randomness);
    Vector3 axis = planar ? Vector3::forward()
                          : Vector3::Cross(direction, RandomDirection(random, false)).normalized();
    if (axis.sqrMagnitude() < 0.5f) axis = Vector3::Cross(direction, Vector3::up()).normalized();
    if (axis.sqrMagnitude() < 0.5f) axis = Vector3::right();
    direction = (Quaternion::AngleAxis(turn, axis) * -direction).normalized();
  }
  path.push_back(Vector3::zero());
  return path;
}

std::vector<Vector3> Punch(Vector3 punch, int vibrato, float elasticity) {
  int swings = std::max(1, vibrato);
  elasticity = Mathf::Clamp01(elasticity);
  std::vector<Vector3> path;
  path.reserve(static_cast<std::size_t>(swings) + 1);
  for (int i = 0; i < swings; ++i) {
    float amplitude = 1.0f - static_cast<float>(i) / static_cast<float>(swings);
    path.push_back(punch * (amplitude * ((i & 1) ? -elasticity : 1.0f)));
  }
  path.push_back(Vector3::zero());
  return path;
}

Vector3 At(const std::vector<Vector3>& path, float e) {
  if (path.empty()) return Vector3::zero();
  e = Mathf::Clamp01(e);
  float s = e * static_cast<float>(path.size());
  int index = std::min(static_cast<int>(s), static_cast<int>(path.size()) - 1);
  float f = std::min(1.0f, s - static_cast<float>(index));
  Vector3 from = index == 0 ? Vector3::zero() : path[static_cast<std::size_t>(index) - 1];
  return Vector3::LerpUnclamped(from, path[static_cast<std::size_t>(index)], f);
}

}  // namespace pb::OffsetPaths
