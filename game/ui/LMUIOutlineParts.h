#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace pb {
class Image;
}

// One stroke of a dock token's outline. It rests transparent; switched on it takes its colour
// at once and fades in, switched off it fades out. Finds its own image when enabled.
class LMUIOutlineParts : public pb::Behaviour {
 public:
  pb::Ref<pb::Image> outline;
  // Scene-supplied.
  pb::Color activeColor = pb::Color::white();
  float fadeTransitionLength = 0.3f;

 protected:
  void OnEnable() override;

 public:
  // The colour's red, green and blue at once, then its alpha up to 1 over
  // fadeTransitionLength (the colour's own alpha would cut the fade short).
  bool SetActive();
  bool SetActive(pb::Color overrideColor);
  bool SetInactive();
};
