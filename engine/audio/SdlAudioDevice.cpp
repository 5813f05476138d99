#include "engine/audio/SdlAudioDevice.h"

#include <SDL.h>

#include <atomic>
#include <mutex>

namespace pb {

struct SdlAudioDevice::Impl {
  SDL_AudioDeviceID device = 0;
  bool subsystemStarted = false;
  std::string driver;
  AudioRenderer renderer;  // touched only by the audio thread while the device is open
  std::mutex mutex;        // guards incoming and outgoingClips
  std::vector<VoiceCommand> incoming;
  std::vector<AudioClipPtr> outgoingClips;
  std::vector<VoiceCommand> audioSide;  // the audio thread's batch being applied
  std::atomic<std::int64_t> framesMixed{0};

  static void Callback(void* userdata, Uint8* stream, int length);
};

void SdlAudioDevice::Impl::Callback(void* userdata, Uint8* stream, int length) {
  Impl& self = *static_cast<Impl*>(userdata);
  // If the game's thread holds the lock right now, its commands wait one callback (a few
  // ms); waiting for the lock here could make the sound stutter.
  if (self.mutex.try_lock()) {
    self.audioSide.swap(self.incoming);
    auto& retired = self.renderer.retiredClips();
    if (self.outgoingClips.empty()) self.outgoingClips.swap(retired);
    self.mutex.unlock();
  }
  for (auto& c : self.audioSide) self.renderer.Apply(c);
  self.audioSide.clear();
  int frames = length / static_cast<int>(2 * sizeof(float));
  self.renderer.Render(reinterpret_cast<float*>(stream), frames);
  self.framesMixed.fetch_add(frames, std::memory_order_relaxed);
}

SdlAudioDevice::SdlAudioDevice() : impl_(std::make_unique<Impl>()) {
  impl_->incoming.reserve(256);
  impl_->audioSide.reserve(256);
  impl_->outgoingClips.reserve(512);
}

SdlAudioDevice::~SdlAudioDevice() { Close(); }

bool SdlAudioDevice::Open(const std::string& driver, const std::string& deviceName, int bufferFrames,
                          std::string& error) {
  Close();
  const char* running = SDL_GetCurrentAudioDriver();
  if (!driver.empty() && running && driver != running) {
    error = "SDL audio already runs the '" + std::string(running) + "' driver, not '" + driver + "'";
    return false;
  }
  // SDL audio is one per process: starting it is reference-counted by SDL, and a requested
  // driver is passed as an overriding hint only for the moment SDL starts it.
  bool forceDriver = !driver.empty() && !running;
  if (forceDriver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
  int started = SDL_InitSubSystem(SDL_INIT_AUDIO);
  if (forceDriver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (started != 0) {
    error = std::string("SDL audio could not start: ") + SDL_GetError();
    return false;
  }
  impl_->subsystemStarted = true;
  impl_->renderer = AudioRenderer();
  impl_->incoming.clear();
  impl_->framesMixed = 0;

  SDL_AudioSpec want{};
  want.freq = AudioRenderer::kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  int samples = bufferFrames < 64 ? 64 : (bufferFrames > 8192 ? 8192 : bufferFrames);
  want.samples = static_cast<Uint16>(samples);
  want.callback = &Impl::Callback;
  want.userdata = impl_.get();
  SDL_AudioSpec have{};
  // No allowed changes: SDL converts our float stereo 48 kHz to what the hardware takes, so
  // the renderer always writes exactly this format.
  impl_->device = SDL_OpenAudioDevice(deviceName.empty() ? nullptr : deviceName.c_str(), 0, &want, &have, 0);
  if (impl_->device == 0) {
    error = std::string("SDL could not open the audio device: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    impl_->subsystemStarted = false;
    return false;
  }
  const char* name = SDL_GetCurrentAudioDriver();
  impl_->driver = name ? name : "";
  SDL_PauseAudioDevice(impl_->device, 0);
  return true;
}

void SdlAudioDevice::Close() {
  if (impl_->device != 0) {
    SDL_CloseAudioDevice(impl_->device);  // joins the audio thread
    impl_->device = 0;
  }
  if (impl_->subsystemStarted) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    impl_->subsystemStarted = false;
  }
}

bool SdlAudioDevice::isOpen() const { return impl_->device != 0; }

void SdlAudioDevice::Submit(std::vector<VoiceCommand>& commands) {
  std::vector<AudioClipPtr> done;
  {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    for (auto& c : commands) impl_->incoming.push_back(std::move(c));
    done.swap(impl_->outgoingClips);
    impl_->outgoingClips.reserve(512);
  }
  commands.clear();
  // `done` goes out of scope here, on the game's thread.
}

std::int64_t SdlAudioDevice::framesMixed() const {
  return impl_->framesMixed.load(std::memory_order_relaxed);
}

std::string SdlAudioDevice::driverName() const { return impl_->driver; }

}  // namespace pb
