#include "engine/render/Renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "engine/camera/Camera.h"
#include "engine/fx/ParticleSimulator.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/math/Mathf.h"
#include "engine/render/GlProgram.h"
#include "engine/render/LitPrograms.h"
#include "engine/render/BatchPreparation.h"
#include "engine/render/GpuCache.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PngFile.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/StaticBatcher.h"
#include "engine/render/TextPreparation.h"
#include "engine/render/UIPass.h"
#include "engine/render/art/ProceduralTextures.h"

namespace pb {

namespace {

const char* kDepthVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
uniform mat4 uLightModelViewProjection;
void main() { gl_Position = uLightModelViewProjection * vec4(aPosition, 1.0); }
)";

const char* kDepthFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// Copies the still casters' depths into a shadow map where the quads drawn cover it: a draw
// rather than a blit, since a software driver copies a blit on the calling thread (after
// waiting for everything drawn before it), where a draw is shared out among its threads.
const char* kDepthCopyVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
void main() { gl_Position = vec4(aPosition.xy, 0.0, 1.0); }
)";

const char* kDepthCopyFragment = R"(#version 300 es
precision highp float;
uniform highp sampler2D uDepth;
void main() { gl_FragDepth = texelFetch(uDepth, ivec2(gl_FragCoord.xy), 0).r; }
)";

// World sprites, particles and the sky: premultiplied texture times vertex colour.
const char* kFlatVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* kFlatFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  // No discard: a clear pixel adds nothing to the premultiplied blend, and without one the
  // depth test runs before the shader, so what is hidden behind the board is never shaded.
  fragColor = texture(uTexture, vUv) * vec4(vColor.rgb * vColor.a, vColor.a);
}
)";

// The sky: a gradient at the far plane, drawn after the opaque meshes so only the pixels
// that show it are shaded.
const char* kSkyVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aColor;
out vec4 vColor;
void main() {
  vColor = aColor;
  gl_Position = vec4(aPosition.xy, 1.0, 1.0);
}
)";

const char* kSkyFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// 1024 texels over the shadowed area (a board is some 15 units across: 1.5 cm a texel,
// about a pixel of the board at 720p; the bilinear comparison softens it).
constexpr int kShadowMapSize = 1024;
// Longest a frame waits for the one before it to be drawn (then it goes on regardless).
constexpr GLuint64 kFrameWaitNanoseconds = 1000000000;

// The shaders' linear space has a gamma of 2 (see LitPrograms).
float LinearChannel(float c) { return std::max(c, 0.0f) * std::max(c, 0.0f); }
Vector3 Linear(Color c, float scale = 1.0f) {
  return {LinearChannel(c.r) * scale, LinearChannel(c.g) * scale, LinearChannel(c.b) * scale};
}

struct Plane {
  Vector3 normal;
  float distance;
};

void FrustumPlanes(const Matrix4x4& m, Plane out[6]) {
  auto row = [&](int r) { return std::array<float, 4>{m.At(r, 0), m.At(r, 1), m.At(r, 2), m.At(r, 3)}; };
  auto r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  auto make = [](std::array<float, 4> a, std::array<float, 4> b, float sign) {
    return Plane{{a[0] + sign * b[0], a[1] + sign * b[1], a[2] + sign * b[2]}, a[3] + sign * b[3]};
  };
  out[0] = make(r3, r0, 1), out[1] = make(r3, r0, -1), out[2] = make(r3, r1, 1);
  out[3] = make(r3, r1, -1), out[4] = make(r3, r2, 1), out[5] = make(r3, r2, -1);
}

// Where an opaque mesh comes in the front-to-back order: by the far side of its box, so
// the ground, the sea and the big batches spread over the whole board come after the
// small things standing on them, whose pixels then hide the ground's before it is shaded.
float OpaqueOrder(const Bounds& b, Vector3 eye, Vector3 forward) {
  return Vector3::Dot(b.center - eye, forward) + std::fabs(forward.x) * b.extents.x + std::fabs(forward.y) * b.extents.y +
         std::fabs(forward.z) * b.extents.z;
}

bool Visible(const Plane planes[6], const Bounds& b) {
  for (int i = 0; i < 6; ++i) {
    const Plane& p = planes[i];
    float reach = std::fabs(p.normal.x) * b.extents.x + std::fabs(p.normal.y) * b.extents.y +
                  std::fabs(p.normal.z) * b.extents.z;
    if (Vector3::Dot(p.normal, b.center) + p.distance + reach < 0.0f) return false;
  }
  return true;
}

// The upper 3 x 3 of the inverse transpose, for normals under non-uniform scale.
void NormalMatrix(const Matrix4x4& model, float out[9]) {
  Matrix4x4 n = model.inverse().transpose();
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) out[c * 3 + r] = n.At(r, c);
}

float Determinant3(const Matrix4x4& m) {
  return m.At(0, 0) * (m.At(1, 1) * m.At(2, 2) - m.At(1, 2) * m.At(2, 1)) -
         m.At(0, 1) * (m.At(1, 0) * m.At(2, 2) - m.At(1, 2) * m.At(2, 0)) +
         m.At(0, 2) * (m.At(1, 0) * m.At(2, 1) - m.At(1, 1) * m.At(2, 0));
}

// A rectangle of shadow-map texels, [x0, x1) x [y0, y1); empty when x0 >= x1.
struct TexelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x0 >= x1 || y0 >= y1; }
  TexelRect Union(const TexelRect& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
  }
  long long area() const { return empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
};

// Merges rectangles into their unions, first the pairs whose union is no bigger than the two
// apart, then those that grow least, until at most `most` are left: a few copies that cover
// every rectangle.
void MergeRects(std::vector<TexelRect>& rects, size_t most) {
  std::erase_if(rects, [](const TexelRect& r) { return r.empty(); });
  for (;;) {
    size_t bestI = 0, bestJ = 0;
    long long bestGrowth = 0;
    bool found = false;
    for (size_t i = 0; i < rects.size(); ++i)
      for (size_t j = i + 1; j < rects.size(); ++j) {
        long long growth = rects[i].Union(rects[j]).area() - rects[i].area() - rects[j].area();
        if (!found || growth < bestGrowth) bestI = i, bestJ = j, bestGrowth = growth, found = true;
      }
    if (!found || (bestGrowth > 0 && rects.size() <= most)) return;
    rects[bestI] = rects[bestI].Union(rects[bestJ]);
    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bestJ));
  }
}

