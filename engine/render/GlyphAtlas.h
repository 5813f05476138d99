#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace pb {

// Glyph images packed into one texture's worth of pixels, shelf by shelf. Rows are stored
// bottom to top (GL order), so a slot's v runs from y / height to (y + h) / height.
// `version` bumps on every change; the renderer re-uploads then.
//
// The pixels start as fresh zeroed memory that is only made resident where glyphs land (and
// only the rows glyphs touched are ever marked for upload), so an atlas a board fills to a
// tenth costs about a tenth of its size, here and in the driver's copy.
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
  // width * height * channels bytes, rows bottom to top.
  const std::uint8_t* pixels() const { return pixels_.get(); }
  // Rows below this one may hold glyphs; the rest are still clear.
  int usedHeight() const { return shelfY_ + shelfHeight_; }
  unsigned version() const { return version_; }
  // Rows touched since the last MarkUploaded (an empty range when nothing changed). Rows a
  // texture made from nothing must still be given: clear rows count once they are in use.
  int dirtyTop() const { return dirtyTop_; }
  int dirtyBottom() const { return dirtyBottom_; }
  void MarkUploaded() { dirtyBottom_ = height_; dirtyTop_ = 0; }

 private:
  struct Free {
    void operator()(std::uint8_t* p) const { std::free(p); }
  };
  void Allocate();

  int width_, height_, channels_;
  std::unique_ptr<std::uint8_t[], Free> pixels_;
  int shelfY_ = 0;       // bottom of the current shelf
  int shelfHeight_ = 0;
  int cursorX_ = 0;
  unsigned version_ = 1;
  int dirtyBottom_ = 0;  // first dirty row
  int dirtyTop_ = 0;     // one past the last dirty row
};

}  // namespace pb
