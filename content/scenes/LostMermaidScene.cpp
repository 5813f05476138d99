#include "content/scenes/LostMermaidScene.h"

#include <cmath>

#include "content/art/BoardArt.h"
#include "content/art/LostMermaidArt.h"
#include "content/scenes/BoardKit.h"
#include "content/scenes/EffectAnimations.h"
#include "content/scenes/LostMermaidProps.h"
#include "content/scenes/TeamBadge.h"
#include "content/sound/LostMermaidSounds.h"
#include "content/ui/LostMermaidInterface.h"
#include "engine/core/Runtime.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/math/Mathf.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/board/movementManager.h"
#include "game/board/piece.h"

using pb::Color;
using pb::Vector3;
using Art = LostMermaidArt;

namespace {

constexpr float kSandRadiusX = 10.4f;
constexpr float kSandRadiusZ = 7.6f;
constexpr float kWaterLevel = -0.3f;
// The hot tub on the spit in front of the start tile, round the layout's jail slots.
constexpr Vector3 kTubCentre{0.0f, 0.0f, -7.9f};
constexpr float kTubRadius = 2.05f;
constexpr float kTubTop = 0.6f;
constexpr float kTubWater = 0.42f;
// The sunken ship, half under water beyond the sandbar's far right.
constexpr Vector3 kShipAt{12.4f, kWaterLevel, 5.2f};

// What the lagoon's props share while the scene is built.
struct Lagoon {
  BoardKit& kit;
  pb::Transform* props = kit.props();
  pb::Transform* effects = kit.effects();
  std::shared_ptr<pb::Mesh> sphere = pb::Mesh::Sphere(0.5f, 24, 12);
  // Coral tips are a few pixels across: fewer steps do.
  std::shared_ptr<pb::Mesh> smallSphere = pb::Mesh::Sphere(0.5f, 8, 6);
  std::shared_ptr<pb::Mesh> cylinder = pb::Mesh::Cylinder(0.5f, 1.0f, 24);
  // A coral's foot is small and low, and rocks may show a facet or two.
  std::shared_ptr<pb::Mesh> midSphere = pb::Mesh::Sphere(0.5f, 16, 8);
  std::shared_ptr<pb::Mesh> rockSphere = pb::Mesh::Sphere(0.5f, 12, 7);
  // A coral's arm is a few pixels wide, its foot at one end and its tip at the other.
  std::shared_ptr<pb::Mesh> branch = pb::Mesh::Cylinder(0.5f, 1.0f, 10, pb::Mesh::Caps::None);
  // A fan's outline is round in its own plane (the rings); across its thickness a few steps do.
  std::shared_ptr<pb::Mesh> fan = pb::Mesh::Sphere(0.5f, 8, 12);
  // Brain corals are sunk to their middle in the sand or the sea.
  std::shared_ptr<pb::Mesh> dome = pb::Mesh::Dome(0.5f, 24, 12);

