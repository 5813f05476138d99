#pragma once
// Small scenes for the props' tests: a runtime with an audio manager whose pool shows which
// sounds play, a die, and collisions handed to a prop as the physics world would hand them.
#include <memory>
#include <string>

#include "content/scenes/EffectAnimations.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Harness.h"
#include "engine/physics/Collision.h"
#include "game/services/AudioManager.h"

struct PropFixture {
  pb::Harness h;
  AudioManager* audio = nullptr;
  pb::GameObject* die = nullptr;
  pb::GameObject* stone = nullptr;  // anything that is not the die

  PropFixture() {
    h.Build("Props", [&](pb::Runtime& r) {
      auto& object = r.CreateObject("AudioManager");
      audio = &object.AddComponent<AudioManager>();
      for (int i = 0; i < 8; ++i) {
        auto& source = r.CreateObject("Source" + std::to_string(i), &object.transform()).AddComponent<pb::AudioSource>();
        source.playOnAwake = false;
        audio->sources.push_back(&source);
      }
      die = &r.CreateObject("Die");
      die->tag = "die";
      stone = &r.CreateObject("Stone");
    });
    h.Frames(1);
  }
  pb::Runtime& runtime() { return h.runtime(); }

  // Effect sounds playing through the audio manager now.
  int SoundsPlaying() const { return static_cast<int>(audio->sourcesPlaying().size()); }

  // A clip long enough to be still playing when a test looks.
  static pb::AudioClipPtr LongClip(const std::string& name) {
    return pb::AudioClip::FromSamples(name, std::vector<float>(44100 * 12, 0.0f), 1, 44100);
  }

  static pb::Collision HitBy(pb::GameObject& other) {
    pb::Collision c;
    c.gameObject = &other;
    c.transform = &other.transform();
    return c;
  }

  // A controller that rests until `trigger` plays a short clip.
  static pb::Animator& TriggeredAnimator(pb::GameObject& object, const std::string& trigger) {
    auto& animator = object.AddComponent<pb::Animator>();
    animator.controller =
        EffectAnimations::Triggered(object.name, trigger, trigger, pb::AnimationClip::Make(object.name, 0.5f));
    return animator;
  }
};
