/*
 * Puts together the lagoon board's look: creatures, colours, two materials, and a prefab and a
 * sticker for four tile kinds. Skins draws the icons and builds the clips first, then wraps them
 * in prefab functions that capture them by value and create the scene objects when run on a root;
 * none of those functions uses the font. Only the hot tub skin is animated, and its clips find
 * their target by the name of a child object.
 */
#include "content/art/LostMermaidArt.h"

#include "content/art/BoardArt.h"
#include "content/art/TileLooks.h"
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


std::vector<CharacterArt> LostMermaidArt::Characters() {
  return {
      {"\U0001F42C", "Delphi"},   // dolphin
      {"\U0001F9A6", "Otto"},     // otter
      {"\U0001F421", "Puff"},     // blowfish
      {"\U0001F99E", "Rocky"},    // lobster
      {"\U0001F991", "Squirt"},   // squid
      {"\U0001F433", "Bubbles"},  // whale
  };
}

Palette LostMermaidArt::Colours() {
  // ForBoard supplies the name and the panel colours; everything else is replaced here, so
  // changing the sky or tiles in its LostMermaid branch does not alter this result.
  Palette p = Palette::ForBoard("LostMermaid");
  p.sky = Color::Hex(0x9EE7F0);
  p.ground = kLagoon;
  // Sea-glass tiles on the sand.
  p.tileA = Color::Hex(0xE4F6F1);
  p.tileB = Color::Hex(0xFFF3DD);
  p.accent = kCoralPink;
  p.ambientSky = Color::Hex(0xCFF6FA);
  p.ambientGround = Color::Hex(0x7FB7B0);
  p.sun = Color::Hex(0xFFF1D6);
  return p;
}

std::shared_ptr<pb::Material> LostMermaidArt::SandMaterial() {
  auto m = BoardArt::Textured("Sandbar", BoardArt::Speckled(kSand, Color::Hex(0xC9A774), 128, 33), Color::white(), 0.1f);
  m->textureScale = {9, 9};
  return m;
}

std::shared_ptr<pb::Material> LostMermaidArt::HullMaterial() {
  auto m = BoardArt::Textured("Hull", BoardArt::WoodGrain(kHullWood, kDarkWood), Color::white(), 0.2f);
  m->textureScale = {1.0f, 3.0f};
  return m;
}

