/*
 * Turns lists of interface items into one stream of textured triangles and draws it with GL. Items
 * become quads in list order, and neighbouring quads with the same texture, clip and fill kind
 * share a batch and so a draw call. Text is laid out by a TextRenderer, its quads are kept between
 * frames, and the atlases are uploaded once all quads exist and before the first draw. When an
 * atlas is cleared during this, the quads are built a second time, since those already made point
 * at old slots. Build has to succeed before Render is called.
 */
#include "engine/render/UIPass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>

#include "engine/math/Mathf.h"
#include "engine/render/GpuCache.h"
#include "engine/image/Sprite.h"

namespace pb {

namespace {

// Positions arrive in pixels with y up and are scaled to clip space: with uScreen.x 800, x 200
// becomes -0.5. aLocal holds the offset from the rectangle's centre and its half size, aParams the
// mode, corner radius, radial amount and start angle. The locations must match the attribute calls
// in Build.
const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aLocal;
layout(location = 4) in vec4 aParams;
layout(location = 5) in float aRadialDirection;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec4 vLocal;
out vec4 vParams;
out float vRadialDirection;
void main() {
  vUv = aUv;
  vColor = aColor;
  vLocal = aLocal;
  vParams = aParams;
  vRadialDirection = aRadialDirection;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Modes: 0 premultiplied RGBA texture, 1 coverage (red channel) in the vertex colour,
// 2 plain vertex colour. Output is premultiplied. The radial fill is compiled into a program
// of its own: software GL pays for every line of a shader on every pixel, whichever branch a
// pixel takes, and almost nothing on screen is a radial fill.
const char* kFragmentShader = R"(
precision highp float;
in vec2 vUv;
in vec4 vColor;
in vec4 vLocal;
in vec4 vParams;
in float vRadialDirection;
uniform sampler2D uTexture;
out vec4 fragColor;
const float TAU = 6.28318530718;
void main() {
  // One fetch serves every mode (plain colours read the white texture).
  vec4 t = texture(uTexture, vUv);
  vec4 c;
  if (vParams.x < 0.5) {
    c = t * vec4(vColor.rgb * vColor.a, vColor.a);
  } else if (vParams.x < 1.5) {
    c = vec4(vColor.rgb, 1.0) * vColor.a * t.r;
  } else {
    c = vec4(vColor.rgb * vColor.a, vColor.a);
  }
  float radius = vParams.y;
  if (radius > 0.0) {
    vec2 q = abs(vLocal.xy) - (vLocal.zw - vec2(radius));
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
    c *= clamp(0.5 - d, 0.0, 1.0);
  }
#ifdef RADIAL
  if (vParams.z < 1.0) {
    // Radial fill: the part of the turn from the start angle, in the fill's direction.
    float angle = atan(vLocal.y, vLocal.x);
    float turn = mod((angle - vParams.w) * vRadialDirection, TAU) / TAU;
    float reach = length(vLocal.xy) * TAU;
    float inside = clamp((vParams.z - turn) * reach + 0.5, 0.0, 1.0) * clamp(turn * reach + 0.5, 0.0, 1.0);
    c *= inside;
  }
#endif
  fragColor = c;
}
)";

}  // namespace

// Maps the item's unit square (s right, t up) onto its four corners (an affine map: the
// corners of a placed rectangle always form a parallelogram).
struct UIPass::Placement {
  Vector2 origin;  // bottom-left corner
  Vector2 ex;      // bottom edge, left to right
  Vector2 ey;      // left edge, bottom to top
  // Lengths of ex and ey in pixels for a placed item. AddText also makes a placement with unit
  // edges and size 1, where s and t count pixels instead of fractions.
  float width;
  float height;
  Vector2 At(float s, float t) const { return origin + ex * s + ey * t; }
};

// The GL context that made these objects has to be current here.
UIPass::~UIPass() {
  if (buffer_) glDeleteBuffers(1, &buffer_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (coverageTexture_) glDeleteTextures(1, &coverageTexture_);
  if (colorTexture_) glDeleteTextures(1, &colorTexture_);
}

bool UIPass::Build(std::string& error) {
  // GLSL wants #version ahead of everything else, so the shared body is stored without it and
  // RadialProgram can slip its #define in between.
  const std::string fragment = std::string("#version 300 es\n") + kFragmentShader;
  if (!program_.Build("interface", kVertexShader, fragment.c_str(), {}, error)) return false;
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &buffer_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  const GLsizei stride = sizeof(Vertex);
  // glVertexAttribPointer remembers the buffer bound at the time of the call, so buffer_ must be
  // bound before this runs. Each attribute reads `size` floats in a row from its first field, so
  // the order of fields in Vertex matters as well as their names.
  auto attribute = [&](GLuint location, GLint size, size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
  };
  attribute(0, 2, offsetof(Vertex, x));
  attribute(1, 2, offsetof(Vertex, u));
  attribute(2, 4, offsetof(Vertex, r));
  attribute(3, 4, offsetof(Vertex, localX));
  attribute(4, 4, offsetof(Vertex, mode));
  attribute(5, 1, offsetof(Vertex, radialDirection));
  glBindVertexArray(0);

  auto makeAtlas = [](GLuint& id, const GlyphAtlas& atlas, GLenum internal, GLenum format) {
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // Only storage is reserved here. The pixels come from UploadAtlases, which writes rows into a
    // texture of this size and never reallocates it.
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internal), atlas.width(), atlas.height(), 0, format,
                 GL_UNSIGNED_BYTE, nullptr);
    // There are no mipmaps, and GL's default minifying filter would leave such a texture
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  };
  makeAtlas(coverageTexture_, text_->coverageAtlas(), GL_R8, GL_RED);
  makeAtlas(colorTexture_, text_->colorAtlas(), GL_RGBA8, GL_RGBA);
  return true;
}

