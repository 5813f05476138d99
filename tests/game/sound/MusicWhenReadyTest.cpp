#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "content/sound/MusicWhenReady.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Harness.h"

namespace {

std::atomic<int> loopsMade{0};

pb::AudioClipPtr QuietLoop() {
  ++loopsMade;
  return pb::AudioClip::FromSamples("Quiet loop", std::vector<float>(4800, 0.25f), 1, 48000);
}

}  // namespace

// The scene's music takes no core from its start: the loop is begun only once the first frame
// is shown (the first update is that frame's), then played as soon as it is ready.
TEST(MusicWhenReady, BeginsTheLoopAfterTheFirstFrameAndPlaysItWhenReady) {
  loopsMade = 0;
  pb::Harness h;
  pb::GameObject& music = h->CreateObject("Music");
  auto& source = music.AddComponent<pb::AudioSource>();
  source.playOnAwake = false;
  music.AddComponent<MusicWhenReady>().Begin(&QuietLoop);
  h.Frames(1);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(loopsMade.load(), 0);
  EXPECT_FALSE(source.clip);
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!source.clip && std::chrono::steady_clock::now() < until) {
    h.Frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(source.clip);
  EXPECT_EQ(source.clip->name(), "Quiet loop");
  EXPECT_TRUE(source.isPlaying());
  h.Frames(5);
  EXPECT_EQ(loopsMade.load(), 1);
}