std::shared_ptr<PrefabGroup> LostMermaidArt::Skins(pb::FontFace& font) {
  auto group = std::make_shared<PrefabGroup>();
  // The far edge of the tile, half a unit up. The steam clips start and end on the same point that
  // StandingIcon gets for the icon, so a change here moves the resting place and the animation
  // together.
  const Vector3 behind{0.0f, 0.5f, 0.62f};

  // Becoming a mermaid: a teal pool with a mermaid and a pearl shell at its far edge.
  {
    auto mermaid = BoardArt::DrawnIcon(font, kMermaidEmoji, "Mermaid", 128);
    group->mermaid.skin = std::make_shared<pb::Prefab>(pb::Prefab{"Mermaid Sign", [=](pb::GameObject& root) {
      TileLooks::StandingIcon(root, mermaid, behind, 0.55f);
    }});
    group->mermaid.sticker = TileLooks::Sticker(font, "Mermaid", kMermaidTeal, "\U0001F41A", 0.66f);
  }

  // Becoming human: warm orange with footprints, a person at its far edge.
  {
    auto person = BoardArt::DrawnIcon(font, kHumanEmoji, "Human", 128);
    group->human.skin = std::make_shared<pb::Prefab>(pb::Prefab{"Human Sign", [=](pb::GameObject& root) {
      TileLooks::StandingIcon(root, person, behind, 0.55f);
    }});
    group->human.sticker = TileLooks::Sticker(font, "Human", kHumanOrange, "\U0001F463", 0.66f);
  }

  // The pirate dad: his flag on a dark red tile, and the dad himself with a treasure chest.
  {
    auto dad = BoardArt::DrawnIcon(font, kPirateDadEmoji, "Pirate dad", 128);
    auto chestWood = BoardArt::Lit("Chest wood", kHullWood, 0.3f);
    auto gold = BoardArt::Lit("Chest gold", Color::Hex(0xF5B70F), 0.9f);
    auto box = pb::Mesh::RoundedBox({0.34f, 0.2f, 0.22f}, 0.03f, 2);
    auto lid = pb::Mesh::RoundedBox({0.35f, 0.06f, 0.23f}, 0.02f, 2);
    group->piratedad.skin = std::make_shared<pb::Prefab>(pb::Prefab{"Pirate Dad", [=](pb::GameObject& root) {
      TileLooks::StandingIcon(root, dad, behind + Vector3{-0.18f, 0.05f, 0.0f}, 0.62f);
      // Box, lid and gold hang under one Chest object, so its place beside the dad and its turn
      // are set once for all three. The box's centre at 0.1 is half its height of 0.2, and the
      // lid's 0.23 is that 0.2 plus half of 0.06, so the two meet.
      pb::GameObject& chest = root.runtime().CreateObject("Chest", &root.transform());
      chest.transform().SetLocalPosition({0.3f, 0.0f, 0.55f});
      chest.transform().SetLocalEulerAngles({0, -20, 0});
      TileLooks::Solid(chest, "Box", box, chestWood, {0, 0.1f, 0});
      TileLooks::Solid(chest, "Lid", lid, chestWood, {0, 0.23f, 0});
      TileLooks::Solid(chest, "Gold", pb::Mesh::Sphere(0.5f, 12, 8), gold, {0, 0.21f, 0}, {}, {0.26f, 0.06f, 0.16f});
    }});
    group->piratedad.sticker = TileLooks::Sticker(font, "Pirate dad", kPirateRed, kPirateFlagEmoji);
  }

  // Off to the hot tub: steam rises over the tile and puffs up when someone lands.
  {
    auto steam = BoardArt::DrawnIcon(font, kHotTubEmoji, "Hot tub steam", 128);
    // The icon climbs from height 0.5 to 1.0 in half a second, sinks to 0.85 and is home at 2.4 s
    // with scale 1. The idle clip has no scale track, so this clip must bring the scale back
    // itself.
    auto popup = pb::AnimationClip::Make("Steam popup", 2.4f);
    popup->AnimateLocalPosition("Icon", EA::Vectors({{0.0f, behind}, {0.5f, behind + Vector3{0, 0.5f, 0}},
                                                     {1.6f, behind + Vector3{0, 0.35f, 0}}, {2.4f, behind}}),
                                pb::Interpolation::Smooth);
    popup->AnimateLocalScale("Icon", EA::Uniform({{0.0f, 1.0f}, {0.4f, 1.9f}, {0.7f, 1.5f}, {1.8f, 1.5f}, {2.4f, 1.0f}}));
    // First and last keys are equal, so the loop closes without a jump.
    auto idle = pb::AnimationClip::Make("Steam idle", 2.5f, true);
    idle->AnimateLocalPosition("Icon", EA::Vectors({{0.0f, behind}, {1.25f, behind + Vector3{0, 0.08f, 0}}, {2.5f, behind}}),
                               pb::Interpolation::Smooth);
    auto controller = EA::Triggered("Hot tub steam", "popup", "Popup", popup, idle);
    group->removeTurn.skin = std::make_shared<pb::Prefab>(pb::Prefab{"Hot Tub Steam", [=](pb::GameObject& root) {
      TileLooks::StandingIcon(root, steam, behind, 0.5f);
      // On the root, because the clips' path "Icon" starts from the object that carries the
      // Animator.
      root.AddComponent<pb::Animator>().controller = controller;
    }});
    group->removeTurn.sticker = TileLooks::Sticker(font, "Hot tub", kTubBlue, "\U0001F6C1");
  }
  return group;
}
