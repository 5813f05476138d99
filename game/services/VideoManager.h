#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIEvent.h"

namespace pb {
class AudioSource;
class Image;
class VideoPlayer;
}  // namespace pb

// The menu's intro video, once per run: the first visit plays it with the music silenced and,
// at its end, dims the screen, raises OnEndedEvent and brightens it again; later visits start
// the main theme at once and hide the video layer (this object's parent).
class VideoManager : public pb::Behaviour {
 public:
  // The player on this object, holding the intro clip.
  pb::Ref<pb::VideoPlayer> player;
  // Raised at the darkest point of the closing fade. Scene listeners mark the intro as shown,
  // bring the music back, start the theme and hide the video layer.
  pb::UIEvent<> OnEndedEvent;
  pb::Ref<pb::AudioSource> MainTheme;
  pb::Ref<pb::Image> FadeBackground;

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 public:
  void Player_loopPointReached(pb::VideoPlayer& source);
  // 0.6 s to dark, the end event, 1 s back to clear.
  void FadeScreen();

 private:
  void Subscribe();
  int subscription_ = 0;
};
