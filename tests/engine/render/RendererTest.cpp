// Small fixture scenes drawn offscreen, one property of the renderer each.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/StaticBatcher.h"
#include "tests/engine/render/OffscreenGl.h"

namespace pb {
namespace {

using test::ColorDistance;
using test::OffscreenGl;

// The three channels differ and lie well away from the pure colours the tests draw, so a
// background pixel can't pass for a red, green, blue or white one within the tolerances used.
constexpr Color kBackground{0.1f, 0.2f, 0.3f, 1.0f};

UIDrawItem Quad(Rect r, Color c, float radius = 0.0f) { return UIDrawItem::Quad(r, c, radius); }

// Unlit, so the pixel on screen can be compared with `c` directly, without a light in the scene.
std::shared_ptr<Material> Flat(Color c) {
  auto m = Material::Make("Flat", c);
  m->unlit = true;
  return m;
}

// One GL context and runtime serve the whole suite, while googletest builds a new fixture object,
// and so a new empty `ui_`, for each test. What a test changes on the renderer or on the runtime's
// services can therefore reach the next test, which is why the tests put fog and `batchStill`
// back. A test fills a scene through Scene(), may set `ui_.items`, then steps frames and reads
// pixels.
class RendererScenes : public ::testing::Test {
 protected:
  // The pixel positions used throughout assume this size of 160 by 120; a change here moves every
  // sample point.
  static void SetUpTestSuite() { gl_ = new OffscreenGl(160, 120); }
  static void TearDownTestSuite() {
    delete gl_;
    gl_ = nullptr;
  }
  void SetUp() override {
    PB_REQUIRE_GL(*gl_);
    // The renderer is handed the address of `ui_`, so a test can replace the items at any time
    // before a frame. The source has to be removed before the fixture object dies, or the callback
    // would point at a dead list.
    source_ = gl_->renderer().AddUISource([this] { return &ui_; });
  }
  void TearDown() override {
    // googletest runs TearDown even when SetUp skipped the test, and in that case no source was
    // added.
    if (gl_->ok()) gl_->renderer().RemoveUISource(source_);
  }

  Runtime& rt() { return gl_->runtime(); }
  // Loads a scene with a camera at `eye` looking at `target` and whatever `build` adds.
  void Scene(std::function<void(Runtime&)> build, Vector3 eye = {0, 0, -5}, Vector3 target = {0, 0, 0}) {
    // Captures by copy, because the registered function outlives this call's parameters. The
    // `build` functions themselves often capture test locals by reference, so the scene must not
    // be loaded again once those locals are gone. Tests that loop register the same name again and
    // count on the newest function being the one that runs.
    rt().scenes().Register("Fixture", [=](Runtime& r) {
      GameObject& c = r.CreateObject("Camera");
      c.tag = "MainCamera";
      auto& cam = c.AddComponent<Camera>();
      cam.backgroundColor = kBackground;
      c.transform().SetLocalPosition(eye);
      c.transform().LookAt(target);
      build(r);
    });
    // The load has to be finished on return: callers go on at once to use the main camera and the
    // pointers that `build` stored. No frame is stepped here, so the next Snapshot() draws the
    // scene's first.
    rt().scenes().LoadNow("Fixture");
    // Without a gradient the empty parts of the picture are plain `kBackground`, which the tests
    // compare against.
    rt().GetService<RenderSettings>().skyGradient = 0.0f;
  }
  // The returned reference belongs to the new object in the runtime; tests keep its address only
  // until the next scene load.
  MeshRenderer& Solid(Runtime& r, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> m, Vector3 at,
                      const std::string& name = "Solid") {
    GameObject& o = r.CreateObject(name);
    o.transform().SetLocalPosition(at);
    auto& mr = o.AddComponent<MeshRenderer>();
    mr.mesh = std::move(mesh);
    mr.sharedMaterial = std::move(m);
    return mr;
  }
  // A sun at `angles` casting `mode` shadows at full strength.
  Light& Sun(Runtime& r, Vector3 angles, LightShadows mode) {
    GameObject& sun = r.CreateObject("Sun");
    sun.transform().SetLocalEulerAngles(angles);
    auto& light = sun.AddComponent<Light>();
    light.shadows = mode;
    light.shadowStrength = 1.0f;
    return light;
  }
  // Each call steps a frame of its own. Tests that compare several points of one picture take a
  // single Snapshot() instead.
  Color Pixel(int x, int y) {
    auto image = gl_->Snapshot();
    return image->GetPixel(x, y);
  }
  // Half of 160 by 120, where the point the camera looks at is projected.
  Color Centre() { return Pixel(80, 60); }