GlProgram* UIPass::RadialProgram() {
  // Built when a radial fill first shows, so starting up compiles one interface program.
  if (!radialProgram_ && !radialFailed_) {
    radialProgram_ = std::make_unique<GlProgram>();
    const std::string fragment = std::string("#version 300 es\n#define RADIAL 1\n") + kFragmentShader;
    std::string error;
    // The failure is remembered, so a shader that does not compile is tried once and not again for
    // each radial batch.
    radialFailed_ = !radialProgram_->Build("interface radial", kVertexShader, fragment.c_str(), {}, error);
  }
  // Without it the fill shows whole rather than not at all.
  return radialFailed_ ? nullptr : radialProgram_.get();
}

void UIPass::UploadAtlases() {
  // Coverage rows are one byte per pixel with no padding. GL's default alignment of 4 would read
  // them skewed whenever the width is not a multiple of 4.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  GlyphAtlas& coverage = text_->coverageAtlas();
  if (coverage.version() != coverageVersion_ && coverage.dirtyTop() > coverage.dirtyBottom()) {
    glBindTexture(GL_TEXTURE_2D, coverageTexture_);
    // Whole rows are sent, from dirtyBottom up to but not including dirtyTop: 32 and 64 give 32
    // rows starting at y 32.
    int y0 = coverage.dirtyBottom(), rows = coverage.dirtyTop() - y0;
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y0, coverage.width(), rows, GL_RED, GL_UNSIGNED_BYTE,
                    &coverage.pixels()[static_cast<size_t>(y0) * static_cast<size_t>(coverage.width())]);
  }
  coverageVersion_ = coverage.version();
  coverage.MarkUploaded();
  GlyphAtlas& color = text_->colorAtlas();
  if (color.version() != colorVersion_ && color.dirtyTop() > color.dirtyBottom()) {
    glBindTexture(GL_TEXTURE_2D, colorTexture_);
    int y0 = color.dirtyBottom(), rows = color.dirtyTop() - y0;
    // The shader takes premultiplied colour, like every other texture the renderer uploads.
    const std::uint8_t* first = color.pixels() + static_cast<std::ptrdiff_t>(y0) * color.width() * 4;
    // Premultiplying happens in a copy. Done in the atlas itself, a row uploaded twice would be
    // multiplied by its alpha twice.
    std::vector<std::uint8_t> rowsData(first, first + static_cast<std::ptrdiff_t>(rows) * color.width() * 4);
    for (size_t i = 0; i < rowsData.size(); i += 4) {
      // Adding 127 rounds to the nearest value: 201 at alpha 128 gives 25855 / 255 = 101, where
      // plain division would give 100. Alpha itself stays as it is.
      unsigned a = rowsData[i + 3];
      for (int c = 0; c < 3; ++c) rowsData[i + static_cast<size_t>(c)] = static_cast<std::uint8_t>((rowsData[i + static_cast<size_t>(c)] * a + 127) / 255);
    }
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y0, color.width(), rows, GL_RGBA, GL_UNSIGNED_BYTE, rowsData.data());
  }
  colorVersion_ = color.version();
  color.MarkUploaded();
}

