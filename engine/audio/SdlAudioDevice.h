#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioRenderer.h"

namespace pb {

// SDL's audio device, float32 stereo at 48 kHz (SDL converts to whatever the hardware
// wants). The device's thread owns a renderer and only mixes: the game's thread hands it
// commands through Submit, under a mutex that the audio thread only ever try-locks, so the
// game can never stall the sound and the sound never touches game state.
class SdlAudioDevice {
 public:
  SdlAudioDevice();
  ~SdlAudioDevice();
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  // `driver` empty: SDL's choice (SDL_AUDIODRIVER or the platform default); otherwise that
  // driver, which must be the one running if SDL audio is already up. `deviceName` empty:
  // the default output; for SDL's "disk" driver it is the file the output is written to.
  // False with `error` set when SDL audio cannot be started or the device cannot be opened.
  bool Open(const std::string& driver, const std::string& deviceName, int bufferFrames,
            std::string& error);
  // Stops the device's thread (waiting for a callback in progress) and releases SDL audio.
  void Close();
  bool isOpen() const;

  // Main thread: appends `commands` (left empty) for the next callback, and drops the
  // clips the device has finished with.
  void Submit(std::vector<VoiceCommand>& commands);
  // Output frames mixed so far (readable from any thread).
  std::int64_t framesMixed() const;
  std::string driverName() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace pb
