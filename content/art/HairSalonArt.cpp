/*
 * Builds the salon's pictures and tile looks, mostly from shapes described by inside-tests and
 * shading functions. A painter lays the shapes over one another in call order, then wraps the
 * finished texture as a sprite. The painted pictures go through ArtCache::SpriteLater with a key,
 * a size and a painting function that may run on a worker after the call has returned, so those
 * functions capture their inputs by value. Emoji icons and tile faces come from BoardArt, and the
 * skins are prefabs whose functions build child objects around sprites they share.
 */
#include "content/art/HairSalonArt.h"

#include <cmath>
#include <functional>

#include "content/art/ArtCache.h"
#include "content/art/BoardArt.h"
#include "content/scenes/EffectAnimations.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/WorkerPool.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/art/ProceduralTextures.h"
#include "game/board/PrefabGroup.h"

using pb::Color;
using pb::Vector3;
using EA = EffectAnimations;

namespace {

// A square picture painted shape by shape; coordinates u (right) and v (up) in 0..1. Each
// shape is sampled 4 x 4 times a pixel, so edges come out smooth.
class Painter {
 public:
  explicit Painter(int pixels) : n_(pixels), texture_(pb::Texture::Make("painted", pixels, pixels)) {}

  using Inside = std::function<bool(float u, float v)>;
  using Shade = std::function<Color(float u, float v)>;

  // Every pixel on its own: the rows are shared out among the program's workers (`inside` and
  // `shade` only read what they capture).
  void Fill(const Inside& inside, const Shade& shade) {
    // A pixel's coverage comes in sixteenths, from 4 x 4 sample points.
    constexpr int kSamples = 4;
    // Workers write separate rows and each pixel reads only itself, so the rows need no lock. A
    // later Fill blends over what this one wrote, so the order of Fill calls is the order of the
    // layers.
    pb::WorkerPool::Shared().ForRows(n_, n_, [&](int y0, int y1) {
      for (int y = y0; y < y1; ++y)
        for (int x = 0; x < n_; ++x) {
          int hits = 0;
          for (int sy = 0; sy < kSamples; ++sy)
            for (int sx = 0; sx < kSamples; ++sx) {
              // Samples sit at the centres of the sub-cells: 0.125, 0.375, 0.625 and 0.875 of the
              // way across the pixel.
              const float u = (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples) / static_cast<float>(n_);
              const float v = (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples) / static_cast<float>(n_);
              if (inside(u, v)) ++hits;
            }
          if (hits == 0) continue;
          // The shade is asked for once, at the pixel's centre. On an edge that point may lie
          // outside the shape, so a shade must give a sensible colour there too.
          const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(n_);
          const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(n_);
          Color c = shade(u, v);
          // Coverage scales the opacity: 8 hits of 16 with an opaque colour give 0.5.
          const float a = c.a * static_cast<float>(hits) / (kSamples * kSamples);
          Color under = texture_->GetPixel(x, y);
          const float out = a + under.a * (1.0f - a);
          // A fully transparent shade over a clear pixel leaves nothing to blend, and would make
          // mix divide by zero.
          if (out <= 0.0f) continue;
          // Colours are stored unmultiplied, so the weighted sum is divided by the resulting
          // opacity. Half coverage over a clear pixel gives top * 0.5 / 0.5: the full colour at
          // opacity 0.5, with no dark fringe.
          auto mix = [&](float top, float bottom) { return (top * a + bottom * under.a * (1.0f - a)) / out; };
          texture_->SetPixel(x, y, {mix(c.r, under.r), mix(c.g, under.g), mix(c.b, under.b), out});
        }
    });
  }
  void Fill(const Inside& inside, Color colour) {
    Fill(inside, [colour](float, float) { return colour; });
  }
  // Called last, once every Fill is done: the version is raised after the pixels have been
  // written.
  std::shared_ptr<pb::Sprite> Sprite(const std::string& name) {
    texture_->name = name;
    ++texture_->version;
    return pb::Sprite::FromTexture(name, texture_);
  }