// The shadow-map texels that `b` may cover as the sun sees it, a texel wider all round for
// the rasterizer's rounding and the polygon offset.
TexelRect ShadowTexels(const Matrix4x4& lightViewProjection, const Bounds& b, int size) {
  float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
  for (int i = 0; i < 8; ++i) {
    Vector3 c = b.center + Vector3{(i & 1) ? b.extents.x : -b.extents.x, (i & 2) ? b.extents.y : -b.extents.y,
                                   (i & 4) ? b.extents.z : -b.extents.z};
    Vector3 p = lightViewProjection.MultiplyPoint3x4(c);  // orthographic: no divide
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  auto texel = [size](float clip) { return (clip * 0.5f + 0.5f) * static_cast<float>(size); };
  return {std::clamp(static_cast<int>(std::floor(texel(minX))) - 1, 0, size),
          std::clamp(static_cast<int>(std::floor(texel(minY))) - 1, 0, size),
          std::clamp(static_cast<int>(std::ceil(texel(maxX))) + 1, 0, size),
          std::clamp(static_cast<int>(std::ceil(texel(maxY))) + 1, 0, size)};
}

// FNV-1a over raw bytes: a cheap fingerprint of what a frame shows.
struct Fingerprint {
  std::uint64_t value = 1469598103934665603ull;
  void Add(const void* data, size_t bytes) {
    const auto* b = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < bytes; ++i) value = (value ^ b[i]) * 1099511628211ull;
  }
  template <class T>
  void Add(const T& v) {
    Add(&v, sizeof v);
  }
};

}  // namespace

struct Renderer::Impl {
  GpuCache cache;
  LitPrograms lit;
  GlProgram depth;
  GlProgram depthCopy;
  GlProgram flat;
  GlProgram sky;
  UIPass ui;
  GLuint shadowFramebuffer = 0;
  GLuint shadowTexture = 0;
  std::uint64_t shadowKey = 0;  // what the shadow map holds; equal keys skip redrawing it
  // The shadows of the still casters alone, copied into the shadow map before the moving
  // casters are drawn over them: a piece hopping redraws a few meshes, not the whole board.
  GLuint stillShadowFramebuffer = 0;
  GLuint stillShadowTexture = 0;
  // Signalled when the last frame's drawing is done; see RenderFrame.
  GLsync lastFrameDone = nullptr;
  std::uint64_t stillShadowKey = 0;
  // Where the moving casters were drawn over the still map last time: only that and where
  // they are now need the still map copied back, not the whole map.
  std::vector<TexelRect> movedShadow;
  bool shadowHoldsStill = false;  // the shadow map is the still map plus movedShadow
  bool shadowsReady = false, shadowsFailed = false;  // see ShadowResources
  GLuint noShadowMap = 0;                            // see NoShadowMap
  bool noShadowMapFailed = false;
  bool skyFailed = false;                            // see SkyProgram
  StaticBatcher batcher;
  // The multisampled target the scene is drawn into, resolved into the framebuffer before
  // the interface is drawn.
  GLuint sceneFramebuffer = 0;
  GLuint sceneColor = 0;
  GLuint sceneDepth = 0;
  int sceneWidth = 0, sceneHeight = 0, sceneSamples = 0;
  bool multisamplingFailed = false;
  std::uint64_t lastPicture = 0;  // fingerprint of the last frame's content
  GLuint whiteTexture = 0;
  GLuint flatVao = 0;
  GLuint flatBuffer = 0;
  size_t flatCapacity = 0;
  std::shared_ptr<Texture> softDot = ProceduralTextures::SoftDot(64);
  std::int64_t frame = 0;

  struct Draw {
    const std::shared_ptr<Mesh>* mesh;
    Material* material;
    Matrix4x4 model;
    float distance;
    bool receiveShadows;
    bool batch = false;  // one of the batcher's merged meshes
    Bounds bounds{};     // in world space
  };
  // One entry of the back-to-front pass: a transparent mesh, or a textured quad.
  struct FlatQuad {
    Vector3 corners[4];  // bottom-left, bottom-right, top-right, top-left
    Vector2 uvMin, uvMax;
    Color color;
    GLuint texture;
  };
  struct Blended {
    float distance;
    int order;
    int mesh;  // index into `blendedMeshes`, or -1
    int quad;  // index into `quads`, or -1
  };
  std::vector<Draw> opaque;
  std::vector<Draw> blendedMeshes;
  std::vector<Draw> casters;
  // Renderers drawn by a batch this frame: not drawn alone, but part of what the picture shows.
  std::vector<Draw> merged;
  std::vector<FlatQuad> quads;
  std::vector<Blended> blended;
  std::vector<float> flatVertices;

  ~Impl() {
    if (lastFrameDone) glDeleteSync(lastFrameDone);
    FreeSceneTarget();
    if (shadowFramebuffer) glDeleteFramebuffers(1, &shadowFramebuffer);
    if (shadowTexture) glDeleteTextures(1, &shadowTexture);
    if (stillShadowFramebuffer) glDeleteFramebuffers(1, &stillShadowFramebuffer);
    if (stillShadowTexture) glDeleteTextures(1, &stillShadowTexture);
    if (noShadowMap) glDeleteTextures(1, &noShadowMap);
    if (whiteTexture) glDeleteTextures(1, &whiteTexture);
    if (flatBuffer) glDeleteBuffers(1, &flatBuffer);
    if (flatVao) glDeleteVertexArrays(1, &flatVao);
  }

