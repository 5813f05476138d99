#pragma once
#include <future>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

namespace pb {
class AudioSource;
}

// Starts a scene's music once its loop has been synthesized on a thread of its own, begun once
// the scene's first frame is shown, so building the loop (a good part of a board's start)
// neither holds back that frame nor takes a core from the start. Sits on the music source's
// object; the source plays the loop from the first frame after it is ready.
class MusicWhenReady : public pb::Behaviour {
 public:
  // Makes the loop with `make` once the first frame is drawn; `make` must touch nothing but
  // its own data.
  void Begin(pb::AudioClipPtr (*make)());

 protected:
  void Update() override;

 private:
  pb::AudioClipPtr (*make_)() = nullptr;
  int updates_ = 0;
  std::future<pb::AudioClipPtr> loop_;
};