 private:
  // Side in pixels. It must match the texture's size, as Fill uses it both to walk the pixels and
  // to turn them into 0..1 coordinates.
  int n_;
  std::shared_ptr<pb::Texture> texture_;
};

bool InCircle(float u, float v, float cu, float cv, float r) {
  return (u - cu) * (u - cu) + (v - cv) * (v - cv) <= r * r;
}

// The radii ru and rv must not be zero, as the offsets are divided by them.
bool InEllipse(float u, float v, float cu, float cv, float ru, float rv) {
  const float du = (u - cu) / ru, dv = (v - cv) / rv;
  return du * du + dv * dv <= 1.0f;
}

// Inside the triangle a, b, c (either winding).
bool InTriangle(float u, float v, float au, float av, float bu, float bv, float cu, float cv) {
  // The sign of this cross product tells on which side of the edge p-q the point lies. Inside, the
  // three signs agree, whichever the winding; a zero, on an edge, counts as inside.
  auto side = [&](float pu, float pv, float qu, float qv) { return (qu - pu) * (v - pv) - (qv - pv) * (u - pu); };
  const float d1 = side(au, av, bu, bv), d2 = side(bu, bv, cu, cv), d3 = side(cu, cv, au, av);
  const bool negative = d1 < 0 || d2 < 0 || d3 < 0, positive = d1 > 0 || d2 > 0 || d3 > 0;
  return !(negative && positive);
}

// The hair's crown, common to every style: a dome over the head with a fringe.
bool InCrown(float u, float v) { return v >= 0.36f && InEllipse(u, v, 0.5f, 0.44f, 0.4f, 0.34f); }

// Each style is the crown joined with its own extra shapes, so those must overlap the crown to
// look attached. The crown spans v 0.36 to 0.78.
bool InStyle(int pick, float u, float v) {
  if (InCrown(u, v)) return true;
  switch (pick) {
    case 1:  // curls all round the crown
      for (int i = 0; i <= 8; ++i) {
        // Nine curls along a half ellipse, from (0.9, 0.42) on the right over (0.5, 0.78) to (0.1,
        // 0.42) on the left.
        const float a = 3.14159f * static_cast<float>(i) / 8.0f;
        if (InCircle(u, v, 0.5f + 0.4f * std::cos(a), 0.42f + 0.36f * std::sin(a), 0.12f)) return true;
      }
      return InCircle(u, v, 0.12f, 0.3f, 0.1f) || InCircle(u, v, 0.88f, 0.3f, 0.1f);
    case 2:  // five spikes
      for (int i = 0; i < 5; ++i) {
        // Centres run from 0.18 to 0.82 in steps of 0.16; the bases are 0.2 wide, so neighbours
        // overlap and leave no gap.
        const float c = 0.18f + 0.16f * static_cast<float>(i);
        const float tip = i == 2 ? 0.98f : (i == 1 || i == 3) ? 0.92f : 0.8f;
        // Tips lean outwards by a quarter of their distance from the middle: the first moves from
        // 0.18 to 0.10, the centre one stays upright. The tallest tip, 0.98, leaves just the 0.02
        // that HairStyle's rim needs.
        if (InTriangle(u, v, c - 0.1f, 0.6f, c + 0.1f, 0.6f, c + (c - 0.5f) * 0.25f, tip)) return true;
      }
      return false;
    case 3:  // long and straight, down both sides
      return (u >= 0.1f && u <= 0.3f && v >= 0.04f && v <= 0.6f) || (u >= 0.7f && u <= 0.9f && v >= 0.04f && v <= 0.6f) ||
             InCircle(u, v, 0.2f, 0.06f, 0.1f) || InCircle(u, v, 0.8f, 0.06f, 0.1f);
    case 4:  // a bun on top
      return InCircle(u, v, 0.5f, 0.84f, 0.15f);
    default:  // the crown alone: a short crop
      return false;
  }
}

// Light grey hair with darker strands, so a tint keeps the shading.
Color HairShade(float u, float v) {
  // Runs from 0 to 1 about seven times across the picture; the v term slants the strands.
  const float strand = 0.5f + 0.5f * std::sin(u * 46.0f + v * 9.0f);
  // Cubing keeps the dark part of each strand narrow. Brightness stays between 0.66 and 0.98,
  // darker towards the bottom.
  const float g = 0.98f - 0.22f * strand * strand * strand - 0.1f * (1.0f - v);
  return {g, g, g, 1.0f};
}

// The name also makes the icon's name, so each sticker needs its own. The white tint leaves the
// face's colours as painted.
std::shared_ptr<pb::Material> Sticker(pb::FontFace& font, const std::string& name, Color colour, const std::string& emoji) {
  return BoardArt::Textured(name + " sticker", BoardArt::DrawnTileFace(font, 256, colour, emoji, name + " icon", 160, 0.62f),
                            Color::white(), 0.3f);
}

}  // namespace

