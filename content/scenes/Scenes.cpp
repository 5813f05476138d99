#include "content/scenes/Scenes.h"

#include "content/scenes/PirateIslandScene.h"
#include "engine/core/Runtime.h"

void RegisterGameScenes(pb::Runtime& runtime) {
  runtime.scenes().Register(PirateIslandScene::kName, [](pb::Runtime& r) { PirateIslandScene::Build(r); });
}
