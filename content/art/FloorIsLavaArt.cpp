#include "content/art/FloorIsLavaArt.h"

#include <cmath>
#include <cstdio>

#include "content/art/ArtCache.h"
#include "content/art/BoardArt.h"
#include "content/scenes/EffectAnimations.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/WorkerPool.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/art/ProceduralTextures.h"
#include "game/board/PrefabGroup.h"

using pb::Color;
using pb::Vector3;
using EA = EffectAnimations;
using Art = FloorIsLavaArt;

namespace {

// The lava skin's root stands where the sunken tile puts it (0.55 below the tile's usual
// centre); its pool is raised back to just over the lava floor.
constexpr float kPoolLift = 0.58f;

float Hash(int x, int y, unsigned seed) {
  unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xFFFFu) / 65535.0f;
}

// Smooth value noise on a grid of `cells` that wraps, so the texture tiles.
float Noise(float x, float y, int cells, unsigned seed) {
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  auto at = [&](int i, int j) { return Hash(((i % cells) + cells) % cells, ((j % cells) + cells) % cells, seed); };
  const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
  const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
  return top + (bottom - top) * sy;
}

std::shared_ptr<pb::Material> Sticker(pb::FontFace& font, const std::string& name, Color colour, const std::string& emoji) {
  return BoardArt::Textured(name + " sticker", BoardArt::DrawnTileFace(font, 256, colour, emoji, name + " icon", 160, 0.64f),
                            Color::white(), 0.25f);
}

// A picture on a child "Icon" that bobs gently; the child carries the animation, so the
// skin's root has none (the tile would otherwise wait for its pop-up).
void BobbingIcon(pb::GameObject& root, std::shared_ptr<pb::Sprite> sprite, Vector3 at, float height, float seconds) {
  pb::GameObject& icon = root.runtime().CreateObject("Icon", &root.transform());
  icon.transform().SetLocalPosition(at);
  auto& r = icon.AddComponent<pb::SpriteRenderer>();
  r.sprite = std::move(sprite);
  r.size = {height, height};
  auto bob = pb::AnimationClip::Make("Bob", seconds, true);
  bob->AnimateLocalPosition("", EA::Vectors({{0.0f, at}, {seconds * 0.5f, at + Vector3{0, 0.12f, 0}}, {seconds, at}}),
                            pb::Interpolation::Smooth);
  auto controller = pb::AnimatorController::Make("Bob");
  pb::AnimatorState& state = controller->AddState("Bob", bob);
  state.loop = true;
  icon.AddComponent<pb::Animator>().controller = controller;
}

}  // namespace

std::vector<CharacterArt> FloorIsLavaArt::Characters() {
  return {
      {"\U0001F998", "Skippy"},  // kangaroo
      {"\U0001F438", "Hopper"},  // frog
      {"\U0001F435", "Mango"},   // monkey
      {"\U0001F9A9", "Flora"},   // flamingo
      {"\U0001F427", "Pingo"},   // penguin
      {"\U0001F98E", "Ziggy"},   // lizard
  };
}

Palette FloorIsLavaArt::Colours() {
  Palette p = Palette::ForBoard("FloorIsLava");
  p.sky = Color::Hex(0x2A1614);
  p.ground = kLavaHot;
  // Cushions: a mustard one and a teal one, bright against the lava.
  p.tileA = Color::Hex(0xF2C14E);
  p.tileB = Color::Hex(0x4FB3A9);
  p.ambientSky = Color::Hex(0xB08A8A);
  p.ambientGround = Color::Hex(0xE0602A);
  p.sun = Color::Hex(0xFFE6C8);
  return p;
}

std::shared_ptr<pb::Texture> FloorIsLavaArt::LavaTexture(int size, unsigned seed, float heat) {
  char key[96];
  std::snprintf(key, sizeof key, "lava|%d|%u|%a", size, seed, heat);
  // Only drawn (a material's): in a scene's build it is handed out at once and painted on a worker.
  return ArtCache::TextureLater(key, "Lava", size, size, [size, seed, heat] {
    auto tex = pb::Texture::Make("Lava", size, size);
    const int cells = 8;
    // Every pixel on its own: the rows are shared out among the program's workers.
    pb::WorkerPool::Shared().ForRows(size, size, [&](int y0, int y1) {
      for (int y = y0; y < y1; ++y)
        for (int x = 0; x < size; ++x) {
          const float u = static_cast<float>(x) / static_cast<float>(size) * cells;
          const float v = static_cast<float>(y) / static_cast<float>(size) * cells;
          // Two octaves; the veins are where the noise crosses its middle.
          float n = 0.65f * Noise(u, v, cells, seed) + 0.35f * Noise(u * 2.0f, v * 2.0f, cells * 2, seed + 1);
          float vein = 1.0f - std::min(1.0f, std::abs(n - 0.5f) * 7.0f);
          float glow = Noise(u * 0.5f, v * 0.5f, cells / 2, seed + 2);
          Color c = Color::Lerp(kLavaDeep, kLavaHot, 0.35f + 0.5f * glow);
          c = Color::Lerp(c, kLavaBright, vein * vein);
          c = Color::Lerp(c, Color::Lerp(kLavaHot, kLavaBright, glow), heat);
          tex->SetPixel(x, y, c);
        }
    });
    tex->repeat = true;
    return tex;
  });
}

