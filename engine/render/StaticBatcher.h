#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace pb {

// Merges what stands still, so a board of a few hundred props, tiles and decorations is drawn
// with a few calls a frame instead of one a renderer (software GL pays for every call, and a
// phone's driver too).
//
// Each frame the renderer offers every opaque MeshRenderer it may draw. One that has looked
// the same (transform, mesh and its version, material and everything the material shows,
// shadow flags) for kSettleFrames frames in a row is merged, in world space, into the batch
// of every renderer that looks like it (same material look, same shadow flags); its casters go
// into one shadow batch. A merged renderer that changes in any way, or is not offered one
// frame (switched off, destroyed), leaves its batch that same frame and is never merged again:
// pieces, the die and animated props soon show that they move and are then drawn on their own,
// while the board itself is merged once and stays merged.
//
// The first frame of a scene has nothing settled to merge, and drawing its few hundred
// renderers one by one is a good part of how long the scene takes to show. So in a frame
// after MergeArrivals (and in the very first frame), the renderers offered for the first
// time are merged by the same rule of looks into arrival batches that last that one frame
// (with their casters left to the caller); from the next frame on they are offered as usual
// and merge for good once settled, as if they had not been merged at all.
//
// CPU only: the batches are ordinary meshes the renderer uploads like any other.
class StaticBatcher {
 public:
  // About half a second at 60 frames a second: long enough that things set up in the first
  // frames of a scene have settled before they are merged.
  static constexpr int kSettleFrames = 30;

  struct Batch {
    std::shared_ptr<Mesh> mesh;          // in world space
    std::shared_ptr<Material> material;  // one member's; every member looks the same
    bool receiveShadows = true;
    Bounds bounds;
    std::vector<std::uint64_t> members;  // instance ids, ascending
  };

  enum class Offered {
    Alone,         // the caller draws it, and its shadow
    Merged,        // drawn by one of batches(), its shadow by casters()
    MergedArriving,  // drawn by one of arrivals() this frame; the caller casts its shadow
  };

  // The next frame is a scene's first: renderers new in it are merged for that frame.
  void MergeArrivals() { mergeArrivals_ = true; }

  // A renderer with its world matrix.
  struct Placed {
    const MeshRenderer* renderer;
    Matrix4x4 model;
  };
  // Arrival batches made ahead, from renderers as a scene stands when it has been built.
  struct Prepared {
    std::unordered_map<std::uint64_t, Batch> batches;       // by group
    std::unordered_map<std::uint64_t, std::uint64_t> looks;  // by instance id, as they were made
  };
  // Builds the arrival batches of `renderers` (the opaque ones the camera may draw) without
  // touching a batcher, so that it may run on another thread while nothing else touches
  // the scene. With `worthIt`, stops as soon as it returns false (asked before each batch):
  // the looks left out are built in the arrival frame.
  static Prepared PrepareArrivals(const std::vector<Placed>& renderers, const std::function<bool()>& worthIt = {});
  // The next arrival frame takes a prepared batch in place of building one wherever the
  // renderers that arrived in that look are exactly those it holds, looking as they did;
  // the others are built then as usual. Unused ones go after that frame.
  void UsePrepared(Prepared prepared) { prepared_ = std::move(prepared); }

  // Starts a frame's offers.
  void BeginFrame();
  // One renderer the camera may draw this frame, with its world matrix.
  Offered Offer(MeshRenderer& renderer, const Matrix4x4& model);
  // Rebuilds the batches whose members changed. Call after the last offer of the frame.
  void EndFrame();

  const std::vector<Batch>& batches() const { return batches_; }
  // This frame's arrival batches, from EndFrame to the next BeginFrame; usually none.
  const std::vector<Batch>& arrivals() const { return arrivals_; }
  // Every merged caster as one mesh (null when there is none); only its depth is drawn.
  const std::shared_ptr<Mesh>& casters() const { return casters_.mesh; }
  const Bounds& casterBounds() const { return casters_.bounds; }

 private:
  struct Track {
    Ref<MeshRenderer> renderer;
    std::uint64_t look = 0;   // fingerprint of everything that shows
    std::uint64_t group = 0;  // fingerprint of the material look and shadow flags
    Matrix4x4 model;
    int stillFrames = 0;
    bool offered = false;     // this frame
    bool merged = false;      // in a batch this frame
    bool wasMerged = false;   // in a batch last frame
    bool moves = false;       // changed after being merged: never merged again
    bool arriving = false;    // in an arrival batch this frame
  };
  static std::uint64_t GroupOf(const MeshRenderer& renderer);
  static std::uint64_t LookOf(const MeshRenderer& renderer, const Matrix4x4& model, std::uint64_t group);
  static void Append(Mesh& into, const Mesh& mesh, const Matrix4x4& model, bool positionsOnly);
  void Rebuild(Batch& batch, bool positionsOnly);
  static void Build(Batch& batch, const std::vector<Placed>& members, bool positionsOnly);
  void BuildArrivals();

  std::unordered_map<std::uint64_t, Track> tracks_;
  // Batches by group, and in `batches_` in the order they were first made.
  std::unordered_map<std::uint64_t, size_t> batchOfGroup_;
  std::vector<Batch> batches_;
  std::vector<std::uint64_t> batchGroups_;  // the group of batches_[i]
  Batch casters_;
  std::vector<Batch> arrivals_;
  Prepared prepared_;
  bool mergeArrivals_ = true;  // the first frame is a scene's first too
};

}  // namespace pb
