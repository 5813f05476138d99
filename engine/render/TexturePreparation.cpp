/*
 * Gathers the distinct textures that meshes, sprites, particles and interface images refer to and
 * builds their levels on the worker pool. The calling thread finishes the list first, then each
 * worker call fills `prepared` of one texture. Releasing walks the scene again through the same
 * visitor, so both functions cover the same kinds of object.
 */
#include "engine/render/TexturePreparation.h"

#include <atomic>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/WorkerPool.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/image/TextureLevels.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

namespace pb {

namespace {

// Calls `visit` with the texture of everything PrepareSceneTextures looks at.
template <class Visit>
void ForEachSceneTexture(Runtime& runtime, Visit visit) {
  auto sprite = [&visit](const std::shared_ptr<Sprite>& s) {
    if (s && s->texture) visit(*s->texture);
  };
  for (MeshRenderer* renderer : runtime.FindObjectsOfType<MeshRenderer>())
    if (renderer->enabled() && renderer->sharedMaterial && renderer->sharedMaterial->mainTexture)
      visit(*renderer->sharedMaterial->mainTexture);
  for (SpriteRenderer* renderer : runtime.FindObjectsOfType<SpriteRenderer>())
    if (renderer->enabled()) sprite(renderer->sprite);
  for (ParticleSystem* particles : runtime.FindObjectsOfType<ParticleSystem>()) sprite(particles->sprite);
  for (Image* image : runtime.FindObjectsOfType<Image>())
    if (image->enabled()) sprite(image->sprite);
}

}  // namespace

void PrepareSceneTextures(Runtime& runtime, const std::function<bool()>& worthIt) {
  std::unordered_set<const Texture*> seen;
  std::vector<Texture*> wanted;
  ForEachSceneTexture(runtime, [&](Texture& texture) {
    // Objects often share a texture. Listing it twice would let two workers assign the same
    // `prepared` at once.
    if (!seen.insert(&texture).second) return;
    if (texture.prepared && texture.prepared->Matches(texture)) return;
    wanted.push_back(&texture);
  });
  // Each texture's levels are its own, so they are made on the program's workers at once.
  std::atomic<bool> stopped{false};
  // The lambda holds `wanted`, `stopped` and `worthIt` by reference, so ForEach must not return
  // before its last call has ended.
  WorkerPool::Shared().ForEach(static_cast<int>(wanted.size()), [&](int i) {
    if (stopped.load(std::memory_order_relaxed)) return;
    if (worthIt && !worthIt()) {
      // Indices not yet started still run but return at the check above, leaving their textures as
      // they were.
      stopped = true;
      return;
    }
    Texture& texture = *wanted[static_cast<std::size_t>(i)];
    texture.prepared = MakeTextureLevels(texture);
  });
}

void ReleasePreparedTextures(Runtime& runtime) {
  ForEachSceneTexture(runtime, [](Texture& texture) { texture.prepared.reset(); });
}

}  // namespace pb
