#include "content/ui/StickerPoxInterface.h"

#include <string>

#include "content/art/BoardArt.h"
#include "content/art/TurkeyVideo.h"
#include "content/scenes/EffectAnimations.h"
#include "content/sound/StickerPoxSounds.h"
#include "content/ui/GameplayInterfaceBuilder.h"
#include "content/ui/VideoScreen.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "engine/video/VideoPlayer.h"
#include "game/board/movementManager.h"
#include "game/services/GameOverRandomizer.h"
#include "game/ui/SPUIPlayerCardScoreIndicator.h"
#include "game/ui/StickerPoxUI.h"

using EA = EffectAnimations;

namespace {

constexpr pb::Vector2 kCenter{0.5f, 0.5f};
constexpr float kSlot = 54.0f;
constexpr float kSlotStep = 57.0f;
constexpr float kCardSticker = 40.0f;
constexpr float kCardStickerStep = 16.0f;
// The incoming sticker drops onto its slot this long into its 2 s, grown this much.
constexpr float kSlapStart = 1.45f;
constexpr float kSlapScale = 2.6f;
// The reward germ lands on its slot 2 s after it was spawned; it fades there.
constexpr float kRewardLandSeconds = 2.0f;
constexpr float kRewardFadeSeconds = 0.3f;
constexpr const char* kGermEmoji = "\U0001F9A0";

float SlotX(int slot) { return (static_cast<float>(slot) - 1.0f) * kSlotStep; }

// "StickerSlot1".."StickerSlot3": the sticker is hidden while the reward germ flies in, then
// slaps down onto its slot, wobbling, and hides when the slot shows it (at 2 s).
std::shared_ptr<pb::AnimatorController> IncomingStickerController() {
  auto controller = pb::AnimatorController::Make("Incoming sticker");
  controller->AddState(EA::kIdleState);
  for (int slot = 0; slot < StickerPoxUI::kSlots; ++slot) {
    const std::string number = std::to_string(slot + 1);
    const float end = StickerPoxUI::kStickerArrivalSeconds;
    // A little longer than the sticker's flight: a clip's last key may fall after the frame
    // in which its state is left.
    auto clip = pb::AnimationClip::Make("Sticker to slot " + number, end + 0.1f);
    clip->AnimateActive("Sticker", EA::Flags({{0.0f, false}, {kSlapStart, true}, {end, false}}));
    clip->AnimateFloat("Sticker", "anchoredPosition.x", EA::Floats({{0.0f, SlotX(slot)}, {end, SlotX(slot)}}));
    clip->AnimateLocalScale("Sticker", EA::Uniform({{0.0f, kSlapScale},
                                                    {kSlapStart, kSlapScale},
                                                    {kSlapStart + 0.3f, 0.85f},
                                                    {kSlapStart + 0.42f, 1.12f},
                                                    {end, 1.0f}}));
    clip->AnimateLocalEulerAngles("Sticker", EA::Vectors({{0.0f, {0, 0, -35}},
                                                          {kSlapStart, {0, 0, -35}},
                                                          {kSlapStart + 0.3f, {0, 0, 8}},
                                                          {end, {0, 0, 0}}}));
    const std::string state = "Slot" + number;
    controller->AddTrigger("StickerSlot" + number);
    controller->AddState(state, clip).loop = false;
    controller->AddTransition(EA::kIdleState, state).When("StickerSlot" + number);
    controller->AddTransition(state, EA::kIdleState).AfterExitTime(1.0f);
  }
  return controller;
}

// The three slots under the name, each over a dashed round patch, and the incoming sticker.
void BuildSlots(InterfaceKit& kit, const BoardLook& look, StickerPoxUI& ui, pb::RectTransform& free,
                StickerPoxInterface& out) {
  pb::Transform* freeT = &free.transform();
  for (int i = 0; i < StickerPoxUI::kSlots; ++i) {
    const pb::Vector2 at{SlotX(i), 0.0f};
    pb::Image& patch = kit.Panel("StickerPatch" + std::to_string(i + 1), freeT, {kCenter, at, {kSlot, kSlot}},
                                 BoardArt::Lighter(look.sandDark, 0.35f), kSlot / 2.0f, look.woodDark, 3.0f);
    pb::Image& slot = kit.Picture("StickerSlot" + std::to_string(i + 1), freeT, {kCenter, at, {kSlot, kSlot}});
    slot.color = {1.0f, 1.0f, 1.0f, StickerPoxUI::kPlaceholderAlpha};
    ui.StickerPoxes.push_back(&slot);
    out.rewardTargets.push_back(&patch.gameObject());
  }
  // A player never holds more than three stickers; a fourth target catches the call all the same.
  out.rewardTargets.push_back(out.rewardTargets.back());

  pb::RectTransform& incoming = kit.Fill("IncomingSticker", freeT);
  pb::Image& sticker = kit.Picture("Sticker", &incoming.transform(), {kCenter, {}, {kSlot, kSlot}});
  sticker.gameObject().SetActive(false);
  ui.newStickerImage = &sticker;
  auto& animator = incoming.gameObject().AddComponent<pb::Animator>();
  animator.controller = IncomingStickerController();
  ui.newStickerAnimator = &animator;

  ui.coinAnimationDuration = 1.6f;
  // Peeled off up and out toward the top of the screen.
  ui.coinJumpTarget = {kSlotStep * 4.0f, 420.0f};
  ui.coinJumpForce = 160.0f;
}

// Each card's count and three small stickers, overlapping like a little stack.
void BuildCardStickers(InterfaceKit& kit, StickerPoxUI& ui, const std::vector<pb::RectTransform*>& areas) {
  for (std::size_t c = 0; c < ui.waitingPlayers.size() && c < areas.size(); ++c) {
    playerCard& card = ui.waitingPlayers[c];
    auto& indicator = card.parent->AddComponent<SPUIPlayerCardScoreIndicator>();
    indicator.scoreDisplay = card.playerScore;
    pb::Ref<pb::Image>* pictures[] = {&indicator.stickerPox1, &indicator.stickerPox2, &indicator.stickerPox3};
    for (int k = 0; k < StickerPoxUI::kSlots; ++k) {
      const float x = kCardSticker / 2.0f - 6.0f + static_cast<float>(k) * kCardStickerStep;
      pb::Image& picture = kit.Picture("Sticker" + std::to_string(k + 1), &areas[c]->transform(),
                                       {{0.0f, 0.5f}, {x, 0.0f}, {kCardSticker, kCardSticker}});
      picture.transform().SetLocalEulerAngles({0.0f, 0.0f, -12.0f + 12.0f * static_cast<float>(k)});
      *pictures[k] = &picture;
      card.scoreIcons.push_back(&picture.gameObject());
    }
    card.scoreIndicator = &indicator;
  }
}

// "popup" grows the frame in; "close" (the clip's end) shrinks it away.
std::shared_ptr<pb::AnimatorController> VideoFrameController() {
  auto controller = pb::AnimatorController::Make("Turkey video frame");
  controller->AddTrigger("popup");
  controller->AddTrigger("close");
  controller->AddState(EA::kIdleState);
  // Each clip holds its last pose a moment: the state may be left before its final frame.
  auto open = pb::AnimationClip::Make("Turkey video popup", 0.6f);
  open->AnimateLocalScale("", EA::Uniform({{0.0f, 0.0f}, {0.35f, 1.08f}, {0.5f, 1.0f}, {0.6f, 1.0f}}));
  open->AnimateLocalEulerAngles("", EA::Vectors({{0.0f, {0, 0, -8}}, {0.35f, {0, 0, 2}}, {0.5f, {0, 0, 0}}}));
  auto close = pb::AnimationClip::Make("Turkey video close", 0.45f);
  close->AnimateLocalScale("", EA::Uniform({{0.0f, 1.0f}, {0.1f, 1.05f}, {0.35f, 0.0f}, {0.45f, 0.0f}}));
  controller->AddState("Popup", open).loop = false;
  controller->AddState("Close", close).loop = false;
  controller->AddTransition(EA::kIdleState, "Popup").When("popup");
  controller->AddTransition("Popup", EA::kIdleState).AfterExitTime(1.0f);
  controller->AddAnyStateTransition("Close").When("close");
  controller->AddTransition("Close", EA::kIdleState).AfterExitTime(1.0f);
  return controller;
}

void BuildVideoFrame(InterfaceKit& kit, const BoardLook& look, pb::Transform* root, int siblingIndex,
                     StickerPoxInterface& out) {
  const pb::Vector2 picture{768.0f, 480.0f};
  pb::RectTransform& holder = kit.Fill("TurkeyVideoLayer", root);
  holder.transform().SetSiblingIndex(siblingIndex);
  pb::RectTransform& frame =
      kit.Rect("TurkeyVideo", &holder.transform(), {kCenter, {0.0f, 20.0f}, {picture.x + 60.0f, picture.y + 150.0f}});
  frame.transform().SetLocalScale({0.0f, 0.0f, 0.0f});
  pb::Transform* frameT = &frame.transform();
  kit.Panel("Frame", frameT, {kCenter, {0.0f, -20.0f}, {picture.x + 44.0f, picture.y + 44.0f}}, look.woodDark, 36.0f,
            look.gold, 10.0f);
  pb::Image& screen = kit.Picture("Screen", frameT, {kCenter, {0.0f, -20.0f}, picture});
  screen.preserveAspect = false;
  pb::Image& ribbon = kit.Panel("Ribbon", frameT, {{0.5f, 1.0f}, {0.0f, -6.0f}, {660.0f, 92.0f}, {0.5f, 1.0f}},
                                look.alarm, 28.0f, pb::Color::white(), 6.0f);
  kit.Label("Words", &ribbon.transform(), {kCenter, {}, {480.0f, 86.0f}}, "Turkey shuffle!", 48.0f, pb::Color::white(),
            true, look.ink);
  for (float side : {-1.0f, 1.0f})
    kit.Emoji(side < 0 ? "TurkeyLeft" : "TurkeyRight", &ribbon.transform(),
              {kCenter, {side * 270.0f, 0.0f}, {76.0f, 76.0f}}, "\U0001F983");

  auto& video = frame.gameObject().AddComponent<pb::VideoPlayer>();
  video.playOnAwake = false;
  // Headless runs show nothing: the clip keeps its timing but paints no pictures.
  video.clip = TurkeyVideo::Clip(!kit.runtime().options().headless);
  auto& soundtrack = frame.gameObject().AddComponent<pb::AudioSource>();
  soundtrack.clip = StickerPoxSounds::TurkeyDance(TurkeyVideo::kSeconds);
  soundtrack.playOnAwake = false;
  // The board silences the music while the video plays; its own track must still be heard.
  soundtrack.outputGroup = pb::AudioGroup::SFX;
  auto& animator = frame.gameObject().AddComponent<pb::Animator>();
  animator.controller = VideoFrameController();
  auto& player = frame.gameObject().AddComponent<VideoScreen>();
  player.video = &video;
  player.screen = &screen;
  player.soundtrack = &soundtrack;
  player.frameAnimator = &animator;
  player.holder = &holder.transform();

  out.turkeyVideo = &video;
  out.turkeyVideoUiAnimator = &animator;
  out.videoScreen = &player;
}

// Stickers slapped all over the game-over window, a fresh pick of the board's stickers each
// game: on its corners, its sides and either side of the winner.
void BuildGameOverStickers(InterfaceKit& kit, StickerPoxUI& ui) {
  if (!ui.gameoverWindow || ui.StickerPoxImages.empty()) return;
  pb::Transform* windowT = &ui.gameoverWindow->transform();
  const struct {
    float x, y, size, tilt;
  } spots[] = {{-420, 310, 120, 18},  {420, 310, 110, -14}, {-445, -335, 104, -20}, {445, -335, 110, 12},
               {-455, 40, 96, 8},     {455, 70, 100, -10},  {-230, -20, 100, -16},  {230, -10, 104, 14},
               {-300, 250, 80, -6},   {300, 240, 84, 22}};
  auto& stickers = ui.gameoverWindow->gameObject().AddComponent<GameOverRandomizer>();
  stickers.Stickers = ui.StickerPoxImages;
  int n = 0;
  for (const auto& spot : spots) {
    pb::Image& sticker =
        kit.Picture("GameOverSticker" + std::to_string(++n), windowT, {kCenter, {spot.x, spot.y}, {spot.size, spot.size}});
    sticker.sprite = ui.StickerPoxImages[0];
    sticker.transform().SetLocalEulerAngles({0.0f, 0.0f, spot.tilt});
    stickers.stickerPoxSpots.push_back(&sticker);
  }
}

std::shared_ptr<const pb::Prefab> RewardGermTemplate(InterfaceKit& kit) {
  std::shared_ptr<pb::Prefab> prefab = kit.RewardPicture(kGermEmoji, "RewardGerm");
  prefab->build = [grow = prefab->build](pb::GameObject& root) {
    grow(root);
    // Once it has landed on its slot, the sticker it brought takes its place.
    if (auto* image = root.GetComponent<pb::Image>()) pb::DOFade(*image, 0.0f, kRewardFadeSeconds).SetDelay(kRewardLandSeconds);
  };
  return prefab;
}

}  // namespace

