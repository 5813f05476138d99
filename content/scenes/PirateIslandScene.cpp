/*
 * Builds the pirate island board from simple meshes, sprites and animation clips, and describes it
 * to the shared board builder. Build hands BuildBoard a description whose function pointers lead
 * to the theme, tile looks, props and interface. Props does the scenery: it fills one Island with
 * shared materials and meshes, passes it to each builder, and stores the jail door's and effects'
 * animators on the movementManager. An effect waits with its visible parts switched off under an
 * active root, until a trigger starts the clip that shows, moves and hides them. Island, jail,
 * flood and camera points are sized from the constants at the top, while palms, rocks and grass
 * use plain coordinates and do not follow a change there.
 */
#include "content/scenes/PirateIslandScene.h"

#include <cmath>

#include "content/art/BoardArt.h"
#include "content/art/PirateIslandArt.h"
#include "content/scenes/BoardKit.h"
#include "content/scenes/BoardRecipe.h"
#include "content/scenes/EffectAnchor.h"
#include "content/scenes/EffectAnimations.h"
#include "content/scenes/PirateIslandProps.h"
#include "content/sound/InterfaceSounds.h"
#include "content/ui/PirateIslandInterface.h"
#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/math/Mathf.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "game/board/PrefabGroup.h"
#include "game/board/movementManager.h"

using pb::Color;
using pb::Vector3;
using EA = EffectAnimations;
using Art = PirateIslandArt;

