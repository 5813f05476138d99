/*
 * LavaBoard extends the board fixture and wires camera, tile picking, launcher and button to one
 * another in its constructor, then runs a frame so that a test starts with running components. A
 * test usually calls StartPick to lay out markers, reads them with Marked, and taps a tile through
 * the camera's projection. A press of the button runs through its animator, whose clip event calls
 * back into the tile picking.
 */
#pragma once
// A small Vudid Od Udid board for the tile-picking and lava-prop tests: the board fixture's
// straight row of tiles under a camera looking straight down, with tile picking on the camera,
// the two marker templates, the launcher with its rocks, and the lava button, whose "pressed"
// animation shoots the lava after kPressSeconds as the scene's does.
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraImpulseSource.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/props/ClickTiles.h"
#include "game/props/LavaLauncher.h"
#include "game/props/SelectionTiles.h"
#include "game/props/lavaButtonPopup.h"
#include "tests/game/board/BoardFixture.h"

namespace lavatest {

using boardtest::Tiles;

// The tag and layer come from ClickTiles itself, so the markers match what the picking code looks
// for, and Marked can find them by the same tag.
inline std::shared_ptr<pb::Prefab> MarkerTemplate(const std::string& name) {
  return std::make_shared<pb::Prefab>(pb::Prefab{name, [](pb::GameObject& root) {
    root.tag = ClickTiles::kMarkerTag;
    root.layer = ClickTiles::kMarkerLayer;
    root.AddComponent<pb::MeshRenderer>();
    // The box is 1.5 wide while tiles are 2 apart, so markers on neighbouring tiles do not overlap
    // and a tap meets one at most.
    root.AddComponent<pb::BoxCollider>().size = {1.5f, 0.4f, 1.5f};
    auto& pulse = root.AddComponent<SelectionTiles>();
    pulse.color1 = pb::Color::Hex(0xFF0000);
    pulse.color2 = pb::Color::Hex(0x0000FF);
    pulse.time = 0.5f;
  }});
}

inline std::shared_ptr<pb::Prefab> RockTemplate() {
  return std::make_shared<pb::Prefab>(pb::Prefab{"Rock", [](pb::GameObject&) {}});
}

class LavaBoard : public boardtest::Board {
 public:
  // The controller places its shooting event at this time, so tests can wait relative to it.
  static constexpr float kPressSeconds = 0.3f;

  pb::Camera* camera = nullptr;
  ClickTiles* picking = nullptr;
  LavaLauncher* launcher = nullptr;
  lavaButtonPopup* button = nullptr;
  pb::GameObject* control = nullptr;
  pb::AudioSource* pressSound = nullptr;
  pb::Animator* buttonAnimator = nullptr;

  explicit LavaBoard(std::vector<Tiles> kinds) : Board(Options(std::move(kinds))) {
    pb::Runtime& r = runtime();
    pb::GameObject& cameraObject = r.CreateObject("Main Camera");
    cameraObject.tag = "MainCamera";
    // Tiles stand 2 apart starting at x = 0, so the middle of the row is the tile count less one:
    // four tiles at 0, 2, 4 and 6 have their middle at 3.
    const float middle = static_cast<float>(tiles.size() - 1);
    cameraObject.transform().SetPosition({middle, 30.0f, 0.0f});
    // A pitch of 90 degrees points the camera straight down, so a tile's screen point does not
    // depend on perspective from the side.
    cameraObject.transform().SetEulerAngles({90.0f, 0.0f, 0.0f});
    camera = &cameraObject.AddComponent<pb::Camera>();
    picking = &cameraObject.AddComponent<ClickTiles>();
    picking->MovementManager = board;
    picking->pseudoTurnManager = turns;
    picking->selectionTileG = MarkerTemplate("Green");
    picking->selectionTileR = MarkerTemplate("Red");
    picking->impulse = &r.CreateObject("Rumble").AddComponent<pb::CameraImpulseSource>();
    board->cam = &cameraObject;

    pb::GameObject& launcherObject = r.CreateObject("Launcher");
    // The launcher stands left of the first tile and above the board, so rocks have a distance to
    // fly.
    launcherObject.transform().SetPosition({-6.0f, 3.0f, 0.0f});
    launcher = &launcherObject.AddComponent<LavaLauncher>();
    launcher->clickTiles = picking;
    launcher->projectile = RockTemplate();
    launcher->projectile1 = RockTemplate();
    picking->Launcher = launcher;

    pb::GameObject& buttonObject = r.CreateObject("Lava Button");
    // The button lies 6 units off the row, which keeps its collider clear of the tiles when one of
    // them is tapped.
    buttonObject.transform().SetPosition({middle, 0.0f, -6.0f});
    buttonObject.AddComponent<pb::BoxCollider>().size = {2.0f, 1.0f, 2.0f};
    button = &buttonObject.AddComponent<lavaButtonPopup>();
    pressSound = &buttonObject.AddComponent<pb::AudioSource>();
    // Without this the sound could start with the scene, and a playing source would no longer
    // prove a press.
    pressSound->playOnAwake = false;
    pressSound->clip = pb::AudioClip::FromSamples("press", std::vector<float>(4800, 0.1f), 1);
    button->lavaButtonSoundSource = pressSound;
    control = &r.CreateObject("Lava Control");
    button->UIButtonForLavaButton = control;
    buttonAnimator = &buttonObject.AddComponent<pb::Animator>();
    // The controller needs the picking component for its event, so picking must exist before this
    // line.
    buttonAnimator->controller = ButtonController(picking);
    button->thisObjectsAnimatorComponent = buttonAnimator;
    picking->LavaButtonPopUp = &buttonObject;
    // This comes after all the wiring, so that startup code finds its references already set.
    h.Frames(1);
  }

