#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/image/Texture.h"
#include "engine/ui/UIDrawList.h"

namespace pb {

class TextRenderer;

// Per-frame figures of the last frame drawn.
struct RenderStats {
  int drawCalls = 0;
  int meshesDrawn = 0;
  int meshesCulled = 0;
  int spritesDrawn = 0;
  int particlesDrawn = 0;
  int uiItems = 0;
  int triangles = 0;
  // Mesh programs built so far: each is compiled again by software GL for every state it is
  // drawn in, so fewer of them is less memory.
  int meshPrograms = 0;
};

// Draws the active scenes with OpenGL ES 3.0 in the Render phase of every frame, into the
// current framebuffer at the runtime's Screen size:
//   1. shadow map of the first enabled directional Light (objects with castShadows): the
//      still casters' map copied in, the moving casters drawn over it,
//   2. opaque MeshRenderers of the main Camera's culling mask, those that stand still merged
//      into batches by material (in a scene's first frame all of them, for that frame only),
//      front to back: Lambert with a
//      soft highlight and rim, hemisphere ambient, PCF-filtered shadows, optional fog,
//   3. transparent meshes, SpriteRenderers and particle billboards, back to front,
//   4. the interface lists of the UI sources, in the order the sources were added.
// Colours are taken as sRGB, lit in linear space and written back as sRGB. While what it
// draws changes from frame to frame it keeps the runtime awake (Time::KeepAwake), so the
// window loop only sleeps on a still picture.
//
// Made only in window and offscreen builds, with a GL ES 3 context current on the thread
// that steps the runtime, and kept until the runtime ends (with the context still alive).
// Shader or context trouble is logged once; the renderer then draws nothing.
class Renderer : public Service {
 public:
  static constexpr int kHookOrder = 0;

  explicit Renderer(Runtime& runtime);
  ~Renderer() override;

  // While false the Render hook draws nothing (steps that nobody will see).
  bool drawing = true;
  // Multisamples per pixel for the 3D scene (the interface has its own edge smoothing);
  // 0 or 1: none. Capped at what the GL offers.
  int antialiasingSamples = 4;
  // Merges what stands still into a few batches and keeps the still casters' shadows (see
  // StaticBatcher); off: every renderer is drawn on its own, as a reference to compare with.
  bool batchStill = true;
  // A CPU rasterizer (Mesa's llvmpipe, softpipe) rather than a GPU: every pixel is costly.
  bool softwareGl() const { return softwareGl_; }

  bool ok() const { return ok_; }
  const std::string& error() const { return error_; }

  // A function that hands over the interface to draw this frame (or null for nothing).
  // Sources draw in the order they were added; the id removes one.
  using UISource = std::function<const UIDrawList*()>;
  int AddUISource(UISource source);
  void RemoveUISource(int id);

  // Draws one frame now. The Render hook calls it; tools may call it between steps.
  void RenderFrame();
  // Waits until everything drawn so far is finished on the GPU.
  void Finish() const;
  // The framebuffer's pixels as drawn (rows bottom to top). Read before the buffers are
  // swapped. Null without a context.
  std::shared_ptr<Texture> ReadPixels() const;
  // Writes the framebuffer as a PNG. False with a message when it cannot.
  bool SaveScreenshot(const std::string& path, std::string* error = nullptr) const;

  const RenderStats& stats() const { return stats_; }
  TextRenderer& text();

 private:
  struct Impl;
  Runtime& runtime_;
  std::unique_ptr<Impl> impl_;
  bool ok_ = false;
  bool softwareGl_ = false;
  std::string error_;
  int hook_ = 0;
  int sceneListener_ = 0;  // a new active scene: its first frame merges what arrives in it
  int nextSourceId_ = 1;
  std::vector<std::pair<int, UISource>> uiSources_;
  RenderStats stats_;
};

}  // namespace pb
