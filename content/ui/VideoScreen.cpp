#include "content/ui/VideoScreen.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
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
  if (playing && screen && video->texture() && (!screen->sprite || screen->sprite->texture != video->texture()))
    screen->sprite = pb::Sprite::FromTexture("Video", video->texture());
  if (playing && !wasPlaying_ && soundtrack) soundtrack->Play();
  wasPlaying_ = playing;
}

void VideoScreen::OnClipEnded() {
  ++clipsEnded_;
  wasPlaying_ = false;
  if (soundtrack) soundtrack->Stop();
  if (frameAnimator) frameAnimator->SetTrigger(closeTrigger);
}
