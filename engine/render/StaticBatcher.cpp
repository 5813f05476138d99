/*
 * Works out frame by frame which renderers have held still long enough to share a world-space
 * mesh, and builds those meshes. A frame is BeginFrame, the Offer calls, then EndFrame: Offer
 * marks the renderer's track, and EndFrame turns the marks into member lists and rebuilds the
 * batches whose list changed. Two hashes steer this: the group decides who may share a batch, and
 * the look adds matrix and mesh so that a change shows. PrepareArrivals works without the object's
 * state; its result waits in prepared_ until BuildArrivals uses it up.
 */
#include "engine/render/StaticBatcher.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/core/GameObject.h"

namespace pb {

namespace {

// FNV-1a over raw bytes.
struct Fingerprint {
  std::uint64_t value = 1469598103934665603ull;
  void Add(const void* data, size_t bytes) {
    const auto* b = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < bytes; ++i) value = (value ^ b[i]) * 1099511628211ull;
  }
  // Hashes the object's own bytes. A pointer therefore counts by its address and not by what it
  // points to, which is why versions are added beside the mesh and texture pointers.
  template <class T>
  void Add(const T& v) {
    Add(&v, sizeof v);
  }
};

// Expands the upper 3x3 part along its first row. A negative result means the matrix mirrors: a
// scale of (-1, 1, 1) gives -1.
float Determinant3(const Matrix4x4& m) {
  return m.At(0, 0) * (m.At(1, 1) * m.At(2, 2) - m.At(1, 2) * m.At(2, 1)) -
         m.At(0, 1) * (m.At(1, 0) * m.At(2, 2) - m.At(1, 2) * m.At(2, 0)) +
         m.At(0, 2) * (m.At(1, 0) * m.At(2, 1) - m.At(1, 1) * m.At(2, 0));
}

}  // namespace

// castShadows is not part of the group: two props that differ in it can share a batch, because
// EndFrame gathers the casters into a list of their own.
std::uint64_t StaticBatcher::GroupOf(const MeshRenderer& renderer) {
  Fingerprint f;
  f.Add(renderer.receiveShadows);
  const Material* m = renderer.sharedMaterial.get();
  f.Add(m != nullptr);
  if (m) {
    f.Add(m->color);
    f.Add(m->emissionColor);
    const Texture* texture = m->mainTexture.get();
    f.Add(texture);
    if (texture) f.Add(texture->version);
    f.Add(m->textureScale);
    f.Add(m->textureOffset);
    f.Add(m->transparent);
    f.Add(m->doubleSided);
    f.Add(m->unlit);
    f.Add(m->GetFloat("_Glossiness", 0.3f));
    f.Add(m->GetFloat("_Rim", 0.25f));
  }
  return f.value;
}

// Starts from the group, so a change of material shows here as well as a change of matrix, mesh or
// castShadows.
std::uint64_t StaticBatcher::LookOf(const MeshRenderer& renderer, const Matrix4x4& model, std::uint64_t group) {
  Fingerprint f;
  f.Add(group);
  f.Add(model.m);
  const Mesh* mesh = renderer.mesh.get();
  f.Add(mesh);
  if (mesh) f.Add(mesh->version());
  f.Add(renderer.castShadows);
  return f.value;
}

// Must run before the first Offer: last frame's merged flag moves into wasMerged, which Offer and
// EndFrame read to notice a renderer that leaves its batch.
void StaticBatcher::BeginFrame() {
  arrivals_.clear();
  for (auto& [id, t] : tracks_) {
    t.wasMerged = t.merged;
    t.merged = false;
    t.offered = false;
    t.arriving = false;
  }
}

StaticBatcher::Offered StaticBatcher::Offer(MeshRenderer& renderer, const Matrix4x4& model) {
  Track& t = tracks_[renderer.instanceId()];
  const bool firstOffer = !t.renderer;
  if (firstOffer) t.renderer = &renderer;
  t.offered = true;
  std::uint64_t group = GroupOf(renderer);
  std::uint64_t look = LookOf(renderer, model, group);
  if (look != t.look) {
    // Nothing clears moves while the track lives, so one change after merging keeps the renderer
    // out of the settled batches from then on.
    if (t.wasMerged) t.moves = true;
    t.look = look;
    t.group = group;
    t.model = model;
    t.stillFrames = 0;
    t.arriving = firstOffer && mergeArrivals_;
    return t.arriving ? Offered::MergedArriving : Offered::Alone;
  }
  if (t.moves) return Offered::Alone;
  // The offer that stores a look leaves the count at 0, and the next 29 equal ones raise it to 29;
  // the 30th makes it 30 and merges. After that the count stays there.
  if (t.stillFrames < kSettleFrames) ++t.stillFrames;
  if (t.stillFrames < kSettleFrames) return Offered::Alone;
  t.merged = true;
  return Offered::Merged;
}