  pb::GameObject& Shape(const std::string& name, std::shared_ptr<pb::Mesh> mesh, std::shared_ptr<pb::Material> material,
                        pb::Transform* parent, Vector3 position, Vector3 euler = {}, Vector3 scale = {1, 1, 1}) {
    return kit.Shape(name, std::move(mesh), std::move(material), parent, position, euler, scale);
  }
  pb::GameObject& Node(const std::string& name, pb::Transform* parent, Vector3 position = {}, Vector3 euler = {}) {
    return kit.Node(name, parent, position, euler);
  }
};

// A one-shot burst that waits for the board to play it (`delay` seconds after the call).
pb::ParticleSystem& Burst(pb::GameObject& object, Color from, Color to, int count, float speed, float size, float life,
                          float gravity, float delay = 0.0f) {
  pb::ParticleSystem& p = BoardKit::Burst(object, from, to, count, speed, size, life, gravity);
  p.main.playOnAwake = false;
  p.main.startDelay = delay;
  return p;
}

// ---------------------------------------------------------------------------------------------
// Water and sand

void BuildWaterAndSand(Lagoon& s) {
  auto waterTexture = BoardArt::RadialGradient(256, Art::kShallows, Art::kDeep);
  s.Shape("Lagoon", pb::Mesh::Plane({150, 150}, 4), BoardArt::Textured("Lagoon", waterTexture, Color::white(), 0.9f), nullptr,
          {0, kWaterLevel, 0});
  auto shallows = BoardArt::Clear("Shallows", {Art::kShallows.r, Art::kShallows.g, Art::kShallows.b, 0.6f}, 0.9f);
  s.Shape("Shallows", s.cylinder, shallows, nullptr, {0, kWaterLevel + 0.02f, 0}, {},
          {kSandRadiusX * 2.6f, 0.02f, kSandRadiusZ * 2.7f});
  auto surf = BoardArt::Clear("Surf", {1, 1, 1, 0.65f}, 0.5f);
  s.Shape("Surf", pb::Mesh::Torus(0.5f, 0.012f, 64, 4), surf, nullptr, {0, kWaterLevel + 0.03f, 0}, {},
          {kSandRadiusX * 2.1f, 1.0f, kSandRadiusZ * 2.14f});

  auto wet = BoardArt::Lit("Wet sand", Art::kWetSand, 0.15f);
  s.Shape("Sandbar Rim", pb::Mesh::TilePrism(64, 0.5f, 0.5f, 0.0f, 0.22f, pb::Mesh::Caps::TopOnly), wet, nullptr, {0, -0.37f, 0}, {},
          {kSandRadiusX * 2.16f, 1.0f, kSandRadiusZ * 2.18f});
  s.Shape("Sandbar", pb::Mesh::TilePrism(64, 0.5f, 0.5f, 0.0f, 0.16f, pb::Mesh::Caps::TopOnly), Art::SandMaterial(), nullptr, {0, -0.25f, 0}, {},
          {kSandRadiusX * 2.0f, 1.0f, kSandRadiusZ * 2.0f});
  // A sandy spit carries the hot tub out in front.
  s.Shape("Spit", pb::Mesh::TilePrism(48, 0.5f, 0.5f, 0.0f, 0.2f, pb::Mesh::Caps::TopOnly), Art::SandMaterial(), nullptr,
          {kTubCentre.x, -0.27f, kTubCentre.z}, {}, {kTubRadius * 2.9f, 1.0f, kTubRadius * 2.3f});

  // The inner pool round the die's tray: clear shallow water over pale sand.
  auto poolSand = BoardArt::Lit("Pool sand", BoardArt::Lighter(Art::kSand, 0.1f), 0.1f);
  s.Shape("Pool Floor", pb::Mesh::Cylinder(0.5f, 1.0f, 24, pb::Mesh::Caps::TopOnly), poolSand, nullptr, {0, 0.005f, 0.3f}, {}, {10.4f, 0.01f, 6.0f});
  auto pool = BoardArt::Clear("Pool", {Art::kLagoon.r, Art::kLagoon.g, Art::kLagoon.b, 0.6f}, 0.95f);
  s.Shape("Pool", s.cylinder, pool, nullptr, {0, 0.02f, 0.3f}, {}, {10.0f, 0.02f, 5.7f});
  s.Shape("Pool Edge", pb::Mesh::Torus(0.5f, 0.015f, 64, 4), BoardArt::Lit("Pool edge", Art::kWetSand, 0.2f), nullptr,
          {0, 0.02f, 0.3f}, {}, {10.2f, 1.0f, 5.85f});
}

// ---------------------------------------------------------------------------------------------
// Coral, shells and rocks

// A branching coral: arms leaning out from a foot, each with a round tip.
void BranchCoral(Lagoon& s, const std::string& name, Vector3 at, Color colour, float size, float turn) {
  pb::GameObject& coral = s.Node(name, s.props, at, {0, turn, 0});
  auto body = BoardArt::Lit(name, colour, 0.35f);
  auto tip = BoardArt::Lit(name + " tips", BoardArt::Lighter(colour, 0.25f), 0.4f);
  s.Shape("Foot", s.midSphere, body, &coral.transform(), {0, 0.05f * size, 0}, {}, {0.5f * size, 0.25f * size, 0.5f * size});
  const int arms = 6;
  for (int i = 0; i < arms; ++i) {
    const float yaw = 360.0f / arms * static_cast<float>(i) + 17.0f * static_cast<float>(i % 2);
    const float lean = 22.0f + 9.0f * static_cast<float>(i % 3);
    const float length = size * (0.7f + 0.18f * static_cast<float>((i * 5) % 3));
    pb::GameObject& arm = s.Node("Arm " + std::to_string(i + 1), &coral.transform(), {0, 0.05f * size, 0}, {0, yaw, 0});
    pb::GameObject& leaning = s.Node("Lean", &arm.transform(), {}, {lean, 0, 0});
    s.Shape("Branch", s.branch, body, &leaning.transform(), {0, length * 0.5f, 0}, {}, {0.11f * size, length, 0.11f * size});
    s.Shape("Tip", s.smallSphere, tip, &leaning.transform(), {0, length, 0}, {}, Vector3::one() * 0.19f * size);
  }
}

// A round brain coral, half buried.
void BrainCoral(Lagoon& s, const std::string& name, Vector3 at, Color colour, float size) {
  auto material = BoardArt::Textured(name, BoardArt::Speckled(colour, BoardArt::Darker(colour, 0.2f), 64, 9), Color::white(), 0.3f);
  s.Shape(name, s.dome, material, s.props, at, {0, 30, 0}, {size, size * 0.62f, size});
}

// A fan coral: a flat disc standing on edge.
void FanCoral(Lagoon& s, const std::string& name, Vector3 at, Color colour, float size, float turn) {
  auto fan = BoardArt::Lit(name, colour, 0.3f);
  pb::GameObject& root = s.Node(name, s.props, at, {0, turn, 0});
  s.Shape("Fan", s.fan, fan, &root.transform(), {0, size * 0.45f, 0}, {0, 0, 0}, {size, size * 0.9f, 0.06f});
  s.Shape("Stem", s.cylinder, fan, &root.transform(), {0, size * 0.05f, 0}, {}, {0.08f, size * 0.2f, 0.08f});
}

void Rocks(Lagoon& s, const std::string& name, Vector3 at, float size, int count, float turn) {
  auto rock = BoardArt::Textured("Rock", BoardArt::Speckled(Color::Hex(0x9AA3A8), Color::Hex(0x6B737A), 64, 5), Color::white(), 0.2f);
  pb::GameObject& group = s.Node(name, s.props, at, {0, turn, 0});
  for (int i = 0; i < count; ++i) {
    const float a = 2.4f * static_cast<float>(i);
    const float r = i == 0 ? 0.0f : size * 0.55f;
    const float k = size * (i == 0 ? 1.0f : 0.55f + 0.12f * static_cast<float>(i % 3));
    s.Shape("Rock " + std::to_string(i + 1), s.rockSphere, rock, &group.transform(), {r * std::cos(a), k * 0.2f, r * std::sin(a)},
            {8.0f * i, 37.0f * i, 5.0f * i}, {k * 1.2f, k * 0.75f, k});
  }
}

// Shells and starfish lying flat on the sand.
void BeachFinds(Lagoon& s) {
  const struct {
    const char* emoji;
    const char* name;
    Vector3 at;
    float size, turn;
  } finds[] = {
      {"\U0001F41A", "Shell", {-6.6f, 0.02f, 3.4f}, 0.7f, 20},   {"\u2B50", "Starfish", {6.9f, 0.02f, 3.1f}, 0.6f, -30},
      {"\U0001F41A", "Shell", {8.6f, 0.02f, -3.0f}, 0.55f, 60},  {"\u2B50", "Starfish", {-8.8f, 0.02f, -2.6f}, 0.55f, 15},
      {"\U0001F980", "Crab", {4.9f, 0.02f, -5.4f}, 0.6f, 0},     {"\U0001F41A", "Shell", {-3.4f, 0.02f, -5.9f}, 0.5f, -40},
  };
  int n = 0;
  for (const auto& f : finds) {
    pb::SpriteRenderer& sprite = s.kit.SpriteObject(std::string(f.name) + " " + std::to_string(++n),
                                                                 s.kit.Icon(f.emoji, f.name, 96), s.props, f.at, f.size,
                                                                 false);
    sprite.transform().SetLocalEulerAngles({90, f.turn, 0});
  }
}

void BuildCoral(Lagoon& s) {
  BranchCoral(s, "Pink Coral", {-10.6f, kWaterLevel, -2.4f}, Art::kCoralPink, 1.1f, 10);
  BranchCoral(s, "Orange Coral", {11.2f, kWaterLevel, 1.6f}, Art::kCoralOrange, 1.2f, 40);
  BranchCoral(s, "Purple Coral", {9.8f, kWaterLevel, -5.6f}, Art::kCoralPurple, 0.9f, 70);
  BranchCoral(s, "Pool Coral", {-4.1f, -0.05f, 1.7f}, Art::kCoralPink, 0.7f, 25);
  BranchCoral(s, "Pool Coral Right", {4.3f, -0.05f, -1.0f}, Art::kCoralOrange, 0.6f, 80);
  BrainCoral(s, "Brain Coral", {-3.7f, -0.05f, -1.3f}, Color::Hex(0xF2C14E), 0.8f);
  BrainCoral(s, "Brain Coral Far", {3.9f, -0.05f, 2.2f}, Color::Hex(0x9BD37A), 0.7f);
  BrainCoral(s, "Sea Brain", {12.4f, kWaterLevel, -2.6f}, Color::Hex(0xF29E4C), 1.1f);
  FanCoral(s, "Sea Fan", {-11.4f, kWaterLevel, 0.6f}, Art::kCoralPurple, 1.5f, 60);
  FanCoral(s, "Sea Fan Right", {12.0f, kWaterLevel, 4.4f}, Art::kCoralPink, 1.3f, -30);
  Rocks(s, "Rocks Left", {-9.6f, 0.0f, 4.3f}, 0.6f, 4, 20);
  Rocks(s, "Rocks Right", {9.4f, 0.0f, 4.0f}, 0.5f, 3, 70);
  Rocks(s, "Sea Stack", {14.2f, kWaterLevel, -1.2f}, 1.1f, 4, 5);
  BeachFinds(s);
}

// ---------------------------------------------------------------------------------------------
// The sunken ship

void BuildShip(Lagoon& s) {
  pb::GameObject& ship = s.Node("Sunken Ship", s.props, kShipAt, {-6, 118, 16});
  auto hull = Art::HullMaterial();
  auto dark = BoardArt::Lit("Ship dark wood", Art::kDarkWood, 0.2f);
  // The hull, its bow up out of the water and its stern sunk.
  s.Shape("Hull", pb::Mesh::RoundedBox({5.2f, 1.6f, 1.9f}, 0.5f), hull, &ship.transform(), {0, 0.1f, 0});
  s.Shape("Deck", pb::Mesh::Box({4.8f, 0.12f, 1.6f}), dark, &ship.transform(), {0, 0.92f, 0});
  s.Shape("Bow", s.sphere, hull, &ship.transform(), {2.55f, 0.25f, 0}, {0, 0, -10}, {1.6f, 1.4f, 1.75f});
  s.Shape("Bowsprit", s.cylinder, dark, &ship.transform(), {3.6f, 1.2f, 0}, {0, 0, -62}, {0.12f, 1.8f, 0.12f});
  // A broken mast leaning over, with the rag of a sail.
  pb::GameObject& mast = s.Node("Mast", &ship.transform(), {0.4f, 0.9f, 0}, {18, 0, -24});
  s.Shape("Pole", s.cylinder, dark, &mast.transform(), {0, 1.5f, 0}, {}, {0.2f, 3.0f, 0.2f});
  s.Shape("Yard", s.cylinder, dark, &mast.transform(), {0, 2.5f, 0}, {90, 0, 0}, {0.1f, 2.2f, 0.1f});
  auto sail = BoardArt::Lit("Sail", Color::Hex(0xEFE3C8), 0.1f);
  s.Shape("Sail", pb::Mesh::Box({0.03f, 1.3f, 1.7f}), sail, &mast.transform(), {0.06f, 1.8f, 0}, {0, 0, 6});
  auto flag = s.kit.Icon(Art::kPirateFlagEmoji, "Ship flag", 128);
  s.kit.SpriteObject("Flag", flag, &mast.transform(), {0.0f, 3.25f, 0.0f}, 0.8f);
  // Portholes along the side that faces the board.
  auto glass = BoardArt::Lit("Porthole", Color::Hex(0x1B3A4B), 0.8f);
  for (int i = 0; i < 3; ++i)
    s.Shape("Porthole " + std::to_string(i + 1), pb::Mesh::Cylinder(0.18f, 0.05f, 16), glass, &ship.transform(),
            {-1.4f + 1.1f * static_cast<float>(i), 0.35f, -0.97f}, {90, 0, 0});
  // Seaweed growing up its sunk end, and bubbles rising from the hold.
  auto weed = BoardArt::Lit("Ship seaweed", Art::kSeaweed, 0.2f);
  for (int i = 0; i < 5; ++i)
    s.Shape("Weed " + std::to_string(i + 1), pb::Mesh::Cone(0.09f, 1.2f, 6), weed, &ship.transform(),
            {-2.4f + 0.3f * static_cast<float>(i), 0.4f, -1.0f + 0.4f * static_cast<float>(i % 3)}, {0, 0, 8.0f * (i % 3) - 8.0f});
  pb::GameObject& bubbles = s.Node("Bubbles", &ship.transform(), {-0.8f, 0.9f, 0}, {-90, 0, 0});
  auto& p = bubbles.AddComponent<pb::ParticleSystem>();
  p.main.startLifetime = {1.0f, 1.8f};
  p.main.startSpeed = {0.3f, 0.8f};
  p.main.startSize = {0.08f, 0.2f};
  p.main.startColor = {1, 1, 1, 0.8f};
  p.emission.rateOverTime = 6.0f;
  p.shape.shape = pb::ParticleShapeType::Box;
  p.shape.boxSize = {2.0f, 1.0f, 0.05f};
}

// ---------------------------------------------------------------------------------------------
// The hot tub, its splash, and the start buoy

pb::ParticleSystem& BuildHotTub(Lagoon& s) {
  pb::GameObject& tub = s.Node("Hot Tub", s.props, kTubCentre);
  auto staves = BoardArt::Textured("Tub staves", BoardArt::WoodGrain(Art::kHullWood, Art::kDarkWood), Color::white(), 0.3f);
  staves->textureScale = {8.0f, 1.0f};
  auto band = BoardArt::Lit("Tub band", Color::Hex(0x3B3F48), 0.7f);
  // The staves stop under the water, so the tub reads as full to the brim.
  s.Shape("Staves", pb::Mesh::Cylinder(kTubRadius, kTubWater + 0.3f, 40), staves, &tub.transform(),
          {0, (kTubWater - 0.3f) * 0.5f, 0});
  for (float y : {0.02f, kTubWater - 0.12f})
    s.Shape("Band", pb::Mesh::Torus(kTubRadius + 0.01f, 0.035f, 48, 4), band, &tub.transform(), {0, y, 0});
  s.Shape("Rim", pb::Mesh::Torus(kTubRadius - 0.04f, 0.1f, 48, 8), staves, &tub.transform(), {0, kTubWater + 0.02f, 0});
  s.Shape("Inside", pb::Mesh::Cylinder(kTubRadius - 0.06f, 0.02f, 40), BoardArt::Lit("Tub inside", Color::Hex(0x4FC0E8), 0.3f),
          &tub.transform(), {0, kTubWater + 0.005f, 0});
  auto water = BoardArt::Clear("Tub water", {Art::kTubBlue.r, Art::kTubBlue.g, Art::kTubBlue.b, 0.7f}, 0.95f);
  s.Shape("Water", pb::Mesh::Cylinder(kTubRadius - 0.06f, 0.04f, 40), water, &tub.transform(), {0, kTubWater + 0.01f, 0});

  pb::GameObject& steam = s.Node("Steam", &tub.transform(), {0, kTubWater + 0.1f, 0}, {-90, 0, 0});
  auto& p = steam.AddComponent<pb::ParticleSystem>();
  p.main.startLifetime = {1.6f, 2.6f};
  p.main.startSpeed = {0.25f, 0.6f};
  p.main.startSize = {0.35f, 0.7f};
  p.main.startColor = {1, 1, 1, 0.22f};
  p.main.gravityModifier = -0.01f;
  p.emission.rateOverTime = 6.0f;
  p.shape.shape = pb::ParticleShapeType::Box;
  p.shape.boxSize = {kTubRadius * 1.5f, kTubRadius * 1.5f, 0.05f};
  p.sizeOverLifetime.enabled = true;
  p.sizeOverLifetime.end = 1.8f;

  auto sign = BoardArt::Lettering("HOT TUB", 96, Art::kFoam, Art::kDarkWood);
  pb::GameObject& board = s.Node("Sign", &tub.transform(), {0, kTubTop + 0.42f, -kTubRadius - 0.05f}, {30.0f, 0, 0});
  s.Shape("Plank", pb::Mesh::RoundedBox({1.7f, 0.46f, 0.06f}, 0.04f, 2), Art::HullMaterial(), &board.transform(), {});
  pb::SpriteRenderer& text = s.kit.SpriteObject("Lettering", sign, &board.transform(), {0, 0, -0.04f}, 0.36f, false);
  text.transform().SetLocalEulerAngles({0, 180, 0});
  for (float x : {-0.7f, 0.7f})
    s.Shape("Post", pb::Mesh::Box({0.07f, 0.6f, 0.07f}), Art::HullMaterial(), &tub.transform(), {x, kTubTop + 0.05f, -kTubRadius - 0.06f});

  // The splash lands with the jumper: the hop starts 1 s after the landing and takes 0.6 s.
  pb::GameObject& splash = s.Node("Hot Tub Splash", s.effects, kTubCentre + Vector3{0, kTubWater + 0.1f, 0});
  pb::ParticleSystem& burst = Burst(splash, Color::Hex(0xFFFFFF), Art::kTubBlue, 60, 5.0f, 0.32f, 1.0f, 1.1f, 1.55f);
  burst.shape.radius = 0.6f;
  return burst;
}

void StartBuoy(Lagoon& s) {
  const Vector3 start = s.kit.TileCentre(0);
  pb::GameObject& buoy = s.Node("Start Buoy", s.props, {start.x + 1.55f, 0.0f, start.z - 0.35f});
  auto red = BoardArt::Lit("Buoy red", Color::Hex(0xE8505B), 0.5f);
  auto white = BoardArt::Lit("Buoy white", Art::kFoam, 0.5f);
  s.Shape("Float", s.sphere, red, &buoy.transform(), {0, 0.3f, 0}, {}, {0.6f, 0.5f, 0.6f});
  s.Shape("Stripe", pb::Mesh::Torus(0.29f, 0.06f, 24, 6), white, &buoy.transform(), {0, 0.32f, 0});
  s.Shape("Post", pb::Mesh::Box({0.08f, 0.9f, 0.08f}), Art::HullMaterial(), &buoy.transform(), {0, 0.9f, 0});
  pb::GameObject& board = s.Node("Board", &buoy.transform(), {0, 1.32f, 0}, {35.0f, 0, -3.0f});
  s.Shape("Plank", pb::Mesh::RoundedBox({1.5f, 0.5f, 0.07f}, 0.04f, 2), Art::HullMaterial(), &board.transform(), {});
  auto letters = BoardArt::Lettering("START", 128, Art::kFoam, Art::kDarkWood);
  pb::SpriteRenderer& text =
      s.kit.SpriteObject("Lettering", letters, &board.transform(), {0, 0, -0.045f}, 0.4f, false);
  text.transform().SetLocalEulerAngles({0, 180, 0});
}

// ---------------------------------------------------------------------------------------------
// The pieces' side changes

// Each seat eats what it chose (seaweed or chocolate crumbs) and changes with a shower of
// sparkles in the side's colour; a badge beside its seat tag shows its side.
void DressPieces(Lagoon& s, const std::vector<pb::Ref<piece>>& seats) {
  auto mermaidBadge = s.kit.Icon(Art::kMermaidEmoji, "Mermaid badge", 96);
  auto humanBadge = s.kit.Icon(Art::kHumanEmoji, "Human badge", 96);
  for (const pb::Ref<piece>& seat : seats) {
    if (!seat) continue;
    piece& p = *seat;
    pb::Transform* body = &p.transform();
    auto effect = [&](const char* name, Color from, Color to, int count, float speed, float gravity) {
      pb::GameObject& o = s.Node(name, body, {0, 0.9f, 0});
      return &Burst(o, from, to, count, speed, 0.22f, 1.0f, gravity);
    };
    p.eatSeaweedEffect = effect("Seaweed Crumbs", Art::kSeaweed, Color::Hex(0x8BD17C), 24, 2.2f, 0.6f);
    p.eatChocolateEffect = effect("Chocolate Crumbs", Art::kChocolate, Color::Hex(0xC08A52), 24, 2.2f, 0.6f);
    p.mermaidTransformationEffect = effect("Mermaid Sparkles", Art::kMermaidTeal, Color::Hex(0xBFFCF2), 40, 3.0f, -0.1f);
    p.humanTransformationEffect = effect("Human Sparkles", Art::kHumanOrange, Color::Hex(0xFFE3B0), 40, 3.0f, -0.1f);

    pb::SpriteRenderer& badge =
        s.kit.SpriteObject("Team", mermaidBadge, body, {0.42f, 1.68f, 0.0f}, 0.42f);
    badge.sortingOrder = 2;
    badge.gameObject().SetActive(false);
    auto& team = p.gameObject().AddComponent<TeamBadge>();
    team.owner = &p;
    team.badge = &badge;
    team.mermaidSprite = mermaidBadge;
    team.humanSprite = humanBadge;
  }
}

// Bubbles and confetti in both sides' colours rain over the lagoon.
pb::GameObject& EndEffects(Lagoon& s) {
  return s.kit.EndConfetti(s.effects, Art::kMermaidTeal, Art::kHumanOrange, 20.0f, 3.0f);
}

}  // namespace

