#pragma once
#include "engine/core/Harness.h"
#include "engine/tween/TweenManager.h"

namespace pb::test {

// A harness at 60 frames a second with an empty scene loaded, so objects can be created.
class TweenScene {
 public:
  TweenScene(float frameSeconds = 1.0f / 60.0f) : harness(1, frameSeconds) {
    harness.Build("Tweens", [](Runtime&) {});
  }
  Runtime& runtime() { return harness.runtime(); }
  TweenManager& tweens() { return runtime().GetService<TweenManager>(); }
  GameObject& Object(const char* name = "thing") { return runtime().CreateObject(name); }
  void Frames(int n) { harness.Frames(n); }

  Harness harness;
};

}  // namespace pb::test