  static OffscreenGl* gl_;
  UIDrawList ui_;
  int source_ = 0;
};

OffscreenGl* RendererScenes::gl_ = nullptr;

TEST_F(RendererScenes, InterfaceDrawsInListOrderBlendingByAlpha) {
  Scene([](Runtime&) {});
  // Red covers x 0 to 100 and half-transparent blue x 50 to 160. At x = 75 they overlap and give
  // (0.5, 0, 0.5); at x = 140 blue lies over the background and gives (0.05, 0.1, 0.65). Drawn in
  // the other order, x = 75 would be plain red.
  ui_.items = {Quad({0, 0, 100, 120}, Color::red()), Quad({50, 0, 110, 120}, Color{0, 0, 1, 0.5f})};
  auto image = gl_->Snapshot();
  EXPECT_LT(ColorDistance(image->GetPixel(20, 60), Color::red()), 0.02f);
  EXPECT_LT(ColorDistance(image->GetPixel(75, 60), Color{0.5f, 0, 0.5f}), 0.03f);
  Color overSky = image->GetPixel(140, 60);
  EXPECT_LT(ColorDistance(overSky, Color::Lerp(kBackground, Color::blue(), 0.5f)), 0.03f);
}

TEST_F(RendererScenes, RoundedCornersAreCutAndClipRectanglesHold) {
  Scene([](Runtime&) {});
  // The rectangle spans 10 to 110 by 10 to 90. With radius 20 the corner's circle is centred at
  // (30, 30), and (12, 12) is about 25.5 away from it, so it is cut off. At (11, 50) the edge is
  // straight and the quad reaches it.
  UIDrawItem rounded = Quad({10, 10, 100, 80}, Color::white(), 20);
  UIDrawItem clipped = Quad({110, 10, 40, 80}, Color::green());
  clipped.clipped = true;
  // The quad spans x 110 to 150 but the clip starts at x = 130, so x = 120 is inside the quad and
  // still shows the background, while x = 140 is inside both.
  clipped.clip = {130, 0, 30, 120};
  ui_.items = {rounded, clipped};
  auto image = gl_->Snapshot();
  EXPECT_LT(ColorDistance(image->GetPixel(12, 12), kBackground), 0.03f);     // the corner
  EXPECT_LT(ColorDistance(image->GetPixel(60, 50), Color::white()), 0.02f);  // the middle
  EXPECT_LT(ColorDistance(image->GetPixel(11, 50), Color::white()), 0.05f);  // a straight edge
  EXPECT_LT(ColorDistance(image->GetPixel(120, 50), kBackground), 0.03f);    // outside the clip
  EXPECT_LT(ColorDistance(image->GetPixel(140, 50), Color::green()), 0.02f);
}

TEST_F(RendererScenes, FilledImagesShowTheirAmountFromTheirOrigin) {
  struct Case {
    const char* name;
    FillMethod method;
    // The meaning depends on the method: 0 is left for horizontal and bottom for vertical and
    // radial, while 1 is right, top and right.
    int origin;
    bool clockwise;
    float amount;
    Vector2 filled;  // fractions of the rectangle
    Vector2 empty;
  } cases[] = {
      {"horizontal from left", FillMethod::Horizontal, 0, true, 0.3f, {0.15f, 0.5f}, {0.5f, 0.5f}},
      {"horizontal from right", FillMethod::Horizontal, 1, true, 0.3f, {0.85f, 0.5f}, {0.5f, 0.5f}},
      {"vertical from bottom", FillMethod::Vertical, 0, true, 0.3f, {0.5f, 0.15f}, {0.5f, 0.5f}},
      {"vertical from top", FillMethod::Vertical, 1, true, 0.3f, {0.5f, 0.85f}, {0.5f, 0.5f}},
      {"radial from bottom clockwise", FillMethod::Radial360, 0, true, 0.25f, {0.25f, 0.3f}, {0.75f, 0.3f}},
      {"radial from bottom anticlockwise", FillMethod::Radial360, 0, false, 0.25f, {0.75f, 0.3f}, {0.25f, 0.3f}},
      {"radial from the right", FillMethod::Radial360, 1, true, 0.25f, {0.7f, 0.25f}, {0.7f, 0.75f}},
  };
  Scene([](Runtime&) {});
  const Rect r{20, 10, 100, 100};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UIDrawItem item = Quad(r, Color::yellow());
    item.filled = true;
    item.fillMethod = c.method;
    item.fillOrigin = c.origin;
    item.fillClockwise = c.clockwise;
    item.fillAmount = c.amount;
    ui_.items = {item};
    auto image = gl_->Snapshot();
    // Turns a fraction of the rectangle into a pixel. For the first case the fill covers x 20 to
    // 50: the fraction 0.15 lands on x = 35, inside it, and 0.5 on x = 70, outside. A radial
    // quarter going clockwise from the bottom fills the lower left, so (0.25, 0.3) lands on the
    // filled pixel (45, 40).
    auto at = [&](Vector2 f) {
      return image->GetPixel(static_cast<int>(r.x + f.x * r.width), static_cast<int>(r.y + f.y * r.height));
    };
    EXPECT_LT(ColorDistance(at(c.filled), Color::yellow()), 0.03f);
    EXPECT_LT(ColorDistance(at(c.empty), kBackground), 0.03f);
  }
}

TEST_F(RendererScenes, ReadPixelsRowsRunBottomToTop) {
  Scene([](Runtime&) {});
  // A band over y 110 to 120, the top of the screen in interface coordinates. Finding it in image
  // row 115 shows that both count y upwards from the bottom.
  ui_.items = {Quad({0, 110, 160, 10}, Color::red())};
  auto image = gl_->Snapshot();
  EXPECT_LT(ColorDistance(image->GetPixel(80, 115), Color::red()), 0.02f);
  EXPECT_LT(ColorDistance(image->GetPixel(80, 5), kBackground), 0.02f);
}

TEST_F(RendererScenes, OnlyEnabledActiveRenderersOnTheCamerasLayersDraw) {
  struct Case {
    const char* name;
    bool enabled;
    bool active;
    int layer;
    bool drawn;
  } cases[] = {{"plain", true, true, 0, true},
               {"disabled renderer", false, true, 0, false},
               {"inactive object", true, false, 0, false},
               {"layer outside the mask", true, true, 5, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene([&](Runtime& r) {
      MeshRenderer& mr = Solid(r, Mesh::Box(), Flat(Color::red()), {0, 0, 0});
      mr.SetEnabled(c.enabled);
      mr.gameObject().layer = c.layer;
      mr.gameObject().SetActive(c.active);
    });
    // Clears bit 5 alone, so layer 0 stays visible and the last case's layer 5 does not. It is set
    // after Scene() because each load makes a new camera.
    Camera::main(rt())->cullingMask = ~(1 << 5);
    Color centre = Centre();
    // Both colours are checked, so a centre that is neither red nor background fails whichever way
    // `drawn` is set.
    EXPECT_EQ(ColorDistance(centre, Color::red()) < 0.03f, c.drawn);
    EXPECT_EQ(ColorDistance(centre, kBackground) < 0.03f, !c.drawn);
  }
}

TEST_F(RendererScenes, FogCoversTheFarEndOfAFloorWhoseMiddleIsNearerThanTheFog) {
  // A long floor seen from one end: its middle lies nearer than where the fog starts, its
  // far end well past where the fog is complete.
  Scene(
      [&](Runtime& r) {
        auto floor = Flat(Color::red());
        floor->doubleSided = true;
        Solid(r, Mesh::Plane({4, 40}, 8), floor, {0, 0, 5}, "Floor");
      },
      {0, 2, -5}, {0, 0, 5});
  RenderSettings& settings = rt().GetService<RenderSettings>();
  settings.fog = true;
  settings.fogColor = Color::green();
  // The floor's middle is about 10.2 from the eye, sqrt(2² + 10²), and so in front of the fog,
  // while its far end at z = 25 is about 30 away. Judging the whole floor by its middle would
  // leave the far end clear.
  settings.fogStartDistance = 12.0f;
  settings.fogEndDistance = 13.0f;
  auto image = gl_->Snapshot();
  // The settings belong to the shared runtime, so fog is switched off as soon as the picture is
  // taken.
  settings.fog = false;
  bool clear = false, fogged = false;
  // Looks up the whole middle column for at least one clear and one fully fogged pixel, which
  // spares working out the rows where the fog begins and ends.
  for (int y = 0; y < 120; ++y) {
    Color c = image->GetPixel(80, y);
    clear = clear || ColorDistance(c, Color::red()) < 0.03f;
    fogged = fogged || ColorDistance(c, Color::green()) < 0.03f;
  }
  EXPECT_TRUE(clear) << "the near end shows its own colour";
  EXPECT_TRUE(fogged) << "the far end is lost in the fog";
}

TEST_F(RendererScenes, TransparentSurfacesBlendBackToFrontWhateverTheirCreationOrder) {
  for (bool nearFirst : {true, false}) {
    SCOPED_TRACE(nearFirst ? "near made first" : "far made first");
    Scene([&](Runtime& r) {
      auto glass = [](Color c) {
        auto m = Flat(c);
        m->transparent = true;
        return m;
      };
      // The eye is at z = -5, so z = -1 is the nearer pane and z = 1 the farther one.
      auto makeNear = [&] { Solid(r, Mesh::Box({2, 2, 0.1f}), glass({0, 0, 1, 0.5f}), {0, 0, -1}, "Near"); };
      auto makeFar = [&] { Solid(r, Mesh::Box({2, 2, 0.1f}), glass({1, 0, 0, 0.5f}), {0, 0, 1}, "Far"); };
      if (nearFirst) makeNear(), makeFar();
      else makeFar(), makeNear();
    });
    // Far red over the background, then near blue over that.
    Color expected = Color::Lerp(Color::Lerp(kBackground, Color::red(), 0.5f), Color::blue(), 0.5f);
    // The right order gives about (0.275, 0.05, 0.575). Blending the near pane first would give
    // (0.525, 0.05, 0.325), far outside the tolerance.
    EXPECT_LT(ColorDistance(Centre(), expected), 0.03f);
  }
}

TEST_F(RendererScenes, MaterialAndTextureChangesShowInTheNextFrame) {
  MeshRenderer* box = nullptr;
  auto texture = Texture::Make("t", 2, 2);
  for (int i = 0; i < 4; ++i) texture->SetPixel(i % 2, i / 2, Color::white());
  Scene([&](Runtime& r) {
    auto m = Flat(Color::red());
    m->mainTexture = texture;
    box = &Solid(r, Mesh::Box({3, 3, 3}), m, {0, 0, 0});
  });
  // Draws a frame with the old values first, so that the later changes have to replace something
  // already in use.
  EXPECT_LT(ColorDistance(Centre(), Color::red()), 0.03f);
  // Material colour and texture multiply, so both changes are needed for green: the new texture
  // under the old red would come out black, and the new colour over the old texture white.
  box->material()->color = Color::white();
  for (int i = 0; i < 4; ++i) texture->SetPixel(i % 2, i / 2, Color::green());
  // Raised after the pixel writes, to mark the texture's contents as changed for the next frame.
  ++texture->version;
  EXPECT_LT(ColorDistance(Centre(), Color::green()), 0.03f);
}

TEST_F(RendererScenes, MirroredObjectsStillShowTheirOutside) {
  Scene([&](Runtime& r) {
    MeshRenderer& mr = Solid(r, Mesh::Box(), Flat(Color::red()), {0, 0, 0});
    // A negative scale on one axis reverses the winding of the triangles, which culling has to
    // allow for.
    mr.transform().SetLocalScale({-2, 2, 2});
  });
  EXPECT_LT(ColorDistance(Centre(), Color::red()), 0.03f);
}

TEST_F(RendererScenes, ABoxShadowsTheGroundUnderTheSun) {
  for (LightShadows mode : {LightShadows::Soft, LightShadows::Hard, LightShadows::None}) {
    SCOPED_TRACE(static_cast<int>(mode));
    Scene(
        [&](Runtime& r) {
          Solid(r, Mesh::Plane({20, 20}), Material::Make("Ground", Color::white()), {0, 0, 0});
          MeshRenderer& box = Solid(r, Mesh::Box({1, 1, 1}), Material::Make("Box", Color::white()), {0, 2, 0});
          // Keeps the box itself free of shadows, so the ground alone shows the effect.
          box.receiveShadows = false;
          Sun(r, {90, 0, 0}, mode);  // straight down
        },
        {0, 8, -8}, {0, 0, 0});
    auto image = gl_->Snapshot();
    Camera* cam = Camera::main(rt());
    // The origin lies in the box's shadow yet stays in view: the line from it to the eye is at
    // height 0.5 where it passes z = -0.5, below the box's underside at 1.5. The point (3, 0, 1.5)
    // is well outside the one-unit box's shadow.
    Vector3 under = cam->WorldToScreenPoint({0, 0, 0});
    Vector3 open = cam->WorldToScreenPoint({3, 0, 1.5f});
    Color shaded = image->GetPixel(static_cast<int>(under.x), static_cast<int>(under.y));
    Color lit = image->GetPixel(static_cast<int>(open.x), static_cast<int>(open.y));
    if (mode == LightShadows::None) {
      EXPECT_LT(ColorDistance(shaded, lit), 0.03f);
    } else {
      EXPECT_LT(shaded.r, lit.r - 0.2f);
    }
  }
}

// A board's sun casts nothing on its first frame and its shadows come in after; a surface may
// take no shadows. Neither needs programs of its own beside the shadowed ones.
TEST_F(RendererScenes, ShadowsComingOnOrRefusedBuildNoFurtherPrograms) {
  Light* light = nullptr;
  MeshRenderer* ground = nullptr;
  auto picture = Texture::Make("white", 2, 2);
  // All bytes at 255 make an opaque white picture, so the ground has a texture without its colour
  // being changed by it.
  std::fill(picture->pixels.begin(), picture->pixels.end(), std::uint8_t{255});
  Scene(
      [&](Runtime& r) {
        auto material = Material::Make("Ground", Color::white());
        material->mainTexture = picture;
        ground = &Solid(r, Mesh::Plane({20, 20}), material, {0, 0, 0});
        Solid(r, Mesh::Box({1, 1, 1}), Material::Make("Box", Color::white()), {0, 2, 0}).receiveShadows = false;
        light = &Sun(r, {90, 0, 0}, LightShadows::None);  // straight down
      },
      {0, 8, -8}, {0, 0, 0});
  Camera* cam = Camera::main(rt());
  Vector3 under = cam->WorldToScreenPoint({0, 0, 0});
  Vector3 open = cam->WorldToScreenPoint({3, 0, 1.5f});
  // Red at the open point minus red under the box: close to 0 without a shadow, above 0.2 with
  // one.
  auto shadowDepth = [&](const Texture& image) {
    return image.GetPixel(static_cast<int>(open.x), static_cast<int>(open.y)).r -
           image.GetPixel(static_cast<int>(under.x), static_cast<int>(under.y)).r;
  };
  EXPECT_LT(std::fabs(shadowDepth(*gl_->Snapshot())), 0.03f);
  // Read after the first, shadowless frame, so it already counts the programs for the textured
  // ground and the plain box. The later equalities then show that neither change added one.
  const int programs = gl_->renderer().stats().meshPrograms;

  light->shadows = LightShadows::Soft;
  EXPECT_GT(shadowDepth(*gl_->Snapshot()), 0.2f);
  EXPECT_EQ(gl_->renderer().stats().meshPrograms, programs);

  // The sun still casts soft shadows here; it is the ground that refuses them, so the difference
  // must vanish again.
  ground->receiveShadows = false;
  EXPECT_LT(std::fabs(shadowDepth(*gl_->Snapshot())), 0.03f);
  EXPECT_EQ(gl_->renderer().stats().meshPrograms, programs);
}

// The largest colour difference between two pictures of the same size.
float LargestDifference(const Texture& a, const Texture& b) {
  float most = 0.0f;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) most = std::max(most, ColorDistance(a.GetPixel(x, y), b.GetPixel(x, y)));
  return most;
}

TEST_F(RendererScenes, StillThingsAreMergedAndLookAsTheyDidDrawnOneByOne) {
  std::vector<MeshRenderer*> boxes;
  MeshRenderer* hopper = nullptr;
  Scene(
      [&](Runtime& r) {
        Solid(r, Mesh::Plane({20, 20}), Material::Make("Ground", Color::white()), {0, 0, 0});
        const std::shared_ptr<Material> looks[] = {Material::Make("Red", Color::red()),
                                                   Material::Make("Blue", Color::blue())};
        for (int i = 0; i < 8; ++i) {
          // Eight boxes in two rows of four, at x = -3, -1, 1 and 3 and z = -1.5 and 1.5, red and
          // blue by turns. The centre height of 0.4 is half a box, so they stand on the ground.
          MeshRenderer& box = Solid(r, Mesh::Box({0.8f, 0.8f, 0.8f}), looks[i % 2],
                                    {-3.0f + static_cast<float>(i % 4) * 2.0f, 0.4f, i < 4 ? -1.5f : 1.5f});
          if (i == 5) box.transform().SetLocalScale({-1, 1, 1});  // mirrored: winding turned round
          boxes.push_back(&box);
        }
        // Shares the red boxes' material, so its motion and not its look is what keeps it out of
        // their batch.
        hopper = &Solid(r, Mesh::Sphere(0.5f), looks[0], {0, 1.5f, 0}, "Hopper");
        Sun(r, {60, 30, 0}, LightShadows::Soft);
      },
      {0, 9, -7}, {0, 0, 0});
  Renderer& renderer = gl_->renderer();
  // Draws the same state twice, merged and then one by one. Nothing may move between the two
  // snapshots, and the counters are read after each because they describe the latest frame.
  // Batching is left on for the next steps.
  auto compare = [&](const char* when) {
    SCOPED_TRACE(when);
    renderer.batchStill = true;
    auto merged = gl_->Snapshot();
    int mergedCalls = renderer.stats().drawCalls;
    renderer.batchStill = false;
    auto alone = gl_->Snapshot();
    int aloneCalls = renderer.stats().drawCalls;
    renderer.batchStill = true;
    EXPECT_LT(LargestDifference(*merged, *alone), 0.02f);
    return std::pair{mergedCalls, aloneCalls};
  };
  // The sphere hops every frame and is never merged; the rest settles.
  for (int i = 0; i <= StaticBatcher::kSettleFrames; ++i) {
    // Successive values of `i % 7` differ, so the sphere's height changes in every one of the
    // kSettleFrames + 1 frames while the boxes and ground stay still.
    hopper->transform().SetLocalPosition({0, 1.5f + 0.01f * static_cast<float>(i % 7), 0});
    gl_->Frames(1);
  }
  auto [mergedCalls, aloneCalls] = compare("settled");
  // Ground and two box looks in three batches, their shadows in one, the sphere and its shadow.
  EXPECT_LE(mergedCalls, 7);
  // Drawn apart there are ten renderers in the picture, and the eight boxes and the sphere once
  // more for the shadow map: 19 even without the ground as a caster.
  EXPECT_GE(aloneCalls, 18);

  // A merged box that moves leaves its batch in the frame it moves, and a switched-off one
  // is gone at once.
  boxes[0]->transform().SetLocalPosition({-3.0f, 2.0f, 0.0f});
  boxes[7]->gameObject().SetActive(false);
  compare("moved and switched off");
  boxes[0]->transform().SetLocalPosition({-2.0f, 2.0f, 0.0f});
  compare("moved again");
}

// A scene's first frame has nothing settled yet; it draws what arrived through one batch a
// look, and shows the same picture as drawing each renderer on its own (the next frame).
TEST_F(RendererScenes, AScenesFirstFrameDrawsItsRenderersMergedAndLooksTheSame) {
  Scene(
      [&](Runtime& r) {
        Solid(r, Mesh::Plane({20, 20}), Material::Make("Ground", Color::white()), {0, 0, 0});
        const std::shared_ptr<Material> looks[] = {Material::Make("Red", Color::red()),
                                                   Material::Make("Blue", Color::blue())};
        for (int i = 0; i < 12; ++i)
          Solid(r, Mesh::Box({0.6f, 0.6f, 0.6f}), looks[i % 2],
                {-3.0f + static_cast<float>(i % 6) * 1.2f, 0.3f, i < 6 ? -1.0f : 1.0f});
        Sun(r, {60, 30, 0}, LightShadows::Soft);
      },
      {0, 9, -7}, {0, 0, 0});
  Renderer& renderer = gl_->renderer();
  // Set before any frame is stepped, as the snapshot below has to be the first frame of this
  // scene. An extra frame in between would test something else.
  renderer.batchStill = true;
  auto first = gl_->Snapshot();
  const int firstMeshes = renderer.stats().meshesDrawn;
  renderer.batchStill = false;
  auto alone = gl_->Snapshot();
  const int aloneMeshes = renderer.stats().meshesDrawn;
  renderer.batchStill = true;
  EXPECT_LT(LargestDifference(*first, *alone), 0.02f) << "shadows included";
  EXPECT_EQ(firstMeshes, 3) << "the ground and the two box looks";
  // The ground and twelve boxes, each counted once; their shadow draws are not part of this
  // number.
  EXPECT_EQ(aloneMeshes, 13);
}

// The shadow map keeps the still casters' shadows and puts back only the part a moving caster
// covered: a caster that hops across the board, frame after frame, leaves no shadow behind.
TEST_F(RendererScenes, AMovingCasterLeavesNoShadowWhereItWas) {
  MeshRenderer* hopper = nullptr;
  Scene(
      [&](Runtime& r) {
        Solid(r, Mesh::Plane({20, 20}), Material::Make("Ground", Color::white()), {0, 0, 0});
        for (float x : {-4.0f, 4.0f}) Solid(r, Mesh::Box({0.8f, 0.8f, 0.8f}), Material::Make("Post", Color::blue()), {x, 0.4f, 2.0f});
        hopper = &Solid(r, Mesh::Box({1.0f, 1.0f, 1.0f}), Material::Make("Hopper", Color::red()), {-3, 1.5f, 0}, "Hopper");
        hopper->receiveShadows = false;
        Sun(r, {90, 0, 0}, LightShadows::Soft);  // straight down: the shadow lies under it
      },
      {0, 9, -7}, {0, 0, 0});
  Renderer& renderer = gl_->renderer();
  renderer.batchStill = true;
  for (int i = 0; i <= StaticBatcher::kSettleFrames; ++i) {
    // Small steps of up to 0.04 keep the hopper moving while the ground and the posts settle.
    hopper->transform().SetLocalPosition({-3.0f + 0.01f * static_cast<float>(i % 5), 1.5f, 0});
    gl_->Frames(1);
  }
  Camera* cam = Camera::main(rt());
  // Reads the picture at a ground point, given by its world x and z.
  auto ground = [&](const Texture& image, float x, float z) {
    Vector3 p = cam->WorldToScreenPoint({x, 0, z});
    return image.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
  };
  // Hops far enough that the new shadow never covers the old one, each drawn with the still
  // casters merged.
  float was = -3.0f;
  for (float x : {3.0f, 0.0f, -3.0f, 3.0f}) {
    SCOPED_TRACE(x);
    hopper->transform().SetLocalPosition({x, 1.5f, 0});
    auto merged = gl_->Snapshot();
    // Both points share the same x. The one at z = -2.5 is open ground, since the hopper's shadow
    // reaches about half a unit either side of z = 0.
    EXPECT_LT(ground(*merged, x, 0).r, ground(*merged, x, -2.5f).r - 0.2f) << "shadow under the hopper";
    // `was` is the place of the previous hop. The shortest hop is 3 units and the box is 1 wide,
    // so that ground must be as bright as the open ground beside it.
    EXPECT_LT(ColorDistance(ground(*merged, was, 0), ground(*merged, was, -2.5f)), 0.03f) << "shadow left behind";
    was = x;
  }
  // After all the hops, a picture drawn without merging serves as the reference for the whole
  // image, including places the point samples miss.
  renderer.batchStill = false;
  auto alone = gl_->Snapshot();
  renderer.batchStill = true;
  auto merged = gl_->Snapshot();
  EXPECT_LT(LargestDifference(*merged, *alone), 0.02f);
}

TEST_F(RendererScenes, UprightSpritesReadUnmirroredFromTheFrontAndBillboardsFromAnywhere) {
  auto picture = Texture::Make("halves", 2, 1);
  picture->SetPixel(0, 0, Color::red());
  picture->SetPixel(1, 0, Color::blue());
  // Keeps the two texels from mixing, so each half is one pure colour at the sample points 15
  // pixels either side of the centre.
  picture->filterLinear = false;
  auto sprite = Sprite::FromTexture("Halves", picture);
  struct Case {
    const char* name;
    SpriteFacing facing;
    Vector3 eye;
    // False just for the upright card seen from behind: it stays put, so its halves swap sides,
    // while a billboard turns to the eye.
    bool redOnTheLeft;
  } cases[] = {{"upright from the front", SpriteFacing::Upright, {0, 0, 5}, true},
               {"upright from behind", SpriteFacing::Upright, {0, 0, -5}, false},
               {"billboard from the front", SpriteFacing::Billboard, {0, 0, 5}, true},
               {"billboard from behind", SpriteFacing::Billboard, {0, 0, -5}, true},
               {"billboard from the side", SpriteFacing::Billboard, {5, 0, 0}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene(
        [&](Runtime& r) {
          GameObject& o = r.CreateObject("Card");
          auto& s = o.AddComponent<SpriteRenderer>();
          s.sprite = sprite;
          s.size = {3, 2};
          s.facing = c.facing;
        },
        c.eye, {0, 0, 0});
    auto image = gl_->Snapshot();
    Color left = image->GetPixel(65, 60), right = image->GetPixel(95, 60);
    EXPECT_LT(ColorDistance(left, c.redOnTheLeft ? Color::red() : Color::blue()), 0.03f);
    EXPECT_LT(ColorDistance(right, c.redOnTheLeft ? Color::blue() : Color::red()), 0.03f);
  }
}

TEST_F(RendererScenes, AStillPictureLetsTheWindowSleepAndMotionKeepsItAwake) {
  MeshRenderer* box = nullptr;
  Scene([&](Runtime& r) { box = &Solid(r, Mesh::Box(), Flat(Color::red()), {0, 0, 0}); });
  gl_->Frames(60);  // half a second of unscaled time after the last change
  EXPECT_FALSE(rt().time().keptAwake());
  for (int i = 0; i < 5; ++i) {
    // Starts at 0.01 and not at 0, so the first step is already a change from the box's resting
    // place.
    box->transform().SetLocalPosition({0.01f * static_cast<float>(i + 1), 0, 0});
    gl_->Frames(1);
    EXPECT_TRUE(rt().time().keptAwake());
  }
  // Sixty steps of 1/60 s, one second in all, without a change let the picture count as still
  // again.
  gl_->Frames(60);
  EXPECT_FALSE(rt().time().keptAwake());
  // A change in the interface list alone, with the scene at rest, must keep the window awake too.
  ui_.items = {Quad({0, 0, 10, 10}, Color::white())};
  gl_->Frames(1);
  EXPECT_TRUE(rt().time().keptAwake());
}

TEST_F(RendererScenes, ParticlesDrawAsBillboards) {
  Scene([](Runtime& r) {
    GameObject& o = r.CreateObject("Puff");
    auto& ps = o.AddComponent<ParticleSystem>();
    ps.randomSeed = 3;
    // With no speed and no shape to spread them, the particles stay at the object's origin, which
    // is the centre of the picture. The 5 s lifetime far outlasts the few frames drawn.
    ps.main.startSpeed = 0.0f;
    ps.main.startSize = 1.5f;
    ps.main.startLifetime = 5.0f;
    ps.main.startColor = Color::white();
    ps.shape.enabled = false;
    ps.emission.bursts = {{0.0f, 5}};
  });
  gl_->Frames(3);
  // Centre() steps one more frame. White over a background red of 0.1 has to bring it above 0.5,
  // and the count below is from that same frame.
  EXPECT_GT(Centre().r, kBackground.r + 0.4f);
  EXPECT_GT(gl_->renderer().stats().particlesDrawn, 0);
}

}  // namespace
}  // namespace pb
