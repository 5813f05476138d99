/*
 * Builds the pirate board's look: characters, colours, materials, a flag picture, and a prefab and
 * a sticker for four tile kinds. Child and Solid are the building blocks of the skins; each prefab
 * function uses them to hang named parts under a root when it is run. The animation clips are made
 * beforehand and reach those parts by name path, so part names, resting poses and key values have
 * to agree between a clip and the function that builds its skin.
 */
#include "content/art/PirateIslandArt.h"

#include <cmath>

#include "content/art/BoardArt.h"
#include "content/scenes/EffectAnimations.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/art/ProceduralTextures.h"
#include "game/board/PrefabGroup.h"

using pb::Color;
using pb::Vector3;
using EA = EffectAnimations;

namespace {

pb::GameObject& Child(pb::GameObject& parent, const std::string& name, Vector3 position, Vector3 euler = {}) {
  pb::GameObject& o = parent.runtime().CreateObject(name, &parent.transform());
  o.transform().SetLocalPosition(position);
  o.transform().SetLocalEulerAngles(euler);
  return o;
}

// Mesh and material are shared pointers, so one mesh can serve many parts, as it does for the
// eight chain links; a change to such a material shows on each part that holds it.
pb::GameObject& Solid(pb::GameObject& parent, const std::string& name, std::shared_ptr<pb::Mesh> mesh,
                      std::shared_ptr<pb::Material> material, Vector3 position, Vector3 euler = {},
                      Vector3 scale = {1, 1, 1}) {
  pb::GameObject& o = Child(parent, name, position, euler);
  o.transform().SetLocalScale(scale);
  auto& r = o.AddComponent<pb::MeshRenderer>();
  r.mesh = std::move(mesh);
  r.sharedMaterial = std::move(material);
  return o;
}

std::shared_ptr<pb::Material> Sticker(pb::FontFace& font, const std::string& name, Color colour, const std::string& emoji) {
  return BoardArt::Textured(name + " sticker", BoardArt::DrawnTileFace(font, 256, colour, emoji, name + " icon", 160, 0.64f),
                            Color::white(), 0.25f);
}

// A rectangular flag: `cloth` with the emoji in white-ish on it, rows bottom to top.
std::shared_ptr<pb::Texture> Flag(pb::FontFace& font, Color cloth, const std::string& emoji) {
  const int w = 192, h = 128;
  auto tex = pb::Texture::Make("Flag", w, h);
  auto icon = BoardArt::Icon(font, emoji, "Flag icon", 104);
  // This refers into the icon, so `icon` has to stay alive until the loops are done.
  const pb::Texture& src = *icon->texture;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // A little shading across the cloth, as if it waved.
      float wave = 0.9f + 0.1f * std::sin(static_cast<float>(x) * 0.06f);
      // The wave factor runs between 0.8 and 1.0, so it only darkens the cloth, in soft stripes.
      Color c{cloth.r * wave, cloth.g * wave, cloth.b * wave, 1.0f};
      // Centres the icon: one of 104 by 104 pixels on the 192 by 128 cloth gets margins of 44 and
      // 12. Pixels outside it keep the plain cloth, and transparent parts of the icon let the
      // cloth through while the flag stays opaque.
      int sx = x - (w - src.width) / 2, sy = y - (h - src.height) / 2;
      if (sx >= 0 && sy >= 0 && sx < src.width && sy < src.height) {
        Color s = src.GetPixel(sx, sy);
        c = Color::Lerp(c, {s.r, s.g, s.b, 1.0f}, s.a);
      }
      tex->SetPixel(x, y, c);
    }
  return tex;
}

}  // namespace

std::vector<CharacterArt> PirateIslandArt::Characters() {
  return {
      {"\U0001F99C", "Polly"},   // parrot
      {"\U0001F419", "Inky"},    // octopus
      {"\U0001F988", "Finn"},    // shark
      {"\U0001F422", "Shelly"},  // turtle
      {"\U0001F980", "Pinchy"},  // crab
      {"\U0001F412", "Coco"},    // monkey
  };
}

