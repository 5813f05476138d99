/*
 * Checks which virtual camera a board shows, how a shake moves the view and how the screen's shape
 * sets the field of view. The view tests share one rig, in which the brain shows the camera with
 * the highest priority; the switcher works by giving the chosen camera 10 and the others 9. A
 * change of priority becomes visible only after a frame, so reading the shown camera advances the
 * game by one.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraImpulseListener.h"
#include "engine/camera/CameraImpulseSource.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Harness.h"
#include "game/services/CameraFOV.h"
#include "game/services/CameraPositions.h"
#include "game/services/CameraShake.h"

namespace {

// A board's camera rig: the main camera with its brain and shake listener, three virtual
// cameras at different places, the switcher and a shake source.
struct Rig {
  // The pointers below refer to components in this harness's scene, so they are of use only while
  // the rig exists.
  pb::Harness h;
  pb::CameraBrain* brain = nullptr;
  CameraPositions* positions = nullptr;
  CameraShake* shake = nullptr;

  // The defaults start on the angled view; tests that pass 9, 10, 9 start on the top view instead.
  explicit Rig(int angled = 10, int top = 9, int removeTurn = 9) {
    h.Build("Board", [&](pb::Runtime& r) {
      auto& main = r.CreateObject("Main Camera");
      main.tag = "MainCamera";
      main.AddComponent<pb::Camera>();
      brain = &main.AddComponent<pb::CameraBrain>();
      main.AddComponent<pb::CameraImpulseListener>();
      positions = &r.CreateObject("Cameras").AddComponent<CameraPositions>();
      positions->Angled = &Virtual(r, "Angled", {0, 8, -10}, angled);
      positions->topDown = &Virtual(r, "TopDown", {0, 15, 0}, top);
      positions->removeTurnCamera = &Virtual(r, "Jail", {10, 4, 0}, removeTurn);
      auto& shaker = r.CreateObject("Shaker");
      shaker.AddComponent<pb::CameraImpulseSource>();
      shake = &shaker.AddComponent<CameraShake>();
    });
    h.Frames(1);
  }
  static pb::VirtualCamera& Virtual(pb::Runtime& r, const std::string& name, pb::Vector3 at, int priority) {
    auto& object = r.CreateObject(name);
    object.transform().SetPosition(at);
    auto& camera = object.AddComponent<pb::VirtualCamera>();
    camera.priority = priority;
    return camera;
  }
  std::string Shown() {
    // The brain picks its camera during a frame, so without this step the name could predate the
    // latest switch.
    h.Frames(1);
    return brain->activeVirtualCamera() ? brain->activeVirtualCamera()->name() : "none";
  }
};

TEST(CameraPositionsSwitch, ToggleAlternatesAngledAndTopAndPrefersTopWhenEqual) {
  Rig rig;
  EXPECT_EQ(rig.Shown(), "Angled");
  rig.positions->SwitchPosition();
  EXPECT_EQ(rig.Shown(), "TopDown");
  rig.positions->SwitchPosition();
  EXPECT_EQ(rig.Shown(), "Angled");

  // With both views at 9 the toggle has to settle the tie, and the third camera's 8 shows that the
  // toggle leaves it alone.
  Rig equal(9, 9, 8);
  equal.positions->SwitchPosition();
  EXPECT_EQ(equal.Shown(), "TopDown");
  EXPECT_EQ(equal.positions->removeTurnCamera->priority, 8);
}

TEST(CameraPositionsSwitch, IndexShowsOneViewAndSwitchesTheOthersAway) {
  struct Case {
    int index;
    const char* shown;
  };
  // Indices 2, 3 and -1 all lead to the third camera, so a number outside the range still gives a
  // view.
  const Case cases[] = {{0, "Angled"}, {1, "TopDown"}, {2, "Jail"}, {3, "Jail"}, {-1, "Jail"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    Rig rig(9, 10, 9);
    rig.positions->SwitchPosition(c.index);
    EXPECT_EQ(rig.Shown(), c.shown);
    for (auto* camera : {rig.positions->Angled.get(), rig.positions->topDown.get(),
                         rig.positions->removeTurnCamera.get()})
      EXPECT_EQ(camera->priority, camera->name() == c.shown ? 10 : 9);
  }
}

// The checks fall on either side of one second. Each reading of the shown camera also adds a
// frame, which the margins of a tenth of a second leave room for.
TEST(CameraPositionsSwitch, MagazineSwitchReturnsToTheAngledViewAfterASecond) {
  Rig rig(9, 10, 9);
  rig.positions->MagazineCameraSwitch();
  rig.h.Seconds(0.9f);
  EXPECT_EQ(rig.Shown(), "TopDown");
  rig.h.Seconds(0.2f);
  EXPECT_EQ(rig.Shown(), "Angled");
}

TEST(CameraPositionsSwitch, SwitchingToACameraLowersTheOneShownLast) {
  Rig rig;
  // Raising the third camera first gives the next call a shown camera to lower; left at 10, it
  // would tie with the top view.
  rig.positions->SwitchPosition(3);
  rig.positions->SwitchPosition(*rig.positions->topDown);
  EXPECT_EQ(rig.Shown(), "TopDown");
  EXPECT_EQ(rig.positions->removeTurnCamera->priority, 9);
}

TEST(CameraShakeImpulse, ShakesTheShownViewAndSettles) {
  Rig rig;
  rig.h.Seconds(0.1f);
  rig.shake->Impulse();
  float widest = 0.0f;
  for (int frame = 0; frame < 20; ++frame) {
    rig.h.Frames(1);
    // The shown state includes the shake and the blended state does not, so their distance is the
    // shake alone. The largest value over twenty frames is kept because a shake can pass through
    // zero on a single frame.
    widest = std::max(widest, (rig.brain->shownState().position - rig.brain->blendedState().position).magnitude());
  }
  EXPECT_GT(widest, 0.01f);
  rig.h.Seconds(2.0f);
  EXPECT_NEAR((rig.brain->shownState().position - rig.brain->blendedState().position).magnitude(), 0.0f, 1e-4f);
}

TEST(CameraFOVStart, TabletsGetTheWiderViewPhonesAndTheBoundaryTheNarrower) {
  struct Case {
    int width, height;
    float fieldOfView;
    const char* logLine;
  };
  // The ratio is height divided by width: 1536 / 2048 = 0.75 gets 80 degrees, while 600 / 1000 =
  // 0.6 still gets 65. A width of 0 is reported as a ratio of 0 and gets the narrower view.
  const Case cases[] = {
      {2048, 1536, 80.0f, "Width: 2048 Height: 1536 AR: 0.75"},
      {2400, 1080, 65.0f, "Width: 2400 Height: 1080 AR: 0.45"},
      {1000, 600, 65.0f, "Width: 1000 Height: 600 AR: 0.6"},
      {0, 600, 65.0f, "Width: 0 Height: 600 AR: 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.logLine);
    pb::Harness h;
    // The size must be set before the scene runs, since the field of view is chosen at its start.
    h->screen().width = c.width;
    h->screen().height = c.height;
    pb::VirtualCamera* camera = nullptr;
    h.Build("Board", [&](pb::Runtime& r) {
      auto& object = r.CreateObject("Angled");
      camera = &object.AddComponent<pb::VirtualCamera>();
      object.AddComponent<CameraFOV>().virtualCamera = camera;
    });
    h.Frames(1);
    EXPECT_FLOAT_EQ(camera->lens.fieldOfView, c.fieldOfView);
    EXPECT_TRUE(h.Logged(c.logLine));
  }
}

}  // namespace
