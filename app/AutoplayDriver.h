#pragma once
#include <memory>

#include "app/Autoplayer.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Runtime.h"

// Runs the autoplayer inside a windowed game: it kept across scene loads and looks at the
// game once a frame, so a person watching sees the same taps a headless run makes.
class AutoplayDriver : public pb::Behaviour {
 protected:
  void Awake() override { autoplayer_ = std::make_unique<Autoplayer>(runtime()); }
  void Update() override {
    // The autoplayer thinks in game time; a window it plays in never falls asleep.
    runtime().time().KeepAwake();
    if (autoplayer_) autoplayer_->Tick();
  }

 private:
  std::unique_ptr<Autoplayer> autoplayer_;
};
