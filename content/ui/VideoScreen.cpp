/*
 * Polls a video player and turns its state into picture, sound and frame animation. Start
 * subscribes to the player's loop-point notice and OnDestroy drops that subscription. In between,
 * wasPlaying_ lets Update act once on each change from stopped to playing, and OnClipEnded clears
 * it so a replay counts as a new start.
 */
#include "content/ui/VideoScreen.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/video/VideoPlayer.h"

void VideoScreen::Start() {
  if (!video) return;
  pb::Ref<VideoScreen> self(this);
  listener_ = video->AddLoopPointReached([self](pb::VideoPlayer&) {
    if (self) self->OnClipEnded();
  });
}

void VideoScreen::OnDestroy() {
  if (video && listener_) video->RemoveLoopPointReached(listener_);
}

void VideoScreen::Update() {
  if (!video) return;
  const bool playing = video->isPlaying();
  // A sprite is built only when the shown texture differs from the player's, not on every frame.
  if (playing && screen && video->texture() && (!screen->sprite || screen->sprite->texture != video->texture()))
    screen->sprite = pb::Sprite::FromTexture("Video", video->texture());
  if (playing && !wasPlaying_) {
    runtime().log().Info("Video \"" + (video->clip ? video->clip->name : std::string()) + "\" playing");
    if (soundtrack) soundtrack->Play();
  }
  wasPlaying_ = playing;
}

void VideoScreen::LateUpdate() {
  if (!holder) return;
  const pb::Screen& screen = runtime().screen();
  // With the default portraitScale, 720 x 1280 gives 1.8, while a square screen gives 1.
  const float scale = screen.height > screen.width ? portraitScale : 1.0f;
  if (holder->localScale().x != scale) holder->SetLocalScale({scale, scale, 1.0f});
}

void VideoScreen::OnClipEnded() {
  ++clipsEnded_;
  wasPlaying_ = false;
  runtime().log().Info("Video \"" + (video && video->clip ? video->clip->name : std::string()) + "\" ended");
  if (soundtrack) soundtrack->Stop();
  if (frameAnimator) frameAnimator->SetTrigger(closeTrigger);
}
