// The floor-is-lava room as a player sees it, drawn offscreen.
#include <gtest/gtest.h>

#include <string>

#include "app/GameRunner.h"
#include "content/scenes/FloorIsLavaScene.h"
#include "content/scenes/Scenes.h"
#include "engine/camera/Camera.h"
#include "tests/support/DrawnScene.h"

namespace {

// On a wide and a tall screen: the lava glows in front of the loop, and the die shows in its
// tray.
TEST(FloorIsLavaScene, DrawsTheLavaFloorAndTheDieInItsTray) {
  for (pb::Vector2 size : {pb::Vector2{640, 360}, pb::Vector2{360, 640}}) {
    pb::test::DrawnScene drawn(size, 2, 1.5f, "lava-" + std::to_string(int(size.x)));
    PB_REQUIRE_DRAWN(drawn);
    RegisterGameScenes(drawn.runtime());
    GameRunner::MakeSettingsRecord(drawn.runtime(), 3);
    auto image = drawn.Run(FloorIsLavaScene::kName);
    ASSERT_TRUE(image) << drawn.error();
    pb::Runtime& runtime = drawn.runtime();

    pb::Camera* camera = pb::Camera::main(runtime);
    pb::GameObject* die = runtime.FindWithTag("die");
    ASSERT_TRUE(camera && die);
    const float scale = static_cast<float>(image->width) / size.x;
    auto pixel = [&](pb::Vector3 world, int dx = 0, int dy = 0) {
      const pb::Vector3 at = camera->WorldToScreenPoint(world);
      return image->GetPixel(static_cast<int>(at.x * scale) + dx, static_cast<int>(at.y * scale) + dy);
    };
    int light = 0;
    for (int dy = -5; dy <= 5; ++dy)
      for (int dx = -5; dx <= 5; ++dx) {
        pb::Color c = pixel(die->transform().position(), dx, dy);
        if (c.r > 0.85f && c.g > 0.85f && c.b > 0.8f) ++light;
      }
    EXPECT_GT(light, 30) << "no die face where the die stands, " << size.x << "x" << size.y;
    // Between the tray and the near tiles there is nothing but lava: red-orange and bright.
    const pb::Color lava = pixel({0.0f, 0.0f, -3.0f});
    EXPECT_GT(lava.r, 0.6f) << size.x << "x" << size.y;
    EXPECT_LT(lava.b, 0.35f) << size.x << "x" << size.y;
    EXPECT_GT(lava.r, lava.g) << size.x << "x" << size.y;
  }
}

}  // namespace
