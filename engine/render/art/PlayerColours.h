#pragma once
#include "engine/math/Color.h"

namespace pb {

// Seven colours after Okabe and Ito, which stay distinguishable with the common colour-vision
// deficiencies; index 0.. wraps around, so six players get six distinct colours.
struct PlayerColours {
  static constexpr int kCount = 7;
  static Color Get(int index);
};

}  // namespace pb
