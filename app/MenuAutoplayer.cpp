/*
 * Works the menu one small step at a time by queuing taps and drags in the runtime's input script.
 * Each Tick first makes sure the menu scene is active, then holds back while a gesture is still
 * playing or the pause set by Wait lasts, and then hands over to the handler for the current
 * screen. Handlers act on what the screen shows at that moment, so a step that cannot be done yet
 * is tried again at a later look. The chosen targets and a half-finished token placement are kept
 * between looks and reset when the scene handle changes.
 */
#include "app/MenuAutoplayer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/scenes/MenuBoards.h"
#include "content/scenes/MenuScene.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/video/VideoPlayer.h"
#include "game/menu/CharacterSelectDrag.h"
#include "game/menu/GameSettingsData.h"
#include "game/menu/MainMenuController.h"
#include "game/menu/MenuScreens.h"
#include "game/menu/PlayerChoiceSlot.h"
#include "game/menu/SceneLoader.h"
#include "game/menu/VerticalCarouselSelect.h"
#include "game/services/VideoManager.h"

using namespace pb;

// Measured in game time, and each call draws from the shared random stream, so adding or removing
// a call changes the choices that follow for the same seed.
void MenuAutoplayer::Wait(float minSeconds, float maxSeconds) {
  readyAt_ = runtime_.time().timeAsDouble() + runtime_.random().Range(minSeconds, maxSeconds);
}

void MenuAutoplayer::Tap(Vector2 p) { runtime_.input().script().Tap(p, PointerKind::Touch); }

void MenuAutoplayer::Tap(const RectTransform& rect) { Tap(rect.screenRect().center()); }

bool MenuAutoplayer::Find() {
  const Scene active = runtime_.scenes().GetActiveScene();
  if (active.name != MenuScene::kName) return false;
  // The handle tells a fresh load of the menu from the one already being played, though both have
  // the same name. The early return above leaves chosenBoard_ readable while another scene is
  // active.
  if (visit_ != active.handle || !controller_ || !screens_) {
    controller_ = runtime_.FindObjectOfType<MainMenuController>();
    screens_ = runtime_.FindObjectOfType<MenuScreens>();
    visit_ = active.handle;
    targetMode_ = targetPlayers_ = -1;
    litToken_ = -1;
    chosenBoard_.clear();
  }
  return controller_ && screens_;
}

// Makes at most one swipe a call and returns false after it, so the caller has to ask again. Going
// from entry 0 to 5 takes swipes of 2, 2 and 1 entries if each settles where it was left.
bool MenuAutoplayer::Steer(VerticalCarouselSelect& carousel, std::int32_t target) {
  if (!carousel.hasTweened) return false;  // still moving: let it settle
  const std::int32_t at = carousel.currentSelected;
  if (at == target) return true;
  auto* view = carousel.GetComponent<RectTransform>();
  if (!view) return false;
  // Pushing the content up brings later entries to the centre. One swipe moves at most two
  // entries, slowly enough that it settles where the finger left it.
  const int steps = std::clamp(target - at, -2, 2);
  const Rect area = view->screenRect();
  // Converts carousel units to screen pixels; the floor of 1 avoids a division by zero for a view
  // without height.
  const float pixelsPerUnit = area.height / std::max(1.0f, view->rect().height);
  const float distance = static_cast<float>(steps) * carousel.yPositionAdjustement * pixelsPerUnit;
  const Vector2 from = area.center() - Vector2{0.0f, distance / 2.0f};
  // At least 24 frames, and about 3 pixels a frame for longer swipes: 240 pixels take 80 frames,
  // 60 pixels take 24.
  const int frames = std::max(24, static_cast<int>(std::abs(distance) / 3.0f));
  runtime_.input().script().Drag({from, from + Vector2{0.0f, distance}}, frames, PointerKind::Touch);
  return false;
}

void MenuAutoplayer::OnBoards() {
  SceneLoader* loader = SceneLoader::Instance(runtime_);
  if (!loader || !loader->modeSelect) return;
  VerticalCarouselSelect& carousel = *loader->modeSelect;
  // Drawn once a visit and then kept, as a new draw at each look would have Steer chasing a moving
  // target. The last playable index is included, and a carousel without an isPlayable callback
  // counts every entry as playable.
  if (targetMode_ < 0) {
    std::vector<std::int32_t> playable;
    for (std::int32_t m = 0; m <= MainMenuController::currentlyPlayableIndex; ++m)
      if (!carousel.isPlayable || carousel.isPlayable(m)) playable.push_back(m);
    if (playable.empty()) return;
    targetMode_ = playable[static_cast<std::size_t>(runtime_.random().Range(0, static_cast<int>(playable.size())))];
  }
  if (!Steer(carousel, targetMode_)) return;
  if (carousel.continueBtn && carousel.continueBtn->IsInteractable()) {
    const auto boards = MenuBoards();
    // The carousel index doubles as the index into MenuBoards(); the bound check leaves
    // chosenBoard_ as it was when the list is shorter.
    if (targetMode_ < static_cast<std::int32_t>(boards.size())) chosenBoard_ = boards[static_cast<std::size_t>(targetMode_)].scene;
    Tap(*carousel.continueBtn->GetComponent<RectTransform>());
  }
}

