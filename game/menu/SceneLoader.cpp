/*
 * Loads a scene in a coroutine while a picture and a progress bar are shown. LoadScene sets the
 * picture and starts LoadSceneAsync, which updates the bar each frame until the load is done.
 */
#include "game/menu/SceneLoader.h"

#include <algorithm>
#include <sstream>

#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "game/menu/MainMenuController.h"

SceneLoader* SceneLoader::Instance(pb::Runtime& runtime) {
  SceneLoader* loader = runtime.InstanceSlot<SceneLoader>().get();
  return loader && !loader->destroyRequested() ? loader : nullptr;
}

void SceneLoader::Awake() {
  auto& slot = runtime().InstanceSlot<SceneLoader>();
  // A holder already marked for destruction does not count, so a new menu's loader can take over
  // the slot from it.
  if (slot && slot.get() != this && !slot->destroyRequested()) {
    runtime().Destroy(gameObject());
    return;
  }
  slot = this;
  if (!previewImage) previewImage = GetComponent<pb::Image>();
}

void SceneLoader::Start() {
  if (!previewImage) previewImage = GetComponent<pb::Image>();
}

// A progress of 0.45 gives half a bar; 0.9 and above give a full one.
float SceneLoader::FillFor(float progress) { return std::clamp(progress / 0.9f, 0.0f, 1.0f); }

void SceneLoader::LoadScene(const std::string& sceneName, pb::LoadSceneMode mode) {
  if (previewImage) {
    if (mainMenuController) previewImage->sprite = mainMenuController->GetCurrentPreviewSprite();
    previewImage->color = pb::Color::white();
  }
  StartRoutine(LoadSceneAsync(sceneName, mode));
}

// The name is taken by value because the coroutine outlives the caller's string.
pb::Routine SceneLoader::LoadSceneAsync(std::string sceneName, pb::LoadSceneMode mode) {
  auto operation = runtime().scenes().LoadSceneAsync(sceneName, mode);
  const double shownUntil = runtime().time().timeAsDouble() + minimumSeconds;
  // Holds the switch back until the minimum time has passed. Started at 10 with a minimum of 2, it
  // is released in the first frame at or after 12.
  if (operation && minimumSeconds > 0.0f) operation->allowSceneActivation = false;
  while (operation && !operation->isDone) {
    if (!operation->allowSceneActivation && runtime().time().timeAsDouble() >= shownUntil)
      operation->allowSceneActivation = true;
    std::ostringstream progress;
    progress << operation->progress;
    runtime().log().Info(progress.str());
    if (loadingBarFill) loadingBarFill->fillAmount = FillFor(operation->progress);
    co_await pb::NextFrame{};
  }
}
