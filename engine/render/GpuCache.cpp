/*
 * Keeps GL copies of meshes and textures, keyed by the source's address and checked against a weak
 * pointer and a version. A lookup returns the stored copy while these still match; otherwise it
 * converts the source's data, uploads it and updates the entry. Both upload paths pass through
 * SweepAfterUploading, which now and then frees copies whose sources are gone. GL calls happen
 * throughout, including in the destructor, so the owning context must be current.
 */
#include "engine/render/GpuCache.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

namespace pb {

namespace {

// A unit normal in GL_INT_2_10_10_10_REV: x, y, z as signed 10-bit fractions of 511 (w unused).
std::uint32_t PackNormal(Vector3 n) {
  // Masking to 10 bits keeps the two's complement form: -1 becomes -511, stored as 0x201.
  // Non-finite components become 0, because lround has no usable result for them.
  auto component = [](float v) {
    const float clamped = std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
    const int q = static_cast<int>(std::lround(clamped * 511.0f));
    return static_cast<std::uint32_t>(q) & 0x3FFu;
  };
  return component(n.x) | (component(n.y) << 10) | (component(n.z) << 20);
}

// Rounds to nearest, so 0.5 gives 127.5 and then 128. Mesh takes this path only after finding the
// mesh's colours within 0..1.
std::uint8_t UnitByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// IEEE half precision, rounded to nearest; out of range goes to infinity, NaN stays NaN.
std::uint16_t HalfFloat(float value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, 4);
  const std::uint32_t sign = (bits >> 16) & 0x8000u;
  const std::uint32_t magnitude = bits & 0x7FFFFFFFu;
  // An all-ones exponent means infinity or NaN; the extra 0x200 bit keeps a NaN's mantissa
  // nonzero, since a zero one would read as infinity.
  if (magnitude >= 0x7F800000u) return static_cast<std::uint16_t>(sign | 0x7C00u | (magnitude > 0x7F800000u ? 0x200u : 0u));
  if (magnitude >= 0x477FF000u) return static_cast<std::uint16_t>(sign | 0x7C00u);  // rounds past 65504
  // 0x38800000 is 2^-14, the smallest normal half. A value just below it may round up to 1024,
  // which is 0x0400, the correct encoding of that smallest normal.
  if (magnitude < 0x38800000u) {  // a subnormal half (or zero)
    const float scaled = std::fabs(value) * 16777216.0f;  // 2^24: units of the smallest half
    return static_cast<std::uint16_t>(sign | static_cast<std::uint32_t>(std::lrint(scaled)));
  }
  // Adding 0xFFF leaves an exact tie just short of a carry, and the kept low bit supplies the
  // missing one when it is odd. Subtracting 0x38000000 then moves the exponent bias from 127 to
  // 15: 1.0f is 0x3F800000 and comes out as 0x3C00.
  const std::uint32_t rounded = magnitude + 0xFFFu + ((magnitude >> 13) & 1u);  // to nearest, ties to even
  return static_cast<std::uint16_t>(sign | ((rounded - 0x38000000u) >> 13));
}

}  // namespace

GpuCache::~GpuCache() {
  for (auto& [key, e] : meshes_) Free(e);
  for (auto& [key, e] : textures_) glDeleteTextures(1, &e.id);
}

// Clearing the names makes a second call harmless and leaves vao at 0, which Mesh reads as not
// uploaded.
void GpuCache::Free(MeshEntry& e) {
  if (e.gpu.vao) glDeleteVertexArrays(1, &e.gpu.vao);
  if (e.gpu.vertexBuffer) glDeleteBuffers(1, &e.gpu.vertexBuffer);
  if (e.gpu.indexBuffer) glDeleteBuffers(1, &e.gpu.indexBuffer);
  e.gpu = {};
}

