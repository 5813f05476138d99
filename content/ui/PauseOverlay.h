#pragma once
#include <string>
#include <vector>

class InterfaceKit;
class PauseAnimation;

// The pause control of a board and the overlay it opens: a dimmed board with home, rules,
// sound-effect and music buttons sliding in from the right, a way back to the game, and a
// page of the board's rules in plain words. The game keeps running underneath; the overlay
// only takes the taps while it is open. On its own canvas, above the in-game screen.
struct PauseOverlay {
  static constexpr int kSortingOrder = 40;
  // `rules`: one line per paragraph of the rules page.
  static PauseAnimation& Build(InterfaceKit& kit, const std::string& boardTitle, const std::vector<std::string>& rules);
};
