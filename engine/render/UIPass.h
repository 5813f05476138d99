#pragma once
// GL only in engine/render: this header is for the renderer's own .cpp files.
#include <GLES3/gl3.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/GlProgram.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/UIDrawList.h"

namespace pb {

class GpuCache;

// Draws interface lists over the frame in list order: images (sprites, 9-slices, plain and
// rounded quads, fills) and text, batched into as few draw calls as texture and clip
// changes allow. Rounded corners and radial fills are cut in the fragment shader with
// one pixel of anti-aliasing.
class UIPass {
 public:
  UIPass() = default;
  ~UIPass();
  UIPass(const UIPass&) = delete;
  UIPass& operator=(const UIPass&) = delete;

  bool Build(std::string& error);
  // Draws the lists one after the other over the current framebuffer. Returns the number
  // of draw calls made.
  int Render(const std::vector<const UIDrawList*>& lists, GpuCache& cache, GLuint whiteTexture, int screenWidth,
             int screenHeight);
  TextRenderer& text() { return *text_; }
  // Takes over text laid out ahead (glyphs rasterized, advances measured) in place of its own
  // empty one. Before Build.
  void AdoptText(std::unique_ptr<TextRenderer> text) { text_ = std::move(text); }
  // What AddText would lay out for `item`, laid out in `text` (no GL): its glyphs are then
  // ready when the item is drawn.
  static void PrepareText(TextRenderer& text, const UIDrawItem& item);
  int itemCount() const { return items_; }

 private:
  struct Vertex {
    float x, y, u, v;
    float r, g, b, a;
    float localX, localY, halfWidth, halfHeight;
    float mode, radius, radialAmount, radialStart;
    float radialDirection;
  };
  struct Batch {
    GLuint texture;
    size_t first;
    size_t count;
    bool clipped;
    Rect clip;
    bool radial;  // drawn with the radial-fill program
  };
  struct Placement;
  void Add(const UIDrawList& list, GpuCache& cache, GLuint whiteTexture);
  void AddImage(const UIDrawItem& item, GpuCache& cache, GLuint whiteTexture);
  void AddText(const UIDrawItem& item);
  // Where the text of `item` goes and whether it lands on whole pixels; false when it shows nothing.
  static bool PlaceText(const UIDrawItem& item, Placement& p, bool& axisAligned);
  static TextStyle StyleOf(const UIDrawItem& item, bool snap);
  void Quad(const Placement& p, GLuint texture, float s0, float t0, float s1, float t1, float u0, float v0, float u1,
            float v1, Color color, float mode, float radius, float radialAmount, float radialStart,
            float radialDirection);
  void UploadAtlases();
  GlProgram* RadialProgram();
  const std::vector<GlyphQuad>& LayoutCached(const UIDrawItem& item, Vector2 size, bool snap, bool& reset);

  GlProgram program_;
  std::unique_ptr<GlProgram> radialProgram_;
  bool radialFailed_ = false;
  GLuint vao_ = 0;
  GLuint buffer_ = 0;
  size_t bufferCapacity_ = 0;
  GLuint coverageTexture_ = 0;
  GLuint colorTexture_ = 0;
  unsigned coverageVersion_ = 0;
  unsigned colorVersion_ = 0;
  std::unique_ptr<TextRenderer> text_ = std::make_unique<TextRenderer>();
  std::vector<Vertex> vertices_;
  std::vector<Batch> batches_;
  const UIDrawItem* currentItem_ = nullptr;
  int items_ = 0;
  bool atlasWasReset_ = false;

  struct CachedLayout {
    std::vector<GlyphQuad> quads;
    std::int64_t lastUsed = 0;
  };
  std::unordered_map<std::string, CachedLayout> layouts_;
  std::int64_t frame_ = 0;
};

}  // namespace pb
