#pragma once

// What the board manager asks of a board's props during a landing, without knowing their
// classes. A prop component implements the interface alongside pb::Behaviour; the board
// manager finds it with GetComponent. A board scene that has such a prop says so in its
// description (BoardComponent), and the layout checker refuses kinds whose landing needs one
// the scene lacks, so a landing never waits for a component that is not there.

// Tile picking (on the main camera): shows the markers of the tiles a player may pick.
class TilePickingHook {
 public:
  virtual ~TilePickingHook() = default;
  virtual void CreateSTiles() = 0;
};

// A piece's lava death: plays it; its animation reports the end of the landing.
class LavaDeathHook {
 public:
  virtual ~LavaDeathHook() = default;
  virtual void PlayerDeath() = 0;
};