BoardTheme LostMermaidScene::Theme() {
  BoardTheme theme;
  theme.palette = Art::Colours();
  theme.characters = Art::Characters();
  theme.music = &LostMermaidSounds::MusicLoop;
  theme.soundsAhead = &LostMermaidSounds::MakeAhead;
  theme.trayCenter = {0.0f, 0.25f, 0.3f};
  theme.trayWood = Color::Hex(0x2F8F9D);
  // A deep sea-green felt, so the white die stands out in its tray.
  theme.trayFelt = Color::Hex(0x145E66);
  // The team bar takes the top of the screen and the dock its bottom.
  theme.landscapeArea = {-0.58f, 0.96f, -0.56f, 0.74f};
  theme.portraitArea = {-0.96f, 0.96f, -0.66f, 0.70f};
  // The ship's mast and the whole hot tub with its sign stay in the angled view.
  theme.framePoints = {kShipAt + Vector3{1.5f, 3.2f, -1.0f}};
  for (float x : {-kTubRadius, kTubRadius})
    for (float y : {-0.3f, kTubTop + 0.8f}) theme.framePoints.push_back(kTubCentre + Vector3{x, y, -kTubRadius});
  // The lose-a-turn view: the tub, its sign and the start tile behind it.
  for (float x : {-kTubRadius - 0.6f, kTubRadius + 0.6f}) {
    theme.jailFramePoints.push_back(kTubCentre + Vector3{x, -0.3f, -kTubRadius - 0.4f});
    theme.jailFramePoints.push_back(kTubCentre + Vector3{x, 2.6f, -kTubRadius});
    theme.jailFramePoints.push_back(kTubCentre + Vector3{x, 0.0f, kTubRadius + 2.4f});
  }
  return theme;
}

