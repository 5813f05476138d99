#include "content/art/ArtDiskCache.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "content/art/ArtCache.h"
#include "engine/audio/AudioClip.h"
#include "engine/image/Sprite.h"
#include "engine/image/Texture.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

std::shared_ptr<pb::Texture> Picture(int width, int height) {
  auto t = pb::Texture::Make("stripes", width, height);
  for (std::size_t i = 0; i < t->pixels.size(); ++i) t->pixels[i] = static_cast<std::uint8_t>(i * 37 + 11);
  t->filterLinear = false;
  t->repeat = true;
  return t;
}

// The only file in `folder` (the cache keeps one per item).
fs::path OnlyFile(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(folder)) files.push_back(e.path());
  EXPECT_EQ(files.size(), 1u);
  return files.empty() ? fs::path() : files.front();
}

std::vector<char> Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const fs::path& path, const std::vector<char>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Each test gets a folder of its own and leaves the cache off for the rest of the run.
class ArtDiskCacheTest : public ::testing::Test {
 protected:
  void SetUp() override { ArtDiskCache::UseDirectory(dir.path.string()); }
  void TearDown() override { ArtDiskCache::UseDirectory(""); }
  pb::test::TempDir dir{"pb-art-cache"};
};

}  // namespace

TEST_F(ArtDiskCacheTest, TexturesSpritesAndClipsReadBackAsTheyWereStored) {
  auto texture = Picture(5, 3);
  ArtDiskCache::Store("texture|a", *texture);
  auto t = ArtDiskCache::LoadTexture("texture|a");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->name, "stripes");
  EXPECT_EQ(t->width, 5);
  EXPECT_EQ(t->height, 3);
  EXPECT_EQ(t->pixels, texture->pixels);
  EXPECT_FALSE(t->filterLinear);
  EXPECT_TRUE(t->repeat);

  auto sprite = pb::Sprite::FromTexture("Polly", Picture(4, 4));
  sprite->rect = {1, 0, 3, 2};
  sprite->pivot = {0.25f, 0.0f};
  sprite->pixelsPerUnit = 64.0f;
  sprite->border = 1.5f;
  ArtDiskCache::Store("sprite|a", *sprite);
  auto s = ArtDiskCache::LoadSprite("sprite|a");
  ASSERT_TRUE(s);
  ASSERT_TRUE(s->texture);
  EXPECT_EQ(s->name, "Polly");
  EXPECT_EQ(s->texture->pixels, sprite->texture->pixels);
  EXPECT_EQ(s->rect.x, 1.0f);
  EXPECT_EQ(s->rect.height, 2.0f);
  EXPECT_EQ(s->pivot.x, 0.25f);
  EXPECT_EQ(s->pixelsPerUnit, 64.0f);
  EXPECT_EQ(s->border, 1.5f);

  auto clip = pb::AudioClip::FromSamples("chime", {0.5f, -0.25f, 1e-7f, -1.0f}, 2, 22050);
  ArtDiskCache::Store("sound|a", *clip);
  auto c = ArtDiskCache::LoadClip("sound|a");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->name(), "chime");
  EXPECT_EQ(c->channels(), 2);
  EXPECT_EQ(c->sampleRate(), 22050);
  EXPECT_EQ(c->samples(), clip->samples());

  // Another kind under the same key, or a key never stored, is not there.
  EXPECT_FALSE(ArtDiskCache::LoadSprite("texture|a"));
  EXPECT_FALSE(ArtDiskCache::LoadTexture("texture|b"));
  // Nothing is left under a temporary name.
  for (const auto& e : fs::directory_iterator(dir.path)) EXPECT_EQ(e.path().extension(), ".art") << e.path();
}

TEST_F(ArtDiskCacheTest, ShortDamagedOrForeignFilesReadAsMissing) {
  ArtDiskCache::Store("texture|a", *Picture(8, 8));
  const fs::path file = OnlyFile(dir.path);
  const std::vector<char> whole = Bytes(file);
  ASSERT_TRUE(ArtDiskCache::LoadTexture("texture|a"));

  struct Case {
    const char* what;
    std::vector<char> bytes;
  };
  std::vector<Case> cases = {{"empty", {}},
                             {"header only", {whole.begin(), whole.begin() + 12}},
                             {"one byte short", {whole.begin(), whole.end() - 1}},
                             {"one byte more", whole},
                             {"another format", whole},
                             {"a wrong width", whole}};
  cases[3].bytes.push_back(0);
  cases[4].bytes[7] = '9';
  // The width follows the magic, kind, key and name: 8 + 4 + (4 + 9) + (4 + 7) bytes in.
  cases[5].bytes[36] = static_cast<char>(0x7f);
  for (const Case& c : cases) {
    Write(file, c.bytes);
    EXPECT_FALSE(ArtDiskCache::LoadTexture("texture|a")) << c.what;
  }

  // A whole file that was made for another key (a clash of file names) is not taken either.
  Write(file, whole);
  ArtDiskCache::Store("texture|b", *Picture(8, 8));
  for (const auto& e : fs::directory_iterator(dir.path))
    if (e.path() != file) fs::copy_file(file, e.path(), fs::copy_options::overwrite_existing);
  EXPECT_TRUE(ArtDiskCache::LoadTexture("texture|a"));
  EXPECT_FALSE(ArtDiskCache::LoadTexture("texture|b"));
}