// Adds one rectangle of the placement, from (s0, t0) to (s1, t1), with the texture coordinates at
// those two corners. A radialAmount below 1 asks for the radial program; callers pass 2 for no
// radial fill.
void UIPass::Quad(const Placement& p, GLuint texture, float s0, float t0, float s1, float t1, float u0, float v0,
                  float u1, float v1, Color color, float mode, float radius, float radialAmount, float radialStart,
                  float radialDirection) {
  // Add sets currentItem_ around each item, and the clip is taken from it, so this must not be
  // called outside Add.
  const UIDrawItem& item = *currentItem_;
  const bool radial = radialAmount < 1.0f;
  // Only the last batch is compared, because joining an earlier one would change what covers what:
  // textures A, B, A make three batches. The clip rectangle counts only for clipped items.
  if (batches_.empty() || batches_.back().texture != texture || batches_.back().clipped != item.clipped ||
      batches_.back().radial != radial || (item.clipped && !(batches_.back().clip == item.clip)))
    batches_.push_back({texture, vertices_.size(), 0, item.clipped, item.clip, radial});
  float hw = p.width * 0.5f, hh = p.height * 0.5f;
  auto vertex = [&](float s, float t, float u, float v) {
    Vector2 pos = p.At(s, t);
    // Local coordinates are pixels from the centre of the whole placement, even when the quad
    // covers a part of it: width 100 and s 0.25 give -25. The corner rounding in the shader
    // depends on this.
    vertices_.push_back({pos.x, pos.y, u, v, color.r, color.g, color.b, color.a, (s - 0.5f) * p.width,
                         (t - 0.5f) * p.height, hw, hh, mode, radius, radialAmount, radialStart, radialDirection});
  };
  // Two triangles without an index buffer, hence six vertices per quad.
  vertex(s0, t0, u0, v0);
  vertex(s1, t0, u1, v0);
  vertex(s1, t1, u1, v1);
  vertex(s0, t0, u0, v0);
  vertex(s1, t1, u1, v1);
  vertex(s0, t1, u0, v1);
  batches_.back().count += 6;
}

