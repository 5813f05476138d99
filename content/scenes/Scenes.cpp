#include "content/scenes/Scenes.h"

#include "content/scenes/LostMermaidScene.h"
#include "content/scenes/PirateIslandScene.h"
#include "content/scenes/StickerPoxScene.h"
#include "engine/core/Runtime.h"

void RegisterGameScenes(pb::Runtime& runtime) {
  runtime.scenes().Register(PirateIslandScene::kName, [](pb::Runtime& r) { PirateIslandScene::Build(r); });
  runtime.scenes().Register(LostMermaidScene::kName, [](pb::Runtime& r) { LostMermaidScene::Build(r); });
  runtime.scenes().Register(StickerPoxScene::kName, [](pb::Runtime& r) { StickerPoxScene::Build(r); });
}
