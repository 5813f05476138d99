/*
 * Gathers the enabled, opaque, non-empty meshes on layers the main camera draws, has StaticBatcher
 * build batches from them, and parks the result in a runtime service until it is taken. Preparing
 * must therefore come before taking.
 */
#include "engine/render/BatchPreparation.h"

#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Runtime.h"
#include "engine/render/MeshRenderer.h"

namespace pb {

namespace {

// Where the prepared batches wait for the renderer.
class PreparedBatches : public Service {
 public:
  explicit PreparedBatches(Runtime&) {}
  StaticBatcher::Prepared batches;
};

}  // namespace

void PrepareSceneBatches(Runtime& runtime, const std::function<bool()>& worthIt) {
  Camera* camera = Camera::main(runtime);
  if (!camera) return;
  // The renderers the renderer's first frame offers to its batcher.
  std::vector<StaticBatcher::Placed> renderers;
  for (MeshRenderer* mr : runtime.FindObjectsOfType<MeshRenderer>()) {
    if (!mr->isActiveAndEnabled() || !mr->mesh || mr->mesh->vertices.empty()) continue;
    // The mask with 31 keeps the shift within the width of an int.
    if (!(camera->cullingMask & (1 << (mr->gameObject().layer & 31)))) continue;
    // A renderer without a material counts as opaque.
    if (mr->sharedMaterial && mr->sharedMaterial->transparent) continue;
    renderers.push_back({mr, mr->transform().localToWorldMatrix()});
  }
  runtime.GetService<PreparedBatches>().batches = StaticBatcher::PrepareArrivals(renderers, worthIt);
}

StaticBatcher::Prepared TakePreparedBatches(Runtime& runtime) {
  // If nothing was ever prepared there may be no service, which yields an empty result.
  PreparedBatches* prepared = runtime.FindService<PreparedBatches>();
  return prepared ? std::move(prepared->batches) : StaticBatcher::Prepared{};
}

}  // namespace pb
