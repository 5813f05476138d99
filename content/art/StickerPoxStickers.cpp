/*
 * Paints a fixed set of sticker sprites, plus one of turkey feet, on small CPU canvases. A recipe
 * draws its shapes from back to front around the canvas middle; the shared painting step then adds
 * the die-cut rim and turns the result into a named sprite, so recipes draw no rim themselves.
 * Sprites go through the art cache under a key made from the name. During a deferring build the
 * caller gets a sprite straight away and the same recipe runs later, with the font of the thread
 * that paints it.
 */
#include "content/art/StickerPoxStickers.h"

#include <cmath>
#include <functional>
#include <string>

#include "content/art/ArtCache.h"
#include "content/art/BoardArt.h"
#include "content/art/PixelCanvas.h"
#include "engine/math/Mathf.h"
#include "engine/render/Utf8.h"
#include "engine/render/art/EmojiSprite.h"

using pb::Color;
using pb::Vector2;

namespace {

constexpr float kHalf = StickerPoxStickers::kPixels / 2.0f;
constexpr Vector2 kMiddle{kHalf, kHalf};
// The drawn shapes reach at most 54 pixels from the middle (a plaster's tip, a purple feeler's
// knob), so the rim ends at 60, inside the half-width of 64. A bigger shape or rim has only those
// 4 pixels to spare.
constexpr float kRim = 6.0f;
constexpr Color kInk = Color::Hex(0x2B2D42);
constexpr Color kWhite = Color::Hex(0xFFFFFF);

// Angles run anticlockwise from the right, with y up: radius 52 at 90 degrees from the middle (64,
// 64) gives (64, 116).
Vector2 Around(Vector2 centre, float radius, float degrees) {
  const float a = degrees * pb::Mathf::Deg2Rad;
  return {centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)};
}

// Two round eyes looking a little to the side, and a grin.
void Face(PixelCanvas& c, Vector2 centre, float size) {
  for (float side : {-1.0f, 1.0f}) {
    const Vector2 eye{centre.x + side * size * 0.38f, centre.y + size * 0.22f};
    c.Disc(eye, size * 0.2f, kWhite);
    // Both pupils shift the same way, right and slightly down; mirroring the shift with `side`
    // would make the eyes cross or part.
    c.Disc({eye.x + size * 0.05f, eye.y - size * 0.03f}, size * 0.1f, kInk);
  }
  // The mouth is a chain of straight strokes along a circle, passing its lowest point at 270
  // degrees. Neighbours share an end point, and their round ends hide the corners.
  for (int i = 0; i < 6; ++i) {
    const float t0 = 200.0f + 28.0f * static_cast<float>(i), t1 = t0 + 28.0f;
    c.Capsule(Around({centre.x, centre.y + size * 0.02f}, size * 0.36f, t0),
              Around({centre.x, centre.y + size * 0.02f}, size * 0.36f, t1), size * 0.05f, kInk);
  }
}

// A round germ with knobbed spikes all round.
void GreenGerm(PixelCanvas& c) {
  const Color body = Color::Hex(0x7BD36A), dark = Color::Hex(0x3F9A3A);
  for (int i = 0; i < 9; ++i) {
    const float a = 40.0f * static_cast<float>(i) + 10.0f;
    // Spikes start at the middle and the body disc of radius 34 goes on afterwards, covering their
    // inner part. Painted the other way round, they would cross the face.
    c.Capsule(kMiddle, Around(kMiddle, 44.0f, a), 4.0f, dark);
    c.Disc(Around(kMiddle, 46.0f, a), 7.0f, dark);
  }
  c.Disc(kMiddle, 34.0f, body);
  c.Disc({kHalf - 12.0f, kHalf + 14.0f}, 9.0f, Color::Hex(0xA8E89A));
  Face(c, {kHalf, kHalf - 4.0f}, 34.0f);
}

// A wobbly purple germ with curly feelers and one big eye.
void PurpleGerm(PixelCanvas& c) {
  const Color body = Color::Hex(0xB57BEA), dark = Color::Hex(0x7440B8);
  for (int i = 0; i < 6; ++i) {
    const float a = 60.0f * static_cast<float>(i) + 25.0f;
    // The joint is turned 12 degrees forward and the tip 6 degrees back, which bends each feeler.
    const Vector2 mid = Around(kMiddle, 36.0f, a + 12.0f);
    c.Capsule(Around(kMiddle, 20.0f, a), mid, 4.5f, dark);
    c.Capsule(mid, Around(kMiddle, 48.0f, a - 6.0f), 4.0f, dark);
    c.Disc(Around(kMiddle, 48.0f, a - 6.0f), 6.0f, Color::Hex(0xF28CCB));
  }
  c.Ellipse(kMiddle, {38.0f, 30.0f}, 18.0f, body);
  c.Ellipse({kHalf + 10.0f, kHalf - 10.0f}, {10.0f, 7.0f}, 18.0f, Color::Hex(0x9A5FD6));
  c.Disc({kHalf, kHalf + 6.0f}, 15.0f, kWhite);
  c.Disc({kHalf + 3.0f, kHalf + 4.0f}, 8.0f, kInk);
  c.Disc({kHalf + 6.0f, kHalf + 8.0f}, 2.5f, kWhite);
  c.Capsule({kHalf - 12.0f, kHalf - 16.0f}, {kHalf + 12.0f, kHalf - 14.0f}, 3.0f, kInk);
}

