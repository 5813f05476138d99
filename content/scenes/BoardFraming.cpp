#include "content/scenes/BoardFraming.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Runtime.h"
#include "engine/math/Mathf.h"

namespace {

constexpr float kNearest = 1.0f;     // no framed point comes closer to the lens than this
constexpr float kFarthest = 400.0f;  // a view never backs off further

struct Span {
  float low = -std::numeric_limits<float>::infinity();
  float high = std::numeric_limits<float>::infinity();
  bool empty() const { return low > high; }
};

}  // namespace

void BoardFraming::Start() { Frame(runtime().screen().aspect()); }

void BoardFraming::LateUpdate() {
  const float aspect = runtime().screen().aspect();
  if (aspect != framedAspect_) Frame(aspect);
}

void BoardFraming::Frame(float aspect) {
  framedAspect_ = aspect;
  if (!virtualCamera || points.empty() || !(aspect > 0.0f)) return;
  const bool portrait = aspect < 1.0f;
  const ScreenArea& area = portrait ? portraitArea : landscapeArea;
  const float fov = portrait ? fieldOfViewPortrait : fieldOfViewLandscape;
  const float tanV = std::tan(fov * 0.5f * pb::Mathf::Deg2Rad);
  const float tanH = tanV * aspect;
  const pb::Quaternion rotation = portrait ? viewRotationPortrait : viewRotation;

  const pb::Vector3 forward = rotation * pb::Vector3::forward();
  const pb::Vector3 right = rotation * pb::Vector3::right();
  const pb::Vector3 up = rotation * pb::Vector3::up();
  pb::Vector3 middle;
  for (const pb::Vector3& p : points) middle = middle + p;
  middle = middle / static_cast<float>(points.size());

  // The camera stands at middle - forward*d + right*s + up*t. For a distance d each point
  // allows a span of sideways shifts s (and of lifts t) that keep it inside the area; the
  // view works when all spans meet. Backing off only widens them, so the least d is found
  // by halving.
  auto spans = [&](float d, Span& sideways, Span& lift) {
    sideways = {};
    lift = {};
    for (const pb::Vector3& p : points) {
      const pb::Vector3 v = p - middle;
      const float x = pb::Vector3::Dot(v, right), y = pb::Vector3::Dot(v, up);
      const float z = pb::Vector3::Dot(v, forward) + d;
      if (z < kNearest) return false;
      sideways.low = std::max(sideways.low, x - area.right * tanH * z);
      sideways.high = std::min(sideways.high, x - area.left * tanH * z);
      lift.low = std::max(lift.low, y - area.top * tanV * z);
      lift.high = std::min(lift.high, y - area.bottom * tanV * z);
    }
    return !sideways.empty() && !lift.empty();
  };
  float nearD = 0.0f, farD = kFarthest;
  Span sideways, lift;
  if (!spans(farD, sideways, lift)) return;
  for (int i = 0; i < 40; ++i) {
    const float d = 0.5f * (nearD + farD);
    if (spans(d, sideways, lift))
      farD = d;
    else
      nearD = d;
  }
  spans(farD, sideways, lift);
  const float s = 0.5f * (sideways.low + sideways.high);
  const float t = 0.5f * (lift.low + lift.high);
  virtualCamera->transform().SetPositionAndRotation(middle - forward * farD + right * s + up * t, rotation);
  virtualCamera->lens.fieldOfView = fov;
}