  // What every frame needs. The mesh programs are built on first use, the sky's the first
  // time a sky is drawn, the shadow map's with its targets the first time a light casts
  // shadows: whatever the first frame does not draw is not waited for before it.
  bool Build(std::string& error) {
    if (!flat.Build("flat", kFlatVertex, kFlatFragment, {}, error)) return false;
    if (!ui.Build(error)) return false;

    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTexture);
    glBindTexture(GL_TEXTURE_2D, whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    glGenVertexArrays(1, &flatVao);
    glGenBuffers(1, &flatBuffer);
    glBindVertexArray(flatVao);
    glBindBuffer(GL_ARRAY_BUFFER, flatBuffer);
    const GLsizei stride = 9 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(5 * sizeof(float)));
    glBindVertexArray(0);
    return true;
  }

  // The sky's program, made the first time a sky is drawn; false (and no sky, said once)
  // when it cannot be.
  bool SkyProgram(Runtime& runtime) {
    if (sky.id() || skyFailed) return sky.id() != 0;
    std::string error;
    skyFailed = !sky.Build("sky", kSkyVertex, kSkyFragment, {}, error);
    if (skyFailed) runtime.log().Warning("renderer: no sky: " + error);
    return !skyFailed;
  }

  // The shadow map's program and targets, made the first time they are needed; false (and
  // no shadows, said once) when they cannot be.
  bool ShadowResources(Runtime& runtime) {
    if (shadowsReady || shadowsFailed) return shadowsReady;
    std::string error;
    if (!depth.Build("shadow depth", kDepthVertex, kDepthFragment, {}, error) ||
        !depthCopy.Build("shadow copy", kDepthCopyVertex, kDepthCopyFragment, {}, error)) {
      shadowsFailed = true;
    } else if (!MakeShadowTarget(shadowTexture, shadowFramebuffer, true) ||
               !MakeShadowTarget(stillShadowTexture, stillShadowFramebuffer, false)) {
      error = "shadow framebuffer incomplete";
      shadowsFailed = true;
    }
    if (shadowsFailed) runtime.log().Warning("renderer: no shadows: " + error);
    shadowsReady = !shadowsFailed;
    return shadowsReady;
  }

  // What the shadow programs read when nothing casts: one texel at the far plane, sampled
  // exactly as the shadow map is (the same format, filter, wrap and comparison), so the
  // driver's compiled form of each program serves both. 0 when it cannot be made.
  GLuint NoShadowMap() {
    if (noShadowMap || noShadowMapFailed) return noShadowMap;
    const std::uint16_t far = 0xFFFF;
    glGenTextures(1, &noShadowMap);
    glBindTexture(GL_TEXTURE_2D, noShadowMap);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, 1, 1, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, &far);
    SampleAsShadowMap();
    glBindTexture(GL_TEXTURE_2D, 0);
    if (glGetError() != GL_NO_ERROR) {
      glDeleteTextures(1, &noShadowMap);
      noShadowMap = 0;
      noShadowMapFailed = true;
    }
    return noShadowMap;
  }

  // The sampling of the shadow map, for the bound texture: filtered depth comparisons.
  static void SampleAsShadowMap() {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  }

  // A depth texture of the shadow map's size and its framebuffer; `sampled` ones compare
  // depths when the mesh programs read them.
  static bool MakeShadowTarget(GLuint& texture, GLuint& framebuffer, bool sampled) {
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // 16 bits of depth: the light's box is fitted to the board, so a step is well under the
    // shadow bias, and the two maps take half the memory of 24-bit ones (stored in 32).
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, kShadowMapSize, kShadowMapSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_SHORT, nullptr);
    if (sampled) {
      SampleAsShadowMap();
    } else {
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return status == GL_FRAMEBUFFER_COMPLETE;
  }

  // The still map's depths over `rects` of the bound shadow map, whatever it held there.
  void CopyStillShadow(const std::vector<TexelRect>& rects, int& calls) {
    if (rects.empty()) return;
    flatVertices.clear();
    auto ndc = [](int texel) { return static_cast<float>(texel) * (2.0f / kShadowMapSize) - 1.0f; };
    for (const TexelRect& t : rects) {
      const float x0 = ndc(t.x0), y0 = ndc(t.y0), x1 = ndc(t.x1), y1 = ndc(t.y1);
      const float corners[6][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y0}, {x1, y1}, {x0, y1}};
      for (const auto& c : corners) flatVertices.insert(flatVertices.end(), {c[0], c[1], 0, 0, 0, 0, 0, 0, 0});
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthFunc(GL_ALWAYS);
    depthCopy.Use();
    glUniform1i(depthCopy.Uniform("uDepth"), 2);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, stillShadowTexture);
    glActiveTexture(GL_TEXTURE0);
    UploadFlat();
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(flatVertices.size() / 9));
    ++calls;
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_POLYGON_OFFSET_FILL);
  }

  // Depth of `draws` as the sun sees them, into the bound framebuffer.
  void DrawCasters(const std::vector<Draw>& draws, const Matrix4x4& lightViewProjection, int& calls) {
    depth.Use();
    GLint mvp = depth.Uniform("uLightModelViewProjection");
    for (const Draw& d : draws) {
      const GpuCache::GpuMesh* gpu = cache.Mesh(*d.mesh);
      if (!gpu) continue;
      Matrix4x4 m = lightViewProjection * d.model;
      glUniformMatrix4fv(mvp, 1, GL_FALSE, m.m);
      glBindVertexArray(gpu->vao);
      glDrawElements(GL_TRIANGLES, gpu->indexCount, gpu->indexType, nullptr);
      ++calls;
    }
  }

  void FreeSceneTarget() {
    if (sceneFramebuffer) glDeleteFramebuffers(1, &sceneFramebuffer);
    if (sceneColor) glDeleteRenderbuffers(1, &sceneColor);
    if (sceneDepth) glDeleteRenderbuffers(1, &sceneDepth);
    sceneFramebuffer = sceneColor = sceneDepth = 0;
    sceneWidth = sceneHeight = sceneSamples = 0;
  }

  // Binds the framebuffer the scene is drawn into: the multisampled target when `samples`
  // asks for one (made or remade to size), else the window's own.
  void BindSceneTarget(int width, int height, int samples) {
    GLint most = 0, windowSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetIntegerv(GL_SAMPLE_BUFFERS, &windowSamples);
    samples = std::min(samples, static_cast<int>(most));
    // A multisampled window needs no target of our own (and could not take its blit).
    if (samples < 2 || multisamplingFailed || windowSamples > 0) {
      if (sceneFramebuffer) FreeSceneTarget();
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      return;
    }
    if (!sceneFramebuffer || sceneWidth != width || sceneHeight != height || sceneSamples != samples) {
      FreeSceneTarget();
      glGenFramebuffers(1, &sceneFramebuffer);
      glGenRenderbuffers(1, &sceneColor);
      glGenRenderbuffers(1, &sceneDepth);
      // A multisampled blit needs the same format on both sides: match the window's.
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      GLint alphaBits = 0;
      glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &alphaBits);
      glBindRenderbuffer(GL_RENDERBUFFER, sceneColor);
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, alphaBits > 0 ? GL_RGBA8 : GL_RGB8, width, height);
      glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth);
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
      glBindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sceneColor);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth);
      if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        FreeSceneTarget();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
      }
      sceneWidth = width, sceneHeight = height, sceneSamples = samples;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer);
  }

  // Resolves the multisampled scene into the window's framebuffer, which is bound after.
  void ResolveSceneTarget() {
    if (!sceneFramebuffer) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    while (glGetError() != GL_NO_ERROR) {
    }
    glBlitFramebuffer(0, 0, sceneWidth, sceneHeight, 0, 0, sceneWidth, sceneHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (glGetError() != GL_NO_ERROR) {
      // This framebuffer takes no multisampled blit: draw without multisampling from now on.
      FreeSceneTarget();
      multisamplingFailed = true;
    }
  }

  // Sends flatVertices (9 floats a vertex) to the streaming buffer.
  void UploadFlat() {
    glBindVertexArray(flatVao);
    glBindBuffer(GL_ARRAY_BUFFER, flatBuffer);
    size_t bytes = flatVertices.size() * sizeof(float);
    if (bytes > flatCapacity) {
      flatCapacity = std::max(bytes, flatCapacity * 2);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(flatCapacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), flatVertices.data());
  }

  // Sends a run of quads with the same texture as one draw.
  void DrawFlat(const std::vector<const FlatQuad*>& run, const Matrix4x4& viewProjection, int& calls) {
    if (run.empty()) return;
    flatVertices.clear();
    for (const FlatQuad* q : run) {
      const Vector2 uv[4] = {{q->uvMin.x, q->uvMin.y}, {q->uvMax.x, q->uvMin.y}, {q->uvMax.x, q->uvMax.y}, {q->uvMin.x, q->uvMax.y}};
      static constexpr int kOrder[6] = {0, 1, 2, 0, 2, 3};
      for (int k : kOrder) {
        const Vector3& p = q->corners[k];
        flatVertices.insert(flatVertices.end(), {p.x, p.y, p.z, uv[k].x, uv[k].y, q->color.r, q->color.g, q->color.b, q->color.a});
      }
    }
    glDisable(GL_CULL_FACE);
    UploadFlat();
    flat.Use();
    glUniformMatrix4fv(flat.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.m);
    glUniform1i(flat.Uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, run.front()->texture);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(flatVertices.size() / 9));
    ++calls;
  }
};

