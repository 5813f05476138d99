/*
 * Checks the synthesizer by rendering notes into its sample buffer and measuring what comes out.
 * Most tests add a tone, cut a window out of the result and ask how strong a given frequency is
 * there. The windows are placed by the timing of the note, so moving a start, duration or envelope
 * value means moving the windows too. Other tests compare samples directly, for repeatable noise,
 * the loop seam, the clip peak and bounded output.
 */
#include <gtest/gtest.h>

#include "engine/audio/Synth.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace pb {
namespace {

using audiotest::ToneAmplitude;

// Copies the mono samples from one time up to, but not including, another. Just the end is clamped
// to the buffer, so the start must lie within it.
std::vector<float> Slice(const std::vector<float>& s, float from, float to) {
  auto a = static_cast<std::size_t>(from * Synth::kSampleRate);
  auto b = std::min(static_cast<std::size_t>(to * Synth::kSampleRate), s.size());
  return {s.begin() + static_cast<std::ptrdiff_t>(a), s.begin() + static_cast<std::ptrdiff_t>(b)};
}

TEST(Synth, EachWaveformSoundsAtItsPitch) {
  // Fundamental amplitude of a unit wave: sine 1, square 4/pi, saw 2/pi, triangle 8/pi^2.
  struct Case {
    Waveform wave;
    float fundamental;
  } cases[] = {{Waveform::Sine, 1.0f}, {Waveform::Square, 1.2732f}, {Waveform::Sawtooth, 0.6366f},
               {Waveform::Triangle, 0.8106f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.wave));
    Synth synth;
    SynthTone tone;
    tone.waveform = c.wave;
    tone.frequency = 500.0f;
    tone.duration = 0.5f;
    tone.volume = 0.5f;
    // The order is attack, decay, sustain level, release. With full sustain and a 5 ms attack the
    // note is flat from early on, so the window from 0.1 to 0.4 s sees a constant level.
    tone.envelope = {0.005f, 0.0f, 1.0f, 0.01f};
    synth.Add(tone);
    auto held = Slice(synth.samples(), 0.1f, 0.4f);
    EXPECT_NEAR(ToneAmplitude(held, 500.0f), 0.5f * c.fundamental, 0.02f);
    // In 0.3 s, 500 Hz makes 150 cycles and 530 Hz makes 159. Both are whole numbers, so a steady
    // 500 Hz tone leaks almost nothing into this probe.
    EXPECT_LT(ToneAmplitude(held, 530.0f), 0.02f);
  }
}

TEST(Synth, EnvelopeShapesTheNoteAndTheReleaseRingsOn) {
  Synth synth;
  SynthTone tone;
  tone.frequency = 1000.0f;
  tone.duration = 0.3f;
  tone.volume = 0.8f;
  tone.envelope = {0.05f, 0.05f, 0.5f, 0.2f};
  // The note starts at 0.1 s, is held until 0.4 s and releases until 0.6 s. Attack and decay take
  // 0.05 s each, so the sustain level is reached at 0.2 s; the windows below follow from these
  // times.
  synth.Add(tone, 0.1f);
  EXPECT_NEAR(synth.duration(), 0.1f + 0.3f + 0.2f, 1e-3f);
  const auto& s = synth.samples();
  EXPECT_EQ(audiotest::Peak(std::vector<float>(s.begin(), s.begin() + 4800)), 0.0f) << "sounds before its start";
  auto level = [&](float from, float to) { return ToneAmplitude(Slice(s, from, to), 1000.0f); };
  EXPECT_LT(level(0.1f, 0.12f), 0.3f);                    // attacking
  EXPECT_NEAR(level(0.25f, 0.35f), 0.8f * 0.5f, 0.02f);   // sustaining
  EXPECT_LT(level(0.55f, 0.6f), 0.1f);                    // nearly released
  EXPECT_LT(std::fabs(s.front()), 1e-6f);
  EXPECT_LT(std::fabs(s.back()), 0.01f);
}

TEST(Synth, GlideMovesThePitchOverTheHeldPart) {
  Synth synth;
  SynthTone tone;
  tone.frequency = 200.0f;
  tone.endFrequency = 800.0f;
  tone.duration = 1.0f;
  synth.Add(tone);
  // The pitch keeps moving inside each 50 ms window, so the test compares a probe near one end of
  // the glide with a probe near the other instead of expecting an exact amplitude.
  auto early = Slice(synth.samples(), 0.0f, 0.05f);
  auto late = Slice(synth.samples(), 0.95f, 1.0f);
  EXPECT_GT(ToneAmplitude(early, 210.0f), ToneAmplitude(early, 780.0f));
  EXPECT_GT(ToneAmplitude(late, 790.0f), ToneAmplitude(late, 210.0f));
}

TEST(Synth, NoiseIsRepeatableForASeedAndDullerWhenDarker) {
  SynthTone hiss;
  hiss.waveform = Waveform::Noise;
  hiss.duration = 0.2f;
  Synth a(7), b(7), c(8);
  a.Add(hiss);
  b.Add(hiss);
  c.Add(hiss);
  EXPECT_EQ(a.samples(), b.samples());
  EXPECT_NE(a.samples(), c.samples());

  // The seed is the same as for a, so brightness is the one setting that differs between the two
  // noises compared at 12 kHz.
  Synth dark(7);
  SynthTone whoosh = hiss;
  whoosh.brightness = 0.2f;
  dark.Add(whoosh);
  auto high = [](const std::vector<float>& s) { return ToneAmplitude(Slice(s, 0.05f, 0.15f), 12000.0f); };
  EXPECT_LT(high(dark.samples()), high(a.samples()) * 0.2f);
}