void UIPass::AddImage(const UIDrawItem& item, GpuCache& cache, GLuint white) {
  // Corner 0 is the bottom left, 1 the top left and 3 the bottom right. The fourth corner follows
  // from these.
  Placement p{item.corners[0], item.corners[3] - item.corners[0], item.corners[1] - item.corners[0], 0, 0};
  p.width = p.ex.magnitude();
  p.height = p.ey.magnitude();
  // Nearly flat items are dropped here, which also keeps the divisions by width and height below
  // away from zero.
  if (p.width < 1e-3f || p.height < 1e-3f || item.color.a <= 0.0f) return;

  // Plain colour on the white texture is the fallback, used when there is no usable sprite or the
  // cache returns 0.
  GLuint texture = white;
  float mode = 2.0f;
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  const Sprite* sprite = item.sprite.get();
  if (sprite && sprite->texture && sprite->texture->width > 0 && sprite->texture->height > 0) {
    GLuint id = cache.Texture(sprite->texture);
    if (id) {
      texture = id;
      mode = 0.0f;
      float tw = static_cast<float>(sprite->texture->width), th = static_cast<float>(sprite->texture->height);
      // A sprite rectangle without area stands for the whole texture. Otherwise x 64 and width 32
      // in a texture 256 wide give u from 0.25 to 0.375.
      Rect r = sprite->rect.width > 0 && sprite->rect.height > 0 ? sprite->rect : Rect{0, 0, tw, th};
      u0 = r.x / tw, v0 = r.y / th, u1 = (r.x + r.width) / tw, v1 = (r.y + r.height) / th;
    }
  }
  float s0 = 0, t0 = 0, s1 = 1, t1 = 1;
  if (mode == 0.0f && item.preserveAspect && sprite && sprite->rect.height > 0) {
    float spriteAspect = sprite->rect.width / sprite->rect.height;
    float itemAspect = p.width / p.height;
    // The picture is shrunk along one axis and centred. A 200x100 sprite in a 100x100 item has
    // aspects 2 and 1, so k is 0.5 and t runs from 0.25 to 0.75.
    if (spriteAspect > itemAspect) {
      float k = itemAspect / spriteAspect;
      t0 = 0.5f - k * 0.5f, t1 = 0.5f + k * 0.5f;
    } else {
      float k = spriteAspect / itemAspect;
      s0 = 0.5f - k * 0.5f, s1 = 0.5f + k * 0.5f;
    }
    // The rounded-corner cut and radial fill work in the shown rectangle's own space.
    p.origin = p.At(s0, t0);
    // The origin had to move first, since At reads the edges at their old length.
    p.ex = p.ex * (s1 - s0);
    p.ey = p.ey * (t1 - t0);
    p.width *= (s1 - s0);
    p.height *= (t1 - t0);
    // The placement is now the shown rectangle itself, so the quad covers all of it again.
    s0 = t0 = 0, s1 = t1 = 1;
  }
  // Capped at half the shorter side, where the corners meet: radius 30 on a 100x20 item becomes
  // 10. Negative values become 0, which skips the rounding in the shader.
  float radius = std::min({item.cornerRadius, p.width * 0.5f, p.height * 0.5f});
  radius = std::max(0.0f, radius);

  // Filled items return inside this block, so a sprite's border is not applied to them.
  if (item.filled) {
    float amount = Mathf::Clamp01(item.fillAmount);
    if (amount <= 0.0f) return;
    if (item.fillMethod == FillMethod::Horizontal || item.fillMethod == FillMethod::Vertical) {
      bool horizontal = item.fillMethod == FillMethod::Horizontal;
      bool fromFar = item.fillOrigin == 1;
      // With amount 0.3 the drawn part is 0 to 0.3, or 0.7 to 1 from the far side. The texture
      // coordinates are cut by the same fractions, so the picture is uncovered rather than
      // squeezed.
      float a = fromFar ? 1.0f - amount : 0.0f, b = fromFar ? 1.0f : amount;
      float fs0 = horizontal ? a : 0, fs1 = horizontal ? b : 1, ft0 = horizontal ? 0 : a, ft1 = horizontal ? 1 : b;
      // Rounded corners stay those of the whole rectangle: the local coordinates keep the
      // full size, only the drawn part shrinks.
      Quad(p, texture, fs0, ft0, fs1, ft1, u0 + (u1 - u0) * fs0, v0 + (v1 - v0) * ft0, u0 + (u1 - u0) * fs1,
           v0 + (v1 - v0) * ft1, item.color, mode, radius, 2.0f, 0.0f, 1.0f);
      return;
    }
    // Radial360: origin 0 bottom, 1 right, 2 top, 3 left; clockwise turns the other way
    // round from the mathematical sense (y is up).
    static constexpr float kStart[4] = {-Mathf::PI * 0.5f, 0.0f, Mathf::PI * 0.5f, Mathf::PI};
    // The clamp keeps an origin outside 0 to 3 from reading past the table.
    float start = kStart[std::clamp(item.fillOrigin, 0, 3)];
    // The shader multiplies the angle from the start by this sign. From the top (PI/2) clockwise,
    // a point on the right at angle 0 has turned PI/2, a quarter, so amount 0.25 fills from the
    // top to the right.
    float direction = item.fillClockwise ? -1.0f : 1.0f;
    // A full turn is passed as 2, which leaves it in the ordinary program and batch.
    Quad(p, texture, 0, 0, 1, 1, u0, v0, u1, v1, item.color, mode, radius, amount >= 1.0f ? 2.0f : amount, start,
         direction);
    return;
  }

  float border = sprite && mode == 0.0f ? sprite->border : 0.0f;
  if (border > 0.0f) {
    // 9-slice: corners keep their pixel size (up to half the rectangle), edges and the
    // middle stretch.
    float tw = static_cast<float>(sprite->texture->width), th = static_cast<float>(sprite->texture->height);
    // Border as a fraction of the rectangle. The cap stops opposite corners from overlapping:
    // border 12 on a width of 20 gives 10 / 20 = 0.5, and the middle column has no width.
    float bs = std::min(border, p.width * 0.5f) / p.width;
    float bt = std::min(border, p.height * 0.5f) / p.height;
    // In the texture the border is not capped, so corners on a small rectangle are scaled down
    // rather than cut off.
    float bu = border / tw, bv = border / th;
    float ss[4] = {0, bs, 1 - bs, 1}, ts[4] = {0, bt, 1 - bt, 1};
    float us[4] = {u0, u0 + bu, u1 - bu, u1}, vs[4] = {v0, v0 + bv, v1 - bv, v1};
    // All nine quads use the same placement, so a corner radius rounds the whole rectangle and not
    // each piece.
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i)
        Quad(p, texture, ss[i], ts[j], ss[i + 1], ts[j + 1], us[i], vs[j], us[i + 1], vs[j + 1], item.color, mode, radius,
             2.0f, 0.0f, 1.0f);
    return;
  }
  Quad(p, texture, s0, t0, s1, t1, u0, v0, u1, v1, item.color, mode, radius, 2.0f, 0.0f, 1.0f);
}

