/*
 * Mixes playing voices into 48 kHz stereo. Apply turns commands into changes of the voice list and
 * of ramps; Render then works chunk by chunk, adding each voice to its group's bus, removing the
 * finished ones, and passing the summed buses through the gains, the low-pass and the soft clip.
 * Skip moves the same state on without making samples. A voice ends in two steps: its finished
 * flag is set first, and RemoveFinished later erases it and passes its clip to retired_.
 */
#include "engine/audio/AudioRenderer.h"

#include <algorithm>
#include <cmath>

namespace pb {

namespace {
constexpr float kOpenCutoff = 22000.0f;
constexpr std::size_t kRetiredCapacity = 512;
}  // namespace

// A ramp starts from the current value even if an earlier one is under way, so a new target never
// causes a jump. Going from 1 to 0 in 240 frames gives a step of about -0.0042.
void AudioRenderer::Ramp::Set(float v, int frames) {
  target = v;
  if (frames <= 0 || v == current) {
    Snap(v);
    return;
  }
  step = (v - current) / static_cast<float>(frames);
  remaining = frames;
}

// Has the effect of that many Next calls in one go. Reaching the end snaps to the target, which
// drops the rounding error the steps gathered.
void AudioRenderer::Ramp::Advance(std::int64_t frames) {
  if (frames >= remaining) {
    Snap(target);
  } else {
    current += step * static_cast<float>(frames);
    remaining -= frames;
  }
}

AudioRenderer::AudioRenderer() {
  for (auto& g : groupGains_) g.Snap(1.0f);
  cutoffLog2_.Snap(std::log2(kOpenCutoff));
  filter_.SetCutoff(kOpenCutoff, kSampleRate);
  voices_.reserve(kMaximumVoices);
  retired_.reserve(kRetiredCapacity);
}

// A 44100 Hz clip at pitch 1 moves 0.91875 clip frames per output frame, which resamples it to the
// output rate; pitch 2 doubles that to 1.8375.
double AudioRenderer::StepFor(const AudioClip& clip, float pitch) {
  return static_cast<double>(clip.sampleRate()) / kSampleRate * pitch;
}

// The pointer leads into voices_, so it is good only until a voice is added or removed.
AudioRenderer::Voice* AudioRenderer::Find(std::uint64_t id) {
  for (auto& v : voices_)
    if (v.id == id && !v.finished) return &v;
  return nullptr;
}

// Master matches every unfinished voice because all groups pass through it. Paused and delayed
// voices count as well.
bool AudioRenderer::AnyVoiceIn(AudioGroup group) const {
  for (const auto& v : voices_)
    if (!v.finished && (group == AudioGroup::Master || v.group == group)) return true;
  return false;
}

// The volume is kept apart from the ramp, so a gain set during a pause stays silent and is what
// Resume fades up to.
void AudioRenderer::Retarget(Voice& v) {
  v.gain.Set((v.paused || v.stopping) ? 0.0f : v.volume, kFadeFrames);
}

void AudioRenderer::Apply(VoiceCommand& c) {
  using T = VoiceCommand::Type;
  if (c.type == T::SetGroupGain) {
    Ramp& r = groupGains_[static_cast<int>(c.group)];
    // With nothing sounding through the group a jump cannot click, and a level set before a
    // sound starts must hold from its first sample.
    if (AnyVoiceIn(c.group)) r.Set(c.gain, kParameterFrames);
    else r.Snap(c.gain);
    return;
  }
  if (c.type == T::SetCutoff) {
    // The clamp keeps zero and negative values out of the logarithm.
    float value = std::log2(std::clamp(c.hertz, 10.0f, kOpenCutoff));
    if (AnyVoiceIn(AudioGroup::Master)) cutoffLog2_.Set(value, kParameterFrames);
    else cutoffLog2_.Snap(value);
    return;
  }
  if (c.type == T::Start) {
    // A refused start leaves no voice behind, so later commands for that id find nothing and are
    // ignored.
    if (!c.clip || voices_.size() >= kMaximumVoices) return;
    Voice v;
    v.id = c.voice;
    v.step = StepFor(*c.clip, c.pitch);
    v.position = std::clamp(c.position, 0.0, static_cast<double>(c.clip->frames()));
    // The command's clip is empty after this move, so the step and position above have to be
    // worked out first.
    v.clip = std::move(c.clip);
    v.delay = std::max<std::int64_t>(0, c.delayFrames);
    v.volume = c.gain;
    v.loop = c.loop;
    v.paused = c.paused;
    v.group = c.group;
    v.gain.Snap(v.paused ? 0.0f : v.volume);  // no fade-in: a sound's attack is part of it
    voices_.push_back(std::move(v));
    return;
  }
  Voice* v = Find(c.voice);
  if (!v) return;
  switch (c.type) {
    case T::Stop:
      // A voice still waiting out its delay has made no sound: it simply goes.
      if (v->delay > 0) v->finished = true;
      v->stopping = true;
      Retarget(*v);
      break;
    case T::Pause:
      v->paused = true;
      Retarget(*v);
      break;
    case T::Resume:
      v->paused = false;
      Retarget(*v);
      break;
    case T::SetGain:
      v->volume = c.gain;
      Retarget(*v);
      break;
    case T::SetPitch: v->step = StepFor(*v->clip, c.pitch); break;
    case T::SetLoop: v->loop = c.loop; break;
    case T::SetGroup: v->group = c.group; break;
    case T::Seek:
      v->position = std::clamp(c.position, 0.0, static_cast<double>(v->clip->frames()));
      break;
    default: break;
  }
  // Erasing makes v dangle, so this has to stay the last step.
  RemoveFinished();
}

void AudioRenderer::MixVoice(Voice& v, float* bus, int frames) {
  int i = 0;
  // A delay may end inside a chunk: with 100 frames to wait, the first chunk of 64 stays silent
  // and the second starts sounding at its frame 36.
  if (v.delay > 0) {
    std::int64_t wait = std::min<std::int64_t>(v.delay, frames);
    v.delay -= wait;
    i = static_cast<int>(wait);
  }
  const AudioClip& clip = *v.clip;
  const std::size_t length = clip.frames();
  if (length == 0) {
    v.finished = true;
    return;
  }
  const std::int16_t* x = clip.pcm().data();
  const float scale = clip.pcmScale();
  const std::size_t channels = static_cast<std::size_t>(clip.channels());
  const double end = static_cast<double>(length);
  for (; i < frames; ++i) {
    // Silence counts only once the ramp is over, since a fade-in also starts at 0. A voice that
    // merely has volume 0 goes on and keeps moving through its clip.
    if (v.gain.remaining == 0 && v.gain.current == 0.0f) {
      if (v.stopping) {
        v.finished = true;
        return;
      }
      if (v.paused) return;  // holds its place until resumed
    }
    float g = v.gain.Next() * scale;
    std::size_t k = static_cast<std::size_t>(v.position);
    float f = static_cast<float>(v.position - static_cast<double>(k));
    std::size_t k1 = k + 1;
    // The last frame has no successor to blend with: a loop blends towards frame 0, while a single
    // play holds the last value.
    if (k1 >= length) k1 = v.loop ? 0 : k;
    const std::int16_t* a = x + k * channels;
    const std::int16_t* b = x + k1 * channels;
    const float a0 = static_cast<float>(a[0]), b0 = static_cast<float>(b[0]);
    float left = a0 + (b0 - a0) * f;
    float right = left;
    if (channels == 2) {
      const float a1 = static_cast<float>(a[1]), b1 = static_cast<float>(b[1]);
      right = a1 + (b1 - a1) * f;
    }
    bus[2 * i] += left * g;
    bus[2 * i + 1] += right * g;
    v.position += v.step;
    if (v.position >= end) {
      if (!v.loop) {
        v.finished = true;
        return;
      }
      // The fraction past the end is kept so that the loop stays in time: in a clip of 100 frames,
      // 100.41875 becomes 0.41875. fmod also copes with a step longer than the whole clip.
      v.position = std::fmod(v.position, end);
    }
  }
}

// Clips are moved out before the erase, so while there is room the erase drops no reference.
// Stopping at the capacity keeps push_back from allocating during mixing.
void AudioRenderer::RemoveFinished() {
  auto firstDone = std::stable_partition(voices_.begin(), voices_.end(),
                                         [](const Voice& v) { return !v.finished; });
  for (auto it = firstDone; it != voices_.end(); ++it)
    if (retired_.size() < retired_.capacity()) retired_.push_back(std::move(it->clip));
  voices_.erase(firstDone, voices_.end());
}

float AudioRenderer::SoftClip(float x) {
  // Linear up to the knee, so ordinary levels pass untouched; above it a tanh shoulder
  // that meets the line with the same slope and never exceeds 1.
  constexpr float knee = 0.75f;
  float a = std::fabs(x);
  if (a <= knee) return x;
  // An input of 1.0 gives 0.75 + 0.25 * tanh(1), about 0.94.
  float y = knee + (1.0f - knee) * std::tanh((a - knee) / (1.0f - knee));
  return std::copysign(y, x);
}

void AudioRenderer::RenderChunk(float* out, int frames) {
  for (auto& bus : buses_) std::fill(bus.begin(), bus.begin() + 2 * frames, 0.0f);
  for (auto& v : voices_)
    if (!v.finished) MixVoice(v, buses_[static_cast<int>(v.group)].data(), frames);
  RemoveFinished();

  // The cut-off moves once per chunk, while the gains below move every frame. Halfway through a
  // glide from 22000 to 220 Hz it stands at 2200, the middle in octaves.
  cutoffLog2_.Advance(frames);
  filter_.SetCutoff(std::exp2(cutoffLog2_.current), kSampleRate);
  const float* master = buses_[static_cast<int>(AudioGroup::Master)].data();
  const float* music = buses_[static_cast<int>(AudioGroup::Music)].data();
  const float* sfx = buses_[static_cast<int>(AudioGroup::SFX)].data();
  Ramp& masterGain = groupGains_[static_cast<int>(AudioGroup::Master)];
  Ramp& musicGain = groupGains_[static_cast<int>(AudioGroup::Music)];
  Ramp& sfxGain = groupGains_[static_cast<int>(AudioGroup::SFX)];
  for (int i = 0; i < frames; ++i) {
    float gm = musicGain.Next();
    float gs = sfxGain.Next();
    // The Master ramp scales the whole sum, so voices put directly on the master bus get no group
    // gain of their own.
    float g = masterGain.Next();
    float left = (master[2 * i] + music[2 * i] * gm + sfx[2 * i] * gs) * g;
    float right = (master[2 * i + 1] + music[2 * i + 1] * gm + sfx[2 * i + 1] * gs) * g;
    filter_.Process(left, right);
    out[2 * i] = SoftClip(left);
    out[2 * i + 1] = SoftClip(right);
  }
  filter_.Sanitize();
}

// The buses hold kChunkFrames frames, so longer requests are split: 480 frames become seven chunks
// of 64 and one of 32.
void AudioRenderer::Render(float* out, int frames) {
  for (int done = 0; done < frames;) {
    int n = std::min(kChunkFrames, frames - done);
    RenderChunk(out + 2 * done, n);
    done += n;
  }
}

void AudioRenderer::Skip(std::int64_t frames) {
  if (frames <= 0) return;
  for (auto& v : voices_) {
    std::int64_t left = frames;
    // The delay uses up time first: a skip of 300 frames over a delay of 100 leaves 200 for
    // playing.
    std::int64_t wait = std::min(v.delay, left);
    v.delay -= wait;
    left -= wait;
    if (left == 0) continue;
    v.gain.Advance(left);
    if (v.stopping) {
      v.finished = true;
      continue;
    }
    if (v.paused) continue;
    double end = static_cast<double>(v.clip->frames());
    v.position += v.step * static_cast<double>(left);
    if (v.position >= end) {
      // An empty clip has an end of 0, and fmod by 0 would make the position NaN, so even a
      // looping one finishes.
      if (v.loop && end > 0) v.position = std::fmod(v.position, end);
      else v.finished = true;
    }
  }
  RemoveFinished();
  // Ramps jump to their targets however short the skip, since no output is made in which a jump
  // could click. The filter's memory belongs to sound from before the gap and is cleared.
  for (auto& g : groupGains_) g.Snap(g.target);
  cutoffLog2_.Snap(cutoffLog2_.target);
  filter_.SetCutoff(std::exp2(cutoffLog2_.current), kSampleRate);
  filter_.Reset();
}

}  // namespace pb