namespace {

void Props(BoardKit& kit) {
  Lagoon lagoon{kit};
  BuildWaterAndSand(lagoon);
  BuildCoral(lagoon);
  BuildShip(lagoon);
  StartBuoy(lagoon);
  DressPieces(lagoon, kit.parts().seats);
  LostMermaidLiveProps(kit);

  movementManager& board = kit.board();
  board.hotTubSplashEffect = &BuildHotTub(lagoon);
  board.hotTubSplash = LostMermaidSounds::HotTubSplash();
  // The newest prisoner hops into the first seat of the tub.
  if (!kit.layout().jailSlots.empty()) {
    pb::GameObject& hop = kit.Node("Hot Tub Hop", lagoon.props,
                                   kit.layout().jailSlots[0] + board.PlayersParent->transform().position() +
                                       Vector3{0.0f, kit.theme().tileHeight * 0.5f, 0.0f});
    board.hotTubHopPosition = &hop;
  }
  board.endEffects = &EndEffects(lagoon);
}

// The dock, the team bar and the pirate dad's panel; it wires itself to the board.
pb::Button* Interface(BoardKit& kit) {
  return LostMermaidInterface::Build(kit.runtime(), LostMermaidInterface::Look(), kit.theme().characters, &kit.board())
      .menuButton;
}

}  // namespace

const BoardDescription& LostMermaidScene::Description() {
  static const BoardDescription board{
      .ruleset = Ruleset::lostmermaid,
      .theme = &LostMermaidScene::Theme,
      .tileLooks = &Art::Skins,
      .props = &Props,
      .interface = &Interface,
      // The snack panel's animation reports once the choice has played out.
      .provides = {.components = {BoardComponent::PirateDadPanel}, .reports = {tile::Tiles::piratedad}},
  };
  return board;
}

void LostMermaidScene::Build(pb::Runtime& runtime, const std::string& layoutDirectory) {
  BuildBoard(runtime, Description(), layoutDirectory);
}
