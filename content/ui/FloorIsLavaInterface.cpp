#include "content/ui/FloorIsLavaInterface.h"

#include <string>

#include "content/sound/FloorIsLavaSounds.h"
#include "content/ui/GameplayInterfaceBuilder.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/movementManager.h"
#include "game/board/piece.h"
#include "game/ui/FloorIsLavaUI.h"

namespace {

constexpr const char* kEggEmoji = "\U0001F95A";
constexpr const char* kShellEmoji = "\U0001F423";  // hatched: nothing left to lose
constexpr float kRowEgg = 64.0f;
constexpr float kCardEgg = 30.0f;
constexpr float kCardEggStep = 18.0f;

void BuildEgg(InterfaceKit& kit, FloorIsLavaUI& ui, pb::RectTransform& free) {
  pb::Image& egg = kit.Emoji("Egg", &free.transform(), {{0.5f, 0.5f}, {0.0f, 0.0f}, {kRowEgg, kRowEgg}}, kEggEmoji);
  egg.gameObject().SetActive(false);  // the first turn change shows the first player's
  ui.egg = egg.rectTransform();
  ui.eggAnimationDuration = 0.5f;
  ui.eggJumpTarget = {260.0f, 360.0f};
  ui.eggJumpForce = 180.0f;
}

// Icon n shows n eggs side by side (a hatched shell for none).
void BuildCardCounts(InterfaceKit& kit, FloorIsLavaUI& ui, const std::vector<pb::RectTransform*>& areas) {
  for (std::size_t c = 0; c < ui.waitingPlayers.size() && c < areas.size(); ++c) {
    playerCard& card = ui.waitingPlayers[c];
    pb::Transform* areaT = &areas[c]->transform();
    for (int count = 0; count <= piece::kMaxLives; ++count) {
      pb::RectTransform& icon = kit.Fill("Eggs" + std::to_string(count), areaT);
      const int shown = count == 0 ? 1 : count;
      for (int k = 0; k < shown; ++k) {
        const float x = kCardEgg / 2.0f + static_cast<float>(k) * kCardEggStep;
        pb::Image& e = kit.Emoji("Egg", &icon.transform(), {{0.0f, 0.5f}, {x, 0.0f}, {kCardEgg, kCardEgg}},
                                 count == 0 ? kShellEmoji : kEggEmoji);
        if (count == 0) e.color = {1.0f, 1.0f, 1.0f, 0.45f};
      }
      icon.gameObject().SetActive(count == 0);
      card.scoreIcons.push_back(&icon.gameObject());
    }
  }
}

// The prompt: a lava-red plaque over the top middle of the screen, out of the pointer's way.
void BuildPrompt(InterfaceKit& kit, const BoardLook& look, FloorIsLavaUI& ui, pb::Transform* root) {
  pb::Image& plaque = kit.Panel("PickPrompt", root, {{0.5f, 1.0f}, {120.0f, -36.0f}, {900.0f, 104.0f}, {0.5f, 1.0f}},
                                look.alarm, 40.0f, look.gold, 6.0f);
  kit.Emoji("Icon", &plaque.transform(), {{0.0f, 0.5f}, {58.0f, 0.0f}, {72.0f, 72.0f}}, "\U0001F449");
  ui.promptText = &kit.Label("Words", &plaque.transform(), {{0.5f, 0.5f}, {40.0f, 0.0f}, {760.0f, 90.0f}},
                             FloorIsLavaUI::kRescuePrompt, 46.0f, pb::Color::white(), true, look.ink);
  ui.promptPanel = plaque.rectTransform();
}

// The lava button's control: a big round red button at the top right, under the pause
// button, clear of the cards (a column at the left, or a row along the bottom of a tall
// screen) and of the button itself at the board's right.
pb::Button& BuildLavaControl(InterfaceKit& kit, const BoardLook& look, pb::Transform* root, FloorIsLavaInterface& out) {
  pb::Image& face = kit.Panel("LavaButtonControl", root, {{1.0f, 1.0f}, {-40.0f, -170.0f}, {220.0f, 220.0f}, {1.0f, 1.0f}},
                              pb::Color::Hex(0xE53935), 110.0f, look.gold, 10.0f);
  face.raycastTarget = true;
  kit.Emoji("Volcano", &face.transform(), {{0.5f, 0.5f}, {0.0f, 22.0f}, {104.0f, 104.0f}}, "\U0001F30B");
  kit.Label("Words", &face.transform(), {{0.5f, 0.0f}, {0.0f, 30.0f}, {200.0f, 50.0f}, {0.5f, 0.0f}}, "PRESS!", 40.0f,
            pb::Color::white(), true, look.ink);
  auto& button = face.gameObject().AddComponent<pb::Button>();
  button.targetGraphic = &face;
  face.gameObject().tag = "AutoplayChoice";
  out.lavaControl = &face.gameObject();
  return button;
}

}  // namespace

FloorIsLavaInterface FloorIsLavaInterface::Build(pb::Runtime& runtime, const BoardLook& look, movementManager* board) {
  InterfaceKit kit(runtime);
  FloorIsLavaInterface out;
  pb::GameObject& object = GameplayInterfaceBuilder::CreateInterfaceObject(kit);
  FloorIsLavaUI& ui = object.AddComponent<FloorIsLavaUI>();
  auto& crack = object.AddComponent<pb::AudioSource>();
  crack.clip = FloorIsLavaSounds::EggCrack();
  crack.playOnAwake = false;
  crack.outputGroup = pb::AudioGroup::SFX;

  SharedInterface shared = GameplayInterfaceBuilder::Build(kit, look, ui, 5);
  BuildEgg(kit, ui, *shared.infoFree);
  BuildCardCounts(kit, ui, shared.cardScoreAreas);
  // Above the in-game screen's panels, below the pop-ups and the game-over panel.
  pb::Transform* gameplay = &ui.gameplayCanvasGroup->transform();
  BuildPrompt(kit, look, ui, gameplay);
  out.lavaControlButton = &BuildLavaControl(kit, look, gameplay, out);

  out.ui = &ui;
  out.canvas = shared.canvas;
  out.menuButton = shared.menuButton;
  if (board) {
    ui.gameManager = board;
    board->gameplayUI = &ui;
  }
  return out;
}
