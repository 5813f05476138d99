#pragma once
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "app/Autoplayer.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Runtime.h"

// Runs the autoplayer inside a windowed game: it is kept across scene loads and looks at the
// game once a frame, so a person watching sees the same taps a headless run makes. Each win
// prints the game's summary line; the autoplayer then takes the way out and plays on, and
// after the last game it leaves the win screen up for a moment and ends the program with
// status 0.
class AutoplayDriver : public pb::Behaviour {
 public:
  int games = 1;
  std::uint64_t seed = 1;  // shown in the summary lines
  // How long the last win screen stays before the program ends.
  static constexpr double kWinScreenSeconds = 4.0;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Finished(int winnerPort, const std::string& winnerTeam);

  std::unique_ptr<Autoplayer> autoplayer_;
  int listener_ = 0;
  int finished_ = 0;        // games won so far
  double lastWonAt_ = -1.0; // game time of the last game's win; negative: still playing
  int rollsAtStart_ = 0;
  double startedAt_ = 0.0;
  std::chrono::steady_clock::time_point wallStart_ = std::chrono::steady_clock::now();
};
