#pragma once
#include <cstdint>
#include <vector>

namespace pb {

// Glyph images packed into one texture's worth of pixels, shelf by shelf. Rows are stored
// bottom to top (GL order), so a slot's v runs from y / height to (y + h) / height.
// `version` bumps on every change; the renderer re-uploads then.
class GlyphAtlas {
 public:
  GlyphAtlas(int width, int height, int channels);

  // Copies a w x h image (rows top to bottom, `channels` bytes a pixel) into a free slot
  // with one pixel of clear padding around it. False when the atlas is full.
  bool Insert(int w, int h, const std::uint8_t* pixels, int& x, int& y);
  // Empties the atlas (all slots become invalid).
  void Clear();

  int width() const { return width_; }
  int height() const { return height_; }
  int channels() const { return channels_; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  unsigned version() const { return version_; }
  // Rows touched since the last MarkUploaded (an empty range when nothing changed).
  int dirtyTop() const { return dirtyTop_; }
  int dirtyBottom() const { return dirtyBottom_; }
  void MarkUploaded() { dirtyBottom_ = height_; dirtyTop_ = 0; }

 private:
  int width_, height_, channels_;
  std::vector<std::uint8_t> pixels_;
  int shelfY_ = 0;       // bottom of the current shelf
  int shelfHeight_ = 0;
  int cursorX_ = 0;
  unsigned version_ = 1;
  int dirtyBottom_ = 0;  // first dirty row
  int dirtyTop_ = 0;     // one past the last dirty row
};

}  // namespace pb
