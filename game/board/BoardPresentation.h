#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/image/Sprite.h"

namespace pb {
class Animator;
class AudioSource;
class Material;
class ParticleSystem;
class SpriteRenderer;
class VideoPlayer;
}  // namespace pb

// The board's calls into the runtime's presentation parts (animation controllers, particles,
// sound sources, video, materials, sprite displays), gathered in one place. Every call skips
// an absent target: the board's effect references are optional scene data.
struct BoardPresentation {
  static void Trigger(const pb::Ref<pb::Animator>& controller, const std::string& trigger);
  // Plays the sound source that sits on the controller's own object.
  static void PlayAudioOf(const pb::Ref<pb::Animator>& controller);
  static void Play(const pb::Ref<pb::ParticleSystem>& effect);
  static void Play(const pb::Ref<pb::AudioSource>& source);
  static void PlayOneShot(const pb::Ref<pb::AudioSource>& source, const pb::AudioClipPtr& clip);
  static void Play(const pb::Ref<pb::VideoPlayer>& video);
  static void Stop(const pb::Ref<pb::VideoPlayer>& video);
  static pb::AudioSource* FindAudioSource(pb::GameObject& object);
  // Activates the plane and gives its mesh the material.
  static void ShowSticker(pb::GameObject& plane, const std::shared_ptr<pb::Material>& material);
  // The first two drawable meshes below `root` (depth-first) get the two colours.
  static void ColourBodyAndTrim(pb::GameObject& root, pb::Color body, pb::Color trim);
  static pb::SpriteRenderer* FindSpriteDisplay(pb::GameObject& root);
  static void SetSprite(const pb::Ref<pb::SpriteRenderer>& display, std::shared_ptr<pb::Sprite> sprite);
  static std::shared_ptr<pb::Sprite> GetSprite(const pb::Ref<pb::SpriteRenderer>& display);
};