TEST_F(ArtDiskCacheTest, ArtCacheFindsWhatAnEarlierRunStored) {
  // What an earlier run kept is found on disk without being made again.
  ArtDiskCache::Store("test|earlier run", *Picture(2, 2));
  int made = 0;
  auto found = ArtCache::Made<pb::Texture>("test|earlier run", [&] {
    ++made;
    return Picture(1, 1);
  });
  ASSERT_TRUE(found);
  EXPECT_EQ(made, 0);
  EXPECT_EQ(found->width, 2);

  // What this run makes goes to disk for the next.
  ArtCache::Made<pb::Texture>("test|this run", [&] {
    ++made;
    return Picture(3, 1);
  });
  EXPECT_EQ(made, 1);
  auto stored = ArtDiskCache::LoadTexture("test|this run");
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->width, 3);
}

TEST_F(ArtDiskCacheTest, OffStoresNothing) {
  ArtDiskCache::UseDirectory("");
  ArtDiskCache::Store("texture|a", *Picture(2, 2));
  EXPECT_FALSE(ArtDiskCache::LoadTexture("texture|a"));
  EXPECT_TRUE(fs::is_empty(dir.path));
}

TEST_F(ArtDiskCacheTest, TheEnvironmentChoosesTheFolderAndOldVersionsGo) {
  const fs::path base = dir.path / "partyboard";
  fs::create_directories(base / "art-0123456789abcdef");
  fs::create_directories(base / "keep-me");
  Write(base / "art-notes.txt", {'x'});
  setenv("PB_ART_CACHE_DIR", base.c_str(), 1);
  unsetenv("PB_ART_CACHE");
  const std::string folder = ArtDiskCache::FolderFromEnvironment();
  ASSERT_FALSE(folder.empty()) << "the test program has no build id";
  EXPECT_EQ(fs::path(folder).parent_path(), base);
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_FALSE(fs::exists(base / "art-0123456789abcdef"));  // another version's
  EXPECT_TRUE(fs::exists(base / "keep-me"));                // not the cache's
  EXPECT_TRUE(fs::exists(base / "art-notes.txt"));
  // The same version finds the same folder again.
  EXPECT_EQ(ArtDiskCache::FolderFromEnvironment(), folder);

  for (const char* off : {"off", "0"}) {
    setenv("PB_ART_CACHE", off, 1);
    EXPECT_EQ(ArtDiskCache::FolderFromEnvironment(), "") << off;
  }
  setenv("PB_ART_CACHE", "off", 1);
  unsetenv("PB_ART_CACHE_DIR");
}

TEST_F(ArtDiskCacheTest, PicturesNothingHoldsAreLetGoAndReadBackWhenAskedAgain) {
  ArtCache::ForgetAll();  // what earlier tests kept
  int made = 0;
  auto make = [&] {
    ++made;
    return Picture(2, 2);
  };
  ArtCache::Made<pb::Texture>("test|left behind", make);
  auto held = ArtCache::Made<pb::Texture>("test|still drawn", make);
  std::weak_ptr<pb::Texture> leftBehind = ArtCache::Find<pb::Texture>("test|left behind");
  auto clip = pb::AudioClip::FromSamples("beep", std::vector<float>(64, 0.25f), 1, 22050);
  ArtCache::Keep<pb::AudioClip>("test|a sound", clip);
  std::weak_ptr<pb::AudioClip> sound = ArtCache::Find<pb::AudioClip>("test|a sound");
  clip.reset();
  ASSERT_EQ(made, 2);

  EXPECT_EQ(ArtCache::ForgetUnusedPictures(), 1);
  EXPECT_TRUE(leftBehind.expired());
  EXPECT_EQ(ArtCache::Find<pb::Texture>("test|still drawn"), held);  // the same picture, not a copy
  EXPECT_FALSE(sound.expired());                                      // sounds stay

  // Asked for again, it comes back from the disk as it was, not painted again.
  auto again = ArtCache::Made<pb::Texture>("test|left behind", make);
  ASSERT_TRUE(again);
  EXPECT_EQ(made, 2);
  EXPECT_EQ(again->pixels, Picture(2, 2)->pixels);
  EXPECT_EQ(ArtCache::ForgetUnusedPictures(), 0) << "both are held now";

  // With the disk cache off, a picture let go is made again.
  ArtDiskCache::UseDirectory("");
  ArtCache::Made<pb::Texture>("test|not on disk", make);
  EXPECT_EQ(ArtCache::ForgetUnusedPictures(), 1);
  ArtCache::Made<pb::Texture>("test|not on disk", make);
  EXPECT_EQ(made, 3 + 1);
}