Renderer::Renderer(Runtime& runtime) : runtime_(runtime), impl_(std::make_unique<Impl>()) {
  if (std::unique_ptr<TextRenderer> text = TakePreparedText(runtime_)) impl_->ui.AdoptText(std::move(text));
  impl_->batcher.UsePrepared(TakePreparedBatches(runtime_));
  ok_ = impl_->Build(error_);
  if (const GLubyte* name = glGetString(GL_RENDERER)) {
    std::string renderer = reinterpret_cast<const char*>(name);
    softwareGl_ = renderer.find("llvmpipe") != std::string::npos || renderer.find("softpipe") != std::string::npos ||
                  renderer.find("SwiftShader") != std::string::npos;
  }
  if (!ok_) runtime_.log().Warning("renderer: " + error_);
  hook_ = runtime_.AddPhaseHook(FramePhase::Render, [this] {
    if (drawing) RenderFrame();
  }, kHookOrder);
  sceneListener_ =
      runtime_.scenes().AddActiveSceneChanged([this](const Scene&, const Scene&) { impl_->batcher.MergeArrivals(); });
}

Renderer::~Renderer() {
  runtime_.RemovePhaseHook(hook_);
  runtime_.scenes().RemoveActiveSceneChanged(sceneListener_);
}

int Renderer::AddUISource(UISource source) {
  int id = nextSourceId_++;
  uiSources_.emplace_back(id, std::move(source));
  return id;
}

void Renderer::RemoveUISource(int id) {
  std::erase_if(uiSources_, [id](const auto& s) { return s.first == id; });
}

TextRenderer& Renderer::text() { return impl_->ui.text(); }