namespace {

// The island and the jail, in board coordinates (the loop's middle at the origin).
constexpr float kIslandRadiusX = 10.6f;
constexpr float kIslandRadiusZ = 7.6f;
constexpr float kSeaLevel = -0.3f;
constexpr Vector3 kJailCentre{0.0f, 0.0f, -8.4f};
constexpr float kJailDeckTop = 0.45f;  // jail slots (y 0.3) plus the pieces' standing offset
constexpr float kJailHalfX = 1.85f;
constexpr float kJailHalfZ = 1.15f;
constexpr float kJailHeight = 1.55f;
// Door measurements are relative to the jail's centre: the doorway runs from x -1.45 to -0.5,
// inside the corner posts at -1.85 and 1.85.
constexpr float kDoorLeft = -1.45f;
constexpr float kDoorWidth = 0.95f;

// What the island's props share while the scene is built.
struct Island {
  // Must stay the first member: members are initialised in the order they are declared, and props
  // and effects below read it. Being a reference, it also ties an Island's life to the kit it was
  // made from.
  BoardKit& kit;
  pb::Transform* props = kit.props();
  pb::Transform* effects = kit.effects();
  std::shared_ptr<pb::Material> wood = Art::WoodMaterial();
  std::shared_ptr<pb::Material> darkWood = BoardArt::Lit("Dark wood", Art::kDarkWood, 0.25f);
  std::shared_ptr<pb::Material> iron = Art::IronMaterial();
  std::shared_ptr<pb::Material> gold = Art::GoldMaterial();
  std::shared_ptr<pb::Material> rock = BoardArt::Textured("Rock", BoardArt::Speckled(Art::kRock, Color::Hex(0x6B6F76), 64, 5),
                                                          Color::white(), 0.2f);
  // The shared round meshes are one unit across, so the scale given to a shape is its size: a
  // coconut scaled by 0.22 is 0.22 wide.
  std::shared_ptr<pb::Mesh> sphere = pb::Mesh::Sphere(0.5f, 24, 12);
  std::shared_ptr<pb::Mesh> cylinder = pb::Mesh::Cylinder(0.5f, 1.0f, 20);
  // Middling round things (the hoard, the foam) show a smooth outline with fewer steps than
  // the big ones.
  std::shared_ptr<pb::Mesh> midSphere = pb::Mesh::Sphere(0.5f, 16, 8);
  // Small round things need fewer steps than the big ones: a coconut is a few pixels across,
  // and a frond is flat, so its thickness needs only a few rings and its outline a dozen steps.
  std::shared_ptr<pb::Mesh> smallSphere = pb::Mesh::Sphere(0.5f, 8, 6);
  // Rocks may show a facet or two.
  std::shared_ptr<pb::Mesh> rockSphere = pb::Mesh::Sphere(0.5f, 12, 7);
  std::shared_ptr<pb::Mesh> frond = pb::Mesh::Sphere(0.5f, 12, 6);
  // A trunk's pieces overlap (and the crown covers the top), so no ends show; it is a few
  // pixels wide, and so are the rings round it.
  std::shared_ptr<pb::Mesh> trunk = pb::Mesh::Cylinder(0.5f, 1.0f, 12, pb::Mesh::Caps::None);
  std::shared_ptr<pb::Mesh> trunkRing = pb::Mesh::Torus(0.5f, 0.08f, 10, 3);
  // Posts whose ends stand in the water or the deck and under a beam.
  std::shared_ptr<pb::Mesh> post = pb::Mesh::Cylinder(0.5f, 1.0f, 12, pb::Mesh::Caps::None);
};

// ---------------------------------------------------------------------------------------------
// Ground

void BuildSeaAndIsland(Island& s) {
  auto seaTexture = BoardArt::RadialGradient(256, Art::kShallows, Art::kDeepSea);
  auto sea = BoardArt::Textured("Sea", seaTexture, Color::white(), 0.85f);
  s.kit.Shape("Sea", pb::Mesh::Plane({150, 150}, 4), sea, nullptr, {0, kSeaLevel, 0});
  // Shallow water over the sand shelf, and the surf line round the beach.
  auto shallows = BoardArt::Clear("Shallows", {Art::kShallows.r, Art::kShallows.g, Art::kShallows.b, 0.55f}, 0.9f);
  // Sits 0.02 above the sea, and the surf 0.03 above it, so that the flat layers never share a
  // height and flicker through each other.
  s.kit.Shape("Shallows", pb::Mesh::Cylinder(0.5f, 1.0f, 20, pb::Mesh::Caps::TopOnly), shallows, nullptr, {0, kSeaLevel + 0.02f, 0}, {},
          {kIslandRadiusX * 2.5f, 0.02f, kIslandRadiusZ * 2.6f});
  auto surf = BoardArt::Clear("Surf", {1, 1, 1, 0.6f}, 0.5f);
  // Only x and z are scaled up, by about 22 and 16, so the ring's thin tube spreads into a broad
  // flat band while its height stays as it was.
  s.kit.Shape("Surf", pb::Mesh::Torus(0.5f, 0.012f, 64, 4), surf, nullptr, {0, kSeaLevel + 0.03f, 0}, {},
          {kIslandRadiusX * 2.12f, 1.0f, kIslandRadiusZ * 2.16f});

  // The island: a flat sandy top whose bevelled rim runs down into the water.
  auto beach = BoardArt::Lit("Wet sand", Art::kWetSand, 0.15f);
  // Slightly wider than the dry island: a half width of about 11.55 against 10.6 leaves nearly one
  // unit of wet sand showing at the sides. The surf, at about 11.24, falls between the two edges.
  s.kit.Shape("Beach", pb::Mesh::TilePrism(64, 0.5f, 0.5f, 0.0f, 0.22f, pb::Mesh::Caps::TopOnly), beach, nullptr, {0, -0.37f, 0}, {},
          {kIslandRadiusX * 2.18f, 1.0f, kIslandRadiusZ * 2.2f});
  s.kit.Shape("Island", pb::Mesh::TilePrism(64, 0.5f, 0.5f, 0.0f, 0.16f, pb::Mesh::Caps::TopOnly), Art::SandMaterial(), nullptr, {0, -0.25f, 0}, {},
          {kIslandRadiusX * 2.0f, 1.0f, kIslandRadiusZ * 2.0f});
  // Tufts of dune grass about the sand.
  auto grass = BoardArt::Lit("Dune grass", Color::Hex(0x7DAA4A), 0.1f);
  auto blade = pb::Mesh::Cone(0.05f, 0.5f, 6, pb::Mesh::Caps::TopOnly);  // its foot is in the sand
  const Vector3 tufts[] = {{-5.6f, 0, 2.9f},  {-6.2f, 0, 2.4f}, {5.9f, 0, 1.7f},  {6.3f, 0, 2.3f},  {-2.3f, 0, -3.3f},
                           {3.4f, 0, -3.1f},  {0.9f, 0, 3.5f},  {-9.9f, 0, 1.8f}, {9.6f, 0, -2.6f}, {-4.0f, 0, -6.8f},
                           {4.4f, 0, -6.6f},  {8.2f, 0, 5.0f},  {-1.8f, 0, 3.2f}};
  int n = 0;
  for (const Vector3& at : tufts) {
    ++n;
    // Turning each tuft by another 47 degrees keeps the thirteen from looking like copies.
    pb::GameObject& tuft = s.kit.Node("Grass " + std::to_string(n), s.props, at, {0, 47.0f * static_cast<float>(n), 0});
    for (int b = 0; b < 6; ++b) {
      // 1.05 radians is close to a sixth of a turn, so six blades make a full ring.
      float a = 1.05f * static_cast<float>(b);
      // Gives heights of 0.8, 1.05 or 1.3 without random numbers, so the island looks the same on
      // each build. For the first tuft (n = 1) blades 0, 1 and 2 get remainders 1, 2 and 0, hence
      // 1.05, 1.3 and 0.8.
      float h = 0.8f + 0.25f * static_cast<float>((b * 7 + n) % 3);
      // The sine and cosine that place the blade also tilt it, so it leans 20 degrees away from
      // the tuft's middle. The lift scales with h, which keeps the foot just under the sand for
      // short and tall blades alike.
      s.kit.Shape("Blade", blade, grass, &tuft.transform(), {0.09f * std::cos(a), 0.22f * h, 0.09f * std::sin(a)},
              {20.0f * std::sin(a), 0, -20.0f * std::cos(a)}, {1.0f, h, 1.0f});
    }
  }
}

// A palm: a curving trunk of rings, a crown of drooping fronds and three coconuts.
void PalmTree(Island& s, const std::string& name, Vector3 at, float height, float lean, float turn) {
  pb::GameObject& palm = s.kit.Node(name, s.props, at, {0, turn, 0});
  // This local is the trunk's material; s.trunk, used in the loop, is its mesh.
  auto trunk = BoardArt::Lit("Palm trunk", Art::kPalmTrunk, 0.15f);
  auto ring = BoardArt::Lit("Palm rings", BoardArt::Darker(Art::kPalmTrunk, 0.25f), 0.1f);
  auto leaf = BoardArt::Lit("Palm leaf", Art::kPalmLeaf, 0.35f);
  auto coconut = BoardArt::Lit("Coconut", Color::Hex(0x6B4423), 0.3f);
  const int segments = 7;
  // The running foot of the next trunk piece, in the palm's own space. The loop walks it upward,
  // and it ends as the place for the crown.
  Vector3 p{0, 0, 0};
  float angle = 0.0f;
  for (int i = 0; i < segments; ++i) {
    float t = static_cast<float>(i) / segments;
    float radius = 0.2f - 0.08f * t;
    float step = height / segments;
    // Squaring t keeps the foot upright and bends the upper part more. As t stops at 6/7, the full
    // lean is not reached: a lean of 18 ends at about 13.2 degrees.
    angle = lean * t * t;
    // The direction leans toward +x by the angle, and the pieces below are turned by -angle about
    // z to match. Changing one sign without the other would break the trunk into steps.
    Vector3 dir{std::sin(angle * pb::Mathf::Deg2Rad), std::cos(angle * pb::Mathf::Deg2Rad), 0};
    Vector3 mid = p + dir * (step * 0.5f);
    // Placed by its middle, half a step along, and made 4 percent too long so that neighbours
    // overlap and the bends show no gaps. These pieces have no end caps, so a gap would let the
    // eye see inside.
    s.kit.Shape("Trunk " + std::to_string(i + 1), s.trunk, trunk, &palm.transform(), mid, {0, 0, -angle},
            {radius * 2, step * 1.04f, radius * 2});
    s.kit.Shape("Ring " + std::to_string(i + 1), s.trunkRing, ring, &palm.transform(), p + dir * step,
            {0, 0, -angle}, {radius * 2.1f, 1.0f, radius * 2.1f});
    p = p + dir * step;
  }
  // Takes only the trunk's end point, not its tilt, so the fronds spread evenly about the vertical
  // however far the palm leans.
  pb::GameObject& crown = s.kit.Node("Crown", &palm.transform(), p);
  for (int i = 0; i < 8; ++i) {
    float yaw = 45.0f * static_cast<float>(i) + 10.0f;
    // The arm carries the turn about the trunk and the leaf inside it carries the droop, so each
    // frond droops along its own outward direction.
    pb::GameObject& arm = s.kit.Node("Frond " + std::to_string(i + 1), &crown.transform(), {}, {0, yaw, 0});
    // Neighbouring fronds alternate between 18 and 28 degrees, which gives the crown two layers.
    float droop = 18.0f + 10.0f * static_cast<float>(i % 2);
    // The leaf is 1.9 long and centred 0.85 out, so its inner end reaches about the crown's middle
    // and hides the open top of the trunk.
    s.kit.Shape("Leaf", s.frond, leaf, &arm.transform(), {0, -0.25f, 0.85f}, {droop, 0, 0}, {0.42f, 0.07f, 1.9f});
  }
  for (int i = 0; i < 3; ++i) {
    float yaw = 120.0f * static_cast<float>(i) * pb::Mathf::Deg2Rad;
    s.kit.Shape("Coconut " + std::to_string(i + 1), s.smallSphere, coconut, &crown.transform(),
            {0.17f * std::cos(yaw), -0.16f, 0.17f * std::sin(yaw)}, {}, Vector3::one() * 0.22f);
  }
}

void Rocks(Island& s, const std::string& name, Vector3 at, float size, int count, float turn) {
  pb::GameObject& group = s.kit.Node(name, s.props, at, {0, turn, 0});
  for (int i = 0; i < count; ++i) {
    // 2.4 radians is about 137.5 degrees, an angle that keeps following stones from lining up,
    // whatever the count.
    float a = 2.4f * static_cast<float>(i);
    float r = i == 0 ? 0.0f : size * 0.55f;
    // The first rock stands in the middle at full size and the others ring it at 0.67, 0.79 and
    // 0.55 of that size, repeating in threes. With size 0.7 that makes 0.7, then about 0.47, 0.55
    // and 0.39.
    float k = size * (i == 0 ? 1.0f : 0.55f + 0.12f * static_cast<float>(i % 3));
    // Raised by 0.22 k while half its height is 0.375 k, so the rock is partly buried and does not
    // seem to balance on the ground.
    s.kit.Shape("Rock " + std::to_string(i + 1), s.rockSphere, s.rock, &group.transform(),
            {r * std::cos(a), k * 0.22f, r * std::sin(a)}, {8.0f * i, 37.0f * i, 5.0f * i}, {k * 1.2f, k * 0.75f, k});
  }
}

void TreasureChest(Island& s, Vector3 at, float turn) {
  pb::GameObject& chest = s.kit.Node("Treasure Chest", s.props, at, {0, turn, 0});
  auto box = pb::Mesh::RoundedBox({1.3f, 0.66f, 0.85f}, 0.06f, 2);
  s.kit.Shape("Body", box, s.wood, &chest.transform(), {0, 0.33f, 0});
  // The iron is a little taller and deeper than the wooden body (0.7 by 0.88 against 0.66 by
  // 0.85), so it stands proud of the wood and is not lost in the same surface.
  for (float x : {-0.5f, 0.5f})
    s.kit.Shape("Band", pb::Mesh::Box({0.1f, 0.7f, 0.88f}), s.iron, &chest.transform(), {x, 0.34f, 0});
  // The lid stands open at its back hinge, and the hoard glitters inside.
  pb::GameObject& hinge = s.kit.Node("Lid Hinge", &chest.transform(), {0, 0.66f, 0.42f}, {-62.0f, 0, 0});
  s.kit.Shape("Lid", pb::Mesh::RoundedBox({1.32f, 0.14f, 0.87f}, 0.06f, 2), s.wood, &hinge.transform(), {0, 0.07f, -0.43f});
  s.kit.Shape("Hoard", s.midSphere, s.gold, &chest.transform(), {0, 0.62f, 0}, {}, {1.12f, 0.3f, 0.7f});
  auto coin = pb::Mesh::Cylinder(0.12f, 0.035f, 18);
  // Coins are 0.035 thick, so a centre at 0.02 lays them flat a hair above the sand.
  const Vector3 spilled[] = {{0.85f, 0.02f, -0.35f}, {0.62f, 0.02f, -0.62f}, {1.05f, 0.02f, 0.05f}, {-0.8f, 0.02f, -0.5f}};
  int n = 0;
  for (const Vector3& p : spilled) s.kit.Shape("Coin " + std::to_string(++n), coin, s.gold, &chest.transform(), p, {0, 0, 0});
  s.kit.Shape("Standing Coin", coin, s.gold, &chest.transform(), {0.78f, 0.13f, -0.46f}, {78, 20, 0});
}

void RootBeerKeg(Island& s, Vector3 at) {
  pb::GameObject& keg = s.kit.Node("Root Beer Keg", s.props, at, {0, 20, 0});
  s.kit.Shape("Body", s.cylinder, s.wood, &keg.transform(), {0, 0.42f, 0}, {}, {0.72f, 0.84f, 0.72f});
  for (float y : {0.15f, 0.7f})
    s.kit.Shape("Hoop", pb::Mesh::Torus(0.37f, 0.03f, 24, 4), s.iron, &keg.transform(), {0, y, 0});
  // Centred near the keg's top at 0.84, so the lower half is hidden in the body and the upper half
  // shows as a head of froth.
  s.kit.Shape("Foam", s.midSphere, BoardArt::Lit("Foam", Art::kFoam, 0.4f), &keg.transform(), {0, 0.86f, 0}, {}, {0.7f, 0.22f, 0.7f});
  s.kit.Shape("Tap", pb::Mesh::Cylinder(0.05f, 0.25f, 10), s.iron, &keg.transform(), {0, 0.25f, -0.42f}, {90, 0, 0});
}

// The start tile's Jolly Roger and a "START" sign.
void StartMarkers(Island& s) {
  // Read from the layout, so the flag and sign follow tile 0 if it moves. Only its x and z are
  // used; both markers stand at height 0.
  const Vector3 start = s.kit.TileCentre(0);
  pb::GameObject& flag = s.kit.Node("Start Flag", s.props, {start.x - 1.5f, 0.0f, start.z - 0.3f});
  s.kit.Shape("Pole", pb::Mesh::Cylinder(0.045f, 2.1f, 10), s.darkWood, &flag.transform(), {0, 1.05f, 0});
  s.kit.Shape("Knob", s.smallSphere, s.gold, &flag.transform(), {0, 2.12f, 0}, {}, Vector3::one() * 0.12f);
  auto roger = pb::Sprite::FromTexture("Jolly Roger", Art::JollyRoger(s.kit.emojiFont()));
  pb::SpriteRenderer& cloth = s.kit.SpriteObject("Jolly Roger", roger, &flag.transform(),
                                                              {0.42f, 1.78f, 0}, 0.56f, false);
  cloth.transform().SetLocalEulerAngles({0, 180, 0});

  pb::GameObject& sign = s.kit.Node("Start Sign", s.props, {start.x + 1.5f, 0.0f, start.z - 0.35f});
  s.kit.Shape("Post", pb::Mesh::Box({0.1f, 1.0f, 0.1f}), s.darkWood, &sign.transform(), {0, 0.5f, 0});
  // Tipped back toward the sky so the angled view reads it.
  pb::GameObject& board = s.kit.Node("Board", &sign.transform(), {0, 1.0f, 0}, {35.0f, 0, -3.0f});
  s.kit.Shape("Plank", pb::Mesh::RoundedBox({1.5f, 0.5f, 0.07f}, 0.04f, 2), s.wood, &board.transform(), {});
  auto letters = BoardArt::Lettering("START", 128, Art::kFoam, Art::kDarkWood);
  // The plank is 0.07 thick, so its face is at -0.035 and the lettering floats 0.01 in front of
  // it. Any closer and the two would flicker together. The half turn below makes the sprite face
  // outward from that side.
  pb::SpriteRenderer& text =
      s.kit.SpriteObject("Lettering", letters, &board.transform(), {0, 0, -0.045f}, 0.4f, false);
  text.transform().SetLocalEulerAngles({0, 180, 0});
}

// ---------------------------------------------------------------------------------------------
// The jail on stilts, with its swinging door

pb::Animator& BuildJail(Island& s) {
  pb::GameObject& jail = s.kit.Node("Jail", s.props, kJailCentre);
  // Sunk to its middle in the sea.
  s.kit.Shape("Islet", pb::Mesh::Dome(0.5f, 24, 12), s.rock, &jail.transform(), {0.1f, -0.42f, -0.1f}, {0, 8, 0}, {5.0f, 1.0f, 3.2f});
  // Rocks places its group under the shared props node and not under the jail, so the jail's
  // centre has to be added here.
  Rocks(s, "Jail Rocks", kJailCentre + Vector3{2.6f, -0.1f, -0.7f}, 0.8f, 3, 40);
  auto planks = Art::WoodMaterial();
  planks->textureScale = {1.0f, 3.0f};
  // Lowered by half its thickness, so that the upper face, not the middle, lies at kJailDeckTop,
  // where the pieces stand.
  s.kit.Shape("Deck", pb::Mesh::RoundedBox({kJailHalfX * 2 + 0.3f, 0.22f, kJailHalfZ * 2 + 0.3f}, 0.06f, 2), planks,
          &jail.transform(), {0, kJailDeckTop - 0.11f, 0});
  for (float x : {-kJailHalfX, kJailHalfX})
    for (float z : {-kJailHalfZ, kJailHalfZ}) {
      // Reaches from -0.4 to 0.3, which puts the lower end under the sea at -0.3 and the upper end
      // inside the deck, whose underside is at 0.23. The post mesh has no end caps, so both ends
      // must stay hidden.
      s.kit.Shape("Stilt", s.post, s.darkWood, &jail.transform(), {x, -0.05f, z}, {}, {0.2f, 0.7f, 0.2f});
      s.kit.Shape("Corner Post", pb::Mesh::Box({0.16f, kJailHeight, 0.16f}), s.darkWood, &jail.transform(),
              {x, kJailDeckTop + kJailHeight * 0.5f, z});
    }
  const float top = kJailDeckTop + kJailHeight;
  s.kit.Shape("Beam Front", pb::Mesh::Box({kJailHalfX * 2 + 0.2f, 0.14f, 0.16f}), s.darkWood, &jail.transform(),
          {0, top, -kJailHalfZ});
  s.kit.Shape("Beam Back", pb::Mesh::Box({kJailHalfX * 2 + 0.2f, 0.14f, 0.16f}), s.darkWood, &jail.transform(),
          {0, top, kJailHalfZ});
  for (float x : {-kJailHalfX, kJailHalfX})
    s.kit.Shape("Beam Side", pb::Mesh::Box({0.16f, 0.14f, kJailHalfZ * 2}), s.darkWood, &jail.transform(), {x, top, 0});

  // Bars are two pixels wide, and their ends stand in the deck and the beams.
  auto bar = pb::Mesh::Cylinder(0.035f, kJailHeight, 6, pb::Mesh::Caps::None);
  const float barY = kJailDeckTop + kJailHeight * 0.5f;
  // Back and front bars share one loop so that they line up across the cell. The back bar is
  // placed before the doorway test, which leaves the back wall whole.
  for (float x = -kJailHalfX + 0.3f; x < kJailHalfX - 0.1f; x += 0.3f) {
    s.kit.Shape("Bar Back", bar, s.iron, &jail.transform(), {x, barY, kJailHalfZ});
    // With a 0.05 margin the gap runs from -1.5 to -0.45: the front bars at -1.25, -0.95 and -0.65
    // are left out, while those at -1.55 and -0.35 frame the door.
    if (x > kDoorLeft - 0.05f && x < kDoorLeft + kDoorWidth + 0.05f) continue;  // the doorway
    s.kit.Shape("Bar Front", bar, s.iron, &jail.transform(), {x, barY, -kJailHalfZ});
  }
  for (float z = -kJailHalfZ + 0.3f; z < kJailHalfZ - 0.1f; z += 0.3f)
    for (float x : {-kJailHalfX, kJailHalfX}) s.kit.Shape("Bar Side", bar, s.iron, &jail.transform(), {x, barY, z});

  // The door hangs on its left edge and swings out toward the beach.
  pb::GameObject& hinge = s.kit.Node("Jail Door", &jail.transform(), {kDoorLeft, 0, -kJailHalfZ});
  // Shorter than the wall bars by 0.1 and centred at the same height, so the door's foot is at 0.5
  // and clears the deck by 0.05 when it swings.
  auto doorBar = pb::Mesh::Cylinder(0.04f, kJailHeight - 0.1f, 6, pb::Mesh::Caps::TopOnly);
  for (float x = 0.12f; x < kDoorWidth; x += 0.27f)
    s.kit.Shape("Door Bar", doorBar, s.iron, &hinge.transform(), {x, barY, 0});
  for (float y : {kJailDeckTop + 0.25f, top - 0.25f})
    s.kit.Shape("Door Rail", pb::Mesh::Box({kDoorWidth, 0.08f, 0.08f}), s.iron, &hinge.transform(), {kDoorWidth * 0.5f, y, 0});
  s.kit.Shape("Lock", pb::Mesh::RoundedBox({0.16f, 0.2f, 0.1f}, 0.03f, 2), s.gold, &hinge.transform(),
          {kDoorWidth - 0.1f, barY, -0.06f});

  // The sign over the door, tipped back so it faces the beach and the sky.
  pb::GameObject& sign = s.kit.Node("Jail Sign", &jail.transform(), {0.45f, top + 0.42f, -kJailHalfZ}, {38.0f, 0, 0});
  s.kit.Shape("Board", pb::Mesh::RoundedBox({2.3f, 0.62f, 0.08f}, 0.05f, 2), s.wood, &sign.transform(), {});
  auto letters = BoardArt::Lettering("JAIL", 128, Art::kFoam, Art::kDarkWood);
  pb::SpriteRenderer& text =
      s.kit.SpriteObject("Lettering", letters, &sign.transform(), {0.25f, 0, -0.05f}, 0.5f, false);
  text.transform().SetLocalEulerAngles({0, 180, 0});
  pb::SpriteRenderer& chains = s.kit.SpriteObject(
      "Chains", s.kit.Icon("\u26D3\uFE0F", "Chains", 96), &sign.transform(), {-0.72f, 0, -0.05f}, 0.48f, false);
  chains.transform().SetLocalEulerAngles({0, 180, 0});

  auto swing = pb::AnimationClip::Make("Jail door swing", 2.6f);
  // The door is flung to 105 degrees in 0.35 s, bounces back to 96, and stays wide open until 1.9
  // s. It then slams a little past shut, to -4, and settles at 0, so the next swing starts from
  // the closed pose.
  swing->AnimateLocalEulerAngles("", EA::Vectors({{0.0f, {0, 0, 0}},
                                                  {0.35f, {0, 105, 0}},
                                                  {0.5f, {0, 96, 0}},
                                                  {1.9f, {0, 100, 0}},
                                                  {2.35f, {0, -4, 0}},
                                                  {2.6f, {0, 0, 0}}}),
                                 pb::Interpolation::Smooth);
  // Sits on the hinge and not on the jail, so the swing turns the door alone.
  auto& animator = hinge.AddComponent<pb::Animator>();
  animator.controller = EA::Triggered("Jail door", "popup", "Swing", swing);
  return animator;
}

// ---------------------------------------------------------------------------------------------
// Effects

// "Wake": a big chain pops over the jail in a cloud of dust.
pb::Animator& GoToJailEffect(Island& s) {
  // Kept under effects in board coordinates, centred 3 units above the jail's base, clear of the
  // sign.
  pb::GameObject& root = s.kit.Node("Go To Jail", s.effects, kJailCentre + Vector3{0.25f, 3.0f, -0.4f});
  pb::SpriteRenderer& chain =
      s.kit.SpriteObject("Chains", s.kit.Icon("\u26D3\uFE0F", "Go to jail", 160), &root.transform(),
                                      {}, 1.3f);
  chain.sortingOrder = 5;
  // The sprite is hidden and not the root, because the root holds the Animator that has to receive
  // the trigger. The clip turns the sprite on at its first key. The other triggered effects below
  // use the same arrangement.
  chain.gameObject().SetActive(false);
  // 2.4 below the root puts the dust at height 0.6, just above the deck, while the chain hangs
  // overhead.
  pb::GameObject& dust = s.kit.Node("Dust", &root.transform(), {0, -2.4f, 0});
  BoardKit::Burst(dust, Color::Hex(0xE8D6B0), Color::Hex(0xB9A27A), 26, 2.6f, 0.55f, 1.1f, 0.3f);
  dust.SetActive(false);

  auto clip = pb::AnimationClip::Make("Go to jail", 2.3f);
  clip->AnimateActive("Chains", EA::Flags({{0.0f, true}, {2.15f, false}}));
  // Pops past full size to 1.35 and settles at 1. It has shrunk to nothing by 2.1 s, before the
  // switch-off at 2.15 s, so the chain never blinks out at full size.
  clip->AnimateLocalScale("Chains", EA::Uniform({{0.0f, 0.0f}, {0.25f, 1.35f}, {0.42f, 1.0f}, {1.8f, 1.0f}, {2.1f, 0.0f}}));
  clip->AnimateLocalEulerAngles("Chains", EA::Vectors({{0.0f, {0, 0, 0}}, {2.1f, {0, 0, 0}}}));
  clip->AnimateActive("Dust", EA::Flags({{0.0f, true}, {2.15f, false}}));
  auto& animator = root.AddComponent<pb::Animator>();
  animator.controller = EA::Triggered("Go to jail", "Wake", "Wake", clip);
  return animator;
}

// "Wake" where the piece landed: a coin bursts out of the sand with a sparkle.
pb::Animator& BuriedTreasureEffect(Island& s) {
  pb::GameObject& root = s.kit.Node("Buried Treasure", s.effects);
  pb::SpriteRenderer& coin = s.kit.SpriteObject("Coin", s.kit.Icon("\U0001FA99", "Treasure", 160),
                                                             &root.transform(), {0, 0.3f, 0}, 1.7f);
  coin.sortingOrder = 5;
  coin.gameObject().SetActive(false);
  pb::GameObject& sparkle = s.kit.Node("Sparkle", &root.transform(), {0, 0.5f, 0});
  BoardKit::Burst(sparkle, Color::Hex(0xFFE27A), Color::Hex(0xFFFFFF), 40, 3.6f, 0.45f, 1.1f, 0.6f);
  sparkle.SetActive(false);
  pb::GameObject& sand = s.kit.Node("Sand", &root.transform(), {0, 0.2f, 0});
  BoardKit::Burst(sand, Color::Hex(0xF1DCA7), Color::Hex(0xC9A66B), 30, 2.8f, 0.55f, 0.9f, 1.4f);
  sand.SetActive(false);

  auto clip = pb::AnimationClip::Make("Buried treasure", 2.5f);
  clip->AnimateActive("Coin", EA::Flags({{0.0f, true}, {2.35f, false}}));
  // Heights are relative to the root, so the leap looks the same wherever the effect is placed.
  // The coin shoots up to 2.6 in 0.55 s, sinks slightly while it turns, then lifts away to 3.4 as
  // it shrinks.
  clip->AnimateLocalPosition("Coin", EA::Vectors({{0.0f, {0, 0.3f, 0}}, {0.55f, {0, 2.6f, 0}}, {1.8f, {0, 2.4f, 0}},
                                                  {2.3f, {0, 3.4f, 0}}}),
                             pb::Interpolation::Smooth);
  // Squeezing the width reads as the coin turning over.
  clip->AnimateLocalScale("Coin", EA::Vectors({{0.0f, {0.3f, 0.3f, 1}},
                                               {0.55f, {1.2f, 1.2f, 1}},
                                               {0.8f, {0.15f, 1.2f, 1}},
                                               {1.05f, {1.2f, 1.2f, 1}},
                                               {1.3f, {0.15f, 1.2f, 1}},
                                               {1.55f, {1.2f, 1.2f, 1}},
                                               {2.3f, {0.0f, 0.0f, 1}}}));
  // Held back until 0.45 s so the sparkle bursts as the coin nears the top of its leap at 0.55 s;
  // the sand flies from the start.
  clip->AnimateActive("Sparkle", EA::Flags({{0.45f, true}, {2.35f, false}}));
  clip->AnimateActive("Sand", EA::Flags({{0.0f, true}, {2.35f, false}}));
  auto& animator = root.AddComponent<pb::Animator>();
  animator.controller = EA::Triggered("Buried treasure", "Wake", "Wake", clip);
  // This effect and the stolen coin belong to wherever a piece landed, so their roots are made
  // without a position and carry an EffectAnchor that knows the animator. The effects with a fixed
  // place have no anchor.
  root.AddComponent<EffectAnchor>().effect = &animator;
  return animator;
}

// "Wake" where the piece landed: the coin is snatched away in a puff.
pb::Animator& CoinStolenEffect(Island& s) {
  pb::GameObject& root = s.kit.Node("Coin Stolen", s.effects);
  pb::SpriteRenderer& coin = s.kit.SpriteObject("Coin", s.kit.Icon("\U0001FA99", "Stolen coin", 128),
                                                             &root.transform(), {0, 1.0f, 0}, 1.3f);
  coin.sortingOrder = 5;
  coin.gameObject().SetActive(false);
  pb::SpriteRenderer& skull = s.kit.SpriteObject("Skull", s.kit.Icon("\u2620\uFE0F", "Thief", 128),
                                                              &root.transform(), {0, 2.4f, 0}, 1.6f);
  // One above the coin's order, so the skull is drawn over the coin where they overlap.
  skull.sortingOrder = 6;
  skull.gameObject().SetActive(false);
  pb::GameObject& puff = s.kit.Node("Puff", &root.transform(), {0, 0.9f, 0});
  BoardKit::Burst(puff, Color::Hex(0xD8D8D8), Color::Hex(0x8E8E8E), 30, 2.2f, 0.9f, 0.9f, -0.1f);
  puff.SetActive(false);

  auto clip = pb::AnimationClip::Make("Coin stolen", 1.9f);
  clip->AnimateActive("Coin", EA::Flags({{0.0f, true}, {1.75f, false}}));
  // After a short hop the coin is carried off sideways and upward, dwindling to 0.2 on the way.
  // The skull is gone by 1.3 s, so the end of the flight is seen alone.
  clip->AnimateLocalPosition("Coin", EA::Vectors({{0.0f, {0, 1.0f, 0}}, {0.35f, {0, 1.8f, 0}}, {1.7f, {3.6f, 4.2f, 2.4f}}}),
                             pb::Interpolation::Smooth);
  clip->AnimateLocalScale("Coin", EA::Uniform({{0.0f, 0.6f}, {0.35f, 1.1f}, {1.7f, 0.2f}}));
  clip->AnimateActive("Skull", EA::Flags({{0.0f, true}, {1.3f, false}}));
  clip->AnimateLocalScale("Skull", EA::Uniform({{0.0f, 0.0f}, {0.2f, 1.25f}, {0.35f, 1.0f}, {1.0f, 1.0f}, {1.25f, 0.0f}}));
  clip->AnimateActive("Puff", EA::Flags({{0.0f, true}, {1.75f, false}}));
  auto& animator = root.AddComponent<pb::Animator>();
  animator.controller = EA::Triggered("Coin stolen", "Wake", "Wake", clip);
  root.AddComponent<EffectAnchor>().effect = &animator;
  return animator;
}

// "Wake" on a wash landing: a root-beer whirl spins up in the middle of the island.
pb::Animator& MixingTilesEffect(Island& s) {
  pb::GameObject& root = s.kit.Node("Mixing Tiles", s.effects, {0, 0.07f, 0.3f});
  // The turning is done by this node and the laying flat by the swirl inside it. If the clip
  // turned the sprite itself, its angles would replace the -90 tilt and stand the whirl upright.
  pb::GameObject& spin = s.kit.Node("Spin", &root.transform());
  pb::SpriteRenderer& swirl = s.kit.SpriteObject("Swirl", s.kit.Icon("\U0001F300", "Whirl", 256),
                                                              &spin.transform(), {}, 9.0f, false);
  swirl.transform().SetLocalEulerAngles({-90, 0, 0});
  swirl.color = {1, 1, 1, 0.85f};
  spin.SetActive(false);
  pb::GameObject& bubbles = s.kit.Node("Bubbles", &root.transform(), {0, 0.2f, 0});
  auto& p = bubbles.AddComponent<pb::ParticleSystem>();
  // Plays once and stops giving off bubbles at 4.5 s, shortly before the clip hides the node at
  // 4.9 s. At 40 a second that is about 180 bubbles.
  p.main.duration = 4.5f;
  p.main.looping = false;
  p.main.startLifetime = {1.0f, 1.8f};
  p.main.startSpeed = {0.6f, 1.6f};
  p.main.startSize = {0.18f, 0.42f};
  p.main.startColor = Art::kFoam;
  p.main.randomColor = true;
  p.main.startColorMax = Color::Hex(0xC98A4B);
  // A negative value makes the bubbles drift upward instead of falling.
  p.main.gravityModifier = -0.05f;
  p.emission.rateOverTime = 40.0f;
  p.shape.shape = pb::ParticleShapeType::Box;
  p.shape.boxSize = {12.0f, 7.0f, 0.2f};
  // Tips the emitter so that its 12 by 7 face lies along the island and its thin side points up.
  // Without this the bubbles would come from an upright wall.
  bubbles.transform().SetLocalEulerAngles({-90, 0, 0});
  bubbles.SetActive(false);

  auto clip = pb::AnimationClip::Make("Mixing tiles", 5.0f);
  clip->AnimateActive("Spin", EA::Flags({{0.0f, true}, {4.9f, false}}));
  // -900 degrees is two and a half turns. The whirl grows during the first 0.8 s and shrinks from
  // 4.2 s, so it is still turning as it appears and vanishes.
  clip->AnimateLocalEulerAngles("Spin", EA::Vectors({{0.0f, {0, 0, 0}}, {4.9f, {0, -900, 0}}}));
  clip->AnimateLocalScale("Spin", EA::Uniform({{0.0f, 0.0f}, {0.8f, 1.0f}, {4.2f, 1.0f}, {4.9f, 0.0f}}));
  clip->AnimateActive("Bubbles", EA::Flags({{0.0f, true}, {4.9f, false}}));
  auto& animator = root.AddComponent<pb::Animator>();
  animator.controller = EA::Triggered("Mixing tiles", "Wake", "Wake", clip);
  return animator;
}

// "popup" on a wash landing: root beer floods the island, hides the tiles while they are
// dealt anew (4.35 s in) and drains away.
pb::Animator& RootBeerWashEffect(Island& s) {
  pb::GameObject& root = s.kit.Node("Root Beer Wash", s.effects);
  // Surface, froth and foam all hang from this node, so one position curve raises and drains the
  // whole flood. It waits at -0.8, below the sea's level of -0.3.
  pb::GameObject& flood = s.kit.Node("Flood", &root.transform(), {0, -0.8f, 0});
  auto beer = BoardArt::Clear("Root beer", {Art::kRootBeer.r, Art::kRootBeer.g, Art::kRootBeer.b, 0.86f}, 0.8f);
  // Wider than the wet sand both ways, about 24.4 by 18.2 against 23.1 by 16.7, so no beach shows
  // round the edge at high tide.
  s.kit.Shape("Surface", s.cylinder, beer, &flood.transform(), {}, {}, {kIslandRadiusX * 2.3f, 0.1f, kIslandRadiusZ * 2.4f});
  auto froth = BoardArt::Clear("Froth", {Art::kFoam.r, Art::kFoam.g, Art::kFoam.b, 0.85f}, 0.4f);
  s.kit.Shape("Froth Ring", pb::Mesh::Torus(0.5f, 0.03f, 64, 8), froth, &flood.transform(), {0, 0.05f, 0}, {},
          {kIslandRadiusX * 2.25f, 1.0f, kIslandRadiusZ * 2.35f});
  pb::GameObject& foam = s.kit.Node("Foam", &flood.transform(), {0, 0.1f, 0}, {-90, 0, 0});
  auto& p = foam.AddComponent<pb::ParticleSystem>();
  p.main.duration = 5.0f;
  p.main.startLifetime = {0.8f, 1.5f};
  p.main.startSpeed = {0.2f, 0.8f};
  p.main.startSize = {0.3f, 0.7f};
  p.main.startColor = Art::kFoam;
  p.emission.rateOverTime = 60.0f;
  p.shape.shape = pb::ParticleShapeType::Box;
  p.shape.boxSize = {20.0f, 14.0f, 0.1f};
  flood.SetActive(false);

  auto clip = pb::AnimationClip::Make("Root-beer wash", 6.1f);
  clip->AnimateActive("Flood", EA::Flags({{0.0f, true}, {6.0f, false}}));
  // The flood is at its full height of 0.66 from 3.9 to 4.9 s, and the new deal at 4.35 s falls in
  // the middle of that hold. Shift these keys without the deal and the tiles could be seen
  // changing. It is back under the sea by 5.95 s, just before it is switched off.
  clip->AnimateLocalPosition("Flood", EA::Vectors({{0.0f, {0, -0.8f, 0}},
                                                   {0.5f, {0, -0.8f, 0}},
                                                   {3.9f, {0, 0.66f, 0}},
                                                   {4.9f, {0, 0.66f, 0}},
                                                   {5.95f, {0, -0.8f, 0}}}),
                             pb::Interpolation::Smooth);
  auto& animator = root.AddComponent<pb::Animator>();
  // Started by "popup", like the jail door, and not by the "Wake" of the other effects.
  animator.controller = EA::Triggered("Root-beer wash", "popup", "Wash", clip);
  return animator;
}

// Shown when someone has three coins: gold and confetti rain over the island.
pb::GameObject& EndEffects(Island& s) {
  return s.kit.EndConfetti(s.effects, Art::kGold, Color::Hex(0xFF5E7E), 20.0f, 3.0f);
}

}  // namespace

