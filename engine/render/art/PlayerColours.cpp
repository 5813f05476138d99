#include "engine/render/art/PlayerColours.h"

namespace pb {

Color PlayerColours::Get(int index) {
  // Okabe-Ito without its black, the strongest contrasts first.
  static constexpr Color kColors[kCount] = {
      Color::Hex(0xD55E00),  // vermillion
      Color::Hex(0x0072B2),  // blue
      Color::Hex(0x009E73),  // bluish green
      Color::Hex(0xE69F00),  // orange
      Color::Hex(0xCC79A7),  // reddish purple
      Color::Hex(0x56B4E9),  // sky blue
      Color::Hex(0xF0E442),  // yellow
  };
  int i = index % kCount;
  if (i < 0) i += kCount;
  return kColors[i];
}

}  // namespace pb