TEST(Synth, ChordHoldsEveryNoteAndStrumsThem) {
  Synth synth;
  SynthTone tone;
  tone.duration = 0.5f;
  tone.volume = 0.2f;
  std::vector<float> major = {Synth::NoteFrequency(60), Synth::NoteFrequency(64), Synth::NoteFrequency(67)};
  // The notes enter 0.1 s apart, at 0, 0.1 and 0.2 s. From 0.25 s all three sound together, while
  // before 0.09 s the first is still alone.
  synth.AddChord(tone, major, 0.0f, 0.1f);
  auto all = Slice(synth.samples(), 0.25f, 0.45f);
  for (float f : major) EXPECT_GT(ToneAmplitude(all, f), 0.1f) << f;
  auto first = Slice(synth.samples(), 0.02f, 0.09f);
  EXPECT_GT(ToneAmplitude(first, major[0]), 0.1f);
  EXPECT_LT(ToneAmplitude(first, major[2]), 0.02f);
  EXPECT_NEAR(Synth::NoteFrequency(69), 440.0f, 1e-3f);
  EXPECT_NEAR(Synth::NoteFrequency(81), 880.0f, 1e-2f);
}

TEST(Synth, LoopIsExactlyItsLengthWithTheTailFoldedOntoTheStart) {
  SynthSong song;
  song.beatsPerMinute = 120.0f;  // half a second a beat
  song.lengthBeats = 4.0f;
  SynthTrack bass;
  bass.voice.waveform = Waveform::Triangle;
  bass.voice.volume = 0.5f;
  bass.voice.envelope.release = 0.4f;
  // The last note is held past the end of the song: its rest must sound at the start.
  bass.notes = {{0.0f, 1.0f, 45}, {1.0f, 1.0f, 48}, {2.0f, 1.0f, 52}, {3.5f, 1.0f, 57}};
  song.tracks = {bass};
  Synth synth;
  auto clip = synth.RenderLoop("bassline", song);
  ASSERT_NE(clip, nullptr);
  // Four beats of half a second at 48 kHz make 96000 frames. The release of the last note must not
  // lengthen the clip.
  EXPECT_EQ(clip->frames(), 4u * 24000u);
  EXPECT_EQ(clip->name(), "bassline");
  EXPECT_TRUE(synth.samples().empty()) << "the loop must leave the synth's own buffer alone";
  const std::vector<float> samples = clip->samples();
  // The last note runs from beat 3.5 to 4.5, so 0.25 s of its held part wraps round, and these 0.2
  // s lie inside that. Note 45 sounds here too, an octave lower, but a triangle has odd harmonics
  // only, so it adds next to nothing at the pitch of note 57.
  std::vector<float> start(samples.begin(), samples.begin() + 9600);
  EXPECT_GT(ToneAmplitude(start, Synth::NoteFrequency(57)), 0.1f);
  // The seam is as smooth as the rest of the loop.
  float seam = std::fabs(samples.front() - samples.back());
  // The largest step between neighbouring samples is the yardstick: a jump at the wrap well above
  // it would be heard as a click on every repeat.
  float step = 0.0f;
  for (std::size_t i = 1; i < clip->frames(); ++i) step = std::max(step, std::fabs(samples[i] - samples[i - 1]));
  EXPECT_LE(seam, step * 1.5f);
}

TEST(Synth, ToClipScalesToTheRequestedPeak) {
  Synth synth;
  SynthTone tone;
  tone.volume = 0.1f;
  synth.Add(tone);
  auto clip = synth.ToClip("blip", 0.9f);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->sampleRate(), 48000);
  EXPECT_EQ(clip->channels(), 1);
  float peak = 0.0f;
  for (float s : clip->samples()) peak = std::max(peak, std::fabs(s));
  EXPECT_NEAR(peak, 0.9f, 1e-4f);
  // A synth without any notes has no peak to scale by, and still gives a clip, with zero frames.
  EXPECT_EQ(Synth().ToClip("silence", 0.9f)->frames(), 0u);
}

TEST(Synth, NonsenseSettingsGiveBoundedSilenceOrSound) {
  SynthTone tone;
  tone.duration = std::numeric_limits<float>::infinity();
  tone.frequency = std::numeric_limits<float>::quiet_NaN();
  tone.volume = 5.0f;
  tone.envelope.release = -1.0f;
  Synth synth;
  synth.Add(tone, -3.0f);
  EXPECT_LE(synth.duration(), 600.0f + 1e-3f);
  // A NaN fails this comparison as well, so the check also catches the bad frequency leaking into
  // the samples. ASSERT stops at the first bad sample instead of reporting thousands.
  for (float s : Slice(synth.samples(), 0.0f, 1.0f)) ASSERT_LE(std::fabs(s), 1.0f + 1e-4f);
}

}  // namespace
}  // namespace pb