// Any pick outside 1 to 3 is brown, which covers both the bun (4) and the short crop (0).
Color HairSalonArt::StyleColour(int pick) {
  switch (pick) {
    case 1: return Color::Hex(0xE0483C);  // red
    case 2: return Color::Hex(0x4A8FE7);  // blue
    case 3: return Color::Hex(0xF6D36B);  // blonde
    default: return Color::Hex(0x8A5A3A);  // brown
  }
}

// Pick 4 falls to the default, red, as does any other number outside 1 to 3. HairDye paints its
// drop with this same colour.
Color HairSalonArt::DyeColour(int pick) {
  switch (pick) {
    case 1: return Color::Hex(0x3F7FE0);  // blue
    case 2: return Color::Hex(0x3DBE6B);  // green
    case 3: return Color::Hex(0x9B5DE5);  // purple
    default: return Color::Hex(0xE63946);  // red
  }
}

std::vector<CharacterArt> HairSalonArt::Characters() {
  return {
      {"\U0001F429", "Fifi"},   // poodle
      {"\U0001F431", "Mimi"},   // cat
      {"\U0001F437", "Peggy"},  // pig
      {"\U0001F435", "Coco"},   // monkey
      {"\U0001F438", "Fern"},   // frog
      {"\U0001F43C", "Bao"},    // panda
  };
}

Palette HairSalonArt::Colours() {
  Palette p = Palette::ForBoard("HairSalon");
  p.tileA = Color::Hex(0xFFFFFF);
  p.tileB = Color::Hex(0xFFD1E3);
  return p;
}

std::shared_ptr<pb::Sprite> HairSalonArt::HairStyle(int pick, int pixels) {
  const std::string name = "Hair style " + std::to_string(pick);
  // The key holds everything that changes the pixels. Anything new that alters the drawing must be
  // added to it, or different pictures would share one entry.
  const std::string key = "hair style|" + std::to_string(pick) + "|" + std::to_string(pixels);
  return ArtCache::SpriteLater(key, name, pixels, pixels, [pick, pixels, name] {
    Painter p(pixels);
    // A dark rim first, then the hair, so the shape reads on any face.
    p.Fill([pick](float u, float v) {
      // The rim is the style shifted by 0.02 along the four diagonals, about 3 pixels at a size of
      // 160. The hair painted next hides all but its edge.
      for (float du : {-0.02f, 0.02f})
        for (float dv : {-0.02f, 0.02f})
          if (InStyle(pick, u + du, v + dv)) return true;
      return false;
    }, Color{0.35f, 0.35f, 0.38f, 1.0f});
    p.Fill([pick](float u, float v) { return InStyle(pick, u, v); }, HairShade);
    return p.Sprite(name);
  });
}

