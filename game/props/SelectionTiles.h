#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace pb {
class Material;
}

// A pick marker's pulse: its own material fades from one colour to the other over `time`
// seconds, then back, for as long as the marker exists.
class SelectionTiles : public pb::Behaviour {
 public:
  // Scene-supplied.
  pb::Color color1 = pb::Color::white();
  pb::Color color2 = pb::Color::white();
  float time = 0.5f;

  bool goingForward = true;
  bool isCycling = false;
  std::shared_ptr<pb::Material> selection;

 protected:
  // Takes the renderer's own material instance.
  void Start() override;
  void Update() override;

 private:
  pb::Color from, to;
  float elapsed = 0.0f;
  // The fade reached its end in the previous frame; this frame flips direction.
  bool finished = false;
};