const std::vector<GlyphQuad>& UIPass::LayoutCached(const UIDrawItem& item, Vector2 size, bool snap, bool& reset) {
  // Laid-out text is kept per label content and box, so steady labels cost nothing to shape.
  std::string key = item.text;
  // The separator keeps the end of the text apart from the numbers that follow it.
  key.push_back('\x1f');
  char numbers[96];
  // Whatever changes the quads has to be in the key. Colours are left out because AddText applies
  // them afterwards, except that a transparent outline counts as width 0. The box is keyed to a
  // tenth of a pixel.
  std::snprintf(numbers, sizeof numbers, "%.2f|%d|%d|%.2f|%.1f|%.1f|%d", item.fontSize, item.bold ? 1 : 0,
                static_cast<int>(item.alignment), item.outlineColor.a > 0 ? item.outlineWidth : 0.0f, size.x, size.y,
                snap ? 1 : 0);
  key += numbers;
  CachedLayout& entry = layouts_[key];
  // lastUsed 0 marks an entry just created, as Render raises frame_ before any layout. After an
  // atlas reset, kept quads may point at cleared slots, so they are laid out again for the rest of
  // the pass.
  if (entry.lastUsed == 0 || atlasWasReset_) {
    // Layout appends, so old quads have to go first.
    entry.quads.clear();
    text_->Layout(item.text, StyleOf(item, snap), size, entry.quads, &reset);
  }
  entry.lastUsed = frame_;
  return entry.quads;
}

