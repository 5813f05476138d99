/*
 * Lists the boards in one place and registers the menu and each board under its scene name, with a
 * function that builds the scene when it is called.
 */
#include "content/scenes/Scenes.h"

#include "content/scenes/BoardRecipe.h"
#include "content/scenes/FloorIsLavaScene.h"
#include "content/scenes/HairSalonScene.h"
#include "content/scenes/LostMermaidScene.h"
#include "content/scenes/MenuScene.h"
#include "content/scenes/PirateIslandScene.h"
#include "content/scenes/StickerPoxScene.h"
#include "engine/core/Runtime.h"

// The list is built on the first call and shared by later ones.
const std::vector<const BoardDescription*>& BoardScenes() {
  // One line per board scene.
  static const std::vector<const BoardDescription*> boards = {
      &PirateIslandScene::Description(),
      &StickerPoxScene::Description(),
      &LostMermaidScene::Description(),
      &FloorIsLavaScene::Description(),
      &HairSalonScene::Description(),
  };
  return boards;
}

void RegisterGameScenes(pb::Runtime& runtime) {
  runtime.scenes().Register(MenuScene::kName, [](pb::Runtime& r) { MenuScene::Build(r); });
  // The lambda keeps the pointer itself, so each description must outlive the registration.
  for (const BoardDescription* board : BoardScenes())
    runtime.scenes().Register(board->sceneName(), [board](pb::Runtime& r) { BuildBoard(r, *board); });
}
