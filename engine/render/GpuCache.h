#pragma once
// GL only in engine/render: this header is for the renderer's own .cpp files.
#include <GLES3/gl3.h>

#include <memory>
#include <unordered_map>

#include "engine/render/Mesh.h"
#include "engine/image/Texture.h"

namespace pb {

// GL copies of meshes and textures (premultiplied alpha), made on first use and refreshed when the source's
// version changes. Entries hold weak pointers: a source that is gone (or whose address was
// reused by a new one) is dropped and its GL objects freed by Sweep.
class GpuCache {
 public:
  struct GpuMesh {
    GLuint vao = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
    GLenum indexType = GL_UNSIGNED_INT;  // GL_UNSIGNED_SHORT when every vertex fits
  };
  // Vertex attribute locations shared by every mesh program.
  static constexpr GLuint kPosition = 0, kNormal = 1, kUv = 2, kColor = 3;

  GpuCache() = default;
  ~GpuCache();
  GpuCache(const GpuCache&) = delete;
  GpuCache& operator=(const GpuCache&) = delete;

  const GpuMesh* Mesh(const std::shared_ptr<pb::Mesh>& mesh);
  GLuint Texture(const std::shared_ptr<pb::Texture>& texture);
  // Frees what belongs to sources that no longer exist. Also runs by itself before an upload
  // once a megabyte has gone up since the last sweep: a still batch rebuilt is a new mesh of
  // its own, and the old copies of a large one would otherwise pile up between sweeps.
  void Sweep();
  std::size_t meshCount() const { return meshes_.size(); }
  std::size_t textureCount() const { return textures_.size(); }

 private:
  struct MeshEntry {
    std::weak_ptr<pb::Mesh> source;
    unsigned version = 0;
    GpuMesh gpu;
  };
  struct TextureEntry {
    std::weak_ptr<pb::Texture> source;
    unsigned version = 0;
    int width = 0, height = 0;
    bool linear = true, repeat = false;
    GLuint id = 0;
  };
  static void Free(MeshEntry& e);
  void SweepAfterUploading(std::size_t bytes);
  std::size_t uploadedSinceSweep_ = 0;
  std::unordered_map<const pb::Mesh*, MeshEntry> meshes_;
  std::unordered_map<const pb::Texture*, TextureEntry> textures_;
};

}  // namespace pb
