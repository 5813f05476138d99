#include "engine/render/TexturePreparation.h"

#include <memory>
#include <unordered_set>

#include "engine/core/Runtime.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/image/TextureLevels.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

namespace pb {

void PrepareSceneTextures(Runtime& runtime) {
  std::unordered_set<const Texture*> seen;
  auto prepare = [&seen](const std::shared_ptr<Texture>& texture) {
    if (!texture || !seen.insert(texture.get()).second) return;
    if (texture->prepared && texture->prepared->Matches(*texture)) return;
    texture->prepared = MakeTextureLevels(*texture);
  };
  auto prepareSprite = [&prepare](const std::shared_ptr<Sprite>& sprite) {
    if (sprite) prepare(sprite->texture);
  };
  for (MeshRenderer* renderer : runtime.FindObjectsOfType<MeshRenderer>())
    if (renderer->enabled() && renderer->sharedMaterial) prepare(renderer->sharedMaterial->mainTexture);
  for (SpriteRenderer* renderer : runtime.FindObjectsOfType<SpriteRenderer>())
    if (renderer->enabled()) prepareSprite(renderer->sprite);
  for (ParticleSystem* particles : runtime.FindObjectsOfType<ParticleSystem>()) prepareSprite(particles->sprite);
  for (Image* image : runtime.FindObjectsOfType<Image>())
    if (image->enabled()) prepareSprite(image->sprite);
}

}  // namespace pb
