#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "content/art/ArtCache.h"
#include "content/art/ArtDiskCache.h"
#include "content/art/BoardArt.h"
#include "content/art/FloorIsLavaArt.h"
#include "content/art/HairSalonArt.h"
#include "content/art/StickerPoxStickers.h"
#include "content/sound/FloorIsLavaSounds.h"
#include "content/sound/InterfaceSounds.h"
#include "content/sound/LostMermaidSounds.h"
#include "content/ui/InterfaceKit.h"
#include "engine/core/Harness.h"
#include "engine/core/WorkerPool.h"
#include "engine/render/FontFace.h"
#include "engine/render/art/EmojiSprite.h"
#include "engine/render/art/ProceduralTextures.h"

namespace {

// The bytes of every picture the start paints most of, painted with the program's pool at
// `workers` threads and nothing kept from before.
std::vector<std::vector<std::uint8_t>> PaintWith(int workers) {
  pb::WorkerPool::ResizeShared(workers);
  ArtCache::ForgetAll();
  std::unique_ptr<pb::FontFace> emoji = pb::FontFace::Open(pb::kEmojiFontPath);
  std::vector<std::vector<std::uint8_t>> pictures;
  auto keep = [&](const std::shared_ptr<pb::Texture>& t) { pictures.push_back(t ? t->pixels : std::vector<std::uint8_t>{}); };
  if (emoji) {
    // Grown then shrunk (the strike is 136 pixels): both of the resampler's ways.
    keep(pb::EmojiSprite(*emoji, U"\U0001F99C", "Parrot", 128)->texture);
    keep(pb::EmojiSprite(*emoji, U"\U0001F420", "Fish", 64)->texture);
    keep(BoardArt::Standee(*emoji, "\U0001F9DC", "Mermaid")->texture);
    auto icon = BoardArt::Icon(*emoji, "\U0001FA99", "Coin", 160);
    keep(BoardArt::TileFace(256, pb::Color::Hex(0x4FB3A9), icon, 0.64f));
    // Die-cut stickers, one with an emoji on it.
    for (const auto& sticker : StickerPoxStickers::Pictures(*emoji)) keep(sticker->texture);
  }
  keep(HairSalonArt::HairStyle(2, 128)->texture);
  keep(BoardArt::Badge("P3", 72, pb::Color::Hex(0xF2C14E))->texture);
  keep(BoardArt::WoodGrain(pb::Color::Hex(0xC08A5A), pb::Color::Hex(0x6B4226)));
  keep(BoardArt::Speckled(pb::Color::Hex(0xE8D5A0), pb::Color::Hex(0x8A7048), 256));
  keep(FloorIsLavaArt::LavaTexture());
  keep(pb::ProceduralTextures::DieAtlas(128));
  keep(pb::ProceduralTextures::RoundedPanel("Panel", 96, 96, 28, pb::Color::white(), pb::Color::black(), 3)->texture);
  return pictures;
}

class ArtOnWorkersTest : public ::testing::Test {
 protected:
  void SetUp() override { ArtDiskCache::UseDirectory(""); }
  void TearDown() override {
    pb::WorkerPool::ResizeShared(3);
    ArtCache::ForgetAll();
  }
};

}  // namespace

// Rows are shared out among the workers, each worked out on its own: the pictures must not
// depend on how many threads painted them.
TEST_F(ArtOnWorkersTest, PicturesAreTheSameBytesWhateverTheNumberOfWorkers) {
  const auto alone = PaintWith(0);
  for (int workers : {1, 3, 7}) {
    const auto shared = PaintWith(workers);
    ASSERT_EQ(shared.size(), alone.size());
    for (size_t i = 0; i < alone.size(); ++i) {
      ASSERT_FALSE(alone[i].empty()) << "picture " << i;
      EXPECT_TRUE(shared[i] == alone[i]) << "picture " << i << " differs with " << workers << " workers";
    }
  }
}