void StaticBatcher::EndFrame() {
  // Members by group, and the casters, as they stand this frame.
  std::unordered_map<std::uint64_t, std::vector<std::uint64_t>> wanted;
  std::vector<std::uint64_t> casters;
  for (auto it = tracks_.begin(); it != tracks_.end();) {
    Track& t = it->second;
    if (!t.renderer) {
      it = tracks_.erase(it);
      continue;
    }
    if (!t.offered && t.wasMerged) t.moves = true;
    if (t.merged) {
      wanted[t.group].push_back(it->first);
      if (t.renderer->castShadows) casters.push_back(it->first);
    }
    ++it;
  }
  for (auto& [group, members] : wanted) {
    // tracks_ is walked in hash order, so the ids are sorted before the lists are compared; the
    // same members in another order would otherwise force a rebuild.
    std::sort(members.begin(), members.end());
    auto found = batchOfGroup_.find(group);
    if (found == batchOfGroup_.end()) {
      found = batchOfGroup_.emplace(group, batches_.size()).first;
      batches_.emplace_back();
      batchGroups_.push_back(group);
    }
    Batch& batch = batches_[found->second];
    // An equal list means the mesh still holds: a member whose look changed was not marked merged
    // by Offer and so is missing here.
    if (batch.members != members) {
      batch.members = std::move(members);
      Rebuild(batch, false);
    }
  }
  // An emptied group keeps its slot with a null mesh, because batchOfGroup_ holds indices into
  // batches_. Moving the member lists out above left the keys of wanted in place, so count still
  // works.
  for (size_t i = 0; i < batches_.size(); ++i)
    if (!wanted.count(batchGroups_[i]) && !batches_[i].members.empty()) {
      batches_[i].members.clear();
      Rebuild(batches_[i], false);
    }
  std::sort(casters.begin(), casters.end());
  if (casters != casters_.members) {
    casters_.members = std::move(casters);
    Rebuild(casters_, true);
  }
  if (mergeArrivals_) BuildArrivals();
  mergeArrivals_ = false;
}

void StaticBatcher::BuildArrivals() {
  // Members by instance id as in batches(), batches by their first member.
  std::unordered_map<std::uint64_t, size_t> arrivalOfGroup;
  for (const auto& [id, t] : tracks_) {
    if (!t.arriving) continue;
    auto [found, added] = arrivalOfGroup.emplace(t.group, arrivals_.size());
    if (added) arrivals_.emplace_back();
    arrivals_[found->second].members.push_back(id);
  }
  for (Batch& batch : arrivals_) {
    std::sort(batch.members.begin(), batch.members.end());
    // Made ahead from renderers that all arrived, looking as they look now: only what came
    // since (skins and pieces set up when the scene started) is added.
    const std::uint64_t group = tracks_.at(batch.members.front()).group;
    auto made = prepared_.batches.find(group);
    // std::includes needs both lists ascending, and it must come before the look check, whose
    // tracks_.at(id) relies on the id having arrived. Prepared {3, 5} serves arrivals {3, 5, 9},
    // with 9 appended below; for arrivals {3, 9} it is refused and the batch is built afresh.
    const bool usable = made != prepared_.batches.end() && made->second.mesh &&
                        std::includes(batch.members.begin(), batch.members.end(), made->second.members.begin(),
                                      made->second.members.end()) &&
                        std::all_of(made->second.members.begin(), made->second.members.end(), [&](std::uint64_t id) {
                          return prepared_.looks.at(id) == tracks_.at(id).look;
                        });
    if (!usable) {
      Rebuild(batch, false);
      continue;
    }
    Batch ready = std::move(made->second);
    std::vector<std::uint64_t> added;
    std::set_difference(batch.members.begin(), batch.members.end(), ready.members.begin(), ready.members.end(),
                        std::back_inserter(added));
    for (std::uint64_t id : added) {
      const Track& t = tracks_.at(id);
      if (const MeshRenderer* renderer = t.renderer.get(); renderer && renderer->mesh)
        Append(*ready.mesh, *renderer->mesh, t.model, false);
    }
    if (!added.empty()) {
      ready.mesh->MarkChanged();
      ready.bounds = ready.mesh->bounds();
    }
    ready.members = std::move(batch.members);
    batch = std::move(ready);
  }
  prepared_ = {};
  std::erase_if(arrivals_, [](const Batch& b) { return !b.mesh; });
  std::sort(arrivals_.begin(), arrivals_.end(), [](const Batch& a, const Batch& b) { return a.members.front() < b.members.front(); });
}

// Takes the matrices Offer stored, so every id in the batch must still have a track; at() throws
// otherwise. An empty member list leaves the batch without mesh and material.
void StaticBatcher::Rebuild(Batch& batch, bool positionsOnly) {
  std::vector<Placed> members;
  members.reserve(batch.members.size());
  for (std::uint64_t id : batch.members) {
    const Track& t = tracks_.at(id);
    members.push_back({t.renderer.get(), t.model});
  }
  Build(batch, members, positionsOnly);
}