std::shared_ptr<pb::Sprite> HairSalonArt::HairDye(int pick, int pixels) {
  const std::string name = "Hair dye " + std::to_string(pick);
  const std::string key = "hair dye|" + std::to_string(pick) + "|" + std::to_string(pixels);
  return ArtCache::SpriteLater(key, name, pixels, pixels, [pick, pixels, name] {
    Painter p(pixels);
    const Color colour = DyeColour(pick);
    // A circle with a triangle on top. At v 0.42 the circle is about 0.27 wide on either side, the
    // same as the triangle's base, so the outlines meet without a step. `grow` widens both for the
    // rim.
    auto drop = [](float grow) {
      return [grow](float u, float v) {
        return InCircle(u, v, 0.5f, 0.36f, 0.28f + grow) ||
               InTriangle(u, v, 0.23f - grow, 0.42f, 0.77f + grow, 0.42f, 0.5f, 0.93f + grow);
      };
    };
    p.Fill(drop(0.035f), BoardArt::Darker(colour, 0.45f));
    p.Fill(drop(0.0f), [colour](float u, float v) {
      // Lighter towards the top and left: nothing is added at (0.5, 0.3), about 0.13 at the tip.
      const float light = 0.2f * (v - 0.3f) - 0.15f * (u - 0.5f);
      return Color{std::min(1.0f, colour.r + light), std::min(1.0f, colour.g + light), std::min(1.0f, colour.b + light), 1.0f};
    });
    p.Fill([](float u, float v) { return InEllipse(u, v, 0.4f, 0.44f, 0.06f, 0.1f); }, Color{1, 1, 1, 0.75f});
    return p.Sprite(name);
  });
}

// The emoji accessories use Icon, which is not deferred, while the horn may still be waiting for a
// worker when it is returned. Picks outside 1 to 3 give the horn.
std::shared_ptr<pb::Sprite> HairSalonArt::Accessory(pb::FontFace& font, int pick, int pixels) {
  switch (pick) {
    case 1: return BoardArt::Icon(font, "\U0001F380", "Bow", pixels);
    case 2: return BoardArt::Icon(font, "\U0001F3A9", "Hat", pixels);
    // U+FE0F after the spider asks for its emoji form instead of the plain text one.
    case 3: return BoardArt::Icon(font, "\U0001F577\uFE0F", "Spider", pixels);
    default: return Horn(pixels);
  }
}

std::shared_ptr<pb::Sprite> HairSalonArt::Horn(int pixels) {
  return ArtCache::SpriteLater("horn|" + std::to_string(pixels), "Horn", pixels, pixels, [pixels] {
    Painter p(pixels);
    auto horn = [](float grow) {
      return [grow](float u, float v) { return InTriangle(u, v, 0.3f - grow, 0.08f - grow, 0.7f + grow, 0.08f - grow, 0.5f, 0.95f + grow); };
    };
    p.Fill(horn(0.03f), Color::Hex(0x9C6B12));
    p.Fill(horn(0.0f), [](float u, float v) {
      // Slanted bands that repeat every 2/7 of the height; the u term tilts them so they seem to
      // wind round the horn.
      const float twist = std::sin((v * 7.0f + u * 2.5f) * 3.14159f);
      const Color gold = HairSalonArt::kGold;
      // Just under a third of each turn passes 0.55 and is darkened to 72%, making the grooves.
      const float k = twist > 0.55f ? 0.72f : 1.0f;
      return Color{gold.r * k, gold.g * k, gold.b * k, 1.0f};
    });
    p.Fill([](float u, float v) { return InEllipse(u, v, 0.45f, 0.4f, 0.03f, 0.18f); }, Color{1, 1, 1, 0.6f});
    return p.Sprite("Horn");
  });
}

std::shared_ptr<pb::Sprite> HairSalonArt::EmptyCircle(int pixels) {
  return ArtCache::SpriteLater("empty circle|" + std::to_string(pixels), "Empty circle", pixels, pixels, [pixels] {
    Painter p(pixels);
    p.Fill([](float u, float v) { return InCircle(u, v, 0.5f, 0.5f, 0.46f); }, Color{1, 1, 1, 0.35f});
    p.Fill([](float u, float v) {
      const float d = std::sqrt((u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f));
      // The ring's outer radius equals the disc's, so it forms the disc's border.
      if (d < 0.38f || d > 0.46f) return false;
      // A dashed ring: twelve dashes.
      const float a = std::atan2(v - 0.5f, u - 0.5f) / 6.28318f * 12.0f;
      // Taking away the floor gives 0..1 for negative angles too: -0.25 becomes 0.75, a gap. Each
      // dash fills 62% of its step, and as twelve is whole the pattern meets itself where atan2
      // jumps.
      return a - std::floor(a) < 0.62f;
    }, HairSalonArt::kPlum);
    return p.Sprite("Empty circle");
  });
}