// Needs no BoardKit or scene: it uses only art, sound and the constants above. The description
// stores this function's address, so each call makes a fresh theme.
BoardTheme PirateIslandScene::Theme() {
  BoardTheme theme;
  theme.palette = Art::Colours();
  theme.characters = Art::Characters();
  theme.music = &InterfaceSounds::PirateMusicLoop;
  theme.trayCenter = {0.0f, 0.25f, 0.35f};
  theme.trayWood = Art::kWood;
  theme.trayFelt = Color::Hex(0x2F7D62);
  // The palms' crowns and the whole jail stay in the angled view.
  theme.framePoints = {{-7.2f, 3.4f, 5.2f}, {7.0f, 3.2f, 5.4f}};
  // Adds the four corners of the jail's front, at x -2.15 and 2.15 and heights -0.3 and 2.7. The
  // 0.7 above the walls makes room for the tipped sign, whose middle is 0.42 above them.
  for (float x : {-kJailHalfX - 0.3f, kJailHalfX + 0.3f})
    for (float y : {-0.3f, kJailDeckTop + kJailHeight + 0.7f})
      theme.framePoints.push_back(kJailCentre + Vector3{x, y, -kJailHalfZ - 0.3f});
  // The lose-a-turn view: the jail house with its sign and the chain that pops over it, and
  // the start tile behind it, where the prisoner comes from.
  for (float x : {-kJailHalfX - 0.8f, kJailHalfX + 0.8f}) {
    theme.jailFramePoints.push_back(kJailCentre + Vector3{x, -0.3f, -kJailHalfZ - 0.6f});
    // Height 4.0 leaves room for the chain effect, which is centred at 3.0 and swells to 1.35
    // times its size as it pops.
    theme.jailFramePoints.push_back(kJailCentre + Vector3{x, 4.0f, -kJailHalfZ});
    // Reaches 2.6 behind the back wall, to z -4.65, to take in the start tile's side.
    theme.jailFramePoints.push_back(kJailCentre + Vector3{x, 0.0f, kJailHalfZ + 2.6f});
  }
  return theme;
}

