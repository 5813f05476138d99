/*
 * Plays a clip by keeping a time, turning it into a frame number and having the clip paint that
 * frame into a texture. Play prepares the texture, Update moves the time on through Advance, and
 * ShowFrame paints only when the frame number changes. Play, Stop and SetTime raise generation_,
 * which tells Advance that a listener took control during a callback.
 */
#include "engine/video/VideoPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace pb {

namespace {

// Larger pictures are refused (a clip with a corrupt size must not allocate gigabytes).
constexpr long long kMaximumPixels = 4096LL * 4096LL;
// Loop points raised in one frame at most (a very short looping clip or a long hitch).
constexpr int kMaximumLoopsPerFrame = 16;

}  // namespace

void VideoPlayer::OnEnable() {
  if (playOnAwake) Play();
}

void VideoPlayer::OnDisable() { Stop(); }

void VideoPlayer::Update() { Advance(runtime().time().deltaTime()); }

void VideoPlayer::Play() {
  if (!clip) {
    runtime().log().Warning("VideoPlayer on \"" + gameObject().name + "\": no clip to play");
    return;
  }
  if (playing_ && !paused_) return;
  ++generation_;
  // Resuming from a pause skips this and goes on from the same time. A fresh start sets the frame
  // to -1 so that ShowFrame paints even frame 0.
  if (!playing_) {
    time_ = 0.0;
    frame_ = -1;
  }
  playing_ = true;
  paused_ = false;
  playFrame_ = runtime().time().frameCount();
  if (textureClip_ != clip.get()) {
    textureClip_ = clip.get();
    // Widened before multiplying, as 65536 × 65536 would overflow an int.
    long long pixels = static_cast<long long>(clip->width) * clip->height;
    if (clip->width > 0 && clip->height > 0 && pixels <= kMaximumPixels) {
      texture_ = std::make_shared<Texture>();
      texture_->name = clip->name;
      texture_->width = clip->width;
      texture_->height = clip->height;
      texture_->pixels.assign(static_cast<std::size_t>(pixels) * 4, 0);
    } else {
      texture_.reset();
      runtime().log().Warning("VideoPlayer on \"" + gameObject().name + "\": clip \"" + clip->name +
                              "\" has an unusable picture size; playing without pictures");
    }
  }
  ShowFrame();
}

void VideoPlayer::Pause() {
  if (playing_) paused_ = true;
}

// The texture is not touched, so the last picture stays in it.
void VideoPlayer::Stop() {
  ++generation_;
  playing_ = false;
  paused_ = false;
  time_ = 0.0;
}

void VideoPlayer::SetTime(double seconds) {
  if (!clip || !std::isfinite(seconds)) return;
  ++generation_;
  // Seeking works while stopped or paused too, and leaves that state as it is.
  time_ = std::clamp(seconds, 0.0, static_cast<double>(std::max(0.0f, clip->length)));
  ShowFrame();
}

int VideoPlayer::AddLoopPointReached(std::function<void(VideoPlayer&)> listener) {
  int id = nextListenerId_++;
  listeners_.push_back({id, std::move(listener)});
  return id;
}

void VideoPlayer::RemoveLoopPointReached(int id) {
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [id](const Listener& l) { return l.id == id; }),
                   listeners_.end());
}

void VideoPlayer::RaiseLoopPointReached() {
  // Works on a copy, so listeners may add or remove listeners while being called.
  auto calls = listeners_;
  for (auto& l : calls) l.call(*this);
}

void VideoPlayer::Advance(double seconds) {
  if (!playing_ || paused_ || !clip) return;
  if (runtime().time().frameCount() == playFrame_) return;  // the frame of Play itself
  double step = seconds * playbackSpeed;
  if (!std::isfinite(step) || step < 0.0) step = 0.0;
  time_ += step;
  const double length = std::max(0.0f, clip->length);
  // Each round is one loop point. With a length of 2 and a time of 6.2, the time goes to 4.2, 2.2
  // and 0.2, raising three.
  for (int loops = 0; time_ >= length && loops < kMaximumLoopsPerFrame; ++loops) {
    bool loopsRound = isLooping && length > 0.0;
    time_ = loopsRound ? time_ - length : length;
    if (!loopsRound) playing_ = false;
    unsigned before = generation_;
    ShowFrame();
    RaiseLoopPointReached();
    if (generation_ != before || !loopsRound) return;  // a listener took over, or the end
  }
  if (time_ >= length) time_ = std::fmod(time_, length);  // more loops than raised
  ShowFrame();
}

void VideoPlayer::ShowFrame() {
  if (!clip) return;
  int last = clip->frameCount() - 1;
  int index = clip->frameRate > 0.0f ? static_cast<int>(std::floor(time_ * clip->frameRate)) : 0;
  index = std::clamp(index, 0, last);
  if (index == frame_) return;
  frame_ = index;
  if (texture_ && clip->drawFrame) {
    // The clip gets the start time of the frame, not the exact playing time: at 30 frames per
    // second, 0.51 s is frame 15, painted for 0.5 s.
    clip->drawFrame(*texture_, clip->frameRate > 0.0f ? static_cast<float>(index) / clip->frameRate : 0.0f);
    ++texture_->version;
  }
}

}  // namespace pb