void Renderer::RenderFrame() {
  stats_ = {};
  if (!ok_) return;
  Impl& r = *impl_;
  ++r.frame;
  const Screen& screen = runtime_.screen();
  if (screen.width <= 0 || screen.height <= 0) return;
  // At most one frame waits behind the one being built. A software driver bins every frame's
  // geometry in memory until its threads have drawn it, and when drawing falls behind (a busy
  // machine, a close-up that covers the screen) it takes fresh memory for each frame queued:
  // hundreds of megabytes in a few seconds, kept by the process after. Waiting here costs
  // nothing while the driver keeps up, and a GPU driver is rarely more than a frame behind.
  // (Waiting instead once this frame is built lets llvmpipe draw the frame before while this
  // one is issued, but only in frames that leave the shadow map as it was, since it holds no
  // more than two batches of work at a time, and it keeps two frames' geometry: some 30 MB.)
  if (r.lastFrameDone) {
    glClientWaitSync(r.lastFrameDone, GL_SYNC_FLUSH_COMMANDS_BIT, kFrameWaitNanoseconds);
    glDeleteSync(r.lastFrameDone);
    r.lastFrameDone = nullptr;
  }
  RenderSettings& settings = runtime_.GetService<RenderSettings>();

  Camera* camera = Camera::main(runtime_);
  Color background = camera ? camera->backgroundColor : Color{0.1f, 0.1f, 0.12f, 1.0f};
  r.BindSceneTarget(screen.width, screen.height, camera ? antialiasingSamples : 0);
  const GLuint sceneTarget = r.sceneFramebuffer;
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  // The scene's target is cleared once the shadow map is drawn, not before: a software driver
  // hands its threads a batch of work each time the target changes, so a clear, then the
  // shadow map, then the scene would make one batch (and one waking of its threads) more.
  auto beginScene = [&] {
    glBindFramebuffer(GL_FRAMEBUFFER, sceneTarget);
    glViewport(0, 0, screen.width, screen.height);
    glDepthMask(GL_TRUE);
    glClearColor(background.r, background.g, background.b, 1.0f);
    glClearDepthf(1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  };
  int calls = 0;
  // Last frame's lists may name renderers destroyed since: never keep them past a frame.
  r.opaque.clear();
  r.blendedMeshes.clear();
  r.casters.clear();
  r.merged.clear();
  r.quads.clear();
  r.blended.clear();

  if (camera) {
    Matrix4x4 view = camera->viewMatrix();
    Matrix4x4 projection = camera->projectionMatrix();
    Matrix4x4 viewProjection = projection * view;
    Vector3 eye = camera->transform().position();
    Quaternion cameraRotation = camera->transform().rotation();
    Vector3 forward = cameraRotation * Vector3::forward();
    Plane planes[6];
    FrustumPlanes(viewProjection, planes);

    // Gather.
    bool haveReceiverBounds = false;
    Vector3 receiverMin, receiverMax, casterMin, casterMax;
    auto extendCasters = [&](const Bounds& b) {
      if (r.casters.empty()) casterMin = b.min(), casterMax = b.max();
      casterMin = Vector3::Min(casterMin, b.min());
      casterMax = Vector3::Max(casterMax, b.max());
    };
    std::vector<Impl::Draw> movingCasters;
    if (batchStill) r.batcher.BeginFrame();
    // The scans take inactive objects too and leave them out by the component's own flag,
    // which is kept as objects turn on and off: the same renderers in the same order, without
    // walking every object's parents once a scan (over a thousand objects on a board).
    for (MeshRenderer* mr : runtime_.FindObjectsOfType<MeshRenderer>(true)) {
      if (!mr->isActiveAndEnabled() || !mr->mesh || mr->mesh->vertices.empty()) continue;
      if (!(camera->cullingMask & (1 << (mr->gameObject().layer & 31)))) continue;
      Material* material = mr->sharedMaterial.get();
      Impl::Draw d{&mr->mesh, material, mr->transform().localToWorldMatrix(), 0.0f, mr->receiveShadows};
      Bounds b = mr->worldBounds();
      d.bounds = b;
      const bool opaque = !(material && material->transparent);
      const StaticBatcher::Offered offered =
          batchStill && opaque ? r.batcher.Offer(*mr, d.model) : StaticBatcher::Offered::Alone;
      if (offered != StaticBatcher::Offered::Alone) {
        // Drawn by its batch (and its shadow cast by the still casters' one, except in the
        // frame it arrives); it still spans the shadowed area.
        r.merged.push_back(d);
        if (offered == StaticBatcher::Offered::MergedArriving && mr->castShadows) {
          extendCasters(b);
          r.casters.push_back(d);
        }
        if (mr->receiveShadows) {
          if (!haveReceiverBounds) receiverMin = b.min(), receiverMax = b.max(), haveReceiverBounds = true;
          receiverMin = Vector3::Min(receiverMin, b.min());
          receiverMax = Vector3::Max(receiverMax, b.max());
        }
        continue;
      }
      if (mr->castShadows && opaque) {
        extendCasters(b);
        r.casters.push_back(d);
      }
      if (mr->receiveShadows) {
        if (!haveReceiverBounds) receiverMin = b.min(), receiverMax = b.max(), haveReceiverBounds = true;
        receiverMin = Vector3::Min(receiverMin, b.min());
        receiverMax = Vector3::Max(receiverMax, b.max());
      }
      if (!Visible(planes, b)) {
        ++stats_.meshesCulled;
        continue;
      }
      if (material && material->transparent) {
        d.distance = Vector3::Dot(b.center - eye, forward);
        r.blended.push_back({d.distance, 0, static_cast<int>(r.blendedMeshes.size()), -1});
        r.blendedMeshes.push_back(d);
      } else {
        d.distance = OpaqueOrder(b, eye, forward);
        r.opaque.push_back(d);
      }
    }
    movingCasters = r.casters;
    if (batchStill) {
      r.batcher.EndFrame();
      for (const std::vector<StaticBatcher::Batch>* batches : {&r.batcher.batches(), &r.batcher.arrivals()})
        for (const StaticBatcher::Batch& batch : *batches) {
          if (!batch.mesh) continue;
          if (!Visible(planes, batch.bounds)) {
            ++stats_.meshesCulled;
            continue;
          }
          r.opaque.push_back({&batch.mesh, batch.material.get(), Matrix4x4::identity(),
                              OpaqueOrder(batch.bounds, eye, forward), batch.receiveShadows, true, batch.bounds});
        }
      if (r.batcher.casters()) {
        extendCasters(r.batcher.casterBounds());
        r.casters.push_back({&r.batcher.casters(), nullptr, Matrix4x4::identity(), 0.0f, false});
      }
    }

    // The sun and its shadow map.
    Light* light = nullptr;
    for (Light* l : runtime_.FindObjectsOfType<Light>(true))
      if (l->isActiveAndEnabled()) {
        light = l;
        break;
      }
    LitFrame frame;
    frame.viewProjection = viewProjection;
    frame.eye = eye;
    frame.ambientSky = Linear(settings.ambientSkyColor, settings.ambientIntensity);
    frame.ambientEquator = Linear(settings.ambientEquatorColor, settings.ambientIntensity);
    frame.ambientGround = Linear(settings.ambientGroundColor, settings.ambientIntensity);
    frame.fogColor = Linear(settings.fogColor);
    frame.fogStart = settings.fogStartDistance;
    frame.fogInverseSpan = 1.0f / std::max(0.01f, settings.fogEndDistance - settings.fogStartDistance);
    // Under a sun every lit surface is drawn by the shadow programs, whether the sun casts
    // this frame or not (a board's first frame, a light without shadows, a surface that
    // takes none): those draws read a one-texel map at no strength. Software GL compiles a
    // program and its state variants to machine code, about a megabyte each, and a board
    // that also kept the shadowless programs for its first frame held both sets.
    int shadowFlags = 0;
    GLuint shadowMap = 0;
    if (light) {
      Quaternion lightRotation = light->transform().rotation();
      frame.towardsLight = -(lightRotation * Vector3::forward()).normalized();
      frame.lightColor = Linear(light->color, light->intensity);
      frame.shadowStrength = 0.0f;
      if (GLuint none = r.NoShadowMap()) shadowFlags = LitPrograms::kShadows, shadowMap = none;
      if (light->shadows != LightShadows::None && !r.casters.empty() && haveReceiverBounds &&
          r.ShadowResources(runtime_)) {
        frame.shadowStrength = Mathf::Clamp01(light->shadowStrength);
        shadowMap = r.shadowTexture;
        // Fit an orthographic box around what receives shadows (clamped to the shadow
        // distance around where the camera looks), deep enough for every caster.
        Matrix4x4 lightView = Matrix4x4::View(Vector3::zero(), lightRotation);
        float distanceToGround = std::fabs(forward.y) > 1e-3f ? -eye.y / forward.y : settings.shadowDistance * 0.5f;
        Vector3 focus = eye + forward * Mathf::Clamp(distanceToGround, 1.0f, settings.shadowDistance);
        Vector3 reach{settings.shadowDistance, settings.shadowDistance, settings.shadowDistance};
        Vector3 lo = Vector3::Max(receiverMin, focus - reach), hi = Vector3::Min(receiverMax, focus + reach);
        if (lo.x > hi.x || lo.y > hi.y || lo.z > hi.z) lo = receiverMin, hi = receiverMax;
        float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f, minZ = 1e30f, maxZ = -1e30f;
        auto extend = [&](Vector3 a, Vector3 b, bool xy) {
          for (int i = 0; i < 8; ++i) {
            Vector3 c{(i & 1) ? b.x : a.x, (i & 2) ? b.y : a.y, (i & 4) ? b.z : a.z};
            Vector3 p = lightView.MultiplyPoint3x4(c);
            if (xy) {
              minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
              minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
            }
            minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z);
          }
        };
        extend(lo, hi, true);
        extend(casterMin, casterMax, false);
        // Depth range in whole steps of two units, so a piece hopping about inside it leaves
        // the sun's projection (and with it the still casters' shadows) as they were.
        minZ = std::floor(minZ * 0.5f) * 2.0f, maxZ = std::ceil(maxZ * 0.5f) * 2.0f;
        // Whole texels, so the shadow edges do not crawl while things move.
        float side = std::max(maxX - minX, maxY - minY) * 1.02f + 0.01f;
        float texel = side / static_cast<float>(kShadowMapSize);
        float cx = std::round((minX + maxX) * 0.5f / texel) * texel, cy = std::round((minY + maxY) * 0.5f / texel) * texel;
        Matrix4x4 lightProjection = Matrix4x4::Orthographic(cx - side * 0.5f, cx + side * 0.5f, cy - side * 0.5f,
                                                            cy + side * 0.5f, -maxZ - 0.5f, -minZ + 0.5f);
        frame.lightViewProjection = lightProjection * lightView;
        frame.shadowNormalOffset = texel * 1.5f;
        shadowFlags = LitPrograms::kShadows;

        // A still scene keeps last frame's map: same light, same casters where they were.
        Fingerprint key;
        key.Add(frame.lightViewProjection.m);
        for (const Impl::Draw& d : r.casters) {
          const Mesh* mesh = d.mesh->get();
          key.Add(mesh);
          key.Add(mesh->version());
          key.Add(d.model.m);
        }
        if (key.value != r.shadowKey) {
          r.shadowKey = key.value;
          glDepthMask(GL_TRUE);
          glEnable(GL_DEPTH_TEST);
          glDepthFunc(GL_LEQUAL);
          glDisable(GL_BLEND);
          glDisable(GL_CULL_FACE);
          glEnable(GL_POLYGON_OFFSET_FILL);
          glPolygonOffset(1.5f, 2.0f);
          glViewport(0, 0, kShadowMapSize, kShadowMapSize);
          const std::shared_ptr<Mesh>& still = r.batcher.casters();
          if (batchStill && still) {
            // The still casters' map is redrawn only when they or the sun's view change.
            Fingerprint stillKey;
            stillKey.Add(frame.lightViewProjection.m);
            stillKey.Add(still.get());
            stillKey.Add(still->version());
            if (stillKey.value != r.stillShadowKey) {
              r.stillShadowKey = stillKey.value;
              r.shadowHoldsStill = false;
              glBindFramebuffer(GL_FRAMEBUFFER, r.stillShadowFramebuffer);
              glClear(GL_DEPTH_BUFFER_BIT);
              r.DrawCasters({{&still, nullptr, Matrix4x4::identity(), 0.0f, false}}, frame.lightViewProjection, calls);
            }
            std::vector<TexelRect> moving;
            for (const Impl::Draw& d : movingCasters)
              moving.push_back(ShadowTexels(frame.lightViewProjection, d.bounds, kShadowMapSize));
            MergeRects(moving, 8);
            // Copy the still map back where the moving casters were and where they are now;
            // everywhere else the shadow map already holds it.
            std::vector<TexelRect> restore{TexelRect{0, 0, kShadowMapSize, kShadowMapSize}};
            if (r.shadowHoldsStill) {
              restore = r.movedShadow;
              restore.insert(restore.end(), moving.begin(), moving.end());
              MergeRects(restore, 8);
            }
            glBindFramebuffer(GL_FRAMEBUFFER, r.shadowFramebuffer);
            r.CopyStillShadow(restore, calls);
            r.shadowHoldsStill = true;
            r.movedShadow = std::move(moving);
          } else {
            r.shadowHoldsStill = false;
            glBindFramebuffer(GL_FRAMEBUFFER, r.shadowFramebuffer);
            glClear(GL_DEPTH_BUFFER_BIT);
          }
          r.DrawCasters(movingCasters, frame.lightViewProjection, calls);
          glDisable(GL_POLYGON_OFFSET_FILL);
        }
      }
    }
    beginScene();
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap);
    glActiveTexture(GL_TEXTURE0);

    const int fogFlag = settings.fog ? LitPrograms::kFog : 0;
    Material fallback;
    auto drawMesh = [&](const Impl::Draw& d) {
      const GpuCache::GpuMesh* gpu = r.cache.Mesh(*d.mesh);
      if (!gpu) return;
      const Material& m = d.material ? *d.material : fallback;
      GLuint texture = m.mainTexture ? r.cache.Texture(m.mainTexture) : 0;
      // Fog starts some way off: what lies wholly nearer (every piece, prop and tile of a
      // board) is drawn without it, its pixels as they would be with it.
      const bool fogReaches = fogFlag && Vector3::Distance(d.bounds.center, eye) + d.bounds.extents.magnitude() > settings.fogStartDistance;
      int flags = (fogReaches ? fogFlag : 0) | (texture ? LitPrograms::kTextured : 0) | (m.unlit ? LitPrograms::kUnlit : 0) |
                  shadowFlags;
      std::string failure;
      GlProgram* p = r.lit.Use(flags, frame, r.frame, failure);
      if (!p) {
        if (!failure.empty()) runtime_.log().Warning("renderer: " + failure);
        return;
      }
      glBindVertexArray(gpu->vao);
      glUniformMatrix4fv(p->Uniform("uModel"), 1, GL_FALSE, d.model.m);
      float normal[9];
      NormalMatrix(d.model, normal);
      glUniformMatrix3fv(p->Uniform("uNormalMatrix"), 1, GL_FALSE, normal);
      Vector3 c = Linear(m.color);
      glUniform4f(p->Uniform("uColor"), c.x, c.y, c.z, Mathf::Clamp01(m.color.a));
      Vector3 e = Linear(m.emissionColor);
      glUniform3f(p->Uniform("uEmission"), e.x, e.y, e.z);
      if (texture) glBindTexture(GL_TEXTURE_2D, texture);
      float gloss = Mathf::Clamp01(m.GetFloat("_Glossiness", 0.3f));
      // Glossier: a smaller, stronger highlight.
      glUniform1f(p->Uniform("uSpecularExponent"), Mathf::Lerp(8.0f, 96.0f, gloss) * 1.442695f);
      glUniform1f(p->Uniform("uSpecularStrength"), gloss * 0.5f);
      glUniform1f(p->Uniform("uRim"), Mathf::Clamp01(m.GetFloat("_Rim", 0.25f)));
      glUniform4f(p->Uniform("uUvTransform"), m.textureScale.x, m.textureScale.y, m.textureOffset.x, m.textureOffset.y);
      glUniform1f(p->Uniform("uShadowStrength"), d.receiveShadows ? frame.shadowStrength : 0.0f);
      if (m.doubleSided) {
        glDisable(GL_CULL_FACE);
      } else {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        // Mirroring scales turn the winding round.
        glFrontFace(Determinant3(d.model) < 0.0f ? GL_CCW : GL_CW);
      }
      glDrawElements(GL_TRIANGLES, gpu->indexCount, gpu->indexType, nullptr);
      ++calls;
      ++stats_.meshesDrawn;
      stats_.triangles += gpu->indexCount / 3;
    };

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Front to back, so hidden pixels are rejected before they are shaded.
    std::sort(r.opaque.begin(), r.opaque.end(), [](const Impl::Draw& a, const Impl::Draw& b) { return a.distance < b.distance; });
    for (const Impl::Draw& d : r.opaque) drawMesh(d);
    // The opaque part is most of the frame's pixels: a software driver starts shading it
    // now, on its own threads, while the transparent pass and the interface are put
    // together, instead of after the whole frame is issued.
    glFlush();

    // Sky: the background colour, a little lighter at the top and darker at the bottom, only
    // where nothing opaque was drawn.
    if (settings.skyGradient > 0.0f && r.SkyProgram(runtime_)) {
      Color top = Color::Lerp(background, Color::white(), settings.skyGradient);
      Color bottom = Color::Lerp(background, Color::black(), settings.skyGradient);
      const float v[] = {-1, -1, 0, 0, 0, bottom.r, bottom.g, bottom.b, 1, 1, -1, 0, 0, 0, bottom.r, bottom.g, bottom.b, 1,
                         1,  1,  0, 0, 0, top.r,    top.g,    top.b,    1, -1, 1, 0, 0, 0, top.r,    top.g,    top.b,    1};
      static constexpr int kOrder[6] = {0, 1, 2, 0, 2, 3};
      r.flatVertices.clear();
      for (int k : kOrder) r.flatVertices.insert(r.flatVertices.end(), v + k * 9, v + k * 9 + 9);
      glDepthMask(GL_FALSE);
      glDisable(GL_CULL_FACE);
      r.sky.Use();
      r.UploadFlat();
      glDrawArrays(GL_TRIANGLES, 0, 6);
      ++calls;
    }

    // Sprites and particles become quads for the back-to-front pass.
    Vector3 cameraRight = cameraRotation * Vector3::right();
    Vector3 cameraUp = cameraRotation * Vector3::up();
    for (SpriteRenderer* sr : runtime_.FindObjectsOfType<SpriteRenderer>(true)) {
      if (!sr->isActiveAndEnabled() || !sr->sprite || !sr->sprite->texture) continue;
      if (!(camera->cullingMask & (1 << (sr->gameObject().layer & 31)))) continue;
      if (sr->color.a <= 0.0f) continue;
      const Sprite& sprite = *sr->sprite;
      GLuint texture = r.cache.Texture(sprite.texture);
      if (!texture) continue;
      Transform& t = sr->transform();
      Vector3 scale = t.lossyScale();
      Vector2 size = sr->drawSize();
      float w = size.x * std::fabs(scale.x), h = size.y * std::fabs(scale.y);
      Vector3 right, up;
      if (sr->facing == SpriteFacing::Billboard) {
        right = cameraRight;
        up = cameraUp;
      } else {
        // Seen from in front (from +Z looking back), the object's +X points to the viewer's left.
        right = -(t.right());
        up = t.up();
      }
      Vector3 centre = t.position();
      Bounds b{centre, {std::max(w, h), std::max(w, h), std::max(w, h)}};
      if (!Visible(planes, b)) continue;
      float tw = static_cast<float>(sprite.texture->width), th = static_cast<float>(sprite.texture->height);
      Rect rect = sprite.rect.width > 0 && sprite.rect.height > 0 ? sprite.rect : Rect{0, 0, tw, th};
      Impl::FlatQuad q;
      q.uvMin = {rect.x / tw, rect.y / th};
      q.uvMax = {(rect.x + rect.width) / tw, (rect.y + rect.height) / th};
      if (sr->flipX) std::swap(q.uvMin.x, q.uvMax.x);
      if (sr->flipY) std::swap(q.uvMin.y, q.uvMax.y);
      Vector3 origin = centre - right * (sprite.pivot.x * w) - up * (sprite.pivot.y * h);
      q.corners[0] = origin;
      q.corners[1] = origin + right * w;
      q.corners[2] = origin + right * w + up * h;
      q.corners[3] = origin + up * h;
      q.color = sr->color;
      q.texture = texture;
      r.blended.push_back({Vector3::Dot(centre - eye, forward), sr->sortingOrder, -1, static_cast<int>(r.quads.size())});
      r.quads.push_back(q);
      ++stats_.spritesDrawn;
    }
    if (ParticleSimulator* particles = runtime_.FindService<ParticleSimulator>()) {
      for (const Ref<ParticleSystem>& ref : particles->systems()) {
        ParticleSystem* ps = ref.get();
        if (!ps || !ps->isActiveAndEnabled() || ps->particles().empty()) continue;
        if (!(camera->cullingMask & (1 << (ps->gameObject().layer & 31)))) continue;
        std::shared_ptr<Texture> picture = ps->sprite && ps->sprite->texture ? ps->sprite->texture : r.softDot;
        GLuint texture = r.cache.Texture(picture);
        if (!texture) continue;
        Matrix4x4 toWorld = ps->simulationToWorld();
        for (const Particle& p : ps->particles()) {
          if (p.color.a <= 0.0f || p.size <= 0.0f) continue;
          Vector3 centre = toWorld.MultiplyPoint3x4(p.position);
          float half = p.size * 0.5f;
          float angle = p.rotation * Mathf::Deg2Rad;
          Vector3 ax = (cameraRight * std::cos(angle) + cameraUp * std::sin(angle)) * half;
          Vector3 ay = (cameraUp * std::cos(angle) - cameraRight * std::sin(angle)) * half;
          Impl::FlatQuad q;
          q.corners[0] = centre - ax - ay;
          q.corners[1] = centre + ax - ay;
          q.corners[2] = centre + ax + ay;
          q.corners[3] = centre - ax + ay;
          q.uvMin = {0, 0};
          q.uvMax = {1, 1};
          q.color = p.color;
          q.texture = texture;
          r.blended.push_back({Vector3::Dot(centre - eye, forward), 0, -1, static_cast<int>(r.quads.size())});
          r.quads.push_back(q);
          ++stats_.particlesDrawn;
        }
      }
    }

    // Back to front; equal distances by sorting order.
    std::stable_sort(r.blended.begin(), r.blended.end(), [](const Impl::Blended& a, const Impl::Blended& b) {
      if (a.distance != b.distance) return a.distance > b.distance;
      return a.order < b.order;
    });
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    std::vector<const Impl::FlatQuad*> run;
    for (const Impl::Blended& item : r.blended) {
      if (item.mesh >= 0) {
        r.DrawFlat(run, viewProjection, calls);
        run.clear();
        drawMesh(r.blendedMeshes[static_cast<size_t>(item.mesh)]);
        continue;
      }
      const Impl::FlatQuad* q = &r.quads[static_cast<size_t>(item.quad)];
      if (!run.empty() && run.front()->texture != q->texture) {
        r.DrawFlat(run, viewProjection, calls);
        run.clear();
      }
      run.push_back(q);
    }
    r.DrawFlat(run, viewProjection, calls);
    glDepthMask(GL_TRUE);
  } else {
    beginScene();
  }

  r.ResolveSceneTarget();

  // The interface over everything.
  std::vector<const UIDrawList*> lists;
  for (auto& [id, source] : uiSources_)
    if (source)
      if (const UIDrawList* list = source()) lists.push_back(list);

  // While the picture changes from frame to frame (anything moving, fading, tweening,
  // animating), the window keeps stepping; once it stands still the loop may sleep.
  Fingerprint picture;
  picture.Add(screen.width);
  picture.Add(screen.height);
  picture.Add(background);
  if (camera) picture.Add(camera->projectionMatrix() * camera->viewMatrix());
  // What is shown, whichever way it is drawn: the renderers, merged or not, never the batches.
  for (const std::vector<Impl::Draw>* draws : {&r.opaque, &r.blendedMeshes, &r.merged})
    for (const Impl::Draw& d : *draws) {
      if (d.batch) continue;
      picture.Add(d.model);
      picture.Add(d.mesh->get());
      picture.Add((*d.mesh)->version());
      if (d.material) {
        picture.Add(d.material->color);
        picture.Add(d.material->emissionColor);
        picture.Add(d.material->mainTexture.get());
        if (d.material->mainTexture) picture.Add(d.material->mainTexture->version);
      }
    }
  for (const Impl::FlatQuad& q : r.quads) picture.Add(q);
  for (const UIDrawList* list : lists)
    for (const UIDrawItem& item : list->items) {
      picture.Add(item.corners);
      picture.Add(item.color);
      picture.Add(item.fillAmount);
      picture.Add(item.sprite.get());
      picture.Add(item.text.data(), item.text.size());
    }
  if (picture.value != r.lastPicture) runtime_.time().KeepAwake(0.5);
  r.lastPicture = picture.value;
  calls += r.ui.Render(lists, r.cache, r.whiteTexture, screen.width, screen.height);
  stats_.uiItems = r.ui.itemCount();
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  stats_.drawCalls = calls;
  stats_.meshPrograms = r.lit.built();
  if (r.frame % 300 == 0) r.cache.Sweep();
  r.lastFrameDone = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

void Renderer::Finish() const {
  if (ok_) glFinish();
}

std::shared_ptr<Texture> Renderer::ReadPixels() const {
  const Screen& screen = runtime_.screen();
  if (!ok_ || screen.width <= 0 || screen.height <= 0) return nullptr;
  auto image = Texture::Make("Screenshot", screen.width, screen.height);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, screen.width, screen.height, GL_RGBA, GL_UNSIGNED_BYTE, image->pixels.data());
  // What the player sees is opaque, whatever blending left in the alpha channel.
  for (size_t i = 3; i < image->pixels.size(); i += 4) image->pixels[i] = 255;
  return image;
}

bool Renderer::SaveScreenshot(const std::string& path, std::string* error) const {
  std::shared_ptr<Texture> image = ReadPixels();
  if (!image) {
    if (error) *error = "no frame to save";
    return false;
  }
  return PngFile::Write(path, *image, true, error);
}

}  // namespace pb
