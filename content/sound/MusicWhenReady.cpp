#include "content/sound/MusicWhenReady.h"

#include <chrono>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

void MusicWhenReady::Begin(pb::AudioClipPtr (*make)()) { loop_ = std::async(std::launch::async, make); }

void MusicWhenReady::Update() {
  if (!loop_.valid() || loop_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
  pb::AudioClipPtr clip = loop_.get();
  auto* source = GetComponent<pb::AudioSource>();
  if (!source || !clip) return;
  source->clip = std::move(clip);
  source->Play();
}