StickerPoxInterface StickerPoxInterface::Build(pb::Runtime& runtime, std::vector<std::shared_ptr<pb::Sprite>> stickers,
                                               movementManager* board) {
  InterfaceKit kit(runtime);
  const BoardLook look = BoardLook::StickerPox();
  StickerPoxInterface out;
  pb::GameObject& object = GameplayInterfaceBuilder::CreateInterfaceObject(kit);
  StickerPoxUI& ui = object.AddComponent<StickerPoxUI>();
  ui.StickerPoxImages = std::move(stickers);
  auto& peel = object.AddComponent<pb::AudioSource>();
  peel.clip = StickerPoxSounds::StickerPeel();
  peel.playOnAwake = false;
  peel.outputGroup = pb::AudioGroup::SFX;

  SharedInterface shared = GameplayInterfaceBuilder::Build(kit, look, ui, 5);
  BuildSlots(kit, look, ui, *shared.infoFree, out);
  BuildCardStickers(kit, ui, shared.cardScoreAreas);
  BuildGameOverStickers(kit, ui);
  // Over the board and the flying stickers, under the pop-ups and the game-over panel.
  BuildVideoFrame(kit, look, &ui.transform(), shared.flyingLayer->transform().GetSiblingIndex() + 1, out);

  out.ui = &ui;
  out.canvas = shared.canvas;
  out.menuButton = shared.menuButton;
  out.rewardParent = &shared.flyingLayer->gameObject();
  out.rewardSticker = RewardGermTemplate(kit);
  if (board) {
    ui.gameManager = board;
    board->gameplayUI = &ui;
    board->playersUI = out.rewardParent;
    board->gotten = out.rewardSticker;
    board->getFinish = out.rewardTargets;
    board->turkeyVideo = out.turkeyVideo;
    board->turkeyVideoUiAnimator = out.turkeyVideoUiAnimator;
  }
  return out;
}