void StaticBatcher::Build(Batch& batch, const std::vector<Placed>& members, bool positionsOnly) {
  batch.mesh = nullptr;
  batch.material = nullptr;
  if (members.empty()) return;
  auto mesh = std::make_shared<Mesh>();
  mesh->name = positionsOnly ? "Still casters" : "Still batch";
  mesh->releaseAfterUpload = true;  // a rebuild makes a new mesh; only the renderer reads this one
  size_t vertices = 0, indices = 0;
  for (const Placed& m : members)
    if (m.renderer && m.renderer->mesh) {
      vertices += m.renderer->mesh->vertices.size();
      indices += m.renderer->mesh->indices.size();
    }
  mesh->vertices.reserve(vertices);
  mesh->indices.reserve(indices);
  if (!positionsOnly) {
    mesh->normals.reserve(vertices);
    mesh->uvs.reserve(vertices);
    mesh->colors.reserve(vertices);
  }
  for (const Placed& m : members) {
    if (!m.renderer || !m.renderer->mesh) continue;
    // The first member with a mesh lends its material to the whole batch, which holds because
    // members of a group show the same material look.
    if (!batch.material) {
      batch.material = m.renderer->sharedMaterial;
      batch.receiveShadows = m.renderer->receiveShadows;
    }
    Append(*mesh, *m.renderer->mesh, m.model, positionsOnly);
  }
  mesh->MarkChanged();
  batch.bounds = mesh->bounds();
  batch.mesh = std::move(mesh);
}

StaticBatcher::Prepared StaticBatcher::PrepareArrivals(const std::vector<Placed>& renderers,
                                                       const std::function<bool()>& worthIt) {
  Prepared prepared;
  std::unordered_map<std::uint64_t, std::vector<Placed>> byGroup;
  std::vector<std::uint64_t> groups;  // in the order first seen, so the result does not depend on hashing
  for (const Placed& p : renderers) {
    if (!p.renderer || !p.renderer->mesh) continue;
    const std::uint64_t group = GroupOf(*p.renderer);
    prepared.looks[p.renderer->instanceId()] = LookOf(*p.renderer, p.model, group);
    auto [it, added] = byGroup.try_emplace(group);
    if (added) groups.push_back(group);
    it->second.push_back(p);
  }
  for (std::uint64_t group : groups) {
    // Stopping here leaves looks for groups that have no batch. That does no harm: BuildArrivals
    // looks for the batch first and builds a missing one itself.
    if (worthIt && !worthIt()) break;
    std::vector<Placed>& members = byGroup[group];
    std::sort(members.begin(), members.end(),
              [](const Placed& a, const Placed& b) { return a.renderer->instanceId() < b.renderer->instanceId(); });
    Batch& batch = prepared.batches[group];
    for (const Placed& m : members) batch.members.push_back(m.renderer->instanceId());
    Build(batch, members, false);
  }
  return prepared;
}

void StaticBatcher::Append(Mesh& into, const Mesh& mesh, const Matrix4x4& model, bool positionsOnly) {
  const size_t base = into.vertices.size();
  const size_t n = mesh.vertices.size();
  for (const Vector3& p : mesh.vertices) into.vertices.push_back(model.MultiplyPoint3x4(p));
  if (!positionsOnly) {
    // Normals under non-uniform scale need the inverse transpose; streams a mesh lacks get
    // the values the renderer would have given them (up, no uv, white).
    Matrix4x4 normalMatrix = model.inverse().transpose();
    for (size_t i = 0; i < n; ++i) {
      Vector3 normal = i < mesh.normals.size() ? mesh.normals[i] : Vector3::up();
      into.normals.push_back(normalMatrix.MultiplyVector(normal).normalized());
      into.uvs.push_back(i < mesh.uvs.size() ? mesh.uvs[i] : Vector2{});
      into.colors.push_back(i < mesh.colors.size() ? mesh.colors[i] : Color::white());
    }
  }
  // A mirroring matrix turns the winding round; in world space the triangle is turned back.
  const bool mirrored = Determinant3(model) < 0.0f;
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    std::uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
    // A triangle that points past the mesh's own vertices is dropped; once offset, its index could
    // land on another member's vertices.
    if (a >= n || b >= n || c >= n) continue;
    // With base 4, triangle (0, 1, 2) is stored as (4, 5, 6), or as (4, 6, 5) when the matrix
    // mirrors.
    if (mirrored) std::swap(b, c);
    const auto offset = static_cast<std::uint32_t>(base);
    into.indices.insert(into.indices.end(), {a + offset, b + offset, c + offset});
  }
}

}  // namespace pb
