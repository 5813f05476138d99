/*
 * Runs a small camera rig frame by frame and checks where the main camera ends up. The brain picks
 * the live virtual camera with the highest priority, then cuts or blends the real camera's
 * position, rotation and field of view towards it, and impulses add a shake on top. A test changes
 * priorities, targets or impulses and then steps the harness, since the view is updated during a
 * frame and not at the moment of the change. The expected numbers come from frames of 1/60 s.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraImpulseListener.h"
#include "engine/camera/CameraImpulseManager.h"
#include "engine/camera/CameraImpulseSource.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Harness.h"

using namespace pb;

namespace {

// Compares each axis on its own, so a failure names the axis that is off.
void ExpectNear(Vector3 a, Vector3 b, float tolerance, const char* what = "") {
  EXPECT_NEAR(a.x, b.x, tolerance) << what;
  EXPECT_NEAR(a.y, b.y, tolerance) << what;
  EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

// A board's camera rig: the main camera with a brain and three virtual cameras, as a board
// switches between them with priorities 10 (shown) and 9.
struct Rig {
  // Owns the runtime and with it each object the pointers below refer to, so they are valid for as
  // long as the rig lives.
  Harness h;
  Camera* camera = nullptr;
  CameraBrain* brain = nullptr;
  CameraImpulseListener* listener = nullptr;
  VirtualCamera* angled = nullptr;
  VirtualCamera* topDown = nullptr;
  VirtualCamera* jail = nullptr;
  CameraImpulseSource* shake = nullptr;

  explicit Rig(std::uint64_t seed = 1) : h(seed) {
    h.Build("Board", [&](Runtime& r) {
      GameObject& main = r.CreateObject("Main Camera");
      main.tag = "MainCamera";
      camera = &main.AddComponent<Camera>();
      brain = &main.AddComponent<CameraBrain>();
      listener = &main.AddComponent<CameraImpulseListener>();
      // Creation order matters: the cameras are enabled in this order, and on equal priority the
      // one enabled last wins. The distinct positions, angles and fields of view let a test tell
      // from the view which camera is shown.
      angled = &MakeCamera(r, "Angled", {0, 10, -10}, {45, 0, 0}, 60, 10);
      topDown = &MakeCamera(r, "TopDown", {20, 30, 0}, {90, 0, 0}, 80, 9);
      jail = &MakeCamera(r, "RemoveTurn", {-20, 5, -5}, {10, 30, 0}, 40, 9);
      shake = &r.CreateObject("Shake").AddComponent<CameraImpulseSource>();
    });
  }
  // The pose and priority are set inside the build callback, before anything wakes, so the first
  // frame already sees the final values.
  static VirtualCamera& MakeCamera(Runtime& r, const char* name, Vector3 at, Vector3 euler, float fov, int priority) {
    GameObject& o = r.CreateObject(name);
    o.transform().SetPosition(at);
    o.transform().SetEulerAngles(euler);
    auto& v = o.AddComponent<VirtualCamera>();
    v.lens.fieldOfView = fov;
    v.priority = priority;
    return v;
  }
  Vector3 at() const { return camera->transform().position(); }
};

}  // namespace

TEST(CameraBrain, ShowsTheHighestPriorityAndBlendsEasedOverOneSecond) {
  Rig rig;
  rig.h.Frames(1);
  EXPECT_EQ(rig.brain->activeVirtualCamera(), rig.angled);
  ExpectNear(rig.at(), {0, 10, -10}, 1e-5f, "cut to the first camera");
  EXPECT_FLOAT_EQ(rig.camera->fieldOfView, 60);

  // Both priorities change before the next frame, so the brain never sees a tie here.
  rig.angled->priority = 9;
  rig.topDown->priority = 10;
  rig.h.Frames(15);  // a quarter second: eased, so well short of a quarter of the way
  EXPECT_TRUE(rig.brain->isBlending());
  // The easing is t * t * (3 - 2t): at t = 0.25 that is 0.0625 * 2.5 = 0.15625.
  EXPECT_NEAR(rig.brain->blendWeight(), 0.15625f, 1e-4f);
  rig.h.Frames(15);  // half way in time is half way in space, lens and turn
  ExpectNear(rig.at(), {10, 20, -5}, 1e-3f, "midpoint");
  EXPECT_NEAR(rig.camera->fieldOfView, 70, 1e-3f);
  Quaternion half = Quaternion::Slerp(Quaternion::Euler(45, 0, 0), Quaternion::Euler(90, 0, 0), 0.5f);
  EXPECT_LT(Quaternion::Angle(rig.camera->transform().rotation(), half), 0.05f);
  // Together with the 30 frames above this makes 61, one more than the second needs, so rounding
  // in the summed time cannot leave the blend unfinished.
  rig.h.Frames(31);
  EXPECT_FALSE(rig.brain->isBlending());
  ExpectNear(rig.at(), {20, 30, 0}, 1e-5f, "arrived");
  EXPECT_FLOAT_EQ(rig.camera->fieldOfView, 80);
}

TEST(CameraBrain, TiesGoToTheCameraEnabledLastAndDisabledCamerasStepAside) {
  Rig rig;
  // With cuts, one frame is enough for a new choice to show in full, so each step below needs no
  // waiting.
  rig.brain->defaultBlend.style = CameraBlendDefinition::Style::Cut;
  rig.topDown->priority = 10;  // ties with angled; topDown was enabled later
  rig.h.Frames(1);
  EXPECT_EQ(rig.brain->activeVirtualCamera(), rig.topDown);
  // Switching it off and on again makes it the camera enabled last, which turns the tie round.
  rig.angled->SetEnabled(false);
  rig.angled->SetEnabled(true);
  rig.h.Frames(1);
  EXPECT_EQ(rig.brain->activeVirtualCamera(), rig.angled);
  // It would win on enable order or priority only if it were live; its object is inactive before
  // the brain gets to look at it.
  rig.jail->priority = 10;
  rig.jail->gameObject().SetActive(false);
  rig.h.Frames(1);
  EXPECT_EQ(rig.brain->activeVirtualCamera(), rig.angled);
  rig.angled->gameObject().SetActive(false);
  rig.topDown->gameObject().SetActive(false);
  rig.h.Frames(1);
  // Nothing live: the view stays where it was.
  ExpectNear(rig.at(), {0, 10, -10}, 1e-5f);
}

TEST(CameraBrain, ASwitchDuringABlendGoesOnFromTheMidwayView) {
  Rig rig;
  rig.h.Frames(1);
  rig.angled->priority = 9;
  rig.topDown->priority = 10;
  rig.h.Frames(30);
  Vector3 midway = rig.at();
  rig.topDown->priority = 9;
  rig.jail->priority = 10;
  rig.h.Frames(1);
  // One frame into the new blend the camera has barely moved from where it was.
  EXPECT_LT(Vector3::Distance(rig.at(), midway), 0.05f);
  // The new blend takes its own full second, counted from the switch and not from the start of the
  // first blend.
  rig.h.Frames(60);
  ExpectNear(rig.at(), {-20, 5, -5}, 1e-5f);
}

TEST(VirtualCamera, FollowsAndLooksAtTargets) {
  Rig rig;
  GameObject& piece = rig.h->CreateObject("piece");
  piece.transform().SetPosition({3, 0, 4});
  rig.angled->follow = &piece.transform();
  rig.angled->followOffset = {0, 10, -10};
  rig.angled->lookAt = &piece.transform();
  rig.h.Frames(1);
  // The piece at (3, 0, 4) plus the offset (0, 10, -10) gives (3, 10, -6), in place of the
  // position the camera was created with. From there the piece lies along (0, -10, 10).
  ExpectNear(rig.at(), {3, 10, -6}, 1e-5f);
  ExpectNear(rig.camera->transform().forward(), Vector3{0, -10, 10}.normalized(), 1e-5f);
}

TEST(CameraImpulse, ShakesThenDecaysToRest) {
  Rig rig;
  rig.h.Frames(1);
  rig.shake->GenerateImpulseWithForce(0.6f);
  float largest = 0.0f;
  // 0.2 s at full strength and 0.7 s of decay: over within 54 frames.
  for (int i = 0; i < 54; ++i) {
    rig.h.Frames(1);
    // The shake swings back and forth, so a single frame could catch it near zero; the largest
    // distance over the whole impulse is what gets judged.
    largest = std::max(largest, Vector3::Distance(rig.at(), {0, 10, -10}));
  }
  EXPECT_GT(largest, 0.3f);
  EXPECT_LT(largest, 0.6f * 1.4f);
  rig.h.Frames(1);
  // A spent impulse must leave the manager and not just fade to nothing, or finished ones would
  // pile up.
  EXPECT_EQ(rig.h->GetService<CameraImpulseManager>().activeCount(), 0);
  ExpectNear(rig.at(), {0, 10, -10}, 1e-6f, "at rest");
  EXPECT_LT(Quaternion::Angle(rig.camera->transform().rotation(), Quaternion::Euler(45, 0, 0)), 1e-3f);

  // Far beyond its reach an impulse does not shake the camera.
  rig.shake->impactRadius = 1;
  rig.shake->dissipationDistance = 1;
  // The reach is about 2 units, radius plus falloff, and the source is now some 500 units from the
  // camera.
  rig.shake->transform().SetPosition({500, 0, 0});
  rig.shake->GenerateImpulse();
  rig.h.Frames(10);
  ExpectNear(rig.at(), {0, 10, -10}, 1e-6f, "out of reach");
}

TEST(CameraImpulse, SameSeedShakesTheSameWay) {
  // Each call builds a complete new rig, so the seed is the one thing that can make two tracks
  // differ. The tracks are compared for exact equality, without a tolerance.
  auto run = [](std::uint64_t seed) {
    Rig rig(seed);
    rig.h.Frames(1);
    rig.shake->GenerateImpulse({1, 0, 0});
    std::vector<float> track;
    for (int i = 0; i < 20; ++i) {
      rig.h.Frames(1);
      track.push_back(rig.at().y);  // only the random wobble moves y
    }
    return track;
  };
  EXPECT_EQ(run(7), run(7));
  EXPECT_NE(run(7), run(8));
}
