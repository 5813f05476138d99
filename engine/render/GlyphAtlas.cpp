#include "engine/render/GlyphAtlas.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace pb {

GlyphAtlas::GlyphAtlas(int width, int height, int channels) : width_(width), height_(height), channels_(channels) {
  Allocate();
  MarkUploaded();
}

void GlyphAtlas::Allocate() {
  // calloc, not a filled vector: a large calloc gets pages the system zeroes on first touch,
  // so rows no glyph reaches never take memory.
  const size_t bytes = static_cast<size_t>(width_) * static_cast<size_t>(height_) * static_cast<size_t>(channels_);
  pixels_.reset(static_cast<std::uint8_t*>(std::calloc(bytes > 0 ? bytes : 1, 1)));
  if (!pixels_) throw std::bad_alloc();
}

bool GlyphAtlas::Insert(int w, int h, const std::uint8_t* src, int& x, int& y) {
  constexpr int kPad = 1;
  int sw = w + 2 * kPad, sh = h + 2 * kPad;
  if (sw > width_ || sh > height_) return false;
  if (cursorX_ + sw > width_) {  // next shelf
    shelfY_ += shelfHeight_;
    shelfHeight_ = 0;
    cursorX_ = 0;
  }
  if (shelfY_ + sh > height_) return false;
  x = cursorX_ + kPad;
  y = shelfY_ + kPad;
  cursorX_ += sw;
  shelfHeight_ = std::max(shelfHeight_, sh);
  const size_t rowBytes = static_cast<size_t>(w) * static_cast<size_t>(channels_);
  for (int r = 0; r < h; ++r) {
    int row = y + h - 1 - r;
    std::memcpy(&pixels_[(static_cast<size_t>(row) * static_cast<size_t>(width_) + static_cast<size_t>(x)) *
                         static_cast<size_t>(channels_)],
                src + static_cast<size_t>(r) * rowBytes, rowBytes);
  }
  // The padding rows go up too: a texture made without data holds nothing defined there, and
  // filtering at the slot's edge reads them.
  dirtyBottom_ = std::min(dirtyBottom_, y - kPad);
  dirtyTop_ = std::max(dirtyTop_, y + h + kPad);
  ++version_;
  return true;
}

void GlyphAtlas::Clear() {
  // Rows in use are dirty (they must go up clear); fresh zeroed memory keeps the rest untouched.
  const int used = usedHeight();
  Allocate();
  shelfY_ = shelfHeight_ = cursorX_ = 0;
  dirtyBottom_ = 0;
  dirtyTop_ = used;
  ++version_;
}

}  // namespace pb