Palette PirateIslandArt::Colours() {
  // Only ground, tiles, accent and sun are replaced; sky, ambient and panel colours still come
  // from the PirateIsland branch of ForBoard, so edits to those show in this result.
  Palette p = Palette::ForBoard("PirateIsland");
  p.ground = kSea;
  p.tileA = Color::Hex(0xF6E2B3);
  p.tileB = Color::Hex(0xEACB8E);
  p.accent = kWood;
  p.sun = Color::Hex(0xFFEBC8);
  return p;
}

std::shared_ptr<pb::Material> PirateIslandArt::SandMaterial() {
  auto m = BoardArt::Textured("Sand", BoardArt::Speckled(kSand, Color::Hex(0xB08A55), 128, 21), Color::white(), 0.08f);
  m->textureScale = {10, 10};
  return m;
}

std::shared_ptr<pb::Material> PirateIslandArt::WoodMaterial() {
  return BoardArt::Textured("Wood", BoardArt::WoodGrain(kWood, kDarkWood), Color::white(), 0.3f);
}

std::shared_ptr<pb::Material> PirateIslandArt::GoldMaterial() {
  auto m = BoardArt::Lit("Gold", kGold, 0.9f);
  m->emissionColor = Color::Hex(0x3A2600);
  return m;
}

std::shared_ptr<pb::Material> PirateIslandArt::IronMaterial() { return BoardArt::Lit("Iron", kIron, 0.7f); }

std::shared_ptr<pb::Texture> PirateIslandArt::JollyRoger(pb::FontFace& emojiFont) {
  return Flag(emojiFont, Color::Hex(0x1D1E24), "\u2620\uFE0F");
}

