#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace pb {
class AudioMixer;
class Sequence;
class GameObject;
class Image;
class RectTransform;
}  // namespace pb

// The pause overlay of a board: a fade over the board and four buttons (home, rules, sound
// effects, music) that slide in from the right one after another, plus an exit button shown
// only while it is open. While open the music is muffled through the mixer's "CutoffFreq".
// It never stops the game clock or the turn flow; it covers the board and takes its taps.
class PauseAnimation : public pb::Behaviour {
 public:
  pb::Ref<pb::RectTransform> home;
  pb::Ref<pb::RectTransform> rules;
  // Shares a row with music, to its left when shown.
  pb::Ref<pb::RectTransform> sfx;
  pb::Ref<pb::RectTransform> music;
  pb::Ref<pb::GameObject> exitBtn;
  // Length of every slide, of the fade and of the filter change.
  float duration = 0.3f;
  // Stagger between the buttons' slides.
  float buttonDelays = 0.06f;
  // The image on this object, taken at the start step.
  pb::Ref<pb::Image> fadeBackground;
  // Starts true: the first Toggle closes (the scene's layout is whatever it was built as).
  bool paused = true;
  // Left null, the runtime's mixer.
  pb::AudioMixer* musicMixer = nullptr;

 protected:
  void Start() override;

 public:
  // Opens when closed, closes when open (bound to the pause control).
  void Toggle();
  // Hides exit and slides the buttons out, leaving fade, filter and `paused` alone.
  void SlideInSilent();
  bool isOpen() const { return paused; }

 private:
  void SlideOut(pb::Sequence& sequence);
  float HiddenX(const pb::RectTransform& button) const;
};
