#pragma once
#include <memory>

#include "engine/core/Prefab.h"

namespace pb {
class Material;
}

// The look of one tile kind on one board: an object template stood on the tile and a material
// for the tile's sticker plane. Either may be absent; an absent part is simply left out.
struct tileSkin {
  std::shared_ptr<const pb::Prefab> skin;
  std::shared_ptr<pb::Material> sticker;
};
