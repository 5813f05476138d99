/*
 * Copies a texture's base image, premultiplies it and, for a filtered texture, halves it
 * repeatedly down to 1 x 1. Premultiplying has to come first, since each smaller level averages
 * the one before. The result also records the version, size and filter flag that Matches compares.
 */
#include "engine/image/TextureLevels.h"

#include <algorithm>
#include <cstddef>

namespace pb {

std::shared_ptr<const TextureLevels> MakeTextureLevels(const Texture& texture) {
  const int width = texture.width, height = texture.height;
  if (width <= 0 || height <= 0 || texture.pixels.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
    return nullptr;
  auto made = std::make_shared<TextureLevels>();
  made->version = texture.version;
  made->width = width;
  made->height = height;
  made->mipmapped = texture.filterLinear;
  std::vector<std::uint8_t> base(texture.pixels.begin(),
                                 texture.pixels.begin() + static_cast<std::ptrdiff_t>(width) * height * 4);
  for (size_t i = 0; i < base.size(); i += 4) {
    const unsigned a = base[i + 3];
    if (a == 255) continue;
    // Adding 127 rounds to nearest: colour 150 at alpha 100 gives 15127 / 255 = 59, where
    // truncation gives 58.
    for (size_t c = 0; c < 3; ++c) base[i + c] = static_cast<std::uint8_t>((base[i + c] * a + 127) / 255);
  }
  made->levels.push_back(std::move(base));
  if (!texture.filterLinear) return made;
  // Mip levels by a box filter, made here rather than by the driver: Mesa's own generator
  // draws them with a shader that software GL compiles on first use, a tenth of a second at
  // start-up.
  int w = width, h = height;
  while (w > 1 || h > 1) {
    // Odd sizes round down: 5 x 2 is followed by 2 x 1, then 1 x 1.
    const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
    // This reference holds only until the push_back below, which may move the levels.
    const std::vector<std::uint8_t>& level = made->levels.back();
    std::vector<std::uint8_t> next(static_cast<size_t>(nw) * static_cast<size_t>(nh) * 4);
    for (int y = 0; y < nh; ++y) {
      // When a side is already 1 the clamp reads its only row twice, so a 4 x 1 level is averaged
      // along x alone.
      const size_t row0 = static_cast<size_t>(std::min(2 * y, h - 1)) * static_cast<size_t>(w);
      const size_t row1 = static_cast<size_t>(std::min(2 * y + 1, h - 1)) * static_cast<size_t>(w);
      for (int x = 0; x < nw; ++x) {
        const size_t x0 = static_cast<size_t>(std::min(2 * x, w - 1)), x1 = static_cast<size_t>(std::min(2 * x + 1, w - 1));
        std::uint8_t* out = &next[(static_cast<size_t>(y) * static_cast<size_t>(nw) + static_cast<size_t>(x)) * 4];
        for (size_t c = 0; c < 4; ++c) {
          const unsigned sum = level[(row0 + x0) * 4 + c] + level[(row0 + x1) * 4 + c] + level[(row1 + x0) * 4 + c] +
                               level[(row1 + x1) * 4 + c];
          out[c] = static_cast<std::uint8_t>((sum + 2) / 4);
        }
      }
    }
    made->levels.push_back(std::move(next));
    w = nw;
    h = nh;
  }
  return made;
}

}  // namespace pb
