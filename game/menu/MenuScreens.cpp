/*
 * Switches between menu screens by index and remembers the way back. Show pushes the screen being
 * left onto a history stack, and Back pops that stack and goes through Show again, so both share
 * the same activation and fade.
 */
#include "game/menu/MenuScreens.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UITweens.h"

void MenuScreens::Start() {
  for (std::size_t i = 0; i < screens.size(); ++i)
    if (screens[i]) screens[i]->SetActive(static_cast<int>(i) == current_);
}

void MenuScreens::Show(int index) {
  if (index < 0 || index >= static_cast<int>(screens.size()) || index == current_) return;
  history_.push_back(current_);
  current_ = index;
  for (std::size_t i = 0; i < screens.size(); ++i)
    if (screens[i]) screens[i]->SetActive(static_cast<int>(i) == index);
  if (!screens[static_cast<std::size_t>(index)]) return;
  if (auto* group = screens[static_cast<std::size_t>(index)]->GetComponent<pb::CanvasGroup>()) {
    group->alpha = 0.0f;
    pb::DOFade(*group, 1.0f, fadeSeconds);
  }
}

void MenuScreens::Back() {
  if (history_.empty()) return;
  // After screens 0, 1, 2 the history is 0, 1. Back takes 1, Show adds 2, and the last pop drops
  // it, leaving 0.
  const int previous = history_.back();
  history_.pop_back();
  Show(previous);
  history_.pop_back();  // Show recorded the screen we left; going back forgets it
}
