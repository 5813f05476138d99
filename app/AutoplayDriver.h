#pragma once
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "app/Autoplayer.h"
#include "engine/core/Behaviour.h"

// Runs the autoplayer inside a windowed game: it is kept across scene loads and looks at the
// game once a frame, so a person watching sees the same taps a headless run makes. After each
// win it leaves the win screen up for a moment, prints the game's summary line, and then sets
// the board up again for the next game or, after the last one, ends the program with status 0.
class AutoplayDriver : public pb::Behaviour {
 public:
  int games = 1;
  std::uint64_t seed = 1;
  // How long the win screen stays before the next game or the exit.
  static constexpr double kWinScreenSeconds = 4.0;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  std::unique_ptr<Autoplayer> autoplayer_;
  int listener_ = 0;
  int finished_ = 0;       // games won so far
  double wonAt_ = -1.0;    // game time of the win still on screen; negative: none
  std::string board_;      // the board being played, from its start report
  int players_ = 0;
  int rollsAtStart_ = 0;
  double startedAt_ = 0.0;
  std::chrono::steady_clock::time_point wallStart_ = std::chrono::steady_clock::now();
};