std::shared_ptr<pb::Material> FloorIsLavaArt::LavaMaterial(float textureScale) {
  auto m = BoardArt::Textured("Lava", LavaTexture(), Color::white(), 0.5f);
  m->unlit = true;
  m->textureScale = {textureScale, textureScale};
  return m;
}

std::shared_ptr<pb::Material> FloorIsLavaArt::MoltenMaterial() {
  auto m = BoardArt::Textured("Molten lava", LavaTexture(128, 9, 0.45f), Color::white(), 0.6f);
  m->unlit = true;
  m->textureScale = {0.5f, 0.5f};
  return m;
}

std::shared_ptr<PrefabGroup> FloorIsLavaArt::Skins(pb::FontFace& font) {
  auto group = std::make_shared<PrefabGroup>();
  auto lava = MoltenMaterial();
  auto crust = BoardArt::Lit("Lava crust", kCrust, 0.1f);
  auto pool = pb::Mesh::TilePrism(24, 0.72f, 0.05f, 0.0f, 0.02f);
  auto rim = pb::Mesh::Torus(0.72f, 0.07f, 32, 6);
  auto fire = BoardArt::DrawnIcon(font, "\U0001F525", "Fire", 128);

  // Lava: the cushion has sunk, and a molten pool bubbles where it was, ringed by crust.
  group->lava.skin = std::make_shared<pb::Prefab>(pb::Prefab{"Molten", [=](pb::GameObject& root) {
    pb::Runtime& r = root.runtime();
    pb::GameObject& surface = r.CreateObject("Pool", &root.transform());
    surface.transform().SetLocalPosition({0, kPoolLift, 0});
    auto& mesh = surface.AddComponent<pb::MeshRenderer>();
    mesh.mesh = pool;
    mesh.sharedMaterial = lava;
    mesh.castShadows = false;
    pb::GameObject& ring = r.CreateObject("Crust", &root.transform());
    ring.transform().SetLocalPosition({0, kPoolLift + 0.02f, 0});
    auto& ringMesh = ring.AddComponent<pb::MeshRenderer>();
    ringMesh.mesh = rim;
    ringMesh.sharedMaterial = crust;
    BobbingIcon(root, fire, {0.0f, kPoolLift + 0.5f, 0.5f}, 0.7f, 1.3f);
    pb::GameObject& bubbles = r.CreateObject("Bubbles", &root.transform());
    bubbles.transform().SetLocalPosition({0, kPoolLift + 0.05f, 0});
    bubbles.transform().SetLocalEulerAngles({-90, 0, 0});
    auto& p = bubbles.AddComponent<pb::ParticleSystem>();
    p.main.startLifetime = {0.5f, 1.0f};
    p.main.startSpeed = {0.2f, 0.6f};
    p.main.startSize = {0.08f, 0.2f};
    p.main.startColor = kLavaBright;
    p.main.randomColor = true;
    p.main.startColorMax = kLavaHot;
    p.main.gravityModifier = 0.05f;
    p.emission.rateOverTime = 6.0f;
    p.shape.shape = pb::ParticleShapeType::Box;
    p.shape.boxSize = {0.9f, 0.9f, 0.02f};
  }});
  group->lava.sticker = Sticker(font, "Lava", kLavaHot, "\U0001F525");

  // An extra life: an egg standing on its cushion.
  auto egg = BoardArt::DrawnIcon(font, "\U0001F95A", "Egg", 128);
  group->extralife.skin = std::make_shared<pb::Prefab>(pb::Prefab{"Life Egg", [=](pb::GameObject& root) {
    BobbingIcon(root, egg, {0.0f, 0.5f, 0.0f}, 0.75f, 1.6f);
  }});
  group->extralife.sticker = Sticker(font, "Extra life", Color::Hex(0xFFF1C7), "\U0001F95A");

  // The lava button's tile: a warning sign beside it.
  auto warning = BoardArt::DrawnIcon(font, "\U0001F30B", "Volcano", 128);
  group->lavabutton.skin = std::make_shared<pb::Prefab>(pb::Prefab{"Lava Alarm", [=](pb::GameObject& root) {
    BobbingIcon(root, warning, {0.0f, 0.5f, 0.0f}, 0.8f, 1.1f);
  }});
  group->lavabutton.sticker = Sticker(font, "Lava button", Color::Hex(0xFFCDD2), "\U0001F534");
  return group;
}
