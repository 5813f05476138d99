/*
 * Runs a VideoPlayer on simulated game time and checks its clock, the frames it draws and its end
 * events. Most tests build a fixture whose clip painter and end listener write into vectors,
 * advance the harness by seconds, then compare those records with the player's state. The last
 * test builds its own player, to cover a missing clip, an oversized picture and a zero length.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Harness.h"
#include "engine/video/VideoPlayer.h"

namespace pb {
namespace {

struct VideoFixture {
  explicit VideoFixture(float length, bool looping = false) {
    // The painter and the listener below capture this, so a fixture must stay where it was built
    // and not be copied or moved.
    clip = VideoClip::Make("Intro", length, 4, 2, [this](Texture& t, float seconds) {
      drawnAt.push_back(seconds);
      // Stamps the running draw count into the texture, so its first byte tells which draw came
      // last.
      t.pixels[0] = static_cast<std::uint8_t>(drawnAt.size());
    }, 10.0f);
    GameObject& o = h->CreateObject("Video");
    // Kept inactive until the clip, looping and listener are set, because activation starts
    // playback at once.
    o.SetActive(false);
    player = &o.AddComponent<VideoPlayer>();
    player->clip = clip;
    player->isLooping = looping;
    player->AddLoopPointReached([this](VideoPlayer& p) { ends.push_back(p.runtime().time().timeAsDouble()); });
    o.SetActive(true);  // plays on awake
  }
  Harness h;
  std::shared_ptr<VideoClip> clip;
  VideoPlayer* player = nullptr;
  std::vector<float> drawnAt;
  std::vector<double> ends;
};

TEST(VideoPlayer, EndEventComesOnceAtTheClipsLength) {
  VideoFixture v(2.0f);
  EXPECT_TRUE(v.player->isPlaying());
  v.h.Seconds(1.0f);
  EXPECT_NEAR(v.player->time(), 1.0, 1e-4) << "time is the game time since Play";
  // 1.0 + 0.98 = 1.98 s is just short of the end; the next 0.04 s crosses it.
  v.h.Seconds(0.98f);
  EXPECT_TRUE(v.ends.empty());
  v.h.Seconds(0.04f);
  ASSERT_EQ(v.ends.size(), 1u);
  EXPECT_NEAR(v.ends[0], 2.0, 1.0 / 60.0);
  EXPECT_FALSE(v.player->isPlaying());
  // 2 s at 10 frames per second is 20 frames, numbered 0 to 19.
  EXPECT_EQ(v.player->frame(), 19) << "stops on its last frame";
  v.h.Seconds(3.0f);
  EXPECT_EQ(v.ends.size(), 1u);
}

TEST(VideoPlayer, LoopingRaisesTheEventAtEveryLoopPoint) {
  VideoFixture v(1.0f, true);
  v.h.Seconds(3.5f);
  ASSERT_EQ(v.ends.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(v.ends[static_cast<std::size_t>(i)], i + 1.0, 1.0 / 60.0) << i;
  EXPECT_TRUE(v.player->isPlaying());
  EXPECT_NEAR(v.player->time(), 0.5, 0.02);
}

TEST(VideoPlayer, DrawsEachFrameOnceIntoItsTexture) {
  VideoFixture v(1.0f);
  ASSERT_TRUE(v.player->texture());
  EXPECT_EQ(v.player->texture()->width, 4);
  v.h.Seconds(0.25f);
  // 10 frames per second, shown at 60: frames 0, 1 and 2 drawn once each.
  EXPECT_EQ(v.drawnAt, (std::vector<float>{0.0f, 0.1f, 0.2f}));
  EXPECT_EQ(v.player->texture()->version, 3u);
  EXPECT_EQ(v.player->texture()->pixels[0], 3);
}

TEST(VideoPlayer, PauseHoldsStopRewindsAndPlayRestartsAFinishedClip) {
  VideoFixture v(1.0f);
  v.h.Seconds(0.5f);
  v.player->Pause();
  EXPECT_TRUE(v.player->isPaused());
  EXPECT_FALSE(v.player->isPlaying());
  // Were the clock still running, 0.5 + 1.0 would pass the 1 s end and raise the event.
  v.h.Seconds(1.0f);
  EXPECT_NEAR(v.player->time(), 0.5, 0.02);
  EXPECT_TRUE(v.ends.empty());
  v.player->Play();
  v.h.Seconds(0.6f);
  EXPECT_EQ(v.ends.size(), 1u);
  v.player->Play();
  EXPECT_EQ(v.player->time(), 0.0);
  v.h.Seconds(0.5f);
  v.player->Stop();
  EXPECT_FALSE(v.player->isPlaying());
  EXPECT_EQ(v.player->time(), 0.0);
}

TEST(VideoPlayer, AListenerMayStopTheLoopOrRemoveItself) {
  VideoFixture v(0.5f, true);
  int id = 0;
  int calls = 0;
  // id is captured by reference because it is assigned only after this call returns.
  id = v.player->AddLoopPointReached([&](VideoPlayer& p) {
    ++calls;
    p.RemoveLoopPointReached(id);
    p.Stop();
  });
  v.h.Seconds(2.0f);
  EXPECT_EQ(calls, 1);
  // The listener's removal alone would explain calls being 1; a single entry here, in 2 s of a 0.5
  // s loop, shows that Stop ended the looping.
  EXPECT_EQ(v.ends.size(), 1u);
  EXPECT_FALSE(v.player->isPlaying());
}

TEST(VideoPlayer, UnusableClipsAreRefusedWithoutCrashing) {
  Harness h;
  auto& player = h->CreateObject("Video").AddComponent<VideoPlayer>();
  EXPECT_TRUE(h.Logged("VideoPlayer on \"Video\": no clip to play"));
  player.clip = VideoClip::Make("Corrupt", 1.0f, 1 << 20, 1 << 20, nullptr);
  player.Play();
  EXPECT_FALSE(player.texture());
  EXPECT_TRUE(h.Logged("VideoPlayer on \"Video\": clip \"Corrupt\" has an unusable picture size; playing without pictures"));
  int ends = 0;
  player.AddLoopPointReached([&](VideoPlayer&) { ++ends; });
  // Time runs without pictures, so the 1 s clip still reaches its end.
  h.Seconds(1.1f);
  EXPECT_EQ(ends, 1);

  player.clip = VideoClip::Make("Empty", 0.0f, 2, 2, nullptr);
  player.Play();
  h.Frames(2);
  EXPECT_EQ(ends, 2) << "a clip of no length ends at once";
}

}  // namespace
}  // namespace pb
