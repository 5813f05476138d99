// What goes to the GPU for a texture: premultiplied levels made ahead of the upload.
#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/image/TextureLevels.h"
#include "engine/render/GpuCache.h"
#include "tests/engine/render/OffscreenGl.h"

namespace pb {
namespace {

std::shared_ptr<Texture> Filled(int width, int height, std::uint8_t r, std::uint8_t a) {
  auto t = Texture::Make("filled", width, height);
  for (size_t i = 0; i < t->pixels.size(); i += 4) {
    t->pixels[i] = r;
    t->pixels[i + 3] = a;
  }
  return t;
}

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
      EXPECT_EQ(level[0], (200 * 128 + 127) / 255) << "level " << i << " is not premultiplied";
      EXPECT_EQ(level[3], 128);
    }
    EXPECT_TRUE(levels->Matches(*t));
  }
  EXPECT_EQ(MakeTextureLevels(Texture{}), nullptr);
}

TEST(TextureLevels, LevelsMadeBeforeThePixelsChangedAreNotUploaded) {
  test::OffscreenGl gl(8, 8, 0);
  PB_REQUIRE_GL(gl);
  GpuCache cache;
  auto t = Filled(4, 4, 255, 255);
  t->filterLinear = false;
  t->prepared = MakeTextureLevels(*t);
  // Painted over after the levels were made, as art drawn on a texture later would be.
  for (size_t i = 0; i < t->pixels.size(); i += 4) t->pixels[i] = 10;
  ++t->version;
  EXPECT_FALSE(t->prepared->Matches(*t));
  const GLuint id = cache.Texture(t);
  ASSERT_NE(id, 0u);
  EXPECT_EQ(t->prepared, nullptr) << "levels are kept after the upload";

  GLuint framebuffer = 0;
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, id, 0);
  ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
  std::uint8_t pixel[4] = {};
  glReadPixels(1, 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &framebuffer);
  EXPECT_EQ(pixel[0], 10) << "the stale levels went up";
}

}  // namespace
}  // namespace pb
