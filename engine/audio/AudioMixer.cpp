/*
 * Keeps the game's own record of the sounds that are playing and turns changes to it into commands
 * for whatever does the mixing. Calls that start, stop, pause or seek a voice or set a parameter
 * update voices_ or parameters_ and queue a command in pending_. SyncSources compares each voice
 * with its source and queues the differences, and Flush hands the queue to the SDL device or to
 * renderer_. AdvanceVoices and AdvanceDevice then move the record and renderer_ by the same
 * seconds, neither reading the other back. OpenDevice relies on that record to rebuild the sound
 * on a new device.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SdlAudioDevice.h"

namespace pb {

namespace {
// At or below this the gain is exactly 0; the plain formula would still give 0.0001 at -80 dB.
constexpr float kSilentDecibels = -80.0f;
constexpr float kLoudestDecibels = 20.0f;
constexpr float kOpenCutoff = 22000.0f;
constexpr float kLowestCutoff = 10.0f;
// An offline render is for tests and tools; ten minutes (230 MB) is far more than any needs.
constexpr float kLongestOfflineSeconds = 600.0f;
const char* const kMusicVolume = "MusicVolume";
const char* const kSfxVolume = "SFXVolume";
const char* const kCutoff = "CutoffFreq";

const char* KindName(AudioDeviceKind kind) {
  switch (kind) {
    case AudioDeviceKind::Null: return "null";
    case AudioDeviceKind::Recorder: return "recorder";
    case AudioDeviceKind::Sdl: return "SDL";
  }
  return "?";
}
}  // namespace

AudioMixer::AudioMixer(Runtime& runtime) : runtime_(runtime) {
  parameters_ = {{kMusicVolume, 0.0f, 0.0f}, {kSfxVolume, 0.0f, 0.0f}, {kCutoff, kOpenCutoff, kOpenCutoff}};
  // StartVoice refuses a voice once this many are held, so its push_back never has to move the
  // vector.
  voices_.reserve(kMaximumVoices);
  frameStartHook_ = runtime_.AddPhaseHook(FramePhase::FrameStart, [this] {
    // Calls made between frames (a tool or test driving the runtime) are heard from the
    // moment they were made, like calls made during a frame.
    SyncSources();
    Flush();
    // Must come before both advances: if SDL fails, the fresh null renderer starts at the voices'
    // present positions, and the two then cover the same dt.
    if (openSdlOnSecondFrame_ && runtime_.time().frameCount() >= 2) OpenDevice(AudioDeviceKind::Sdl);
    double dt = runtime_.time().deltaTime();
    AdvanceDevice(dt);
    AdvanceVoices(dt);
  });
  // Late in the end-of-frame phase, so that changes made by other end-of-frame work go out
  // with this frame.
  endOfFrameHook_ = runtime_.AddPhaseHook(FramePhase::EndOfFrame, [this] {
    SyncSources();
    Flush();
  }, 1000);
  openSdlOnSecondFrame_ = !runtime_.options().headless;
}

AudioMixer::~AudioMixer() {
  // Both hooks capture this, so they have to be gone before the mixer is.
  runtime_.RemovePhaseHook(frameStartHook_);
  runtime_.RemovePhaseHook(endOfFrameHook_);
  if (device_) device_->Close();
}

float AudioMixer::DecibelsToGain(float decibels) {
  // The negated comparison also sends NaN to silence. Otherwise 20 dB is a factor of ten: 0 gives
  // 1, -20 gives 0.1, and 30 is capped at 20 and gives 10.
  if (!(decibels > kSilentDecibels)) return 0.0f;
  return std::pow(10.0f, std::min(decibels, kLoudestDecibels) / 20.0f);
}

AudioMixer::Parameter* AudioMixer::FindParameter(const std::string& name) {
  for (auto& p : parameters_)
    if (p.name == name) return &p;
  return nullptr;
}

// Limits apply only to what is sent; the stored value stays as it was set. A cutoff of 5 goes out
// as 10 Hz, while GetFloat still returns 5.
VoiceCommand AudioMixer::CommandFor(const Parameter& p) {
  VoiceCommand c;
  if (p.name == kCutoff) {
    c.type = VoiceCommand::Type::SetCutoff;
    c.hertz = std::clamp(p.value, kLowestCutoff, kOpenCutoff);
  } else {
    c.type = VoiceCommand::Type::SetGroupGain;
    // Any name other than the cutoff and the music volume lands on SFX, so a new parameter needs
    // its own branch here.
    c.group = p.name == kMusicVolume ? AudioGroup::Music : AudioGroup::SFX;
    c.gain = DecibelsToGain(p.value);
  }
  return c;
}

void AudioMixer::ApplyParameter(const Parameter& p) {
  Push(CommandFor(p));
}

bool AudioMixer::SetFloat(const std::string& name, float value) {
  Parameter* p = FindParameter(name);
  if (!p) return false;
  if (!std::isfinite(value)) {
    runtime_.log().Warning("audio: " + name + " refused a value that is not a number");
    return false;
  }
  p->value = value;
  ApplyParameter(*p);
  return true;
}

bool AudioMixer::GetFloat(const std::string& name, float& value) const {
  for (const auto& p : parameters_)
    if (p.name == name) {
      value = p.value;
      return true;
    }
  return false;
}

bool AudioMixer::ClearFloat(const std::string& name) {
  Parameter* p = FindParameter(name);
  if (!p) return false;
  p->value = p->defaultValue;
  ApplyParameter(*p);
  return true;
}

bool AudioMixer::OpenDevice(AudioDeviceKind kind, const AudioDeviceOptions& options) {
  openSdlOnSecondFrame_ = false;
  if (device_) {
    device_->Close();
    device_.reset();
  }
  // Unsent commands can go: parameters_ and voices_ already hold their effect, and the replay
  // would otherwise be followed by the same starts a second time.
  pending_.clear();
  std::vector<VoiceCommand> state;
  ReplayStateInto(state);

  bool opened = true;
  if (kind == AudioDeviceKind::Sdl) {
    auto device = std::make_unique<SdlAudioDevice>();
    std::string error;
    if (device->Open(options.driver, options.deviceName, options.bufferFrames, error)) {
      device->Submit(state);
      device_ = std::move(device);
      kind_ = kind;
      runtime_.log().Info("audio: SDL device open (" + device_->driverName() + ")");
      return true;
    }
    runtime_.log().Warning("audio: no sound device (" + error + "); playing silently");
    // Falls through to the set-up below, so the game keeps running on the null renderer while the
    // result is still false.
    kind = AudioDeviceKind::Null;
    opened = false;
  }
  kind_ = kind;
  // A new renderer holds none of the old voices; the replayed commands put back the current ones.
  // The time counters restart with it, since AdvanceDevice measures from the opening.
  renderer_ = AudioRenderer();
  for (auto& c : state) renderer_.Apply(c);
  deviceSeconds_ = 0.0;
  deviceFrames_ = 0;
  recording_.clear();
  warnedRecordingFull_ = false;
  if (opened) runtime_.log().Info(std::string("audio: ") + KindName(kind) + " device open");
  return opened;
}

std::size_t AudioMixer::voiceCount() const {
  // Finished voices can stay in the list until the next RemoveFinishedVoices, so the size alone
  // would count too many.
  return static_cast<std::size_t>(
      std::count_if(voices_.begin(), voices_.end(), [](const GameVoice& v) { return !v.finished; }));
}

std::int64_t AudioMixer::deviceFramesMixed() const { return device_ ? device_->framesMixed() : 0; }

void AudioMixer::ReplayStateInto(std::vector<VoiceCommand>& commands) const {
  for (const auto& p : parameters_) commands.push_back(CommandFor(p));
  for (const auto& v : voices_) {
    if (v.finished) continue;
    VoiceCommand c;
    c.type = VoiceCommand::Type::Start;
    c.voice = v.id;
    c.clip = v.clip;
    c.position = v.position;
    // Only the delay still left is sent, in output frames: 0.25 s is 12000.
    c.delayFrames = std::llround(v.delay * kSampleRate);
    c.gain = v.gain;
    c.pitch = v.pitch;
    c.loop = v.loop;
    c.paused = v.paused;
    c.group = v.group;
    commands.push_back(std::move(c));
  }
}

std::uint64_t AudioMixer::StartVoice(AudioSource& owner, const AudioClipPtr& clip, float delaySeconds,
                                     float volumeScale, bool main) {
  // 0 means that nothing was started. Ids count up from 1, so it does not match a voice.
  if (!clip || clip->frames() == 0) return 0;
  // Ended voices are dropped first so that they don't use up places under the limit.
  RemoveFinishedVoices();
  if (voices_.size() >= kMaximumVoices) {
    if (!warnedTooManyVoices_)
      runtime_.log().Warning("audio: more than " + std::to_string(kMaximumVoices) +
                             " sounds at once; the extra ones are dropped");
    warnedTooManyVoices_ = true;
    return 0;
  }
  GameVoice v;
  v.id = nextVoiceId_++;
  v.owner = &owner;
  v.clip = clip;
  v.delay = delaySeconds;
  v.volumeScale = volumeScale;
  v.main = main;
  v.gain = owner.EffectiveGain(volumeScale);
  v.pitch = owner.ClampedPitch();
  // One-shots do not loop, whatever the source says; SyncSources keeps to the same rule.
  v.loop = main && owner.loop;
  v.group = owner.outputGroup;
  VoiceCommand c;
  c.type = VoiceCommand::Type::Start;
  c.voice = v.id;
  c.clip = clip;
  c.delayFrames = std::llround(static_cast<double>(delaySeconds) * kSampleRate);
  c.gain = v.gain;
  c.pitch = v.pitch;
  c.loop = v.loop;
  c.group = v.group;
  Push(std::move(c));
  voices_.push_back(std::move(v));
  return voices_.back().id;
}

void AudioMixer::StopVoice(std::uint64_t id) {
  for (auto& v : voices_)
    if (v.id == id && !v.finished) {
      // Only marks the voice. Erasing it here would break the loops over voices_ in StopVoicesOf,
      // SyncSources and AdvanceVoices, which call this midway.
      v.finished = true;
      VoiceCommand c;
      c.type = VoiceCommand::Type::Stop;
      c.voice = id;
      Push(std::move(c));
    }
}

void AudioMixer::StopVoicesOf(const AudioSource& owner) {
  for (auto& v : voices_)
    if (!v.finished && v.owner == &owner) StopVoice(v.id);
}

void AudioMixer::PauseVoicesOf(const AudioSource& owner, bool paused) {
  for (auto& v : voices_) {
    // Voices already in the wanted state are skipped, so repeated calls queue nothing.
    if (v.finished || v.owner != &owner || v.paused == paused) continue;
    v.paused = paused;
    VoiceCommand c;
    c.type = paused ? VoiceCommand::Type::Pause : VoiceCommand::Type::Resume;
    c.voice = v.id;
    Push(std::move(c));
  }
}

void AudioMixer::SeekVoice(std::uint64_t id, float seconds) {
  for (auto& v : voices_) {
    if (v.id != id || v.finished) continue;
    double frames = static_cast<double>(v.clip->frames());
    // Positions count the clip's own frames, not output frames: 2 s into a 44100 Hz clip is 88200.
    v.position = std::clamp(static_cast<double>(seconds) * v.clip->sampleRate(), 0.0, frames);
    // A seek to the end or past it restarts a looping voice; another is left at the end, where
    // AdvanceVoices finishes it once it is neither paused nor delayed.
    if (v.position >= frames) v.position = v.loop ? 0.0 : frames;
    VoiceCommand c;
    c.type = VoiceCommand::Type::Seek;
    c.voice = id;
    c.position = v.position;
    Push(std::move(c));
  }
}

const AudioMixer::GameVoice* AudioMixer::FindVoice(std::uint64_t id) const {
  for (const auto& v : voices_)
    if (v.id == id && !v.finished) return &v;
  return nullptr;
}

void AudioMixer::RemoveFinishedVoices() {
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [](const GameVoice& v) { return v.finished; }),
                voices_.end());
}

void AudioMixer::AdvanceDevice(double seconds) {
  if (kind_ == AudioDeviceKind::Sdl || seconds <= 0.0) return;
  deviceSeconds_ += seconds;
  // Rounds the running total rather than each step, so errors don't add up. Steps of 0.0167 s are
  // 801.6 frames each; the totals 802, 1603 and 2405 give 802, 801 and 802.
  std::int64_t target = std::llround(deviceSeconds_ * kSampleRate);
  std::int64_t frames = target - deviceFrames_;
  deviceFrames_ = target;
  if (frames <= 0) return;
  if (kind_ == AudioDeviceKind::Null) {
    renderer_.Skip(frames);
  } else {
    // Counted in samples, two per frame: 120 s is 11,520,000. A negative limit counts as zero.
    auto limit = static_cast<std::size_t>(std::max(0.0f, recordingLimitSeconds) * kSampleRate) * 2;
    std::size_t wanted = static_cast<std::size_t>(frames) * 2;
    std::size_t room = recording_.size() < limit ? limit - recording_.size() : 0;
    std::size_t kept = std::min(wanted, room);
    std::size_t start = recording_.size();
    recording_.resize(start + kept);
    if (kept > 0) renderer_.Render(recording_.data() + start, static_cast<int>(kept / 2));
    if (kept < wanted) {
      // What doesn't fit is still skipped through, so the renderer stays level with game time.
      renderer_.Skip(static_cast<std::int64_t>((wanted - kept) / 2));
      if (!warnedRecordingFull_)
        runtime_.log().Warning("audio: the recording is full; later sound is not recorded");
      warnedRecordingFull_ = true;
    }
  }
  renderer_.retiredClips().clear();
}

void AudioMixer::AdvanceVoices(double seconds) {
  if (seconds <= 0.0) return;
  for (auto& v : voices_) {
    if (v.finished) continue;
    if (!v.owner) {
      // The Stop queued here goes out with the next Flush, as this frame's first one has already
      // run.
      StopVoice(v.id);
      continue;
    }
    // Tested before the delay, so a pause also halts the countdown.
    if (v.paused) continue;
    double t = seconds;
    if (v.delay > 0.0) {
      double wait = std::min(v.delay, t);
      v.delay -= wait;
      // The rest of the step is played: with 0.04 s of delay left in a 0.1 s step, the voice moves
      // on by 0.06 s.
      t -= wait;
      if (t <= 0.0) continue;
    }
    double length = static_cast<double>(v.clip->frames());
    v.position += t * v.clip->sampleRate() * v.pitch;
    if (v.position >= length) {
      // Keeps the overshoot so that loops stay in time: position 1250 in a 1000-frame clip becomes
      // 250.
      if (v.loop) v.position = std::fmod(v.position, length);
      else v.finished = true;  // the device ends it on its own
    }
  }
  RemoveFinishedVoices();
}

void AudioMixer::SyncSources() {
  for (auto& v : voices_) {
    if (v.finished) continue;
    // Paused and delayed voices are compared too, so they have the current settings when they
    // sound.
    AudioSource* s = v.owner.get();
    if (!s) {
      StopVoice(v.id);
      continue;
    }
    float gain = s->EffectiveGain(v.volumeScale);
    if (gain != v.gain) {
      v.gain = gain;
      VoiceCommand c;
      c.type = VoiceCommand::Type::SetGain;
      c.voice = v.id;
      c.gain = gain;
      Push(std::move(c));
    }
    float pitch = s->ClampedPitch();
    if (pitch != v.pitch) {
      v.pitch = pitch;
      VoiceCommand c;
      c.type = VoiceCommand::Type::SetPitch;
      c.voice = v.id;
      c.pitch = pitch;
      Push(std::move(c));
    }
    if (s->outputGroup != v.group) {
      v.group = s->outputGroup;
      VoiceCommand c;
      c.type = VoiceCommand::Type::SetGroup;
      c.voice = v.id;
      c.group = v.group;
      Push(std::move(c));
    }
    if (v.main && s->loop != v.loop) {
      v.loop = s->loop;
      VoiceCommand c;
      c.type = VoiceCommand::Type::SetLoop;
      c.voice = v.id;
      c.loop = v.loop;
      Push(std::move(c));
    }
  }
  RemoveFinishedVoices();
}

void AudioMixer::Flush() {
  if (kind_ == AudioDeviceKind::Sdl && device_) {
    device_->Submit(pending_);
    return;
  }
  for (auto& c : pending_) renderer_.Apply(c);
  pending_.clear();
  renderer_.retiredClips().clear();
}

bool AudioMixer::RenderOffline(float seconds, std::vector<float>& out) {
  out.clear();
  if (kind_ == AudioDeviceKind::Sdl) return false;
  SyncSources();
  Flush();
  // Changes have been applied by now, so a length of zero still sends them and succeeds with an
  // empty result.
  if (!std::isfinite(seconds) || seconds <= 0.0f) return true;
  seconds = std::min(seconds, kLongestOfflineSeconds);
  auto frames = static_cast<std::size_t>(std::llround(static_cast<double>(seconds) * kSampleRate));
  out.resize(frames * 2);
  constexpr std::size_t kBlock = 4096;
  // 10000 frames are rendered as 4096, 4096 and 1808. Neither voices_ nor the device's time
  // counters move, so a second call carries on where this one stopped.
  for (std::size_t done = 0; done < frames; done += kBlock) {
    std::size_t n = std::min(kBlock, frames - done);
    renderer_.Render(out.data() + 2 * done, static_cast<int>(n));
  }
  renderer_.retiredClips().clear();
  return true;
}

}  // namespace pb
