#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace pb {
class GameObject;
}

// The menu's screens (title, board, players, characters, loading): one is shown at a time and
// fades in when it comes. Which control leads where is the menu scene's wiring.
class MenuScreens : public pb::Behaviour {
 public:
  std::vector<pb::Ref<pb::GameObject>> screens;
  float fadeSeconds = 0.2f;

  void Show(int index);
  int current() const { return current_; }
  // The screen shown before the current one (the back control's target).
  void Back();

 protected:
  void Start() override;

 private:
  int current_ = 0;
  std::vector<int> history_;
};