// Made with Icon, not DrawnIcon, so that their pixels can be read for printing on a face.
std::vector<std::shared_ptr<pb::Sprite>> HairSalonArt::TileStickers(pb::FontFace& font) {
  return {
      BoardArt::Icon(font, "\u2702\uFE0F", "Scissors print", 96),
      BoardArt::Icon(font, "\U0001F497", "Heart print", 96),
      BoardArt::Icon(font, "\u2728", "Sparkle print", 96),
      BoardArt::Icon(font, "\U0001F484", "Lipstick print", 96),
      BoardArt::Icon(font, "\U0001F33C", "Blossom print", 96),
  };
}

std::shared_ptr<PrefabGroup> HairSalonArt::Skins(pb::FontFace& font) {
  auto group = std::make_shared<PrefabGroup>();
  group->hairstyle.sticker = Sticker(font, "Hair style", Color::Hex(0xFFB3CF), "\U0001F487");
  group->haircolor.sticker = Sticker(font, "Hair colour", Color::Hex(0xB8F0DC), "\U0001F3A8");
  group->accessory.sticker = Sticker(font, "Accessory", Color::Hex(0xE2CCFF), "\U0001F380");
  group->whippedcream.sticker = Sticker(font, "Whipped cream", Color::Hex(0xFFF1C9), "\U0001F366");
  group->removeTurn.sticker = Sticker(font, "Hair on fire", Color::Hex(0xFFC49A), "\U0001F525");

  // A little salon thing stands behind each look tile and the whipped-cream tile (the tiles
  // show their stickers only with one).
  auto standing = [&](const std::string& name, const std::string& emoji) {
    // Fetched once here and captured by value, so every object built from the prefab shares the
    // sprite and the font is not needed then.
    auto sprite = BoardArt::DrawnIcon(font, emoji, name, 128);
    return std::make_shared<pb::Prefab>(pb::Prefab{name, [sprite](pb::GameObject& root) {
      pb::GameObject& icon = root.runtime().CreateObject("Icon", &root.transform());
      icon.transform().SetLocalPosition({0.0f, 0.5f, 0.62f});
      auto& r = icon.AddComponent<pb::SpriteRenderer>();
      r.sprite = sprite;
      r.size = {0.42f, 0.42f};
    }});
  };
  group->haircolor.skin = standing("Dye bottle", "🧴");
  group->accessory.skin = standing("Crown", "👑");
  group->whippedcream.skin = standing("Cream pie", "🥧");

  // The hair dryer beside the lose-a-turn tile roars when someone lands there.
  auto dryer = BoardArt::DrawnIcon(font, "\U0001F4A8", "Hot air", 128);
  // Shared by the clip and the prefab: the clip sets absolute local positions, so the icon would
  // jump if its resting place differed.
  const Vector3 rest{0.0f, 0.45f, 0.55f};
  auto popup = pb::AnimationClip::Make("Hot air popup", 2.4f);
  // The path "Icon" must match the name of the child created below. Both tracks are back at rest
  // by 2.2 seconds, inside the clip's 2.4.
  popup->AnimateLocalScale("Icon", EA::Uniform({{0.0f, 1.0f}, {0.2f, 1.7f}, {0.5f, 1.3f}, {0.8f, 1.7f}, {1.1f, 1.3f},
                                                {1.4f, 1.6f}, {2.2f, 1.0f}}));
  popup->AnimateLocalPosition("Icon", EA::Vectors({{0.0f, rest}, {0.4f, rest + Vector3{0, 0.35f, 0}}, {2.2f, rest}}),
                              pb::Interpolation::Smooth);
  auto controller = EA::Triggered("Hot air", "popup", "Popup", popup);
  group->removeTurn.skin = std::make_shared<pb::Prefab>(pb::Prefab{"Hot Air", [=](pb::GameObject& root) {
    pb::GameObject& icon = root.runtime().CreateObject("Icon", &root.transform());
    icon.transform().SetLocalPosition(rest);
    auto& r = icon.AddComponent<pb::SpriteRenderer>();
    r.sprite = dryer;
    r.size = {0.5f, 0.5f};
    // The animator sits on the root because the clip finds the icon by its path from there.
    root.AddComponent<pb::Animator>().controller = controller;
  }});
  return group;
}