// The returned pointer refers into the map, where it survives insertions, but it dies when Sweep
// drops the entry. Null means there is nothing to draw.
const GpuCache::GpuMesh* GpuCache::Mesh(const std::shared_ptr<pb::Mesh>& mesh) {
  if (!mesh) return nullptr;
  auto found = meshes_.find(mesh.get());
  // The address alone proves nothing, since a new mesh may sit where a dead one was; the weak
  // pointer tells them apart. This test comes before the one for empty streams, so a mesh with
  // emptied streams still draws from its copy while the version matches.
  if (found != meshes_.end() && found->second.source.lock() == mesh && found->second.version == mesh->version() &&
      found->second.gpu.vao)
    return &found->second.gpu;
  if (mesh->vertices.empty() || mesh->indices.empty()) return nullptr;
  // Must run before the entry is looked up: a sweep could erase an expired entry at this same
  // address and leave `e` dangling. The byte count is an estimate, as colours may take 8 bytes and
  // indices 2.
  SweepAfterUploading(mesh->vertices.size() * 28 + mesh->indices.size() * 4);
  MeshEntry& e = meshes_[mesh.get()];
  Free(e);
  e.source = mesh;
  e.version = mesh->version();

  // Interleaved and packed, 28 bytes a vertex where plain floats took 48 (the driver keeps its
  // own copy of every buffer, so this is what the board's geometry costs there): position as
  // floats, the normal in 10 bits a component, uv as floats, colour in a byte a channel (in
  // half floats when a mesh carries colours outside 0..1). Missing streams get neutral values
  // (up, 0, white) so every program can read every attribute.
  const size_t n = mesh->vertices.size();
  // The range test is written as a negated "inside" check so that NaN fails it and takes the
  // half-float path.
  bool byteColors = true;
  for (const Color& c : mesh->colors)
    if (!(c.r >= 0.0f && c.r <= 1.0f && c.g >= 0.0f && c.g <= 1.0f && c.b >= 0.0f && c.b <= 1.0f && c.a >= 0.0f &&
          c.a <= 1.0f))
      byteColors = false;
  const size_t colorBytes = byteColors ? 4 : 8;
  // Gives 28 or 32 bytes, both multiples of 4, so the float attributes stay aligned from vertex to
  // vertex.
  const size_t stride = 12 + 4 + 8 + colorBytes;
  std::vector<std::uint8_t> data(n * stride);
  for (size_t i = 0; i < n; ++i) {
    std::uint8_t* v = &data[i * stride];
    Vector3 p = mesh->vertices[i];
    Vector3 nn = i < mesh->normals.size() ? mesh->normals[i] : Vector3::up();
    Vector2 uv = i < mesh->uvs.size() ? mesh->uvs[i] : Vector2{};
    Color c = i < mesh->colors.size() ? mesh->colors[i] : Color::white();
    const float position[3] = {p.x, p.y, p.z};
    std::memcpy(v, position, 12);
    const std::uint32_t normal = PackNormal(nn);
    std::memcpy(v + 12, &normal, 4);
    const float texcoord[2] = {uv.x, uv.y};
    std::memcpy(v + 16, texcoord, 8);
    if (byteColors) {
      const std::uint8_t rgba[4] = {UnitByte(c.r), UnitByte(c.g), UnitByte(c.b), UnitByte(c.a)};
      std::memcpy(v + 24, rgba, 4);
    } else {
      const std::uint16_t rgba[4] = {HalfFloat(c.r), HalfFloat(c.g), HalfFloat(c.b), HalfFloat(c.a)};
      std::memcpy(v + 24, rgba, 8);
    }
  }
  // Indices out of range would read past the buffer on some drivers; such triangles go.
  std::vector<std::uint32_t> indices;
  indices.reserve(mesh->indices.size());
  // Leftover indices that don't make a full triangle are skipped: 7 indices yield at most two
  // triangles. With 4 vertices, a triangle (0, 1, 4) is dropped whole.
  for (size_t i = 0; i + 2 < mesh->indices.size(); i += 3)
    if (mesh->indices[i] < n && mesh->indices[i + 1] < n && mesh->indices[i + 2] < n)
      indices.insert(indices.end(), {mesh->indices[i], mesh->indices[i + 1], mesh->indices[i + 2]});
  // Leaves before any GL object is made, so vao stays 0 and a later call tries again.
  if (indices.empty()) return nullptr;

  glGenVertexArrays(1, &e.gpu.vao);
  // The vertex array has to be bound first, because it records the index buffer binding and the
  // attribute layout set below.
  glBindVertexArray(e.gpu.vao);
  glGenBuffers(1, &e.gpu.vertexBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, e.gpu.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size()), data.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &e.gpu.indexBuffer);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.gpu.indexBuffer);
  // With 65536 vertices the highest index is 65535, the last that fits 16 bits.
  if (n <= 65536) {
    const std::vector<std::uint16_t> shortIndices(indices.begin(), indices.end());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(shortIndices.size() * sizeof(std::uint16_t)),
                 shortIndices.data(), GL_STATIC_DRAW);
    e.gpu.indexType = GL_UNSIGNED_SHORT;
  } else {
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    e.gpu.indexType = GL_UNSIGNED_INT;
  }
  // Offsets count from the start of the buffer bound to GL_ARRAY_BUFFER, which the vertex array
  // remembers for each attribute at this call.
  auto attribute = [&](GLuint location, GLint size, GLenum type, GLboolean normalized, size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, type, normalized, static_cast<GLsizei>(stride),
                          reinterpret_cast<const void*>(offset));
  };
  attribute(kPosition, 3, GL_FLOAT, GL_FALSE, 0);
  // The packed type requires a size of 4 although the shader needs three components; normalizing
  // turns 511 back into 1.0.
  attribute(kNormal, 4, GL_INT_2_10_10_10_REV, GL_TRUE, 12);
  attribute(kUv, 2, GL_FLOAT, GL_FALSE, 16);
  // Bytes are normalized back to 0..1, while half floats reach the shader unscaled so values above
  // 1 survive.
  if (byteColors) {
    attribute(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, 24);
  } else {
    attribute(kColor, 4, GL_HALF_FLOAT, GL_FALSE, 24);
  }
  // Unbinding keeps later index buffer binds from changing this vertex array.
  glBindVertexArray(0);
  e.gpu.indexCount = static_cast<GLsizei>(indices.size());
  // Comes after the last read of the mesh's streams, as the upload above needed them.
  if (mesh->releaseAfterUpload) mesh->ReleaseStreams();
  return &e.gpu;
}

