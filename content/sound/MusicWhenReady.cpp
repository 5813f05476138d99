#include "content/sound/MusicWhenReady.h"

#include <chrono>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

void MusicWhenReady::Begin(pb::AudioClipPtr (*make)()) { make_ = make; }

void MusicWhenReady::Update() {
  // The first update is the first frame's, before it is drawn; the loop is begun at the next,
  // once that frame is on the screen, so that its making takes no core from the start.
  if (make_ && ++updates_ >= 2) {
    loop_ = std::async(std::launch::async, make_);
    make_ = nullptr;
  }
  if (!loop_.valid() || loop_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
  pb::AudioClipPtr clip = loop_.get();
  auto* source = GetComponent<pb::AudioSource>();
  if (!source || !clip) return;
  source->clip = std::move(clip);
  source->Play();
}