namespace {

// The Island lives only for this call. What the board keeps are addresses of components on scene
// objects, not of anything inside the Island, so they outlast it.
void Props(BoardKit& kit) {
  Island island{kit};
  BuildSeaAndIsland(island);
  PalmTree(island, "Palm Far Left", {-7.3f, 0, 5.0f}, 3.0f, 18.0f, 20.0f);
  PalmTree(island, "Palm Far Right", {7.1f, 0, 5.2f}, 3.3f, 22.0f, 150.0f);
  PalmTree(island, "Palm Left", {-5.1f, 0, -1.2f}, 2.3f, 16.0f, 70.0f);
  PalmTree(island, "Palm Beach", {-9.7f, 0, -1.9f}, 2.6f, 26.0f, 200.0f);
  Rocks(island, "Rocks Right", {5.0f, 0, -1.4f}, 0.7f, 4, 15.0f);
  Rocks(island, "Rocks Near", {-2.7f, 0, -3.2f}, 0.45f, 3, 80.0f);
  // The two sea stacks stand at sea level, lower than the rocks on the sand, or they would hover
  // over the water.
  Rocks(island, "Sea Stack East", {13.2f, kSeaLevel, 2.5f}, 1.2f, 4, 10.0f);
  Rocks(island, "Sea Stack West", {-13.5f, kSeaLevel, -3.5f}, 1.0f, 3, 60.0f);
  TreasureChest(island, {-3.8f, 0, 2.4f}, 18.0f);
  RootBeerKeg(island, {4.3f, 0, 2.5f});
  StartMarkers(island);
  // Takes the kit and not the Island, since the live props fetch their own materials and have
  // their own kit built on this one.
  PirateIslandLiveProps(kit);

  movementManager& board = kit.board();
  // Building and wiring go together from here on: the builder returns a reference to what it made
  // and its address goes into the matching board field. An effect left out here would leave its
  // field unset by this scene.
  board.jailhouseDoor = &BuildJail(island);
  board.goToJail = &GoToJailEffect(island);
  board.buriedTreasure = &BuriedTreasureEffect(island);
  board.coinStolen = &CoinStolenEffect(island);
  board.mixingTiles = &MixingTilesEffect(island);
  board.rootbeerWashEffect = &RootBeerWashEffect(island);
  board.endEffects = &EndEffects(island);
}

// The in-game screen; it wires itself to the board (interface, reward coins and their targets).
pb::Button* Interface(BoardKit& kit) {
  // The interface is tied to the board inside Build; only its menu button is passed back to the
  // caller.
  return PirateIslandInterface::Build(kit.runtime(), BoardLook::PirateIsland(), &kit.board()).menuButton;
}

}  // namespace

const BoardDescription& PirateIslandScene::Description() {
  // Made once, on the first call, and kept until the program ends, so callers may hold on to the
  // reference. The named fields have to stay in the order in which BoardDescription declares them,
  // or this will not compile.
  static const BoardDescription board{
      .ruleset = Ruleset::pirateisland,
      .theme = &PirateIslandScene::Theme,
      .tileLooks = &Art::Skins,
      .props = &Props,
      .interface = &Interface,
  };
  return board;
}

void PirateIslandScene::Build(pb::Runtime& runtime, const std::string& layoutDirectory) {
  // All that is special to this board travels in the description, so a change to its look or
  // contents belongs in the functions named there and not here.
  BuildBoard(runtime, Description(), layoutDirectory);
}