// PrepareText and LayoutCached both take their style from here, so glyphs made ahead are asked for
// with the same size, weight and outline as when drawn.
TextStyle UIPass::StyleOf(const UIDrawItem& item, bool snap) {
  TextStyle style;
  style.fontSize = item.fontSize;
  style.bold = item.bold;
  style.alignment = item.alignment;
  style.outlineWidth = item.outlineColor.a > 0.0f ? item.outlineWidth : 0.0f;
  style.snapToPixels = snap;
  return style;
}

// Fills in the placement and returns false when there is nothing to draw. Text with a transparent
// fill still counts while its outline is visible.
bool UIPass::PlaceText(const UIDrawItem& item, Placement& p, bool& axisAligned) {
  p = {item.corners[0], item.corners[3] - item.corners[0], item.corners[1] - item.corners[0], 0, 0};
  p.width = p.ex.magnitude();
  p.height = p.ey.magnitude();
  if (p.width < 1e-3f || p.height < 1e-3f || item.text.empty() || item.fontSize < 1.0f) return false;
  if (item.color.a <= 0.0f && item.outlineColor.a <= 0.0f) return false;
  // Dividing is fine only after the size check above. The signs tested next keep mirrored or
  // upside-down text from counting as aligned.
  Vector2 ux = p.ex / p.width, uy = p.ey / p.height;
  // Unrotated text lands on whole pixels, which keeps small sizes crisp.
  axisAligned = std::fabs(ux.y) < 1e-4f && std::fabs(uy.x) < 1e-4f && ux.x > 0 && uy.y > 0;
  // Only the origin moves; the edges keep their exact length, so wrapping is not affected.
  if (axisAligned) p.origin = {std::round(p.origin.x), std::round(p.origin.y)};
  return true;
}

// Lays the text out just for its effect on `text`, whose atlases and advances are then filled
// before drawing. The quads are thrown away, and no GL is used.
void UIPass::PrepareText(TextRenderer& text, const UIDrawItem& item) {
  if (item.kind != UIDrawItem::Kind::Text) return;
  Placement p;
  bool axisAligned = false;
  if (!PlaceText(item, p, axisAligned)) return;
  std::vector<GlyphQuad> quads;
  text.Layout(item.text, StyleOf(item, axisAligned), {p.width, p.height}, quads);
}

void UIPass::AddText(const UIDrawItem& item) {
  Placement p;
  bool axisAligned = false;
  if (!PlaceText(item, p, axisAligned)) return;
  Vector2 ux = p.ex / p.width, uy = p.ey / p.height;
  bool reset = false;
  const std::vector<GlyphQuad>& quads = LayoutCached(item, {p.width, p.height}, axisAligned, reset);
  // The remaining items are still handled, then Render sees the flag and builds everything again.
  if (reset) atlasWasReset_ = true;
  Placement unit{p.origin, ux, uy, 1.0f, 1.0f};
  for (const GlyphQuad& q : quads) {
    // Emoji keep their own colours and take only the text's alpha; the outline has a colour of its
    // own.
    Color c = q.outline ? item.outlineColor : q.color ? Color{1, 1, 1, item.color.a} : item.color;
    if (c.a <= 0.0f) continue;
    // Glyph quads in layout pixels: map with unit edge vectors, so s and t are pixels.
    Quad(unit, q.color ? colorTexture_ : coverageTexture_, q.min.x, q.min.y, q.max.x, q.max.y, q.uvMin.x, q.uvMin.y,
         q.uvMax.x, q.uvMax.y, c, q.color ? 0.0f : 1.0f, 0.0f, 2.0f, 0.0f, 1.0f);
  }
}

