// What goes to the GPU for a texture: premultiplied levels made ahead of the upload.
#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/image/TextureLevels.h"
#include "engine/core/Runtime.h"
#include "engine/image/Sprite.h"
#include "engine/render/GpuCache.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TexturePreparation.h"
#include "engine/ui/Image.h"
#include "tests/engine/render/OffscreenGl.h"

namespace pb {
namespace {

// Sets only red and alpha, the first and fourth byte of each pixel; those are the channels the
// tests read back.
std::shared_ptr<Texture> Filled(int width, int height, std::uint8_t r, std::uint8_t a) {
  auto t = Texture::Make("filled", width, height);
  for (size_t i = 0; i < t->pixels.size(); i += 4) {
    t->pixels[i] = r;
    t->pixels[i + 3] = a;
  }
  return t;
}

// Each side halves rounding down but stops at 1, so 5x2 goes to 2x1 and then 1x1, and 1x4 shrinks
// in height alone.
TEST(TextureLevels, PremultipliesAndHalvesDownToOnePixel) {
  struct Case {
    int width, height;
    bool filtered;
    std::vector<std::pair<int, int>> sizes;
  };
  const Case cases[] = {
      {5, 2, true, {{5, 2}, {2, 1}, {1, 1}}},
      {1, 4, true, {{1, 4}, {1, 2}, {1, 1}}},
      {1, 1, true, {{1, 1}}},
      {8, 8, false, {{8, 8}}},  // nearest: no mip chain
  };
  for (const Case& c : cases) {
    auto t = Filled(c.width, c.height, 200, 128);
    t->filterLinear = c.filtered;
    auto levels = MakeTextureLevels(*t);
    ASSERT_NE(levels, nullptr);
    ASSERT_EQ(levels->levels.size(), c.sizes.size()) << c.width << "x" << c.height;
    for (size_t i = 0; i < c.sizes.size(); ++i) {
      const auto& level = levels->levels[i];
      ASSERT_EQ(level.size(), static_cast<size_t>(c.sizes[i].first * c.sizes[i].second * 4));
      // 200 * 128 + 127 is 25727, and divided by 255 that gives 100. The texture is one flat
      // colour, so averaging changes nothing and every level must hold the same 100, with alpha
      // left at 128.
      EXPECT_EQ(level[0], (200 * 128 + 127) / 255) << "level " << i << " is not premultiplied";
      EXPECT_EQ(level[3], 128);
    }
    EXPECT_TRUE(levels->Matches(*t));
  }
  // A texture without pixels gives null rather than an empty set of levels, so callers have to
  // check.
  EXPECT_EQ(MakeTextureLevels(Texture{}), nullptr);
}

TEST(TextureLevels, LevelsMadeBeforeThePixelsChangedAreNotUploaded) {
  test::OffscreenGl gl(8, 8, 0);
  PB_REQUIRE_GL(gl);
  GpuCache cache;
  auto t = Filled(4, 4, 255, 255);
  // Unfiltered, the texture has a single level, which is also the only one read back below.
  t->filterLinear = false;
  t->prepared = MakeTextureLevels(*t);
  // Painted over after the levels were made, as art drawn on a texture later would be.
  for (size_t i = 0; i < t->pixels.size(); i += 4) t->pixels[i] = 10;
  // The version goes up along with the pixels, and from then on the levels made earlier no longer
  // match.
  ++t->version;
  EXPECT_FALSE(t->prepared->Matches(*t));
  const GLuint id = cache.Texture(t);
  ASSERT_NE(id, 0u);
  EXPECT_EQ(t->prepared, nullptr) << "levels are kept after the upload";

  // OpenGL ES has no call to read a texture directly, so it is attached to a framebuffer and read
  // from there.
  GLuint framebuffer = 0;
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, id, 0);
  ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
  std::uint8_t pixel[4] = {};
  // Any position would do, as all the pixels are alike. Alpha is 255, so premultiplying leaves the
  // new red at 10, while stale levels would show 255.
  glReadPixels(1, 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &framebuffer);
  EXPECT_EQ(pixel[0], 10) << "the stale levels went up";
}

// What the window build readies while the window opens: the pictures of what is shown, not
// of what is switched off, and none kept once the first frame is up.
TEST(TextureLevels, TheSceneReadiesWhatItShowsAndLetsTheRestGo) {
  RuntimeOptions options;
  options.headless = true;
  options.echoLog = false;
  options.preferencesInMemory = true;
  Runtime runtime(options);
  // Makes an object whose material holds a texture of its own, and returns that texture so the
  // test can watch its prepared levels.
  auto textured = [&](const std::string& name) {
    auto material = std::make_shared<Material>();
    material->mainTexture = Filled(4, 4, 100, 200);
    GameObject& o = runtime.CreateObject(name);
    o.AddComponent<MeshRenderer>().sharedMaterial = material;
    return material->mainTexture;
  };
  auto shown = textured("Shown");
  auto hidden = textured("Hidden");
  runtime.Find("Hidden")->SetActive(false);
  GameObject& panel = runtime.CreateObject("Panel");
  auto& image = panel.AddComponent<Image>();
  image.sprite = std::make_shared<Sprite>();
  image.sprite->texture = shown;  // shared: readied once

  // The callback says at once to stop, so nothing may be readied. This has to run before the full
  // call, after which the levels would be there anyway.
  PrepareSceneTextures(runtime, [] { return false; });
  EXPECT_EQ(shown->prepared, nullptr) << "readied after it was no longer worth it";
  PrepareSceneTextures(runtime);
  ASSERT_NE(shown->prepared, nullptr);
  EXPECT_TRUE(shown->prepared->Matches(*shown));
  EXPECT_EQ(hidden->prepared, nullptr) << "what is switched off is readied when it is first drawn";

  // Lets go of levels that were never uploaded; no GL is involved in this test.
  ReleasePreparedTextures(runtime);
  EXPECT_EQ(shown->prepared, nullptr);
}

}  // namespace
}  // namespace pb
