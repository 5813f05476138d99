/*
 * On each enable, plays the intro or skips to the main theme, as the settings record decides. When
 * the video reaches its loop point, the subscribed callback runs FadeScreen, whose sequence raises
 * OnEndedEvent between darkening and clearing. The subscription lasts from enable to disable.
 */
#include "game/services/VideoManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/UITweens.h"
#include "engine/video/VideoPlayer.h"
#include "game/menu/GameSettingsData.h"
#include "game/services/AudioManager.h"

void VideoManager::Subscribe() {
  // Start and OnEnable both come here; the non-zero id stops a second subscription, which would
  // run two fades at the end.
  if (!player || subscription_) return;
  pb::Ref<VideoManager> self(this);
  subscription_ = player->AddLoopPointReached([self](pb::VideoPlayer& source) {
    if (self) self->Player_loopPointReached(source);
  });
}

void VideoManager::Start() {
  if (!player) player = GetComponent<pb::VideoPlayer>();
  Subscribe();
}

void VideoManager::OnEnable() {
  // Looked up here as well, so that enabling does not depend on Start having run.
  if (!player) player = GetComponent<pb::VideoPlayer>();
  Subscribe();
  const GameSettingsData* record = GameSettingsData::Instance(runtime());
  // Without a settings record the intro plays.
  const bool play = !record || record->ShouldPlayCutscene();
  runtime().log().Info(play ? "True" : "False");
  if (play) {
    if (player) player->Play();
    if (AudioManager* audio = AudioManager::Instance(runtime())) audio->MuteMusicTemporarily(true);
    return;
  }
  if (MainTheme) MainTheme->Play();
  if (pb::Transform* layer = transform().parent()) layer->gameObject().SetActive(false);
}

void VideoManager::OnDisable() {
  if (player && subscription_) player->RemoveLoopPointReached(subscription_);
  // Back to 0, so that the next OnEnable can subscribe again.
  subscription_ = 0;
}

void VideoManager::Player_loopPointReached(pb::VideoPlayer&) { FadeScreen(); }

void VideoManager::FadeScreen() {
  pb::Ref<VideoManager> self(this);
  auto sequence = pb::Tweens::Sequence(runtime());
  sequence.SetTarget(this);
  if (FadeBackground) sequence.Append(pb::DOFade(*FadeBackground, 1.0f, 0.6f));
  else sequence.AppendInterval(0.6f);
  sequence.AppendCallback([self] {
    if (self) self->OnEndedEvent.Invoke();
  });
  if (FadeBackground) sequence.Append(pb::DOFade(*FadeBackground, 0.0f, 1.0f));
  else sequence.AppendInterval(1.0f);
}