// A pink sticker covered in red pox spots, each with a shine.
void RedSpots(PixelCanvas& c) {
  c.Disc(kMiddle, 46.0f, Color::Hex(0xFFD1DC));
  const struct {
    float x, y, r;
  } spots[] = {{-18, 18, 12}, {16, 22, 8}, {20, -10, 13}, {-14, -20, 9}, {-26, -2, 6}, {4, 0, 7}, {2, -30, 5}};
  for (const auto& s : spots) {
    c.Disc({kHalf + s.x, kHalf + s.y}, s.r, Color::Hex(0xE63946));
    // The shine scales with its spot and sits up and to the left: radius 12 gives a shine of 3.6,
    // moved 3.6 each way, well inside the spot.
    c.Disc({kHalf + s.x - s.r * 0.3f, kHalf + s.y + s.r * 0.3f}, s.r * 0.3f, Color::Hex(0xFF8FA3));
  }
}

// A sticking plaster: a tan strip with a lighter pad and breathing holes.
void Plaster(PixelCanvas& c, Vector2 centre, float degrees, Color strip, Color pad) {
  // The corner radius equals the half-height, so the strip's ends are full half circles.
  c.RoundedBox(centre, {54.0f, 18.0f}, 18.0f, degrees, strip);
  c.RoundedBox(centre, {17.0f, 15.0f}, 4.0f, degrees, pad);
  const float a = degrees * pb::Mathf::Deg2Rad;
  // Unit axes of the turned strip, so the holes are placed in its own directions and follow any
  // angle. At 30 and 40 along they lie clear of the pad, which ends at 17.
  const Vector2 along{std::cos(a), std::sin(a)}, across{-std::sin(a), std::cos(a)};
  for (float u : {-40.0f, -30.0f, 30.0f, 40.0f})
    for (float v : {-6.0f, 6.0f})
      c.Disc({centre.x + along.x * u + across.x * v, centre.y + along.y * u + across.y * v}, 2.2f,
             pb::Color::Hex(0xC98E5A));
}

void Bandage(PixelCanvas& c) { Plaster(c, kMiddle, 35.0f, Color::Hex(0xF2C48D), Color::Hex(0xFBE3C4)); }

void CrossedBandages(PixelCanvas& c) {
  Plaster(c, kMiddle, 45.0f, Color::Hex(0xFF9EBB), Color::Hex(0xFFE0EA));
  Plaster(c, kMiddle, -45.0f, Color::Hex(0x8ED1FC), Color::Hex(0xDDF2FF));
}

// A yellow star with orange polka dots.
void SpottyStar(PixelCanvas& c) {
  const Color gold = Color::Hex(0xFFD23F);
  for (int i = 0; i < 5; ++i) {
    const float a = 90.0f + 72.0f * static_cast<float>(i);
    c.Triangle(Around(kMiddle, 52.0f, a), Around(kMiddle, 22.0f, a - 36.0f), Around(kMiddle, 22.0f, a + 36.0f), gold);
    // Fills the star's core. It reaches 22.5 where the point's base lies at 22, because two soft
    // edges that merely met would let a faint line show through.
    c.Triangle(kMiddle, Around(kMiddle, 22.5f, a - 36.0f), Around(kMiddle, 22.5f, a + 36.0f), gold);
  }
  const Vector2 dots[] = {{0, 30}, {-26, 8}, {24, 6}, {-14, -22}, {16, -22}, {0, 0}};
  for (const Vector2& d : dots) c.Disc({kHalf + d.x, kHalf + d.y}, d.y == 0 && d.x == 0 ? 7.0f : 5.0f, Color::Hex(0xFF7A1A));
}

// An emoji in the middle of a round coloured sticker (its disc painted first).
void EmojiOnDisc(PixelCanvas& c, pb::FontFace& font, const std::string& emoji) {
  auto picture = pb::EmojiSprite(font, pb::DecodeUtf8(emoji), emoji, 80);
  // A missing picture or texture leaves the disc as it is. Otherwise the corner is set half a
  // picture back from the middle: one 80 pixels wide starts at column 24.
  if (picture && picture->texture)
    c.Stamp(*picture->texture, static_cast<int>(kHalf) - picture->texture->width / 2,
            static_cast<int>(kHalf) - picture->texture->height / 2);
}

