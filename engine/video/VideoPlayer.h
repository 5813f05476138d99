#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/video/VideoClip.h"

namespace pb {

// Plays a VideoClip into a texture with game time. Time advances in every frame after the
// one in which Play was called, so `time` is the game time since Play (times
// playbackSpeed). Reaching the end of the clip raises loopPointReached once: a looping
// player wraps round and raises it again at every later end; one that does not loop stops
// on its last frame. The texture is redrawn only when the frame shown changes.
class VideoPlayer : public Behaviour {
 public:
  std::shared_ptr<VideoClip> clip;  // change it while stopped
  bool playOnAwake = true;  // plays whenever the player becomes enabled
  bool isLooping = false;
  float playbackSpeed = 1.0f;

 protected:
  void OnEnable() override;
  // Disabling stops the video (and rewinds it).
  void OnDisable() override;
  void Update() override;

 public:
  // Starts from the beginning when stopped or finished, resumes when paused, and changes
  // nothing while playing. Without a clip it logs a warning and does nothing.
  void Play();
  void Pause();
  void Stop();
  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return playing_ && paused_; }
  double time() const { return time_; }
  // Moves to `seconds` (clamped to the clip) and shows that frame.
  void SetTime(double seconds);
  // The frame shown, -1 before the first.
  int frame() const { return frame_; }
  // Made when the player first plays a clip of a sensible size; null before.
  const std::shared_ptr<Texture>& texture() const { return texture_; }

  // Listeners get the player. They may Stop, Play or destroy it; a listener removed while
  // the event is raised is still called that time.
  int AddLoopPointReached(std::function<void(VideoPlayer&)> listener);
  void RemoveLoopPointReached(int id);

  // Advances by `seconds` of game time; Update calls it once per frame.
  void Advance(double seconds);

 private:
  void ShowFrame();
  void RaiseLoopPointReached();

  std::shared_ptr<Texture> texture_;
  const VideoClip* textureClip_ = nullptr;  // the clip the texture was sized for
  bool playing_ = false;
  bool paused_ = false;
  double time_ = 0.0;
  int frame_ = -1;
  std::int64_t playFrame_ = -1;  // the runtime frame in which Play was called
  unsigned generation_ = 0;      // bumps on Play, Stop and SetTime (listeners may call them)
  struct Listener {
    int id;
    std::function<void(VideoPlayer&)> call;
  };
  std::vector<Listener> listeners_;
  int nextListenerId_ = 1;
};

}  // namespace pb