void MenuAutoplayer::OnPlayers() {
  SceneLoader* loader = SceneLoader::Instance(runtime_);
  if (!loader || !loader->playerCountSelect) return;
  VerticalCarouselSelect& carousel = *loader->playerCountSelect;
  // A carousel index from 0 to 4, not a number of players; the upper bound is excluded.
  if (targetPlayers_ < 0) targetPlayers_ = runtime_.random().Range(0, 5);
  if (!Steer(carousel, targetPlayers_)) return;
  if (carousel.continueBtn && carousel.continueBtn->IsInteractable())
    Tap(*carousel.continueBtn->GetComponent<RectTransform>());
}

void MenuAutoplayer::OnCharacters() {
  const GameSettingsData* record = GameSettingsData::Instance(runtime_);
  if (!record) return;
  std::vector<CharacterSelectDrag*> tokens;
  for (const auto& t : controller_->playerTokens)
    if (t)
      if (auto* drag = t->GetComponent<CharacterSelectDrag>()) tokens.push_back(drag);
  std::vector<PlayerChoiceSlot*> free;
  for (const auto& s : controller_->playerChoiceSlots)
    if (s && !s->IsPicked()) free.push_back(s.get());
  // Handled before looking for a waiting token, so the tap that lit one is always followed by a
  // tap on a character. The mark is cleared even when no slot is free, and the next look starts
  // afresh.
  if (litToken_ >= 0) {
    // The second half of "tap a token, then a character".
    if (!free.empty()) Tap(*free[static_cast<std::size_t>(runtime_.random().Range(0, static_cast<int>(free.size())))]
                                ->transform().parent()->gameObject().GetComponent<RectTransform>());
    litToken_ = -1;
    return;
  }
  CharacterSelectDrag* waiting = nullptr;
  // Takes the first token in list order that belongs to a seat in this game and is still shown and
  // enabled. Finding none means everybody is placed, and play can be pressed.
  for (CharacterSelectDrag* t : tokens)
    if (t->player < record->playerCount && !t->hidden && t->isActiveAndEnabled()) {
      waiting = t;
      break;
    }
  if (!waiting) {
    if (controller_->playBtn && controller_->playBtn->IsInteractable())
      Tap(*controller_->playBtn->GetComponent<RectTransform>());
    return;
  }
  if (free.empty()) return;
  // Drawn before the way of placing is. When the token is tapped first, this slot is not the one
  // used: the next look draws its own from those free by then.
  PlayerChoiceSlot* slot = free[static_cast<std::size_t>(runtime_.random().Range(0, static_cast<int>(free.size())))];
  auto* frame = slot->transform().parent()->gameObject().GetComponent<RectTransform>();
  auto* token = waiting->GetComponent<RectTransform>();
  if (!frame || !token) return;
  switch (runtime_.random().Range(0, 3)) {
    case 0:  // drag the token onto the character
      runtime_.input().script().Drag({token->screenRect().center(), frame->screenRect().center()}, 30, PointerKind::Touch);
      break;
    case 1:  // tap the token, then (next look) a character
      Tap(*token);
      litToken_ = waiting->player;
      break;
    default:  // tap a free character: it goes to the lowest waiting player, this one
      Tap(*frame);
      break;
  }
}

bool MenuAutoplayer::Tick() {
  if (!Find()) return false;
  // A drag lasts many frames, so nothing new is queued until the script is idle. The result is
  // still true, because the menu is on screen even when nothing is done.
  if (!runtime_.input().script().idle() || runtime_.time().timeAsDouble() < readyAt_) return true;
  // The intro: now and then the player watches it to the end, usually taps it away.
  if (auto* intro = runtime_.FindObjectOfType<VideoManager>(); intro && intro->player && intro->player->isPlaying()) {
    // Drawn again at each look, so leaving the video alone twice running has a chance of 0.3 x 0.3
    // = 0.09.
    if (runtime_.random().Chance(0.7f)) Tap(Vector2{runtime_.screen().width * 0.5f, runtime_.screen().height * 0.5f});
    Wait(0.5f, 1.5f);
    return true;
  }
  switch (screens_->current()) {
    case MenuScene::kTitle:
      for (const auto& screen : screens_->screens)
        if (screen && screen->activeInHierarchy())
          if (auto* play = screen->GetComponentInChildren<Button>(); play && play->IsInteractable())
            Tap(*play->GetComponent<RectTransform>());
      break;
    case MenuScene::kBoards: OnBoards(); break;
    case MenuScene::kPlayers: OnPlayers(); break;
    case MenuScene::kCharacters: OnCharacters(); break;
    default: break;
  }
  // Applies even if the handler did nothing, so a moving carousel or a disabled button is looked
  // at again 0.4 to 1.0 seconds later.
  Wait(0.4f, 1.0f);
  return true;
}