// Each sticker's name stands for its recipe; painted once and kept with the other art. A
// sticker's emoji, if any, comes from `font` (the emoji face of the thread that paints it).
using Recipe = void (*)(PixelCanvas&, pb::FontFace* font);

std::shared_ptr<pb::Sprite> PaintSticker(const std::string& name, Recipe paint, pb::FontFace* font) {
  PixelCanvas art(StickerPoxStickers::kPixels, StickerPoxStickers::kPixels);
  paint(art, font);
  return pb::Sprite::FromTexture(name, art.DieCut(kRim).ToTexture(name));
}

// Only drawn: in a scene's build the sticker is handed out at once and painted on a worker.
std::shared_ptr<pb::Sprite> Sticker(const std::string& name, Recipe paint, pb::FontFace& emojiFont) {
  // The key holds the name and size but not the recipe, so two recipes must not share a name.
  const std::string key = "sticker pox sticker|" + name + "|" + std::to_string(StickerPoxStickers::kPixels);
  if (!ArtCache::Deferring())
    return ArtCache::Made<pb::Sprite>(key, [&] { return PaintSticker(name, paint, &emojiFont); });
  // This painter runs after the call has returned, so it copies the name and doesn't touch
  // `emojiFont`. The thread's own font may be null, which the emoji recipes check for.
  return ArtCache::SpriteLater(key, name, StickerPoxStickers::kPixels, StickerPoxStickers::kPixels, [name, paint] {
    return PaintSticker(name, paint, BoardArt::EmojiFontOfThisThread());
  });
}

// Without the emoji font the disc stays plain.
template <void (*Paint)(PixelCanvas&)>
void Shapes(PixelCanvas& c, pb::FontFace*) {
  // Drops the font, so a painter that needs only the canvas fits the Recipe pointer.
  Paint(c);
}

void Microbe(PixelCanvas& c, pb::FontFace* font) {
  c.Disc(kMiddle, 46.0f, Color::Hex(0xCDEFFF));
  if (font) EmojiOnDisc(c, *font, "\U0001F9A0");
}
void Fever(PixelCanvas& c, pb::FontFace* font) {
  c.Disc(kMiddle, 46.0f, Color::Hex(0xFFE3A3));
  if (font) EmojiOnDisc(c, *font, "\U0001F912");
}
void Queasy(PixelCanvas& c, pb::FontFace* font) {
  c.Disc(kMiddle, 46.0f, Color::Hex(0xE2F7C8));
  if (font) EmojiOnDisc(c, *font, "\U0001F922");
}

}  // namespace

std::vector<std::shared_ptr<pb::Sprite>> StickerPoxStickers::Pictures(pb::FontFace& emojiFont) {
  return {
      Sticker("Green germ", Shapes<GreenGerm>, emojiFont),
      Sticker("Red spots", Shapes<RedSpots>, emojiFont),
      Sticker("Bandage", Shapes<Bandage>, emojiFont),
      Sticker("Purple germ", Shapes<PurpleGerm>, emojiFont),
      Sticker("Spotty star", Shapes<SpottyStar>, emojiFont),
      Sticker("Crossed bandages", Shapes<CrossedBandages>, emojiFont),
      Sticker("Microbe", Microbe, emojiFont),
      Sticker("Fever", Fever, emojiFont),
      Sticker("Queasy", Queasy, emojiFont),
  };
}

std::shared_ptr<pb::Sprite> StickerPoxStickers::TurkeyFeet() {
  return ArtCache::Made<pb::Sprite>("sticker pox turkey feet", [] {
    PixelCanvas art(128, 80);
    const Color leg = Color::Hex(0xF08A24), dark = Color::Hex(0xB85E10);
    for (float x : {36.0f, 92.0f}) {
      const Vector2 ankle{x, 30.0f};
      art.Capsule({x, 78.0f}, ankle, 5.0f, leg);
      // Toes fan out 60 degrees apart around straight down.
      for (float a : {-150.0f, -90.0f, -30.0f}) {
        const Vector2 toe = Around(ankle, 24.0f, a);
        art.Capsule(ankle, toe, 4.5f, leg);
        // The claw's base spans 3 pixels either side of the toe's end, at right angles to it, and
        // its point lies 9 further along the toe.
        art.Triangle(Around(toe, 3.0f, a + 90.0f), Around(toe, 3.0f, a - 90.0f), Around(toe, 9.0f, a), dark);
      }
      for (float y : {44.0f, 56.0f, 68.0f}) art.Capsule({x - 4.5f, y}, {x + 4.5f, y - 1.5f}, 1.2f, dark);
    }
    return pb::Sprite::FromTexture("Turkey feet", art.DieCut(3.0f).ToTexture("Turkey feet"));
  });
}
