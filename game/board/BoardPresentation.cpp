/*
 * Passes a board's requests for animation, sound, sprites, particles and video on to the engine's
 * components. The helpers keep no state, and those that take a Ref do nothing when it is empty, so
 * callers need not test for optional parts themselves. Those that take a GameObject need a real
 * one and search it for the component.
 */
#include "game/board/BoardPresentation.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/video/VideoPlayer.h"

void BoardPresentation::Trigger(const pb::Ref<pb::Animator>& controller, const std::string& trigger) {
  if (controller) controller->SetTrigger(trigger);
}

// The source is looked up on the controller's own object, so an empty controller must be turned
// away before it is dereferenced.
void BoardPresentation::PlayAudioOf(const pb::Ref<pb::Animator>& controller) {
  if (!controller) return;
  Play(pb::Ref<pb::AudioSource>(FindAudioSource(controller->gameObject())));
}

void BoardPresentation::Play(const pb::Ref<pb::AudioSource>& source) {
  if (source) source->Play();
}

void BoardPresentation::PlayOneShot(const pb::Ref<pb::AudioSource>& source, const pb::AudioClipPtr& clip) {
  if (source && clip) source->PlayOneShot(clip);
}

pb::AudioSource* BoardPresentation::FindAudioSource(pb::GameObject& object) {
  return object.GetComponent<pb::AudioSource>();
}

void BoardPresentation::ShowSticker(pb::GameObject& plane, const std::shared_ptr<pb::Material>& material) {
  // The plane is switched on even if it has no mesh renderer to take the material.
  plane.SetActive(true);
  if (auto* renderer = plane.GetComponent<pb::MeshRenderer>()) renderer->SetMaterial(material);
}

void BoardPresentation::ColourBodyAndTrim(pb::GameObject& root, pb::Color body, pb::Color trim) {
  std::vector<pb::MeshRenderer*> parts = root.GetComponentsInChildren<pb::MeshRenderer>(true);
  // Parts are told apart only by their place in the search: the first renderer is the body, the
  // second the trim. Reordering the model's children would swap the colours.
  if (parts.size() > 0) parts[0]->material()->color = body;
  if (parts.size() > 1) parts[1]->material()->color = trim;
}

pb::SpriteRenderer* BoardPresentation::FindSpriteDisplay(pb::GameObject& root) {
  return root.GetComponentInChildren<pb::SpriteRenderer>(true);
}

void BoardPresentation::SetSprite(const pb::Ref<pb::SpriteRenderer>& display, std::shared_ptr<pb::Sprite> sprite) {
  if (display) display->sprite = std::move(sprite);
}

std::shared_ptr<pb::Sprite> BoardPresentation::GetSprite(const pb::Ref<pb::SpriteRenderer>& display) {
  // Null can mean either no display or a display without a sprite.
  return display ? display->sprite : nullptr;
}

void BoardPresentation::Play(const pb::Ref<pb::ParticleSystem>& effect) {
  if (effect) effect->Play();
}

void BoardPresentation::Play(const pb::Ref<pb::VideoPlayer>& video) {
  if (video) video->Play();
}

void BoardPresentation::Stop(const pb::Ref<pb::VideoPlayer>& video) {
  if (video) video->Stop();
}
