/*
 * Opens and closes a pause overlay by tweening the fade, the buttons' x positions and a mixer
 * parameter. Toggle flips `paused` and runs all three, while SlideInSilent shares only the
 * buttons' exit, through SlideOut. Shown buttons rest at x 0 or left of it, hidden ones right of
 * it by their widths.
 */
#include "game/ui/PauseAnimation.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"

namespace {
constexpr const char* kCutoffFreq = "CutoffFreq";
constexpr float kMuffledHertz = 500.0f;
constexpr float kOpenHertz = 22000.0f;
}  // namespace

void PauseAnimation::Start() {
  if (!fadeBackground) fadeBackground = GetComponent<pb::Image>();
  if (!musicMixer) musicMixer = &runtime().GetService<pb::AudioMixer>();
}

// With sfx and music both 100 wide, sfx goes from -100 to 100 and music from 0 to 200: the same
// distance, so the pair leaves side by side.
float PauseAnimation::HiddenX(const pb::RectTransform& button) const {
  // The music button sits right of sfx, so it hides past both widths.
  if (&button == music.get()) return (sfx ? sfx->rect().width : 0.0f) + button.rect().width;
  return button.rect().width;
}

void PauseAnimation::SlideOut(pb::Sequence& sequence) {
  // With the default stagger the exits start at 0.06, 0.12 and 0.18 s, and the last one ends at
  // 0.48 s.
  const float b = buttonDelays;
  if (sfx) sequence.Insert(b, pb::DOAnchorPosX(*sfx, HiddenX(*sfx), duration));
  if (music) sequence.Insert(b, pb::DOAnchorPosX(*music, HiddenX(*music), duration));
  if (rules) sequence.Insert(2 * b, pb::DOAnchorPosX(*rules, HiddenX(*rules), duration));
  if (home) sequence.Insert(3 * b, pb::DOAnchorPosX(*home, HiddenX(*home), duration));
}

void PauseAnimation::Toggle() {
  // Repeats the lookup of Start, so a Toggle that comes earlier still has a mixer.
  if (!musicMixer) musicMixer = &runtime().GetService<pb::AudioMixer>();
  if (!fadeBackground) fadeBackground = GetComponent<pb::Image>();
  const bool opening = !paused;
  paused = opening;
  if (exitBtn) exitBtn->SetActive(opening);
  pb::AudioMixer* mixer = musicMixer;
  // The start value is read from the mixer, so the change sets out from whatever cutoff is in
  // force.
  pb::Tweens::To<float>(
      runtime(), this,
      [mixer] {
        float value = kOpenHertz;
        mixer->GetFloat(kCutoffFreq, value);
        return value;
      },
      [mixer](float value) { mixer->SetFloat(kCutoffFreq, value); }, opening ? kMuffledHertz : kOpenHertz, duration);
  auto sequence = pb::Tweens::Sequence(runtime());
  sequence.SetTarget(this);
  if (fadeBackground) {
    pb::Ref<pb::Image> fade = fadeBackground;
    // Tap blocking changes only when the fade ends, so while closing the image keeps covering the
    // board until then.
    sequence.Insert(0.0f, pb::DOFade(*fadeBackground, opening ? 1.0f : 0.0f, duration).OnComplete([fade, opening] {
      if (fade) fade->raycastTarget = opening;
    }));
  }
  if (!opening) {
    SlideOut(sequence);
    return;
  }
  const float b = buttonDelays;
  if (home) sequence.Insert(b, pb::DOAnchorPosX(*home, 0.0f, duration));
  if (rules) sequence.Insert(2 * b, pb::DOAnchorPosX(*rules, 0.0f, duration));
  // Stops its own width left of 0, leaving the right end of the row to music.
  if (sfx) sequence.Insert(3 * b, pb::DOAnchorPosX(*sfx, sfx ? -sfx->rect().width : 0.0f, duration));
  if (music) sequence.Insert(3 * b, pb::DOAnchorPosX(*music, 0.0f, duration));
}

// The next Toggle still goes by the old `paused`.
void PauseAnimation::SlideInSilent() {
  if (exitBtn) exitBtn->SetActive(false);
  auto sequence = pb::Tweens::Sequence(runtime());
  sequence.SetTarget(this);
  SlideOut(sequence);
}