void UIPass::Add(const UIDrawList& list, GpuCache& cache, GLuint white) {
  for (const UIDrawItem& item : list.items) {
    // Points into the caller's list, so it is cleared again after the loop.
    currentItem_ = &item;
    ++items_;
    if (item.kind == UIDrawItem::Kind::Text) {
      AddText(item);
    } else {
      AddImage(item, cache, white);
    }
  }
  currentItem_ = nullptr;
}

// Draws the lists in order, later ones on top, and returns the number of draw calls. Null lists
// are skipped.
int UIPass::Render(const std::vector<const UIDrawList*>& lists, GpuCache& cache, GLuint white, int width, int height) {
  ++frame_;
  // A second pass runs only if an atlas was reset in the first. By then the first pass has
  // refilled the atlas with part of the glyphs, and there is no third.
  for (int attempt = 0; attempt < 2; ++attempt) {
    vertices_.clear();
    batches_.clear();
    items_ = 0;
    bool wasReset = atlasWasReset_;
    atlasWasReset_ = false;
    // Layouts kept from before the reset hold old atlas slots.
    if (wasReset) layouts_.clear();
    for (const UIDrawList* list : lists)
      if (list) Add(*list, cache, white);
    if (!atlasWasReset_) break;
  }
  atlasWasReset_ = false;
  // Forget layouts not drawn for a while (labels whose text changed).
  if (frame_ % 120 == 0)
    std::erase_if(layouts_, [&](const auto& entry) { return frame_ - entry.second.lastUsed > 120; });
  // With nothing to draw, GL state is left untouched and changed atlas rows wait for a later call.
  if (vertices_.empty()) return 0;

  UploadAtlases();
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  size_t bytes = vertices_.size() * sizeof(Vertex);
  if (bytes > bufferCapacity_) {
    // Growing at least twofold keeps reallocations rare: from 1000 bytes, a need of 1100 gives
    // 2000 and a need of 5000 gives 5000.
    bufferCapacity_ = std::max(bytes, bufferCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bufferCapacity_), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());

  GlProgram* current = nullptr;
  // Uniforms belong to a program, so they are set again at each switch, and batches that share a
  // program skip this.
  auto use = [&](GlProgram& program) {
    if (current == &program) return;
    current = &program;
    program.Use();
    glUniform2f(program.Uniform("uScreen"), static_cast<float>(width), static_cast<float>(height));
    glUniform1i(program.Uniform("uTexture"), 0);
  };
  glActiveTexture(GL_TEXTURE0);
  // Order alone decides what is on top, so depth is neither tested nor written. Apart from the
  // scissor test and the vertex array, these settings stay as they are set here after the call.
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Colours are already multiplied by alpha, so the source factor is ONE. With SRC_ALPHA,
  // half-transparent edges would be darkened twice.
  glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  int calls = 0;
  for (const Batch& b : batches_) {
    if (b.clipped) {
      glEnable(GL_SCISSOR_TEST);
      // The clip is widened to whole pixels: x 10.4 with width 20 covers 10 to 31. A negative size
      // would be a GL error, hence the max with 0.
      int x0 = static_cast<int>(std::floor(b.clip.x)), y0 = static_cast<int>(std::floor(b.clip.y));
      int x1 = static_cast<int>(std::ceil(b.clip.x + b.clip.width)), y1 = static_cast<int>(std::ceil(b.clip.y + b.clip.height));
      glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    // If the radial program could not be built, the ordinary one draws the batch and ignores the
    // radial values.
    GlProgram* radial = b.radial ? RadialProgram() : nullptr;
    use(radial ? *radial : program_);
    glBindTexture(GL_TEXTURE_2D, b.texture);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
    ++calls;
  }
  // A scissor left on by the last batch would also cut later drawing and clears.
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
  return calls;
}

}  // namespace pb
