/*
 * Checks how a source's playing state, position and audible output follow its calls and fields.
 * State is tested by stepping game time through the harness; sound is tested through Render or the
 * recorder. The two need not agree at every instant: a stopped source reports so at once while its
 * fade is still to be rendered, which is why some tests discard 10 ms before asking for exact
 * silence. Fields such as volume are changed directly and followed by a frame before the result is
 * measured. The last test ties state and sound together by chaining two sources from a behaviour.
 */
#include <gtest/gtest.h>

#include "tests/engine/audio/AudioTestSupport.h"

namespace pb {
namespace {

using audiotest::AudioFixture;
using audiotest::FirstSound;
using audiotest::Rms;
using audiotest::Sine;

using AudioSourceTest = AudioFixture;

// A clipSeconds of 0 means the source gets no clip. The expected times must ascend, since the test
// only steps forward between them.
struct PlayingCase {
  const char* label;
  float clipSeconds;
  bool loop;
  float pitch;
  std::function<void(AudioSource&, Harness&)> script;  // runs at time 0
  std::vector<std::pair<float, bool>> expected;        // isPlaying at these game times
};

TEST_F(AudioSourceTest, IsPlayingFollowsTheClipInGameTime) {
  // The checks sit 0.02 s either side of each end, a little more than one frame of 1/60 s. With a
  // delay of 0.3 s and a 0.5 s clip the end is at 0.8 s, so the source is tested at 0.78 and 0.82.
  const PlayingCase cases[] = {
      {"play to the end", 0.5f, false, 1.0f, [](AudioSource& s, Harness&) { s.Play(); },
       {{0.0f, true}, {0.48f, true}, {0.52f, false}, {1.0f, false}}},
      {"delay counts as playing", 0.5f, false, 1.0f, [](AudioSource& s, Harness&) { s.PlayDelayed(0.3f); },
       {{0.0f, true}, {0.2f, true}, {0.78f, true}, {0.82f, false}}},
      {"looping never ends", 0.2f, true, 1.0f, [](AudioSource& s, Harness&) { s.Play(); },
       {{0.5f, true}, {3.0f, true}}},
      {"stop ends at once", 1.0f, false, 1.0f, [](AudioSource& s, Harness&) { s.Play(); s.Stop(); },
       {{0.0f, false}, {0.5f, false}}},
      {"stop during the delay", 1.0f, false, 1.0f, [](AudioSource& s, Harness&) { s.PlayDelayed(1.0f); s.Stop(); },
       {{0.0f, false}, {1.5f, false}}},
      {"double pitch ends in half the time", 1.0f, false, 2.0f, [](AudioSource& s, Harness&) { s.Play(); },
       {{0.48f, true}, {0.52f, false}}},
      {"replay restarts", 0.5f, false, 1.0f,
       [](AudioSource& s, Harness& h) {
         s.Play();
         h.Seconds(0.4f);
         // Restarting at 0.4 s moves the end from 0.5 s to 0.9 s.
         s.Play();
       },
       {{0.5f, true}, {0.88f, true}, {0.92f, false}}},
      {"one-shot does not count", 0.5f, false, 1.0f,
       [](AudioSource& s, Harness&) { s.PlayOneShot(s.clip); }, {{0.0f, false}, {0.2f, false}}},
      {"no clip plays nothing", 0.0f, false, 1.0f, [](AudioSource& s, Harness&) { s.clip = nullptr; s.Play(); },
       {{0.0f, false}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    AudioSource& s = Speaker(c.label, c.clipSeconds > 0 ? Sine(440.0f, c.clipSeconds) : nullptr);
    s.loop = c.loop;
    s.pitch = c.pitch;
    // Taken before the script runs, because the replay script itself uses up 0.4 s of the time the
    // expectations are counted in.
    double start = h->time().timeAsDouble();
    c.script(s, h);
    for (auto [at, playing] : c.expected) {
      // The small allowance keeps rounding in the summed frame times from costing an extra frame.
      h.StepUntil([&] { return h->time().timeAsDouble() - start >= at - 1e-4; }, 10.0f);
      EXPECT_EQ(s.isPlaying(), playing) << "at " << at << " s";
    }
    // The source stays in the same runtime for later cases, and a looping one would otherwise play
    // on.
    s.Stop();
  }
}

TEST_F(AudioSourceTest, DelayedPlayIsHeardOnlyAfterItsDelay) {
  auto& s = Speaker("splash", Sine(440.0f, 0.5f));
  s.PlayDelayed(0.8f);
  EXPECT_TRUE(s.isPlaying());
  // While the delay runs, the source counts as playing but its position stays at the start.
  EXPECT_EQ(s.time(), 0.0f);
  auto out = Render(1.5f);
  EXPECT_NEAR(FirstSound(out), 0.8f, 0.001f);
  EXPECT_NEAR(Rms(out, 0.85f, 1.25f), 0.5f / std::sqrt(2.0f), 0.01f);
  // 0.8 s of delay and 0.5 s of clip end at 1.3 s; the check starts 0.01 s later.
  EXPECT_EQ(audiotest::Peak(out, 1.31f), 0.0f) << "the clip ends 0.5 s after it starts";

  // The same in game time, as recorded frame by frame.
  ASSERT_TRUE(mixer().OpenDevice(AudioDeviceKind::Recorder));
  s.PlayDelayed(0.25f);
  h.Seconds(0.5f);
  EXPECT_NEAR(FirstSound(mixer().recording()), 0.25f, 0.001f);
}

TEST_F(AudioSourceTest, FinishedSourceStopsPlayingAndGoesSilent) {
  ASSERT_TRUE(mixer().OpenDevice(AudioDeviceKind::Recorder));
  auto& s = Speaker("pop", Sine(600.0f, 0.1f));
  s.Play();
  h.Seconds(0.2f);
  EXPECT_FALSE(s.isPlaying());
  // A finished sound has to leave the mixer, not merely fall silent, or it would go on using up
  // one of the limited voices.
  EXPECT_EQ(mixer().voiceCount(), 0u);
  EXPECT_EQ(audiotest::Peak(mixer().recording(), 0.11f), 0.0f);
  EXPECT_EQ(audiotest::Peak(Render(0.2f)), 0.0f);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndStopEndsThemToo) {
  auto clip = Sine(440.0f, 1.0f, 0.2f);
  auto& s = Speaker("sfx", clip);
  s.PlayOneShot(clip);
  // The second argument scales this one sound: 0.2 * 0.5 gives it an amplitude of 0.1.
  s.PlayOneShot(clip, 0.5f);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(mixer().voiceCount(), 2u);
  // In phase, so they add: 0.2 + 0.1.
  EXPECT_NEAR(Rms(Render(0.2f), 0.0f, 0.2f), 0.3f / std::sqrt(2.0f), 0.005f);
  s.Stop();
  EXPECT_EQ(mixer().voiceCount(), 0u);
  // The voices are already gone from the count, but their fade is still to come out. It is thrown
  // away here so the next render can be compared with exact zero.
  Render(0.01f);
  EXPECT_EQ(audiotest::Peak(Render(0.1f)), 0.0f);
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndUnPauseResumes) {
  auto& s = Speaker("theme", Sine(440.0f, 1.0f));
  s.Play();
  h.Seconds(0.25f);
  s.Pause();
  EXPECT_FALSE(s.isPlaying());
  float held = s.time();
  EXPECT_NEAR(held, 0.25f, 0.02f);
  // Longer than the clip itself, so a position that kept running during the pause would have
  // reached the end.
  h.Seconds(2.0f);
  // Compared exactly: a paused position may not drift at all.
  EXPECT_EQ(s.time(), held);
  s.UnPause();
  EXPECT_TRUE(s.isPlaying());
  h.Seconds(0.5f);
  EXPECT_NEAR(s.time(), held + 0.5f, 0.02f);
  EXPECT_TRUE(s.isPlaying());
}

TEST_F(AudioSourceTest, SetTimeMovesThePlaybackPosition) {
  auto& s = Speaker("theme", Sine(440.0f, 1.0f));
  s.Play();
  s.SetTime(0.9f);
  EXPECT_NEAR(s.time(), 0.9f, 1e-4f);
  // Only 0.1 s of the clip is left after the jump, so 0.15 s is enough to finish it.
  h.Seconds(0.15f);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, DisablingOrDestroyingTheSourceSilencesIt) {
  struct Case {
    const char* label;
    std::function<void(AudioSource&)> end;
  } cases[] = {
      {"destroy object", [&](AudioSource& s) { h->Destroy(s.gameObject()); }},
      {"deactivate object", [](AudioSource& s) { s.gameObject().SetActive(false); }},
      {"disable component", [](AudioSource& s) { s.SetEnabled(false); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    auto& s = Speaker(c.label, Sine(440.0f, 5.0f), AudioGroup::Music, true);
    s.Play();
    // Adds a one-shot to the looping sound, so both kinds must be silenced.
    s.PlayOneShot(s.clip);
    h.Frames(1);
    c.end(s);
    // Gives the change a frame to take effect. The source is not used after this point, because
    // the first case destroys it.
    h.Frames(1);
    EXPECT_EQ(mixer().voiceCount(), 0u);
    Render(0.01f);
    EXPECT_EQ(audiotest::Peak(Render(0.1f)), 0.0f);
  }
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsEachTimeTheSourceIsEnabled) {
  auto& o = h->CreateObject("jukebox");
  // Inactive while it is set up, so the clip is in place before the source is first enabled.
  // Nothing here calls Play; enabling alone has to start the sound.
  o.SetActive(false);
  auto& s = o.AddComponent<AudioSource>();
  s.clip = Sine(440.0f, 1.0f);
  EXPECT_FALSE(s.isPlaying());
  o.SetActive(true);
  EXPECT_TRUE(s.isPlaying());
  o.SetActive(false);
  EXPECT_FALSE(s.isPlaying());
  o.SetActive(true);
  EXPECT_TRUE(s.isPlaying());
}

TEST_F(AudioSourceTest, FieldChangesReachASoundThatIsPlaying) {
  auto& s = Speaker("voice", Sine(440.0f, 2.0f));
  s.Play();
  EXPECT_NEAR(Rms(Render(0.1f), 0.0f, 0.1f), 0.5f / std::sqrt(2.0f), 0.005f);
  s.volume = 0.25f;
  h.Frames(1);
  // The first 0.01 s is skipped because the volume glides to its new value. The target amplitude
  // is 0.5 * 0.25 = 0.125.
  EXPECT_NEAR(Rms(Render(0.1f), 0.01f, 0.1f), 0.125f / std::sqrt(2.0f), 0.005f);
  s.mute = true;
  h.Frames(1);
  EXPECT_NEAR(Rms(Render(0.1f), 0.01f, 0.1f), 0.0f, 1e-6f);
  s.mute = false;
  // Moving to a group that is then muted shows that a sound already playing changes group: left
  // among the effects, it would be heard again now that mute is off. The 2 s clip is far from
  // over, so the silence cannot be its end.
  s.outputGroup = AudioGroup::Music;
  mixer().SetFloat("MusicVolume", -80.0f);
  h.Frames(1);
  EXPECT_NEAR(Rms(Render(0.1f), 0.02f, 0.1f), 0.0f, 1e-6f);
}

TEST_F(AudioSourceTest, ClipsOfOtherRatesPlayAtTheirOwnSpeed) {
  auto clip = Sine(1000.0f, 0.5f, 0.5f, 1, 24000);
  auto& s = Speaker("old", clip);
  s.Play();
  // The clip has half the mixer's rate. Played without conversion, it would sound at 2000 Hz and
  // be over after 0.25 s, failing both the tone check and the check near 0.45 s.
  auto out = Render(0.6f);
  std::vector<float> left;
  // Takes the left channel from frame 1000 on, past the start of the sound, and ends at frame
  // 22600, before the clip does at 24000.
  for (std::size_t i = 0; i < 21600; ++i) left.push_back(out[2 * (i + 1000)]);  // 450 whole cycles
  EXPECT_NEAR(audiotest::ToneAmplitude(left, 1000.0f), 0.5f, 0.02f);
  EXPECT_GT(audiotest::Peak(out, 0.45f, 0.49f), 0.4f);
  EXPECT_EQ(audiotest::Peak(out, 0.51f), 0.0f);
}

// The game's fanfare: an opening, then a loop that starts in the frame in which the
// opening is first seen to have stopped.
class Fanfare : public Behaviour {
 public:
  // Both sources belong to other objects and are used without a null check, so they must be set
  // before the first frame runs Start.
  AudioSource* intro = nullptr;
  AudioSource* loop = nullptr;
  // Negative until the loop has started, which also keeps Update from starting it twice.
  std::int64_t loopStartedFrame = -1;

 protected:
  void Start() override { intro->Play(); }
  void Update() override {
    // Works because a source counts as playing as soon as Play returns: the first Update after
    // Start cannot mistake the opening for finished.
    if (loopStartedFrame < 0 && !intro->isPlaying()) {
      loop->Play();
      loopStartedFrame = runtime().time().frameCount();
    }
  }
};

TEST_F(AudioSourceTest, FanfareLoopFollowsTheOpeningWithoutAGap) {
  ASSERT_TRUE(mixer().OpenDevice(AudioDeviceKind::Recorder));
  auto& intro = Speaker("intro", Sine(440.0f, 0.5f), AudioGroup::Music);
  auto& loop = Speaker("loop", Sine(660.0f, 0.25f), AudioGroup::Music, true);
  auto& fanfare = h->CreateObject("fanfare").AddComponent<Fanfare>();
  fanfare.intro = &intro;
  fanfare.loop = &loop;
  // The frame about to run, in which Start plays the opening.
  std::int64_t first = h->time().frameCount() + 1;
  h.Seconds(1.0f);
  // 0.5 s at 60 frames a second: the opening is over 30 frames after it started.
  EXPECT_EQ(fanfare.loopStartedFrame, first + 30);
  EXPECT_TRUE(loop.isPlaying());
  // Heard: nothing missing between the opening and the loop (at most one frame).
  const auto& rec = mixer().recording();
  float silentRun = 0.0f, longest = 0.0f;
  for (std::size_t i = 0; i < rec.size() / 2; ++i) {
    // Counts the current run of silence in seconds on the left channel. A sine passing through
    // zero adds a sample at most before the next loud one resets it.
    silentRun = std::fabs(rec[2 * i]) < 1e-6f ? silentRun + 1.0f / 48000.0f : 0.0f;
    if (static_cast<float>(i) / 48000.0f > 0.1f) longest = std::max(longest, silentRun);
  }
  // One frame, plus 1 ms for samples near zero at either edge of the gap.
  EXPECT_LE(longest, 1.0f / 60.0f + 1e-3f);
}

}  // namespace
}  // namespace pb
