#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "content/art/Palette.h"

// One selectable character of a board: the emoji drawn on its standee and portrait, and the
// name shown for the player who picks it.
struct CharacterArt {
  std::string emoji;
  std::string name;
};

// Where a view may place the board on screen, in normalized screen units (-1 left or bottom
// edge, +1 right or top edge), leaving room for the interface.
struct ScreenArea {
  float left = -0.95f, right = 0.95f, bottom = -0.95f, top = 0.95f;
};

// How one board looks and where its shared parts stand. The shared builder reads it; the
// board's own scene adds its props and effects afterwards.
struct BoardTheme {
  // Scene name ("PirateIsland"), also the name of the layout file under content/boards/.
  std::string sceneName;
  // Where the layout files are; empty: the project's content/boards/.
  std::string layoutDirectory;
  Palette palette;
  // The board's character list (at least six): the sprites' names are the players' names.
  std::vector<CharacterArt> characters;
  // Makes the board's music loop (on a worker thread, in window builds only); none: no music.
  pb::AudioClipPtr (*music)() = nullptr;
  // Starts making the board's own effects on the program's workers while the scene is built
  // (the interface's are started for every board); none: the build makes them as it goes.
  void (*soundsAhead)() = nullptr;

  // Tiles: a rounded prism per tile, its top in the board's plane at `tileTopY`.
  int tileSides = 6;
  float tileRadius = 0.7f;
  float tileHeight = 0.3f;
  float tileTopY = 0.3f;
  // A board that turns its slabs over (the salon shows their undersides) needs them closed
  // below; the others leave the bottom the camera never sees unbuilt.
  bool tileUndersideShows = false;
  // Side skins (coins, thieves, signs) stand this far from a tile's centre toward the board's
  // middle; reward coins fly from there.
  float sideSkinDistance = 0.95f;

  // The die's tray: its floor's top centre and the inner size of its walled box.
  pb::Vector3 trayCenter{0.0f, 0.25f, 0.0f};
  pb::Vector2 trayInnerSize{3.4f, 3.4f};
  // Where on the tray's floor the die is dropped and comes back to between throws, from the
  // floor's centre. A throw starts there, so nothing that slows the die may lie under it.
  pb::Vector2 dieHome{0.0f, 0.0f};
  float trayWallHeight = 0.7f;
  pb::Color trayWood = pb::Color::Hex(0x8C5A3C);
  pb::Color trayFelt = pb::Color::Hex(0x2E7D5B);

  // Views: the angled view looks down at `angledPitch` degrees; the lose-a-turn view looks at
  // the jail at `jailPitch`; the top view looks almost straight down.
  float angledPitch = 52.0f;
  float angledPitchPortrait = 64.0f;
  float jailPitch = 30.0f;
  float topPitch = 82.0f;
  // Vertical field of view in landscape and in portrait.
  float fieldOfViewLandscape = 40.0f;
  float fieldOfViewPortrait = 58.0f;
  ScreenArea landscapeArea{-0.60f, 0.96f, -0.94f, 0.80f};
  ScreenArea portraitArea{-0.96f, 0.96f, -0.62f, 0.70f};
  // Extra world points the angled and top views keep in frame (tall props).
  std::vector<pb::Vector3> framePoints;
  // Extra world points of the lose-a-turn view (the jail's building, its effects).
  std::vector<pb::Vector3> jailFramePoints;
};
