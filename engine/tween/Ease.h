#pragma once

namespace pb {

// Easing curves: pure functions from normalized time t in [0, 1] to eased progress, with
// Evaluate(e, 0) == 0 and Evaluate(e, 1) == 1 for every curve. Back and Elastic overshoot
// (values outside [0, 1] in between). A tween's default is OutQuad; a sequence's is Linear.
enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InSine,
  OutSine,
  InOutSine,
  InExpo,
  OutExpo,
  InOutExpo,
  InBack,
  OutBack,
  InOutBack,
  OutBounce,
  OutElastic,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// t is clamped to [0, 1] first.
float Evaluate(Ease ease, float t);

}  // namespace pb
