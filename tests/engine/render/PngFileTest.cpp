/*
 * Writes a small generated texture to PNG files in the test temp directory and reads them back,
 * checking pixels, alpha and failures. The round trip compares the raw pixel arrays, while the
 * opaque case compares channels, as alpha is meant to change. The failure cases also look at the
 * error text. Files that get written are removed at the end of their test.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "engine/render/PngFile.h"

namespace pb {
namespace {

std::shared_ptr<Texture> Pattern() {
  // Red rises with x and green with y, so a swapped row or column shows up. Alpha alternates
  // between 0.5 and 1.
  auto t = Texture::Make("pattern", 5, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) t->SetPixel(x, y, {x / 4.0f, y / 2.0f, 0.25f, (x + y) % 2 ? 1.0f : 0.5f});
  return t;
}

TEST(PngFiles, RoundTripKeepsPixelsAndRowOrder) {
  auto t = Pattern();
  std::string path = ::testing::TempDir() + "pb_roundtrip.png";
  std::string error;
  ASSERT_TRUE(PngFile::Write(path, *t, false, &error)) << error;
  auto back = PngFile::Read(path, &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->width, 5);
  EXPECT_EQ(back->height, 3);
  EXPECT_EQ(back->pixels, t->pixels);
  std::remove(path.c_str());
}

TEST(PngFiles, OpaqueWriteDropsAlpha) {
  auto t = Pattern();
  std::string path = ::testing::TempDir() + "pb_opaque.png";
  ASSERT_TRUE(PngFile::Write(path, *t, true));
  auto back = PngFile::Read(path);
  ASSERT_TRUE(back);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) {
      EXPECT_FLOAT_EQ(back->GetPixel(x, y).a, 1.0f);
      // Red must survive even where the source alpha was 0.5.
      EXPECT_FLOAT_EQ(back->GetPixel(x, y).r, t->GetPixel(x, y).r);
    }
  std::remove(path.c_str());
}

TEST(PngFiles, AFailedWriteSaysWhyAndLeavesNoFile) {
  auto t = Pattern();
  std::string path = ::testing::TempDir() + "no-such-dir/shot.png";
  std::string error;
  EXPECT_FALSE(PngFile::Write(path, *t, true, &error));
  EXPECT_NE(error.find("no-such-dir"), std::string::npos) << error;
  EXPECT_FALSE(std::ifstream(path).good());
  EXPECT_FALSE(PngFile::Write(path, Texture{}, true, &error));
}

TEST(PngFiles, ReadingSomethingElseFails) {
  std::string path = ::testing::TempDir() + "pb_not_a.png";
  std::ofstream(path) << "hello";
  std::string error;
  EXPECT_EQ(PngFile::Read(path, &error), nullptr);
  EXPECT_FALSE(error.empty());
  std::remove(path.c_str());
}

}  // namespace
}  // namespace pb