// Returns 0 for a null texture, an empty size or fewer than 4 bytes a pixel. A cache hit binds
// nothing, while an upload leaves the texture bound on the active unit, so callers must do their
// own binding.
GLuint GpuCache::Texture(const std::shared_ptr<pb::Texture>& texture) {
  if (!texture || texture->width <= 0 || texture->height <= 0 ||
      texture->pixels.size() < static_cast<size_t>(texture->width) * static_cast<size_t>(texture->height) * 4)
    return 0;
  if (auto found = textures_.find(texture.get()); found != textures_.end()) {
    const TextureEntry& e = found->second;
    if (e.id && e.source.lock() == texture && e.version == texture->version && e.width == texture->width &&
        e.height == texture->height && e.linear == texture->filterLinear && e.repeat == texture->repeat)
      return e.id;
  }
  SweepAfterUploading(static_cast<std::size_t>(texture->width) * static_cast<std::size_t>(texture->height) * 4);
  TextureEntry& e = textures_[texture.get()];
  // Has to be worked out before the entry's fields are overwritten. When another texture now lives
  // at this address, the GL name is kept but `resized` becomes true, so its storage is specified
  // anew.
  bool same = e.source.lock() == texture && e.id;
  if (!e.id) glGenTextures(1, &e.id);
  bool resized = !same || e.width != texture->width || e.height != texture->height;
  e.source = texture;
  e.version = texture->version;
  e.width = texture->width;
  e.height = texture->height;
  e.linear = texture->filterLinear;
  e.repeat = texture->repeat;
  // Stored premultiplied: filtering and mipmaps then never pull the colour of transparent
  // texels (black, usually) into the edges of a picture.
  std::vector<std::uint8_t> premultiplied(texture->pixels.begin(),
                                          texture->pixels.begin() + static_cast<std::ptrdiff_t>(texture->width) * texture->height * 4);
  for (size_t i = 0; i < premultiplied.size(); i += 4) {
    // Adding 127 rounds to nearest: a channel of 200 at alpha 128 gives 25727 / 255, which is 100.
    // Opaque texels would come out unchanged and are skipped.
    unsigned a = premultiplied[i + 3];
    if (a == 255) continue;
    for (size_t c = 0; c < 3; ++c) premultiplied[i + c] = static_cast<std::uint8_t>((premultiplied[i + c] * a + 127) / 255);
  }
  glBindTexture(GL_TEXTURE_2D, e.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (resized) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width, texture->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 premultiplied.data());
  } else {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture->width, texture->height, GL_RGBA, GL_UNSIGNED_BYTE,
                    premultiplied.data());
  }
  if (texture->filterLinear) {
    // Mip levels made here with a box filter: Mesa's own generator draws them with a shader
    // that software GL compiles on first use, a tenth of a second at start-up.
    std::vector<std::uint8_t> level = std::move(premultiplied), next;
    int w = texture->width, h = texture->height;
    // Halves each side, rounding down but not below 1, until both are 1, as GL expects of a full
    // mip chain: 5x3 goes to 2x1, then 1x1.
    for (int mip = 1; w > 1 || h > 1; ++mip) {
      int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
      next.assign(static_cast<size_t>(nw) * static_cast<size_t>(nh) * 4, 0);
      for (int y = 0; y < nh; ++y)
        for (int x = 0; x < nw; ++x) {
          // The clamps matter once a side has shrunk to 1: for a 4x1 level y0 and y1 are both 0,
          // so the single row counts twice and the divisor of 4 still holds.
          int x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
          int y0 = std::min(2 * y, h - 1), y1 = std::min(2 * y + 1, h - 1);
          for (size_t c = 0; c < 4; ++c) {
            auto at = [&](int px, int py) {
              return static_cast<unsigned>(level[(static_cast<size_t>(py) * static_cast<size_t>(w) + static_cast<size_t>(px)) * 4 + c]);
            };
            // Adding 2 rounds the average to nearest: 10, 10, 11, 11 give 44 / 4 = 11. Alpha is
            // averaged like the colours, so the result stays premultiplied.
            next[(static_cast<size_t>(y) * static_cast<size_t>(nw) + static_cast<size_t>(x)) * 4 + c] =
                static_cast<std::uint8_t>((at(x0, y0) + at(x1, y0) + at(x0, y1) + at(x1, y1) + 2) / 4);
          }
        }
      if (resized) {
        glTexImage2D(GL_TEXTURE_2D, mip, GL_RGBA8, nw, nh, 0, GL_RGBA, GL_UNSIGNED_BYTE, next.data());
      } else {
        glTexSubImage2D(GL_TEXTURE_2D, mip, 0, 0, nw, nh, GL_RGBA, GL_UNSIGNED_BYTE, next.data());
      }
      // The level just made becomes the source of the next one, and the old buffer is reused for
      // output.
      level.swap(next);
      w = nw;
      h = nh;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  } else {
    // This branch uploads level 0 alone, and GL's default minifying filter expects mipmaps;
    // without this the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  }
  GLint wrap = texture->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  return e.id;
}

// Checks the total of earlier uploads before adding this one. After two uploads of 600000 bytes
// the third call sweeps, and counting restarts with the third's own size.
void GpuCache::SweepAfterUploading(std::size_t bytes) {
  constexpr std::size_t kSweepAfterBytes = 1 << 20;
  if (uploadedSinceSweep_ >= kSweepAfterBytes) Sweep();
  uploadedSinceSweep_ += bytes;
}

// Entries with a living source are left alone, so pointers Mesh returned for those stay valid.
void GpuCache::Sweep() {
  uploadedSinceSweep_ = 0;
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.source.expired()) {
      Free(it->second);
      // Erasing invalidates the current iterator, so the loop continues from the one erase
      // returns. The GL objects go first, while their names are still known.
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.source.expired()) {
      // The entry holds a bare GL name with no destructor of its own, so erasing it without this
      // would leak the texture.
      glDeleteTextures(1, &it->second.id);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace pb