std::shared_ptr<PrefabGroup> PirateIslandArt::Skins(pb::FontFace& font) {
  auto group = std::make_shared<PrefabGroup>();
  // Materials and meshes are made once and captured as shared pointers, so running a prefab
  // function creates objects that point to them and not new copies.
  auto gold = GoldMaterial();
  auto wood = WoodMaterial();
  auto iron = IronMaterial();
  auto wetSand = BoardArt::Lit("Dug sand", kWetSand, 0.05f);
  auto foam = BoardArt::Lit("Root-beer foam", kFoam, 0.4f);
  auto coinMesh = pb::Mesh::Cylinder(0.2f, 0.06f, 28);
  auto moundMesh = pb::Mesh::Dome(0.5f, 16, 8);  // its lower half is in the tile

  // Treasure: a gold coin turning over a dug-up mound; it leaps and spins when found.
  {
    auto idle = pb::AnimationClip::Make("Coin idle", 3.0f, true);
    // The 90 degrees about x stand the coin on its rim while y turns it. A full turn ends in the
    // pose it began with, so the loop closes without a jump.
    idle->AnimateLocalEulerAngles("Coin", EA::Vectors({{0.0f, {90, 0, 0}}, {3.0f, {90, 360, 0}}}));
    idle->AnimateLocalPosition("Coin", EA::Vectors({{0.0f, {0, 0.34f, 0}}, {1.5f, {0, 0.42f, 0}}, {3.0f, {0, 0.34f, 0}}}),
                               pb::Interpolation::Smooth);
    auto popup = pb::AnimationClip::Make("Coin popup", 2.4f);
    popup->AnimateLocalPosition(
        "Coin", EA::Vectors({{0.0f, {0, 0.34f, 0}}, {0.45f, {0, 1.35f, 0}}, {1.1f, {0, 0.34f, 0}}, {2.4f, {0, 0.34f, 0}}}),
        pb::Interpolation::Smooth);
    // Three turns by 1.1 s, during the leap, then one slower turn up to 1440 degrees. Being whole
    // turns, they end in the pose where the idle clip starts.
    popup->AnimateLocalEulerAngles("Coin", EA::Vectors({{0.0f, {90, 0, 0}}, {1.1f, {90, 1080, 0}}, {2.4f, {90, 1440, 0}}}));
    popup->AnimateLocalScale("Coin", EA::Uniform({{0.0f, 1.0f}, {0.45f, 1.5f}, {1.1f, 1.0f}}));
    // The first and last scale repeat the one the Mound is built with below. The idle clip has no
    // mound track, so this clip must bring the mound back itself; change both places together.
    popup->AnimateLocalScale("Mound", EA::Vectors({{0.0f, {0.7f, 0.22f, 0.7f}}, {0.2f, {0.9f, 0.34f, 0.9f}},
                                                    {0.6f, {0.7f, 0.22f, 0.7f}}}));
    auto controller = EA::Triggered("Buried coin", "popup", "Popup", popup, idle);
    group->token.skin = std::make_shared<pb::Prefab>(pb::Prefab{"Buried Coin", [=](pb::GameObject& root) {
      // These names are the paths used in the clips above; renaming a part here would leave its
      // tracks without a target.
      Solid(root, "Mound", moundMesh, wetSand, {0, 0.0f, 0}, {}, {0.7f, 0.22f, 0.7f});
      Solid(root, "Coin", coinMesh, gold, {0, 0.34f, 0}, {90, 0, 0});
      root.AddComponent<pb::Animator>().controller = controller;
    }});
    group->token.sticker = Sticker(font, "Treasure", kGold, "\U0001FA99");
  }

  // The root-beer wash: a frothing barrel that rocks when someone lands on it.
  {
    auto bodyMesh = pb::Mesh::Cylinder(0.2f, 0.44f, 24);
    auto bandMesh = pb::Mesh::Torus(0.205f, 0.02f, 24, 4);
    auto foamMesh = pb::Mesh::Sphere(0.2f, 16, 8);
    auto popup = pb::AnimationClip::Make("Barrel popup", 2.0f);
    // Swings of 14, -12, 9 and -6 degrees die away to upright. The Barrel object lies at tile
    // level with the body's centre 0.22 above it, so the barrel rocks on its foot and not round
    // its middle.
    popup->AnimateLocalEulerAngles("Barrel", EA::Vectors({{0.0f, {0, 0, 0}},
                                                          {0.2f, {0, 0, 14}},
                                                          {0.45f, {0, 0, -12}},
                                                          {0.7f, {0, 0, 9}},
                                                          {0.95f, {0, 0, -6}},
                                                          {1.2f, {0, 0, 0}}}),
                                   pb::Interpolation::Smooth);
    popup->AnimateLocalScale("Barrel/Foam", EA::Vectors({{0.0f, {1.1f, 0.45f, 1.1f}},
                                                         {0.4f, {1.5f, 0.9f, 1.5f}},
                                                         {1.6f, {1.1f, 0.45f, 1.1f}}}));
    // No idle clip is given, so the resting pose is the one built below, and the popup ends on
    // those same values.
    auto controller = EA::Triggered("Root-beer barrel", "popup", "Popup", popup);
    group->shuffle.skin = std::make_shared<pb::Prefab>(pb::Prefab{"Root Beer Barrel", [=](pb::GameObject& root) {
      pb::GameObject& barrel = Child(root, "Barrel", {});
      Solid(barrel, "Body", bodyMesh, wood, {0, 0.22f, 0});
      Solid(barrel, "Band Low", bandMesh, iron, {0, 0.1f, 0});
      Solid(barrel, "Band High", bandMesh, iron, {0, 0.34f, 0});
      Solid(barrel, "Foam", foamMesh, foam, {0, 0.45f, 0}, {}, {1.1f, 0.45f, 1.1f});
      root.AddComponent<pb::Animator>().controller = controller;
    }});
    group->shuffle.sticker = Sticker(font, "Root-beer wash", kRootBeer, "\U0001F300");
  }

  // Coin thieves: a red skull flag on a post; it shakes while a coin is taken.
  {
    auto poleMesh = pb::Mesh::Cylinder(0.03f, 0.9f, 10);
    auto flag = pb::Sprite::FromTexture("Thief flag", Flag(font, kThiefRed, "\u2620\uFE0F"));
    auto idle = pb::AnimationClip::Make("Flag idle", 2.0f, true);
    // The cloth flutters: it narrows and widens a little.
    idle->AnimateLocalScale("Flag", EA::Vectors({{0.0f, {1, 1, 1}}, {1.0f, {0.86f, 1.0f, 1}}, {2.0f, {1, 1, 1}}}),
                            pb::Interpolation::Smooth);
    auto popup = pb::AnimationClip::Make("Flag popup", 1.0f);
    // The empty path is the object that carries the Animator, here the Post, so pole and cloth
    // shake together about the pole's foot.
    popup->AnimateLocalEulerAngles("", EA::Vectors({{0.0f, {0, 0, 0}},
                                                    {0.12f, {0, 0, 16}},
                                                    {0.3f, {0, 0, -16}},
                                                    {0.5f, {0, 0, 12}},
                                                    {0.7f, {0, 0, -8}},
                                                    {0.9f, {0, 0, 0}}}));
    auto controller = EA::Triggered("Thief flag", "popup", "Popup", popup, idle);
    group->removeToken.skin = std::make_shared<pb::Prefab>(pb::Prefab{"Thief Flag", [=](pb::GameObject& root) {
      // The controller sits below the root: the tile looks for it anywhere in the skin.
      pb::GameObject& post = Child(root, "Post", {});
      Solid(post, "Pole", poleMesh, wood, {0, 0.45f, 0});
      pb::GameObject& cloth = Child(post, "Flag", {0.0f, 0.74f, 0.0f});
      auto& picture = cloth.AddComponent<pb::SpriteRenderer>();
      picture.sprite = flag;
      // The same 3 to 2 shape as the 192 by 128 picture, so the skull is not stretched. Centred at
      // 0.74, the cloth spans 0.60 to 0.88, just under the pole's top at 0.9.
      picture.size = {0.42f, 0.28f};
      picture.facing = pb::SpriteFacing::Billboard;
      post.AddComponent<pb::Animator>().controller = controller;
    }});
    group->removeToken.sticker = Sticker(font, "Thief", kThiefRed, "\u2620\uFE0F");
  }

  // Jail: iron shackles chained along the back of the tile (no pop-up: the jail door and the
  // lose-a-turn view play instead).
  {
    auto postMesh = pb::Mesh::Cylinder(0.045f, 0.42f, 12);
    auto capMesh = pb::Mesh::Sphere(0.06f, 12, 6);
    auto linkMesh = pb::Mesh::Torus(0.055f, 0.016f, 10, 4);
    group->removeTurn.skin = std::make_shared<pb::Prefab>(pb::Prefab{"Shackles", [=](pb::GameObject& root) {
      // The skin moves its own root to the back of the tile, so setting the root's local position
      // after the build would lose this offset.
      root.transform().SetLocalPosition({0.0f, 0.15f, 0.46f});
      for (float x : {-0.42f, 0.42f}) {
        Solid(root, x < 0 ? "Post Left" : "Post Right", postMesh, iron, {x, 0.21f, 0});
        Solid(root, x < 0 ? "Cap Left" : "Cap Right", capMesh, iron, {x, 0.44f, 0});
      }
      for (int i = 0; i < 8; ++i) {
        // The half step keeps the links off the posts: the first sits at x -0.3675, the last at
        // 0.3675. The sine makes the chain hang, from about 0.317 high at its ends to about 0.222
        // near the middle.
        float t = (static_cast<float>(i) + 0.5f) / 8.0f;
        float x = -0.42f + 0.84f * t;
        float sag = 0.12f * std::sin(t * 3.14159265f);
        // Neighbouring links differ by a quarter turn about x, and their spacing of 0.105 is less
        // than a ring's width, so they interlock.
        Solid(root, "Link " + std::to_string(i + 1), linkMesh, iron, {x, 0.34f - sag, 0},
              i % 2 ? Vector3{0, 0, 90} : Vector3{90, 0, 90});
      }
    }});
    group->removeTurn.sticker = Sticker(font, "Jail", kJailSlate, "\u26D3\uFE0F");
  }
  return group;
}
