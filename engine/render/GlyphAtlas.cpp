#include "engine/render/GlyphAtlas.h"

#include <algorithm>
#include <cstring>

namespace pb {

GlyphAtlas::GlyphAtlas(int width, int height, int channels)
    : width_(width), height_(height), channels_(channels),
      pixels_(static_cast<size_t>(width) * static_cast<size_t>(height) * static_cast<size_t>(channels), 0) {
  dirtyBottom_ = 0;
  dirtyTop_ = height_;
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
  dirtyBottom_ = std::min(dirtyBottom_, y);
  dirtyTop_ = std::max(dirtyTop_, y + h);
  ++version_;
  return true;
}

void GlyphAtlas::Clear() {
  std::fill(pixels_.begin(), pixels_.end(), 0);
  shelfY_ = shelfHeight_ = cursorX_ = 0;
  dirtyBottom_ = 0;
  dirtyTop_ = height_;
  ++version_;
}

}  // namespace pb