// Two threads asking for the same art at once: one makes it, the other waits and is handed
// the same one; a maker that fails leaves the key to the next asker.
TEST_F(ArtOnWorkersTest, ArtAskedForTwiceAtOnceIsMadeOnce) {
  std::atomic<int> made{0};
  auto slowly = [&] {
    made.fetch_add(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    return pb::Texture::Make("slow", 2, 2);
  };
  std::shared_ptr<pb::Texture> first, second;
  std::thread other([&] { first = ArtCache::Made<pb::Texture>("test|slow", slowly); });
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  second = ArtCache::Made<pb::Texture>("test|slow", slowly);
  other.join();
  EXPECT_EQ(made.load(), 1);
  EXPECT_EQ(first, second);

  EXPECT_THROW(ArtCache::Made<pb::Texture>("test|fails once", []() -> std::shared_ptr<pb::Texture> {
                 throw std::runtime_error("out of paint");
               }),
               std::runtime_error);
  auto retried = ArtCache::Made<pb::Texture>("test|fails once", [] { return pb::Texture::Make("fine", 1, 1); });
  ASSERT_TRUE(retried);
  EXPECT_EQ(retried->name, "fine");
}

// Effects are made once a run (and kept on disk with the art): a scene asks for them again
// for every game, and the board's effects made ahead on the workers are the ones it gets.
TEST_F(ArtOnWorkersTest, SoundEffectsAreMadeOnceAndMadeAheadOnTheWorkers) {
  const std::vector<std::function<pb::AudioClipPtr()>> effects = {
      &FloorIsLavaSounds::Sizzle, &FloorIsLavaSounds::Alarm, &FloorIsLavaSounds::PlayerOut, &InterfaceSounds::FanfareIntro,
      [] { return LostMermaidSounds::MermaidCalls().at(1); }, [] { return LostMermaidSounds::HumanCalls().at(0); }};
  for (size_t i = 0; i < effects.size(); ++i) {
    pb::AudioClipPtr once = effects[i]();
    ASSERT_TRUE(once) << "effect " << i;
    EXPECT_GT(once->frames(), 0u);
    EXPECT_EQ(effects[i](), once) << "effect " << i << " was made again";
  }
  ArtCache::ForgetAll();
  const std::vector<float> samples = FloorIsLavaSounds::Sizzle()->samples();
  ArtCache::ForgetAll();
  FloorIsLavaSounds::MakeAhead();
  pb::WorkerPool::Shared().Drain();
  EXPECT_EQ(FloorIsLavaSounds::Sizzle()->samples(), samples);
}

// In a scene's build an interface picture is handed out at once and painted on the workers:
// by the end of the build's painting scope it must hold exactly the picture made without one.
TEST_F(ArtOnWorkersTest, InterfacePicturesPaintedLaterAreWholeWhenTheBuildEnds) {
  pb::Harness h;
  std::shared_ptr<pb::Sprite> later;
  {
    ArtCache::PaintingScope painting;
    InterfaceKit kit(h.runtime());
    later = kit.EmojiPicture("\U0001F3B2", "Die", 128);
    ASSERT_TRUE(later && later->texture);
    EXPECT_EQ(later->rect.width, 128.0f);
  }
  ArtCache::ForgetAll();
  InterfaceKit kit(h.runtime());
  auto atOnce = kit.EmojiPicture("\U0001F3B2", "Die", 128);
  ASSERT_TRUE(atOnce && atOnce->texture);
  EXPECT_NE(atOnce, later);  // made again, outside any scope
  EXPECT_EQ(later->name, atOnce->name);
  EXPECT_TRUE(later->texture->pixels == atOnce->texture->pixels);
}

namespace {

// A picture as a scene gets it: a sprite (null for a texture of a material) and its texture.
struct Art {
  std::shared_ptr<pb::Sprite> sprite;
  std::shared_ptr<pb::Texture> texture;
};
Art OfSprite(std::shared_ptr<pb::Sprite> s) { return {s, s ? s->texture : nullptr}; }

}  // namespace

// Pictures that are only drawn are handed out at once in a build's painting scope and painted
// on the workers: when the scope ends each holds exactly what is made without a scope, it is
// the one kept for the run, and one asked for twice before then is handed out once.
TEST_F(ArtOnWorkersTest, PicturesHandedOutInABuildAreThePicturesMadeAtOnce) {
  std::unique_ptr<pb::FontFace> emoji = pb::FontFace::Open(pb::kEmojiFontPath);
  ASSERT_TRUE(emoji);
  const std::vector<std::pair<std::string, std::function<Art()>>> recipes = {
      {"icon", [&] { return OfSprite(BoardArt::DrawnIcon(*emoji, "\U0001F99C", "Parrot", 128)); }},
      {"standee", [&] { return OfSprite(BoardArt::DrawnStandee(*emoji, "\U0001F9DC", "Mermaid")); }},
      {"tile face with an icon",
       [&] { return Art{nullptr, BoardArt::DrawnTileFace(*emoji, 256, pb::Color::Hex(0x4FB3A9), "\U0001FA99", "Coin icon", 160, 0.64f)}; }},
      {"plain tile face", [] { return Art{nullptr, BoardArt::DrawnTileFace(256, pb::Color::Hex(0xF2C14E))}; }},
      {"hair style", [] { return OfSprite(HairSalonArt::HairStyle(2, 128)); }},
      {"hair dye", [] { return OfSprite(HairSalonArt::HairDye(3, 96)); }},
      {"horn", [] { return OfSprite(HairSalonArt::Horn(96)); }},
      {"empty circle", [] { return OfSprite(HairSalonArt::EmptyCircle(96)); }},
      {"sticker with an emoji", [&] { return OfSprite(StickerPoxStickers::Pictures(*emoji).at(7)); }},
      {"sticker of shapes", [&] { return OfSprite(StickerPoxStickers::Pictures(*emoji).at(4)); }},
      {"lava", [] { return Art{nullptr, FloorIsLavaArt::LavaTexture(128, 9, 0.45f)}; }},
  };
  std::vector<Art> later;
  std::shared_ptr<pb::Sprite> first, again;
  {
    ArtCache::PaintingScope painting;
    for (const auto& [what, make] : recipes) later.push_back(make());
    first = BoardArt::DrawnStandee(*emoji, "\U0001F420", "Fish", 96);
    again = BoardArt::DrawnStandee(*emoji, "\U0001F420", "Fish", 96);
  }
  EXPECT_EQ(first, again);
  EXPECT_EQ(BoardArt::Standee(*emoji, "\U0001F420", "Fish", 96), first);  // the one kept

  ArtCache::ForgetAll();
  for (std::size_t i = 0; i < recipes.size(); ++i) {
    const std::string& what = recipes[i].first;
    const Art atOnce = recipes[i].second();
    const Art& handed = later[i];
    ASSERT_TRUE(atOnce.texture && handed.texture) << what;
    EXPECT_NE(atOnce.texture, handed.texture) << what << " was not made again";
    EXPECT_EQ(handed.texture->name, atOnce.texture->name) << what;
    EXPECT_EQ(handed.texture->width, atOnce.texture->width) << what;
    EXPECT_EQ(handed.texture->height, atOnce.texture->height) << what;
    EXPECT_EQ(handed.texture->filterLinear, atOnce.texture->filterLinear) << what;
    EXPECT_EQ(handed.texture->repeat, atOnce.texture->repeat) << what;
    EXPECT_EQ(handed.texture->version, atOnce.texture->version) << what;
    EXPECT_TRUE(handed.texture->pixels == atOnce.texture->pixels) << what << "'s pixels differ";
    ASSERT_EQ(handed.sprite != nullptr, atOnce.sprite != nullptr) << what;
    if (!atOnce.sprite) continue;
    EXPECT_EQ(handed.sprite->name, atOnce.sprite->name) << what;
    EXPECT_EQ(handed.sprite->rect.width, atOnce.sprite->rect.width) << what;
    EXPECT_EQ(handed.sprite->rect.height, atOnce.sprite->rect.height) << what;
  }
}

// Each painting scope waits for its own pictures: one opened inside another (a board built
// while another scope is open, or a worker's own) is not held up by the outer one's.
TEST_F(ArtOnWorkersTest, APaintingScopeWaitsForItsOwnPicturesOnly) {
  pb::WorkerPool::ResizeShared(1);
  std::atomic<bool> begun{false}, released{false}, outerDone{false}, innerDone{false};
  bool outerStillPainting = false;
  {
    ArtCache::PaintingScope outer;
    ArtCache::Later([&] {
      begun = true;
      const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while (!released && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      outerDone = true;
    });
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!begun && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(begun);  // the one worker is busy with it
    {
      ArtCache::PaintingScope inner;
      ArtCache::Later([&] { innerDone = true; });
    }
    EXPECT_TRUE(innerDone);  // painted by the scope itself, the worker being busy
    outerStillPainting = !outerDone;
    released = true;
  }
  EXPECT_TRUE(outerDone);
  EXPECT_TRUE(outerStillPainting);
}
