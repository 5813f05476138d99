#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace pb {
class Animator;
class AudioSource;
class Image;
class Transform;
class VideoPlayer;
}  // namespace pb

// Shows a video player's pictures in an interface image and plays the clip's soundtrack with
// it. Whoever starts the player (the board, on a shuffle landing) needs to know nothing else:
// the first frame it plays, the image takes the player's texture and the sound starts; at the
// clip's end-of-clip notice the sound stops and `closeTrigger` is set on the frame's
// controller, which takes the frame away.
class VideoScreen : public pb::Behaviour {
 public:
  pb::Ref<pb::VideoPlayer> video;
  pb::Ref<pb::Image> screen;
  // Optional: the soundtrack, and the controller of the frame around the picture.
  pb::Ref<pb::AudioSource> soundtrack;
  pb::Ref<pb::Animator> frameAnimator;
  std::string closeTrigger = "close";
  // Optional: the frame's parent, drawn `portraitScale` times larger on tall screens (the
  // canvas keeps its width there, so everything on it would otherwise look small).
  pb::Ref<pb::Transform> holder;
  float portraitScale = 1.8f;

  // Clips that have reached their end since the scene started.
  int clipsEnded() const { return clipsEnded_; }

 protected:
  void Start() override;
  void OnDestroy() override;
  // Watches the player once a frame: picture and sound follow within a frame of Play.
  void Update() override;
  // After the frame's moves, so a turned screen is fitted before it is drawn.
  void LateUpdate() override;

 private:
  void OnClipEnded();

  int listener_ = 0;
  bool wasPlaying_ = false;
  int clipsEnded_ = 0;
};
