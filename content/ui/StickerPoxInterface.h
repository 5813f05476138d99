#pragma once
#include <memory>
#include <vector>

#include "content/ui/BoardLook.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace pb {
class Animator;
class Button;
class Canvas;
class GameObject;
class Runtime;
class VideoPlayer;
}  // namespace pb
class StickerPoxUI;
class VideoScreen;
class movementManager;

// The Dudadez Aze in-game screen as built for its board scene.
struct StickerPoxInterface {
  StickerPoxUI* ui = nullptr;
  pb::Canvas* canvas = nullptr;
  pb::Button* menuButton = nullptr;
  // For the board manager's reward stickers: their parent, their template (a germ that flies
  // from the tile to the slot it will fill and fades there) and the slot for each count 0..3.
  pb::GameObject* rewardParent = nullptr;
  std::shared_ptr<const pb::Prefab> rewardSticker;
  std::vector<pb::Ref<pb::GameObject>> rewardTargets;
  // The turkey video in its frame, and the frame's controller ("popup" opens it).
  pb::VideoPlayer* turkeyVideo = nullptr;
  pb::Animator* turkeyVideoUiAnimator = nullptr;
  VideoScreen* videoScreen = nullptr;

  // Builds the shared screen (BoardLook::StickerPox) with five cards, the three sticker slots under the current
  // player's name (each on a dashed round patch, so an empty one reads as a place for a
  // sticker), each card's sticker count and pictures, the incoming sticker's slap into its
  // slot, the sticker's peel, and the turkey video's frame over the board with its dance
  // track. `stickers` is the picture pool. With `board`, wires both ways: the interface's
  // gameManager, and the board's gameplayUI, playersUI, gotten, getFinish, turkeyVideo and
  // turkeyVideoUiAnimator. Call it inside the board scene's build.
  static StickerPoxInterface Build(pb::Runtime& runtime, std::vector<std::shared_ptr<pb::Sprite>> stickers,
                                   movementManager* board = nullptr);
};
