#pragma once

namespace pb {
class Runtime;
}

// The front of the game: the intro video on the first visit of a run, the title, the board
// and player-count carousels, character selection, the settings panel and the loading screen.
// Everything is laid out inside a 1080 x 1080 square kept whole on any screen, landscape or
// portrait; the background and the themed decorations fill the rest.
namespace MenuScene {
inline constexpr const char* kName = "Menu";
// Screen indices of the menu's MenuScreens.
enum Screen { kTitle = 0, kBoards = 1, kPlayers = 2, kCharacters = 3, kLoading = 4 };
void Build(pb::Runtime& runtime);
}  // namespace MenuScene
