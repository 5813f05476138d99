#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/image/Texture.h"

namespace pb {

// A texture as the GPU stores it: premultiplied (filtering and mipmaps then never pull the
// colour of transparent texels, black usually, into the edges of a picture) and, when it is
// filtered, with its whole mip chain. Pure pixel work, so it can be made on any thread ahead
// of the upload; once made it is never changed.
struct TextureLevels {
  unsigned version = 0;
  int width = 0, height = 0;
  bool mipmapped = false;
  // Level 0 first, each half the size of the one before (at least 1 pixel) down to 1 x 1.
  std::vector<std::vector<std::uint8_t>> levels;

  // Whether these levels are what `texture` would make now.
  bool Matches(const Texture& texture) const {
    return version == texture.version && width == texture.width && height == texture.height &&
           mipmapped == texture.filterLinear;
  }
};

// Null when the texture has no pixels to make levels of.
std::shared_ptr<const TextureLevels> MakeTextureLevels(const Texture& texture);

}  // namespace pb
