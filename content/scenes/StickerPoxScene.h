#pragma once
#include <string>

#include "content/scenes/BoardRecipe.h"
#include "content/scenes/BoardTheme.h"

namespace pb {
class Runtime;
}

// Dudadez Aze: a backyard lawn with a play mat. The track of tiles runs round the mat, the
// die's tray stands in its middle among toy blocks, and the hot tub waits in front of the
// start tile. Everyone starts covered in three pox stickers; germs add one, bandages take one
// off, the turkey re-deals the mat and the hot tub costs a turn. The first clean player wins.
// Its screen shows every player's stickers; a turkey video plays while the mat is re-dealt.
struct StickerPoxScene {
  static constexpr const char* kName = "StickerPox";
  static BoardTheme Theme();
  static const BoardDescription& Description();
  static void Build(pb::Runtime& runtime, const std::string& layoutDirectory = {});
};
