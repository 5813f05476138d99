#pragma once
#include <future>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

namespace pb {
class AudioSource;
}

// Starts a scene's music once its loop has been synthesized on a worker thread, so building
// the loop (a good part of a board's start) never holds back the scene's first frame. Sits on
// the music source's object; the source plays the loop from the first frame after it is ready.
class MusicWhenReady : public pb::Behaviour {
 public:
  // Starts making the loop at once; `make` must touch nothing but its own data.
  void Begin(pb::AudioClipPtr (*make)());

 protected:
  void Update() override;

 private:
  std::future<pb::AudioClipPtr> loop_;
};
