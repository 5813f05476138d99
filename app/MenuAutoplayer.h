#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace pb {
class RectTransform;
class Runtime;
}  // namespace pb
class MainMenuController;
class MenuScreens;
class VerticalCarouselSelect;

// Plays the menu as a person would, only by touching the screen: watches or skips the intro,
// picks a board and a number of players by swiping the carousels, places every player's token
// by one of the three ways (dragging it onto a character, tapping it and then a character, or
// tapping a free character), and presses play. Every choice comes from the runtime's random
// stream, so a seed replays the same menu.
class MenuAutoplayer {
 public:
  explicit MenuAutoplayer(pb::Runtime& runtime) : runtime_(runtime) {}
  // Looks at the menu once before a frame. False when no menu is on screen.
  bool Tick();
  // Scene of the board picked in this visit of the menu ("" before one is picked).
  const std::string& chosenBoard() const { return chosenBoard_; }

 private:
  bool Find();
  void OnBoards();
  void OnPlayers();
  void OnCharacters();
  // Swipes a carousel towards `target`; true once it rests there.
  bool Steer(VerticalCarouselSelect& carousel, std::int32_t target);
  void Tap(const pb::RectTransform& rect);
  void Tap(pb::Vector2 screenPoint);
  void Wait(float minSeconds, float maxSeconds);
  pb::Runtime& runtime_;
  pb::Ref<MainMenuController> controller_;
  pb::Ref<MenuScreens> screens_;
  double readyAt_ = 0.0;
  int visit_ = -1;              // handle of the menu scene being played
  std::int32_t targetMode_ = -1;
  std::int32_t targetPlayers_ = -1;
  int litToken_ = -1;           // a token tapped, waiting for its character
  std::string chosenBoard_;
};
