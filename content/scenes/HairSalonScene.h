#pragma once
#include <string>

#include "content/scenes/BoardRecipe.h"
#include "content/scenes/BoardTheme.h"

namespace pb {
class Runtime;
}

// Rado Vuzuv: a pink hair salon on a checkered floor. Styling chairs stand before the mirrors
// along the back wall, the loop of square tiles runs round a salon trolley with the die's
// tray, and the row of dryer chairs at the front is where players with their hair on fire sit
// out a turn. The tiles rise out of the floor one after another when the salon opens, then
// the die rises from its block and the first player may throw. Customers win a hair style, a
// hair colour and an accessory, four of each to choose from, and wear them on their standees;
// whipped cream takes a part away again.
struct HairSalonScene {
  static constexpr const char* kName = "HairSalon";
  static BoardTheme Theme();
  static const BoardDescription& Description();
  static void Build(pb::Runtime& runtime, const std::string& layoutDirectory = {});
};