  // The screen point of a world position.
  pb::Vector2 ScreenOf(pb::Vector3 world) const {
    // The depth in z is dropped, since a tap needs only the pixel position.
    pb::Vector3 p = camera->WorldToScreenPoint(world);
    return {p.x, p.y};
  }
  void TapAt(pb::Vector3 world) {
    h->input().script().Tap(ScreenOf(world));
    // A tap is only scripted by the line above; the frames let its press and release be played and
    // handled.
    h.Frames(3);
  }
  void TapTile(int index) { TapAt(tiles[static_cast<std::size_t>(index)]->transform().position()); }
  // Tile indices with a marker, in tile order.
  std::vector<int> Marked() {
    std::vector<int> out;
    for (std::size_t i = 0; i < tiles.size(); ++i)
      for (pb::Transform* child : tiles[i]->transform().children())
        if (child->gameObject().CompareTag(ClickTiles::kMarkerTag)) {
          out.push_back(static_cast<int>(i));
          // One marker is enough, so a tile that carries several is still listed once.
          break;
        }
    return out;
  }
  // The landing as the board's lava or lava-button logic starts it.
  void StartPick(bool rescue) {
    // The turn is flagged as busy with tile logic and the move choice is set before the markers
    // are created, so CreateSTiles sees the state of a real landing.
    turns->tileLogicIsBeingExecuted = true;
    board->moveMe = rescue;
    picking->CreateSTiles();
    // Lets the new markers start before a test counts or taps them.
    h.Frames(1);
  }

 private:
  static boardtest::BoardOptions Options(std::vector<Tiles> kinds) {
    boardtest::BoardOptions o;
    o.ruleset = boardtest::Ruleset::floorlava;
    o.kinds = std::move(kinds);
    o.players = 3;
    return o;
  }
  static std::shared_ptr<pb::AnimatorController> ButtonController(ClickTiles* picking) {
    // The clip outlives this call, so it holds a checked reference: if the picking component is
    // gone when the event fires, the event does nothing.
    pb::Ref<ClickTiles> shoot(picking);
    // The clip runs 0.1 s past the event, 0.4 s in all, so the event falls inside it and not on
    // its very end.
    auto press = pb::AnimationClip::Make("Pressed", kPressSeconds + 0.1f);
    press->AddEvent(kPressSeconds, [shoot](pb::Animator&) {
      if (shoot) shoot->ShootTheLavaOnToTheSelectedTileToBeCalledByTheLavaButtonPopUpMethod();
    });
    auto controller = pb::AnimatorController::Make("Lava button");
    controller->AddTrigger("popup");
    controller->AddTrigger("pressed");
    controller->AddState("Down");
    // A looping clip would fire the event again on each pass; played once, it shoots once per
    // press.
    controller->AddState("Pressed", press).loop = false;
    controller->AddTransition("Down", "Pressed").When("pressed");
    // The state returns after one full play, ready for the next press.
    controller->AddTransition("Pressed", "Down").AfterExitTime(1.0f);
    return controller;
  }
};

}  // namespace lavatest
