/*
 * Builds the lava board: a theme, a description that joins it to the ruleset, and two functions
 * that fill the scene and the screen. Props creates the room and its working parts through one
 * Room of shared meshes and materials; the sofa's seats then become the pieces' resting places.
 * Tile picking sits on the main camera and is linked both ways with the volcano and the button, so
 * one lava placement can pass from the pick to the press to the rocks. Interface finds those links
 * again through the camera, which is why Props has to run before it.
 */
#include "content/scenes/FloorIsLavaScene.h"

#include <cmath>

#include "content/art/BoardArt.h"
#include "content/art/FloorIsLavaArt.h"
#include "content/scenes/BoardKit.h"
#include "content/scenes/BoardSceneBuilder.h"
#include "content/scenes/FloorIsLavaProps.h"
#include "content/scenes/EffectAnchor.h"
#include "content/scenes/EffectAnimations.h"
#include "content/scenes/LavaTarget.h"
#include "content/scenes/ShowWhileEmitting.h"
#include "content/sound/FloorIsLavaSounds.h"
#include "content/ui/FloorIsLavaInterface.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraImpulseListener.h"
#include "engine/camera/CameraImpulseSource.h"
#include "engine/core/Runtime.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/board/PseudoTurnManager.h"
#include "game/board/movementManager.h"
#include "game/board/piece.h"
#include "game/props/ClickTiles.h"
#include "game/props/FLPlayerDeath.h"
#include "game/props/Kill.h"
#include "game/props/LavaLauncher.h"
#include "game/props/LavaSink.h"
#include "game/props/SelectionTiles.h"
#include "game/props/TileExecutionAnimations.h"
#include "game/props/lavaButtonPopup.h"
#include "game/ui/FloorIsLavaUI.h"

using pb::Color;
using pb::Vector3;
using EA = EffectAnimations;
using Art = FloorIsLavaArt;

namespace {

// The room, in board coordinates (the loop's middle at the origin, the lava's surface at 0).
constexpr float kBackWallZ = 11.0f;
// The side walls stand at plus and minus this distance, so the floor and the back wall are both 34
// units wide.
constexpr float kSideWallX = 17.0f;
// Tall enough that a tall screen's view never looks over them.
constexpr float kWallHeight = 16.0f;
constexpr Vector3 kSofaCentre{0.0f, 0.0f, 8.0f};
// Used by the sofa's own parts and by the theme's frame points, so a wider sofa also widens what
// the camera keeps in view.
constexpr float kSofaWidth = 7.2f;
// Must agree with the cushions in BuildSofa: their centre is at 0.86 and they are 0.28 thick,
// which puts their top at 1.0. If the two drift apart, the resting places float above the seat or
// sink into it.
constexpr float kSofaSeatTop = 1.0f;
constexpr Vector3 kVolcano{-9.4f, 0.0f, -5.2f};
// The volcano is drawn 1.3 times its modelled size; its crater is where the rocks leave.
constexpr float kVolcanoScale = 1.3f;
// The crater ball is centred at 1.55 and reaches 0.35 above that, so its top is at 1.9 in the
// model's units and at 1.9 * 1.3 = 2.47 in the room's. Moving or resizing the crater means
// changing the 1.9 too.
constexpr float kCraterTop = 1.9f * kVolcanoScale;
constexpr Vector3 kButtonStand{10.0f, 0.0f, -1.0f};
constexpr float kStandHeight = 0.55f;
// The die's pool: a corner of the tray, relative to the tray's floor centre. The die comes
// back to the opposite side between throws: a throw that started in the lava would be slowed
// before it could tumble and mostly show the face it showed before.
constexpr Vector3 kPoolInTray{1.0f, 0.0f, 1.0f};
// Centred at (1, 1), the pool covers 0.35 to 1.65 on both axes. The theme keeps the default tray,
// whose inner half size is 1.7, so the pool just fits inside the walls.
constexpr float kPoolSize = 1.3f;
// The pool's near edge is at 0.35, so the centre of the resting die is 0.8 away from it on both
// axes. Keep that gap in mind when growing the pool or moving this point.
constexpr pb::Vector2 kDieHome{-0.45f, -0.45f};

// What the builders below share: the kit, the parents that props and effects hang from, and meshes
// and a wood material made once for repeated shapes. Props keeps it on its stack, so it is gone
// when Props returns; a callback or prefab that runs later must copy what it needs and not hold a
// reference to the Room.
struct Room {
  BoardKit& kit;
  pb::Runtime& runtime;
  pb::Transform* props;
  pb::Transform* effects;
  std::shared_ptr<pb::Mesh> sphere = pb::Mesh::Sphere(0.5f, 24, 12);
  // A flying rock or a run of lava is small: fewer steps keep it round.
  std::shared_ptr<pb::Mesh> midSphere = pb::Mesh::Sphere(0.5f, 16, 8);
  std::shared_ptr<pb::Mesh> smallSphere = pb::Mesh::Sphere(0.5f, 10, 8);
  // A flat leaf needs few steps across its thickness (the segments), more up its outline.
  std::shared_ptr<pb::Mesh> leaf = pb::Mesh::Sphere(0.5f, 8, 10);
  std::shared_ptr<pb::Mesh> cylinder = pb::Mesh::Cylinder(0.5f, 1.0f, 28);
  std::shared_ptr<pb::Material> wood = BoardArt::Textured(
      "Furniture wood", BoardArt::WoodGrain(Art::kWood, BoardArt::Darker(Art::kWood, 0.3f)), Color::white(), 0.3f);
  std::shared_ptr<pb::Material> lava = Art::LavaMaterial();

  pb::GameObject& Shape(const std::string& name, std::shared_ptr<pb::Mesh> mesh, std::shared_ptr<pb::Material> material,
                        pb::Transform* parent, Vector3 position, Vector3 euler = {}, Vector3 scale = {1, 1, 1}) {
    return kit.Shape(name, std::move(mesh), std::move(material), parent, position, euler, scale);
  }
  pb::GameObject& Node(const std::string& name, pb::Transform* parent, Vector3 position = {}, Vector3 euler = {}) {
    return kit.Node(name, parent, position, euler);
  }
  pb::SpriteRenderer& Icon(const std::string& name, pb::Transform* parent, const std::string& emoji, Vector3 at,
                           float height, int pixels = 160) {
    pb::SpriteRenderer& r = kit.SpriteObject(name, kit.Icon(emoji, name, pixels), parent, at, height);
    r.sortingOrder = 5;
    return r;
  }
};

// A particle effect that waits for Play: a steady stream (`rate` a second, looping or for one
// half-second cycle), or with `rate` 0 and Burst below, one burst.
pb::ParticleSystem& Particles(pb::GameObject& object, Color from, Color to, float rate, float life, float speed, float size,
                              float gravity, bool looping = true) {
  // The arguments are ordered rate, life, speed, size, while Burst takes count, speed, size, life.
  // All of them are plain numbers, so the compiler will not notice a mix-up.
  pb::ParticleSystem& p = BoardKit::Burst(object, from, to, 0, speed, size, life, gravity);
  p.main.looping = looping;
  p.main.duration = looping ? 5.0f : 0.5f;
  p.main.playOnAwake = false;
  // Particles leave at between 40 and 100 percent of the given speed: the embers' 0.6 gives 0.24
  // to 0.6, so a stream does not move as one sheet.
  p.main.startSpeed = {speed * 0.4f, speed};
  p.emission.rateOverTime = rate;
  // The kit's helper was called with a count of 0; clearing its bursts leaves the rate as the sole
  // source of particles.
  p.emission.bursts.clear();
  p.shape.radius = 0.2f;
  return p;
}

pb::ParticleSystem& Burst(pb::GameObject& object, Color from, Color to, int count, float speed, float size, float life,
                          float gravity) {
  pb::ParticleSystem& p = BoardKit::Burst(object, from, to, count, speed, size, life, gravity);
  // The burst waits for whoever holds the reference to play it. PopOver sets this back to true,
  // because there the cue is the object being switched on.
  p.main.playOnAwake = false;
  return p;
}

pb::AudioSource& Sound(pb::GameObject& object, pb::AudioClipPtr clip, float volume = 1.0f) {
  auto& source = object.AddComponent<pb::AudioSource>();
  source.clip = std::move(clip);
  source.playOnAwake = false;
  source.volume = volume;
  source.outputGroup = pb::AudioGroup::SFX;
  return source;
}

std::shared_ptr<pb::Texture> Wallpaper() {
  auto tex = pb::Texture::Make("Wallpaper", 64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      // Columns of eight pixels alternate between the two colours: x from 0 to 7 is wallpaper, 8
      // to 15 is stripe. The pattern repeats every 16 pixels, which divides 64 evenly, so the
      // texture tiles without a seam.
      const bool stripe = (x / 8) % 2 == 0;
      Color c = stripe ? Art::kWallpaper : Art::kWallStripe;
      // Draws dashes down the middle of the wallpaper columns: the two centre pixels are lightened
      // for eight rows, then left alone for the next eight.
      if (stripe && (x % 8 == 3 || x % 8 == 4) && (y / 8) % 2 == 0) c = BoardArt::Lighter(c, 0.35f);
      tex->SetPixel(x, y, c);
    }
  // The walls show the texture many times over (12 across and 16 / 2.8, about 5.7, up the back
  // wall), so it has to wrap.
  tex->repeat = true;
  return tex;
}

// ---------------------------------------------------------------------------------------------
// The room

void BuildFloorAndWalls(Room& s) {
  // The floor ends at the walls, reaching far toward the views; its cracks repeat every 2.6 units.
  const float floorDepth = kBackWallZ + 40.0f;
  auto floor = Art::LavaMaterial();
  // The depth is 51, so the texture repeats about 13.1 times across and 19.6 times in depth. The
  // plane is placed by its centre, at 11 - 25.5 = -14.5, which makes it run from the back wall to
  // z = -40.
  floor->textureScale = {kSideWallX * 2.0f / 2.6f, floorDepth / 2.6f};
  pb::GameObject& lava = s.Shape("Lava Floor", pb::Mesh::Plane({kSideWallX * 2.0f, floorDepth}, 8), floor, nullptr,
                                 {0, 0.0f, kBackWallZ - floorDepth * 0.5f});
  lava.GetComponent<pb::MeshRenderer>()->castShadows = false;
  // Heat shimmer: embers drifting up off the lava all over the room.
  pb::GameObject& embers = s.Node("Embers", s.props, {0, 0.1f, 1.0f}, {-90, 0, 0});
  pb::ParticleSystem& e = Particles(embers, Art::kLavaBright, Art::kLavaHot, 18.0f, 2.2f, 0.6f, 0.14f, -0.04f);
  // Particles turns this off; the embers belong to the room and nothing plays them later, so they
  // start by themselves.
  e.main.playOnAwake = true;
  e.shape.shape = pb::ParticleShapeType::Box;
  // The box is measured in the emitter's own axes. After the node's quarter turn about x its thin
  // side is vertical, so the embers start from a flat 30 by 20 sheet just over the lava.
  e.shape.boxSize = {30.0f, 20.0f, 0.05f};

  auto paper = BoardArt::Textured("Wallpaper", Wallpaper(), Color::white(), 0.05f);
  paper->textureScale = {12.0f, kWallHeight / 2.8f};
  auto skirting = BoardArt::Lit("Skirting", Art::kSkirting, 0.3f);
  s.Shape("Back Wall", pb::Mesh::Box({kSideWallX * 2.0f, kWallHeight, 0.3f}), paper, s.props,
          {0, kWallHeight * 0.5f, kBackWallZ});
  s.Shape("Back Skirting", pb::Mesh::Box({kSideWallX * 2.0f, 0.45f, 0.12f}), skirting, s.props,
          {0, 0.22f, kBackWallZ - 0.18f});
  // The repeat count belongs to the material, so the side walls need their own: 8 repeats over 26
  // units, against 12 over the back wall's 34.
  auto sidePaper = BoardArt::Textured("Side wallpaper", Wallpaper(), Color::white(), 0.05f);
  sidePaper->textureScale = {8.0f, kWallHeight / 2.8f};
  for (float x : {-kSideWallX, kSideWallX}) {
    s.Shape(x < 0 ? "Left Wall" : "Right Wall", pb::Mesh::Box({0.3f, kWallHeight, 26.0f}), sidePaper, s.props,
            {x, kWallHeight * 0.5f, kBackWallZ - 13.0f});
    // Moves the skirting 0.18 toward the middle of the room on either side: from -17 to -16.82 on
    // the left, from 17 to 16.82 on the right. The wall is 0.3 thick, so a smaller shift would
    // bury the board in it.
    s.Shape("Side Skirting", pb::Mesh::Box({0.12f, 0.45f, 26.0f}), skirting, s.props,
            {x - (x < 0 ? -0.18f : 0.18f), 0.22f, kBackWallZ - 13.0f});
  }

  // A window onto a sunny garden, and the room's sign.
  pb::GameObject& window = s.Node("Window", s.props, {-6.5f, 3.6f, kBackWallZ - 0.18f});
  auto sky = BoardArt::Textured("Window sky",
                                BoardArt::VerticalGradient(8, 64, Color::Hex(0xBDE6FF), Color::Hex(0x5AB4F0)),
                                Color::white(), 0.6f);
  // Daylight outside should not darken with the room's lighting.
  sky->unlit = true;
  // The window's node is 0.18 in front of the wall's centre. The wall takes 0.15 of that and half
  // the glass 0.025, which leaves a gap of 0.005, enough to keep the two surfaces from sharing a
  // plane.
  s.Shape("Glass", pb::Mesh::Box({3.2f, 2.2f, 0.05f}), sky, &window.transform(), {});
  auto frame = BoardArt::Lit("Window frame", Color::Hex(0xFFFFFF), 0.4f);
  s.Shape("Frame Top", pb::Mesh::Box({3.5f, 0.16f, 0.16f}), frame, &window.transform(), {0, 1.15f, -0.05f});
  s.Shape("Frame Bottom", pb::Mesh::Box({3.7f, 0.2f, 0.3f}), frame, &window.transform(), {0, -1.15f, -0.1f});
  for (float x : {-1.68f, 0.0f, 1.68f})
    s.Shape("Frame Side", pb::Mesh::Box({0.14f, 2.3f, 0.14f}), frame, &window.transform(), {x, 0, -0.05f});
  s.Shape("Frame Bar", pb::Mesh::Box({3.4f, 0.1f, 0.1f}), frame, &window.transform(), {0, 0.1f, -0.05f});
  s.Icon("Sun", &window.transform(), "\u2600\uFE0F", {0.9f, 0.55f, -0.08f}, 0.7f, 96);

  pb::GameObject& sign = s.Node("Lava Sign", s.props, {0.0f, 2.75f, kBackWallZ - 0.2f});
  s.Shape("Board", pb::Mesh::RoundedBox({6.2f, 1.3f, 0.1f}, 0.08f, 2), BoardArt::Lit("Sign board", Art::kCrust, 0.3f),
          &sign.transform(), {});
  auto letters = BoardArt::Lettering("THE FLOOR IS LAVA!", 128, Art::kLavaBright, Color::Hex(0x8A1C05));
  pb::SpriteRenderer& text =
      s.kit.SpriteObject("Lettering", letters, &sign.transform(), {0, 0, -0.07f}, 0.8f, false);
  text.transform().SetLocalEulerAngles({0, 180, 0});
}

// The sofa at the back: where players out of the game sit and watch. Gives each seat's place.
std::vector<Vector3> BuildSofa(Room& s) {
  pb::GameObject& sofa = s.Node("Sofa", s.props, kSofaCentre);
  auto cloth = BoardArt::Lit("Sofa cloth", Art::kSofa, 0.15f);
  auto cushion = BoardArt::Lit("Sofa cushion", BoardArt::Lighter(Art::kSofa, 0.15f), 0.15f);
  const float w = kSofaWidth;
  s.Shape("Base", pb::Mesh::RoundedBox({w, 0.75f, 1.8f}, 0.12f, 2), cloth, &sofa.transform(), {0, 0.37f, 0});
  s.Shape("Back", pb::Mesh::RoundedBox({w, 1.5f, 0.45f}, 0.18f), cloth, &sofa.transform(), {0, 1.25f, 0.75f});
  for (float x : {-w * 0.5f, w * 0.5f})
    s.Shape("Arm", pb::Mesh::RoundedBox({0.5f, 1.15f, 1.8f}, 0.2f), cloth, &sofa.transform(), {x, 0.6f, 0});
  // Three cushions centred at -2.4, 0 and 2.4. Each is 7.2 / 3 - 0.12 = 2.28 wide, so a gap of
  // 0.12 shows between neighbours.
  for (int i = 0; i < 3; ++i)
    s.Shape("Seat Cushion", pb::Mesh::RoundedBox({w / 3.0f - 0.12f, 0.28f, 1.3f}, 0.12f, 2), cushion, &sofa.transform(),
            {(static_cast<float>(i) - 1.0f) * (w / 3.0f), 0.86f, -0.12f});
  for (float x : {-w * 0.5f + 0.3f, w * 0.5f - 0.3f})
    s.Shape("Foot", s.cylinder, s.wood, &sofa.transform(), {x, 0.02f, -0.6f}, {}, {0.16f, 0.1f, 0.16f});
  std::vector<Vector3> seats;
  // The 2.5 centres a row of six: the first seat is at x = -2.625 and the sixth at 2.625, 1.05
  // apart. Another number of seats needs another middle value. The sofa's centre is added in, so
  // the results are board coordinates and not offsets from the sofa.
  for (int i = 0; i < BoardSceneBuilder::kSeats; ++i)
    seats.push_back(kSofaCentre + Vector3{(static_cast<float>(i) - 2.5f) * 1.05f, kSofaSeatTop, -0.25f});
  return seats;
}

// Scenery alone: nothing built here is returned or wired to the game, so pieces can be moved or
// dropped without touching the rules.
void BuildFurniture(Room& s) {
  // An armchair sinking at the left, a bookcase and a potted plant at the right.
  pb::GameObject& chair = s.Node("Armchair", s.props, {-12.6f, 0, 1.0f}, {0, 65, 0});
  auto red = BoardArt::Lit("Armchair cloth", Color::Hex(0xC0504D), 0.15f);
  s.Shape("Seat", pb::Mesh::RoundedBox({2.0f, 0.8f, 1.8f}, 0.15f), red, &chair.transform(), {0, 0.4f, 0});
  s.Shape("Back", pb::Mesh::RoundedBox({2.0f, 1.6f, 0.4f}, 0.18f), red, &chair.transform(), {0, 1.1f, 0.75f});
  for (float x : {-1.0f, 1.0f})
    s.Shape("Arm", pb::Mesh::RoundedBox({0.4f, 1.1f, 1.8f}, 0.18f), red, &chair.transform(), {x, 0.6f, 0});

  pb::GameObject& shelf = s.Node("Bookcase", s.props, {12.4f, 0, 8.6f}, {0, -20, 0});
  s.Shape("Frame", pb::Mesh::Box({2.6f, 3.6f, 0.8f}), s.wood, &shelf.transform(), {0, 1.8f, 0});
  const Color spines[] = {Color::Hex(0xE76F51), Color::Hex(0x2A9D8F), Color::Hex(0xE9C46A), Color::Hex(0x264653),
                          Color::Hex(0xF4A261), Color::Hex(0x8AB17D)};
  for (int row = 0; row < 3; ++row)
    for (int b = 0; b < 7; ++b) {
      // Varies the heights in a fixed pattern, the same on every run. On the lowest row the first
      // four books are 0.60, 0.84, 0.76 and 0.68 tall.
      const float h = 0.6f + 0.08f * static_cast<float>((b * 3 + row) % 4);
      // Half the height is added so that every book stands on its shelf, at 0.35, 1.5 or 2.65. The
      // bookcase is a solid box whose front is at -0.4, and the books' fronts are at -0.42, so
      // only a sliver of each spine sticks out. A book pushed further back would vanish inside the
      // wood. Each row starts two colours further on, so equal colours do not line up.
      s.Shape("Book", pb::Mesh::Box({0.26f, h, 0.6f}), BoardArt::Lit("Book", spines[(b + row * 2) % 6], 0.2f),
              &shelf.transform(), {-0.95f + 0.31f * static_cast<float>(b), 0.35f + 1.15f * static_cast<float>(row) + h * 0.5f, -0.12f});
    }

  pb::GameObject& plant = s.Node("Plant", s.props, {13.4f, 0, 4.6f});
  s.Shape("Pot", pb::Mesh::Cylinder(0.55f, 1.0f, 24, pb::Mesh::Caps::TopOnly), BoardArt::Lit("Pot", Color::Hex(0xD9825B), 0.3f), &plant.transform(),
          {0, 0.5f, 0});
  auto leaf = BoardArt::Lit("Leaf", Color::Hex(0x4CAF50), 0.3f);
  for (int i = 0; i < 7; ++i) {
    // Steps of 0.9 radians spread seven leaves over 6.3, about one full turn.
    const float a = 0.9f * static_cast<float>(i);
    s.Shape("Leaf", s.leaf, leaf, &plant.transform(), {0.45f * std::cos(a), 1.4f + 0.15f * (i % 3), 0.45f * std::sin(a)},
            {30.0f * std::sin(a), 0, 30.0f * std::cos(a)}, {0.45f, 1.1f, 0.2f});
  }

  // Books and a toy box floating in the lava, for the look of a room caught by surprise.
  const struct {
    Vector3 at;
    float turn;
    Color colour;
  } flotsam[] = {{{-11.2f, 0.08f, -3.2f}, 20, Color::Hex(0x2A9D8F)},
                 {{-7.4f, 0.08f, -6.6f}, -35, Color::Hex(0xE76F51)},
                 {{11.5f, 0.08f, 3.8f}, 50, Color::Hex(0xE9C46A)}};
  for (const auto& f : flotsam)
    s.Shape("Floating Book", pb::Mesh::RoundedBox({0.9f, 0.16f, 1.2f}, 0.04f, 2), BoardArt::Lit("Book", f.colour, 0.2f),
            s.props, f.at, {0, f.turn, 0});
}

// The coffee table under the die's tray, and the lava pool in the tray's far corner.
void BuildCoffeeTableAndPool(Room& s, BoardSceneParts& parts) {
  // Taken from the theme so that the table follows when the tray is moved or resized; with the
  // default inner size of 3.4 it is 4.6 on a side.
  const Vector3 tray = s.kit.theme().trayCenter;
  const pb::Vector2 inner = s.kit.theme().trayInnerSize;
  s.Shape("Coffee Table", pb::Mesh::RoundedBox({inner.x + 1.2f, 0.22f, inner.y + 1.2f}, 0.08f, 2), s.wood, s.props,
          {tray.x, 0.02f, tray.z});

  // Hung from the tray, so the surface, trigger and steam move with it. The tray and the die must
  // already be in `parts` when this runs.
  pb::GameObject& pool = s.Node("Die Lava Pool", &parts.tray->transform(), kPoolInTray);
  pb::GameObject& surface = s.Shape("Lava", pb::Mesh::TilePrism(28, kPoolSize * 0.5f, 0.03f, 0.0f, 0.01f),
                                    Art::MoltenMaterial(), &pool.transform(), {0, 0.03f, 0});
  surface.GetComponent<pb::MeshRenderer>()->castShadows = false;
  s.Shape("Crust", pb::Mesh::Torus(kPoolSize * 0.5f, 0.05f, 32, 6), BoardArt::Lit("Crust", Art::kCrust, 0.1f),
          &pool.transform(), {0, 0.05f, 0});
  auto& trigger = pool.AddComponent<pb::BoxCollider>();
  // A trigger lets the die pass through and reports the overlap; a solid box would make the die
  // bounce off the lava.
  trigger.isTrigger = true;
  // As deep as a die lying in it: one that flies over it is not slowed.
  trigger.size = {kPoolSize, 0.7f, kPoolSize};
  // Half the box's height, so the box stands on the pool's base and ends 0.7 above it.
  trigger.center = {0, 0.35f, 0};
  pb::GameObject& steam = s.Node("Steam", &pool.transform(), {0, 0.2f, 0}, {-90, 0, 0});
  pb::ParticleSystem& p = Burst(steam, Color{1, 1, 1, 0.8f}, Art::kLavaBright, 30, 1.8f, 0.35f, 0.9f, -0.2f);
  p.shape.radius = 0.5f;
  auto& sink = pool.AddComponent<LavaSink>();
  sink.die = parts.die;
  // The sink takes the steam's object here, not its particle system.
  sink.particles = &steam;
  sink.sizzle = &Sound(pool, FloorIsLavaSounds::Sizzle(), 0.8f);
  // About a third of the speed and spin is lost every tenth of a second in the lava: a die
  // that falls in comes to rest quickly, but still settles flat on a face.
  sink.dampingAmount = 0.93f;
  sink.rotDampingAmount = 0.9f;
}

// ---------------------------------------------------------------------------------------------
// The toy volcano that throws the rocks

struct Launcher {
  // Both pointers refer to components owned by the scene; this struct just carries them from
  // BuildVolcano to BuildTilePicking.
  LavaLauncher* launcher = nullptr;
  pb::ParticleSystem* bubbles = nullptr;
};

// Returns a prefab whose function dresses an empty root as a rock. The mesh, materials and sound
// are made once, here, and captured by value, so rocks from one prefab share them. `main` adds the
// launch sound and the smoke trail, which the small rocks go without.
std::shared_ptr<pb::Prefab> Rock(Room& s, const std::string& name, float size, bool main) {
  // Hotter than the floor, so a rock reads against the lava it flies over.
  auto lava = Art::MoltenMaterial();
  // A local copy of the pointer, so that the lambda captures the mesh itself and does not reach
  // back into the Room after it has gone.
  auto sphere = s.midSphere;
  auto crust = BoardArt::Lit("Rock crust", Art::kCrust, 0.2f);
  auto launchSound = main ? FloorIsLavaSounds::RockLaunch() : nullptr;
  return std::make_shared<pb::Prefab>(pb::Prefab{name, [=](pb::GameObject& root) {
    pb::Runtime& r = root.runtime();
    pb::GameObject& ball = r.CreateObject("Glow", &root.transform());
    ball.transform().SetLocalScale(Vector3::one() * size);
    auto& mesh = ball.AddComponent<pb::MeshRenderer>();
    mesh.mesh = sphere;
    mesh.sharedMaterial = lava;
    pb::GameObject& shell = r.CreateObject("Crust", &root.transform());
    shell.transform().SetLocalPosition({0.05f * size, 0.12f * size, 0});
    shell.transform().SetLocalScale({size * 0.8f, size * 0.6f, size * 0.8f});
    auto& shellMesh = shell.AddComponent<pb::MeshRenderer>();
    shellMesh.mesh = sphere;
    shellMesh.sharedMaterial = crust;
    if (!main) return;
    auto& source = root.AddComponent<pb::AudioSource>();
    source.clip = launchSound;
    source.playOnAwake = false;
    source.outputGroup = pb::AudioGroup::SFX;
    pb::ParticleSystem& trail =
        Particles(root, Color::Hex(0x2B2B2B, 0.9f), Color::Hex(0x7A6A60, 0.8f), 60.0f, 0.8f, 0.3f, 0.45f, -0.05f);
    trail.shape.radius = 0.15f;
  }});
}

// The model hangs from a node scaled by 1.3, while the launcher and its bursts hang from the
// effects root and stay unscaled. The crater's height therefore has to be scaled by hand for them,
// in kCraterTop. Returns the launcher and the bubbles, still without their links to tile picking.
Launcher BuildVolcano(Room& s) {
  // A science-fair volcano someone left on the floor: it reads from above as a cone with a
  // glowing crater, and its crater is where the rocks leave.
  pb::GameObject& volcano = s.Node("Toy Volcano", s.props, kVolcano);
  volcano.transform().SetLocalScale(Vector3::one() * kVolcanoScale);
  auto clay = BoardArt::Textured("Volcano clay", BoardArt::Speckled(Color::Hex(0x6D4C3D), Color::Hex(0x3E2A20), 64, 13),
                                 Color::white(), 0.15f);
  s.Shape("Board", pb::Mesh::RoundedBox({2.6f, 0.12f, 2.6f}, 0.05f, 2), s.wood, &volcano.transform(), {0, 0.06f, 0});
  // Raised by half its height of 1.7 on top of the 0.12 board, so its base sits on the board and
  // its tip is at 1.82, just under the crater's top at 1.9.
  s.Shape("Cone", pb::Mesh::Cone(1.1f, 1.7f, 28, pb::Mesh::Caps::TopOnly), clay, &volcano.transform(), {0, 0.12f + 0.85f, 0});
  // The crater brims with lava, hiding the cone's tip.
  pb::GameObject& crater = s.Shape("Crater", s.sphere, Art::MoltenMaterial(), &volcano.transform(), {0, 1.55f, 0}, {},
                                   {0.85f, 0.7f, 0.85f});
  crater.GetComponent<pb::MeshRenderer>()->castShadows = false;
  auto blob = Art::MoltenMaterial();
  // Lava running down its sides.
  for (int i = 0; i < 4; ++i) {
    // Quarter turns, all shifted by 0.4 radians so that no run points straight along an axis.
    const float a = 1.57f * static_cast<float>(i) + 0.4f;
    // The factor 57.3 turns radians into degrees. The yaw follows the run's place round the cone
    // and the 24 degrees lean it along the slope.
    s.Shape("Lava Run", s.smallSphere, blob, &volcano.transform(), {0.4f * std::cos(a), 1.1f, 0.4f * std::sin(a)},
            {0, -a * 57.3f, 24}, {0.22f, 0.7f, 0.16f});
  }
  // The bubbles' 2.3 is measured from this anchor at -0.6, so they rise from 1.7 in the model's
  // units, inside the crater ball, which spans 1.2 to 1.9. Change the two offsets together.
  pb::GameObject& mouthAnchor = s.Node("Crater Mouth", &volcano.transform(), {0, -0.6f, 0});
  pb::GameObject& mouth = s.Node("Lava Launcher", s.effects, kVolcano + Vector3{0, kCraterTop, 0});
  auto& launcher = mouth.AddComponent<LavaLauncher>();
  launcher.projectile = Rock(s, "Lava Rock", 0.55f, true);
  launcher.projectile1 = Rock(s, "Small Lava Rock", 0.42f, false);
  // Of the three bursts only the flash has a fixed place, at the crater's mouth; the splat and the
  // rock break are created at the parent's origin.
  pb::GameObject& flash = s.Node("Launch", s.effects, mouth.transform().position());
  launcher.launch = &Burst(flash, Art::kLavaBright, Art::kLavaHot, 36, 3.2f, 0.4f, 0.7f, 0.6f);
  pb::GameObject& splat = s.Node("Splat", s.effects);
  launcher.splat = &Burst(splat, Art::kLavaBright, Art::kLavaDeep, 40, 3.6f, 0.35f, 0.8f, 1.2f);
  pb::GameObject& rockBreak = s.Node("Rock Break", s.effects);
  launcher.rockBreak = &Burst(rockBreak, Art::kCrust, Color::Hex(0x6B4A3A), 24, 2.8f, 0.3f, 0.9f, 1.6f);
  // Each landing's burst plays its splat with it.
  Sound(splat, FloorIsLavaSounds::Splat());

  // The volcano boils while someone chooses where the lava goes.
  pb::GameObject& boil = s.Node("Bubbles", &mouthAnchor.transform(), {0, 2.3f, 0}, {-90, 0, 0});
  pb::ParticleSystem& bubbles = Particles(boil, Art::kLavaBright, Art::kLavaHot, 30.0f, 0.8f, 1.6f, 0.28f, 0.5f);
  bubbles.shape.radius = 0.1f;
  return {&launcher, &bubbles};
}

// ---------------------------------------------------------------------------------------------
// The big red button

// The button rests sunk in its stand. "popup": it rises (then calls `onUp`) and waits,
// pulsing; "pressed": it goes down with a clunk (calling `onPressed` at the bottom of the
// press) and sinks back into the stand.
std::shared_ptr<pb::AnimatorController> ButtonAnimations(std::function<void()> onUp, std::function<void()> onPressed) {
  // Heights of the cap's centre above the stand's top. The cap is 0.3 tall, so `down` leaves its
  // upper face at -0.2, hidden in the stand, and `up` lifts its underside to 0.15. BuildLavaButton
  // creates the cap at the same -0.35, so the rise starts without a jump.
  const Vector3 down{0, -0.35f, 0}, up{0, 0.3f, 0}, pushed{0, 0.1f, 0};
  auto rise = pb::AnimationClip::Make("Button popup", 0.7f);
  // Overshoots to 0.45 and then settles at 0.3, which gives the rise a spring.
  rise->AnimateLocalPosition("Cap", EA::Vectors({{0.0f, down}, {0.45f, up + Vector3{0, 0.15f, 0}}, {0.7f, up}}),
                             pb::Interpolation::Smooth);
  rise->AnimateActive("Cap", EA::Flags({{0.0f, true}}));
  // Set just inside the 0.7 second clip, so that it is reached before the exit at the clip's end.
  rise->AddEvent(0.69f, [onUp](pb::Animator&) { onUp(); });
  auto wait = pb::AnimationClip::Make("Button up", 0.8f, true);
  wait->AnimateLocalPosition("Cap", EA::Vectors({{0.0f, up}, {0.8f, up}}));
  wait->AnimateLocalScale("Cap", EA::Vectors({{0.0f, {1, 1, 1}}, {0.4f, {1.12f, 0.9f, 1.12f}}, {0.8f, {1, 1, 1}}}),
                          pb::Interpolation::Smooth);
  wait->AnimateActive("Press Zone", EA::Flags({{0.0f, true}}));
  auto press = pb::AnimationClip::Make("Button pressed", 1.0f);
  // Switched off at the first key, so a second tap cannot land while the button is going down.
  press->AnimateActive("Press Zone", EA::Flags({{0.0f, false}}));
  // A press can interrupt the pulse at any width up to 1.12; this key puts the cap back to its
  // plain shape.
  press->AnimateLocalScale("Cap", EA::Vectors({{0.0f, {1, 1, 1}}}));
  press->AnimateLocalPosition("Cap", EA::Vectors({{0.0f, up}, {0.12f, pushed}, {0.4f, pushed}, {1.0f, down}}),
                              pb::Interpolation::Smooth);
  press->AnimateActive("Cap", EA::Flags({{0.0f, true}, {0.98f, false}}));
  // The cap reaches its lowest pressed point at 0.12 seconds, so the call comes just after
  // contact. It then stays there until 0.4 before it sinks.
  press->AddEvent(0.15f, [onPressed](pb::Animator&) { onPressed(); });

  auto controller = pb::AnimatorController::Make("Lava button");
  controller->AddTrigger("popup");
  controller->AddTrigger("pressed");
  // Has no clip: the cap stays as the press left it, hidden at the bottom, or as BuildLavaButton
  // made it before the first rise.
  controller->AddState("Down");
  pb::AnimatorState& rising = controller->AddState("Popup", rise);
  rising.loop = false;
  pb::AnimatorState& waiting = controller->AddState("Up", wait);
  waiting.loop = true;
  pb::AnimatorState& pressing = controller->AddState("Pressed", press);
  pressing.loop = false;
  controller->AddTransition("Down", "Popup").When("popup");
  controller->AddTransition("Popup", "Up").AfterExitTime(1.0f);
  // Lets a press count while the cap is still rising, without waiting for "Up".
  controller->AddTransition("Popup", "Pressed").When("pressed");
  controller->AddTransition("Up", "Pressed").When("pressed");
  controller->AddTransition("Pressed", "Down").AfterExitTime(1.0f);
  return controller;
}

// Builds the stand, the cap, the tap zone and the animation, and returns the popup for
// BuildTilePicking to finish: the shake is added there and the object is handed to tile picking.
// `picking` comes as a Ref because the press callback runs much later and checks then whether the
// target still exists.
lavaButtonPopup& BuildLavaButton(Room& s, pb::Ref<ClickTiles> picking) {
  pb::GameObject& stand = s.Node("Lava Button Stand", s.props, kButtonStand);
  s.Shape("Stand", s.cylinder, BoardArt::Textured("Hazard", BoardArt::Checker(64, 8, Color::Hex(0xFFC400),
                                                                                            Color::Hex(0x222222)),
                                                  Color::white(), 0.3f),
          &stand.transform(), {0, kStandHeight * 0.5f, 0}, {}, {1.5f, kStandHeight, 1.5f});
  s.Shape("Rim", pb::Mesh::Torus(0.62f, 0.08f, 32, 8), BoardArt::Lit("Rim", Color::Hex(0x333333), 0.6f), &stand.transform(),
          {0, kStandHeight, 0});

  // Placed at the stand's top, the level from which the clips measure the cap's heights.
  pb::GameObject& button = s.Node("Lava Button", &stand.transform(), {0, kStandHeight, 0});
  pb::GameObject& cap = s.Shape("Cap", pb::Mesh::Cylinder(0.5f, 0.3f, 32), BoardArt::Lit("Button red", Art::kButtonRed, 0.8f),
                                &button.transform(), {0, -0.35f, 0});
  cap.GetComponent<pb::MeshRenderer>()->material()->emissionColor = Color::Hex(0x5A0A05);
  // Hidden until the rise clip switches it on. The clips find "Cap" and "Press Zone" by name under
  // this button, so both names have to match those in ButtonAnimations.
  cap.SetActive(false);
  // The tap target, bigger than the cap so a hurried thumb finds it; up only while it waits.
  pb::GameObject& zone = s.Node("Press Zone", &button.transform(), {0, 0.3f, 0});
  auto& zoneCollider = zone.AddComponent<pb::BoxCollider>();
  zoneCollider.size = {1.8f, 1.4f, 1.8f};
  zone.tag = "AutoplayChoice";
  zone.SetActive(false);

  auto& popup = button.AddComponent<lavaButtonPopup>();
  pb::Ref<lavaButtonPopup> self(&popup);
  auto& animator = button.AddComponent<pb::Animator>();
  // The first callback runs when the cap is up and enables the button on the screen; the second
  // runs at the bottom of the press and sends the lava to the chosen tile.
  animator.controller = ButtonAnimations(
      [self] {
        if (self) self->EnableUIButton();
      },
      [picking] {
        if (picking) picking->ShootTheLavaOnToTheSelectedTileToBeCalledByTheLavaButtonPopUpMethod();
      });
  popup.thisObjectsAnimatorComponent = &animator;
  popup.lavaButtonSoundSource = &Sound(button, FloorIsLavaSounds::ButtonPress());
  return popup;
}

// ---------------------------------------------------------------------------------------------
// Effects over the piece that landed

pb::Animator& PopOver(Room& s, const std::string& name, const std::string& emoji, float size, float seconds,
                      pb::AudioClipPtr sound, std::function<void()> report = nullptr) {
  // Makes an icon with sparks that plays once each time the returned animator's "Wake" is
  // triggered. The root follows the current piece through its EffectAnchor, so the heights below
  // are measured from the piece. `report`, when given, is called shortly before the clip ends.
  pb::GameObject& root = s.Node(name, s.effects);
  pb::SpriteRenderer& icon = s.Icon("Icon", &root.transform(), emoji, {0, 2.2f, 0}, size, 192);
  icon.gameObject().SetActive(false);
  pb::GameObject& sparks = s.Node("Sparks", &root.transform(), {0, 1.4f, 0});
  // The clip only switches the sparks' object on and off, so the burst has to start on its own
  // when that happens.
  Burst(sparks, Art::kLavaBright, Color::white(), 26, 2.6f, 0.3f, 0.8f, 0.4f).main.playOnAwake = true;
  sparks.SetActive(false);
  auto clip = pb::AnimationClip::Make(name, seconds);
  // Switched off 0.05 seconds before the end: the idle state has no clip here and would not hide
  // anything left showing.
  clip->AnimateActive("Icon", EA::Flags({{0.0f, true}, {seconds - 0.05f, false}}));
  // Pops up to 1.3, settles at 1, holds, then shrinks away. The keys stay in order only if
  // `seconds` is above 0.78, since the hold ends at `seconds` - 0.4 and starts at 0.38; the
  // shortest effect here lasts 1.6.
  clip->AnimateLocalScale("Icon", EA::Uniform({{0.0f, 0.0f}, {0.22f, 1.3f}, {0.38f, 1.0f}, {seconds - 0.4f, 1.0f},
                                                {seconds - 0.1f, 0.0f}}));
  clip->AnimateLocalPosition("Icon", EA::Vectors({{0.0f, {0, 1.8f, 0}}, {seconds - 0.1f, {0, 2.8f, 0}}}),
                             pb::Interpolation::Smooth);
  clip->AnimateActive("Sparks", EA::Flags({{0.0f, true}, {seconds - 0.05f, false}}));
  // Early enough to fall inside the clip: a 2.4 second effect reports at 2.3, when the icon has
  // just shrunk to nothing.
  if (report) clip->AddEvent(seconds - 0.1f, [report](pb::Animator&) { report(); });
  auto& animator = root.AddComponent<pb::Animator>();
  animator.controller = EA::Triggered(name, "Wake", "Wake", clip);
  root.AddComponent<EffectAnchor>().effect = &animator;
  if (sound) Sound(root, std::move(sound));
  return animator;
}

// "Wake" when a lava placement starts: a warning light flashes over the button's stand.
pb::Animator& Alarm(Room& s) {
  pb::GameObject& root = s.Node("Lava Alarm", s.effects, kButtonStand + Vector3{0, 2.0f, 0});
  pb::SpriteRenderer& light = s.Icon("Light", &root.transform(), "\U0001F6A8", {}, 1.1f);
  light.gameObject().SetActive(false);
  auto clip = pb::AnimationClip::Make("Lava alarm", 2.0f);
  clip->AnimateActive("Light", EA::Flags({{0.0f, true}, {1.95f, false}}));
  // Three flashes, peaking at 0.2, 0.8 and 1.4 seconds. The light has shrunk to nothing by 1.9,
  // before it is hidden at 1.95.
  clip->AnimateLocalScale("Light", EA::Uniform({{0.0f, 0.0f}, {0.2f, 1.2f}, {0.5f, 0.9f}, {0.8f, 1.2f}, {1.1f, 0.9f},
                                                 {1.4f, 1.2f}, {1.9f, 0.0f}}));
  // Has no EffectAnchor, unlike the effects over a piece: the alarm belongs to the button's stand
  // and stays there.
  auto& animator = root.AddComponent<pb::Animator>();
  animator.controller = EA::Triggered("Lava alarm", "Wake", "Wake", clip);
  Sound(root, FloorIsLavaSounds::Alarm(), 0.8f);
  return animator;
}

pb::GameObject& EndEffects(Room& s) {
  pb::GameObject& root = s.Node("End Effects", s.effects, {0, 9.0f, 1.0f}, {90, 0, 0});
  pb::ParticleSystem& p = Particles(root, Art::kLavaBright, Color::Hex(0xFF4FA3), 90.0f, 4.0f, 1.0f, 0.35f, 0.25f);
  p.main.playOnAwake = true;
  p.shape.shape = pb::ParticleShapeType::Box;
  p.shape.boxSize = {22.0f, 14.0f, 0.5f};
  // Created switched off. Play on awake was set back to true above, so activating the object is
  // all it takes to start the shower.
  root.SetActive(false);
  return root;
}

// ---------------------------------------------------------------------------------------------
// Pieces: the fairy's sparkle, the rescue chime, the smoke of a flight off the board

std::shared_ptr<pb::Prefab> SmokeTrail() {
  return std::make_shared<pb::Prefab>(pb::Prefab{"Smoke Trail", [](pb::GameObject& root) {
    pb::ParticleSystem& smoke =
        Particles(root, Color::Hex(0x3A3A3A, 0.9f), Color::Hex(0x8A8A8A, 0.7f), 60.0f, 1.2f, 0.4f, 0.6f, -0.08f);
    smoke.main.duration = 1.2f;
    smoke.main.looping = false;
    // Outlasts the smoke: it is emitted for 1.2 seconds and the last puff lives another 1.2, so it
    // has cleared by 2.4. Lengthening either means raising this as well.
    root.AddComponent<Kill>().time = 3.0f;
  }});
}

// Gives every seated piece its fairy, rescue chime, smoke and place to rest once it is out. The
// smoke prefab and the chime are made once and shared by all pieces. Every entry of `parts.seats`
// must hold a piece, since each is dereferenced.
void EquipPieces(Room& s, BoardSceneParts& parts, const std::vector<Vector3>& restingPlaces) {
  auto smoke = SmokeTrail();
  auto chime = FloorIsLavaSounds::FairyRescue();
  // Left at its parent's origin, because the seats from BuildSofa are already in board
  // coordinates; moving this node would shift all of them.
  pb::GameObject& sofa = s.Node("Resting Places", s.props);
  for (std::size_t i = 0; i < parts.seats.size(); ++i) {
    piece& p = *parts.seats[i];
    pb::GameObject& trail = s.Node("Fairy Trail", &p.transform(), {0, 1.0f, 0});
    pb::ParticleSystem& sparkle =
        Particles(trail, Color::Hex(0xFFF59D), Color::Hex(0xF48FB1), 70.0f, 0.9f, 0.5f, 0.22f, 0.15f, false);
    // Overrides the half second that Particles sets for a single cycle, so the sparkle lasts a
    // full second.
    sparkle.main.duration = 1.0f;
    sparkle.shape.radius = 0.35f;
    p.fairyTrail = &sparkle;
    // The fairy herself flies with the piece while her sparkles fall.
    pb::SpriteRenderer& fairy = s.Icon("Fairy", &trail.transform(), "\U0001F9DA", {0.6f, 1.0f, 0.0f}, 1.3f);
    fairy.gameObject().SetActive(false);
    auto& show = trail.AddComponent<ShowWhileEmitting>();
    show.effect = &sparkle;
    show.shown = &fairy.gameObject();
    p.FairySaveEffect = &Sound(p.gameObject(), chime);
    p.smokeTrail = smoke;

    // With fewer resting places than pieces, the remaining ones share the sofa's centre.
    pb::GameObject& rest = s.Node("Resting Place " + std::to_string(i + 1), &sofa.transform(),
                                  i < restingPlaces.size() ? restingPlaces[i] : kSofaCentre);
    auto& death = p.gameObject().AddComponent<FLPlayerDeath>();
    death.Piece = &p;
    death.deathPos = &rest;
  }
}

// ---------------------------------------------------------------------------------------------
// Tile picking

std::shared_ptr<pb::Prefab> Marker(const std::string& name, Color a, Color b, float tileRadius, float tileHeight) {
  // Unlit and lying on the tile: no bottom, a one-step bevel and a four-step tube look the same.
  auto disc = pb::Mesh::TilePrism(6, tileRadius * 1.08f, 0.05f, tileRadius * 0.15f, 0.02f, pb::Mesh::Caps::TopOnly, 1);
  auto ring = pb::Mesh::Torus(tileRadius * 1.12f, 0.07f, 36, 4);
  // The two meshes are captured and shared by the markers of a prefab; the copies also keep them
  // alive after this function returns.
  return std::make_shared<pb::Prefab>(pb::Prefab{name, [=](pb::GameObject& root) {
    root.tag = ClickTiles::kMarkerTag;
    root.layer = ClickTiles::kMarkerLayer;
    // With a tile height of 0.3 this is 0.18 above the parent's origin: 0.15 to the top of a tile
    // centred there, and 0.03 of clearance so the surfaces do not flicker.
    root.transform().SetLocalPosition({0, tileHeight * 0.5f + 0.03f, 0});
    auto& mesh = root.AddComponent<pb::MeshRenderer>();
    mesh.mesh = disc;
    // Made inside the lambda, so a marker has a material of its own and a change to its glow
    // leaves the others alone.
    auto glow = pb::Material::Make(name, a);
    glow->unlit = true;
    glow->transparent = true;
    glow->color.a = 0.75f;
    mesh.sharedMaterial = glow;
    mesh.castShadows = false;
    pb::GameObject& edge = root.runtime().CreateObject("Ring", &root.transform());
    edge.transform().SetLocalPosition({0, 0.04f, 0});
    auto& ringMesh = edge.AddComponent<pb::MeshRenderer>();
    ringMesh.mesh = ring;
    auto white = pb::Material::Make(name + " ring", Color::white());
    white->unlit = true;
    ringMesh.sharedMaterial = white;
    ringMesh.castShadows = false;
    // Thick enough to catch a tap aimed at a piece standing on the tile.
    auto& collider = root.AddComponent<pb::BoxCollider>();
    // With the board's tile radius of 0.72 this is 1.44 wide and deep, and it reaches from -0.1 to
    // 1.5 above the marker's origin.
    collider.size = {tileRadius * 2.0f, 1.6f, tileRadius * 2.0f};
    collider.center = {0, 0.7f, 0};
    auto& pulse = root.AddComponent<SelectionTiles>();
    // The pulse takes its hues from `a` and `b` but sets its own opacities, 0.85 and 0.55, in
    // place of the 0.75 the material starts with.
    pulse.color1 = {a.r, a.g, a.b, 0.85f};
    pulse.color2 = {b.r, b.g, b.b, 0.55f};
    pulse.time = 0.45f;
  }});
}

// A camera shake source: a downward hit of `strength`, held `duration`, fading over `decay`.
pb::CameraImpulseSource& Shake(Room& s, const std::string& name, float strength, float duration, float decay) {
  auto& source = s.Node(name, s.effects).AddComponent<pb::CameraImpulseSource>();
  source.defaultVelocity = {0.0f, -strength, 0.0f};
  source.impulseDuration = duration;
  source.decayTime = decay;
  return source;
}

// Marks the tile the lava is going to, from the pick until the rocks have landed.
void BuildLavaTarget(Room& s, ClickTiles& picking, LavaLauncher& launcher) {
  pb::GameObject& target = s.Node("Lava Target", s.effects);
  pb::GameObject& mark = s.Node("Mark", &target.transform());
  auto ring = pb::Material::Make("Target ring", Art::kMarkerLavaA);
  ring->unlit = true;
  s.Shape("Ring", pb::Mesh::Torus(s.kit.theme().tileRadius * 1.05f, 0.09f, 36, 4), ring, &mark.transform(), {});
  s.Icon("Target", &mark.transform(), "\U0001F3AF", {0.0f, 1.9f, 0.0f}, 0.8f);
  // Only this child is hidden. LavaTarget sits on the parent, which stays active, so the script
  // can run and bring the mark back.
  mark.SetActive(false);
  auto& aim = target.AddComponent<LavaTarget>();
  aim.clickTiles = &picking;
  aim.launcher = &launcher;
  aim.mark = &mark;
}

// Tile picking on the main camera (which casts the taps), with the volcano, the button and
// the alarm of the lava placement, and the board's shakes.
void BuildTilePicking(Room& s) {
  BoardSceneParts& parts = s.kit.parts();
  movementManager& board = s.kit.board();
  pb::GameObject& cameraObject = parts.mainCamera->gameObject();
  auto& listener = cameraObject.AddComponent<pb::CameraImpulseListener>();
  listener.gain = 0.6f;
  listener.rotationGain = 0.6f;

  // Created before the volcano, the target mark and the button, because all three need to refer to
  // it. Their own references are then written back into it below.
  auto& picking = cameraObject.AddComponent<ClickTiles>();
  picking.MovementManager = &board;
  picking.pseudoTurnManager = parts.turns;
  const float radius = s.kit.theme().tileRadius, height = s.kit.theme().tileHeight;
  picking.selectionTileG = Marker("Safe Marker", Art::kMarkerSafeA, Art::kMarkerSafeB, radius, height);
  picking.selectionTileR = Marker("Lava Marker", Art::kMarkerLavaA, Art::kMarkerLavaB, radius, height);
  // A quarter as strong as the 0.5 of the lava's impact and much shorter, so the landing remains
  // the biggest shake.
  picking.impulse = &Shake(s, "Rumble", 0.12f, 0.06f, 0.12f);

  Launcher volcano = BuildVolcano(s);
  volcano.launcher->clickTiles = &picking;
  volcano.launcher->impulse = &Shake(s, "Lava Impact", 0.5f, 0.15f, 0.5f);
  picking.Launcher = volcano.launcher;
  picking.bubbles = volcano.bubbles;
  BuildLavaTarget(s, picking, *volcano.launcher);

  lavaButtonPopup& button = BuildLavaButton(s, &picking);
  button.screenshakeSourceScript = &Shake(s, "Button Thump", 0.35f, 0.1f, 0.35f);
  // Tile picking keeps the button's object, not its component; Interface goes through this field
  // to find the popup again.
  picking.LavaButtonPopUp = &button.gameObject();
  pb::Animator& alarm = Alarm(s);
  picking.lavaButton = &alarm;
  // The board and tile picking hold the same animator, so either can sound the alarm.
  board.lavaButton = &alarm;
}

// The effects over the piece that landed; the lava death and the extra life end their landing.
void BuildLandingEffects(Room& s) {
  movementManager& board = s.kit.board();
  auto& reports = s.kit.parts().effectsRoot->AddComponent<TileExecutionAnimations>();
  reports.pseudoTurnManager = s.kit.parts().turns;
  // The callbacks live on in the animation clips, so they hold a Ref and check it before they use
  // it.
  pb::Ref<TileExecutionAnimations> reporter(&reports);
  auto report = [reporter] {
    if (reporter) reporter->TileLogicComplete();
  };
  // Passes no report, so the end of this effect does not complete the landing. The next two do, at
  // 2.3 and 1.7 seconds, each 0.1 before its clip ends.
  board.loseLife = &PopOver(s, "Lose Life", "\U0001F494", 1.2f, 1.6f, FloorIsLavaSounds::LoseLife());
  board.playerOut = &PopOver(s, "Player Out", "\U0001F480", 1.5f, 2.4f, FloorIsLavaSounds::PlayerOut(), report);
  board.extraLife = &PopOver(s, "Extra Life", "\U0001F95A", 1.3f, 1.8f, FloorIsLavaSounds::ExtraLife(), report);
  board.endEffects = &EndEffects(s);
}

// The room, its props and effects, tile picking and the lava button, wired to the board.
void Props(BoardKit& kit) {
  Room room{kit, kit.runtime(), kit.props(), kit.effects()};
  BuildFloorAndWalls(room);
  // Kept for EquipPieces, which needs the seats' positions; the sofa therefore has to be built
  // first.
  std::vector<Vector3> restingPlaces = BuildSofa(room);
  BuildFurniture(room);
  BuildCoffeeTableAndPool(room, kit.parts());
  EquipPieces(room, kit.parts(), restingPlaces);
  BuildTilePicking(room);
  BuildLandingEffects(room);
  FloorIsLavaLiveProps(kit);
}

// The in-game screen, wired to the board's tile picking and lava button (made by Props).
pb::Button* Interface(BoardKit& kit) {
  FloorIsLavaInterface screen = FloorIsLavaInterface::Build(kit.runtime(), BoardLook::FloorIsLava(), &kit.board());
  // Everyone starts with the layout's lives: the first player's egg shows from the start.
  if (screen.ui->egg) screen.ui->egg->gameObject().SetActive(kit.layout().startLives > 0);
  // Either step may find nothing, and `button` is then null: the screen is still built, only
  // without the link to the button in the scene.
  ClickTiles* picking = kit.parts().mainCamera->GetComponent<ClickTiles>();
  lavaButtonPopup* button =
      picking && picking->LavaButtonPopUp ? picking->LavaButtonPopUp->GetComponent<lavaButtonPopup>() : nullptr;
  screen.ui->clickTiles = picking;
  screen.ui->lavaButton = button;
  if (button) {
    // The link goes both ways: the popup can show the control on the screen, and the control's
    // click below presses the button in the room.
    button->UIButtonForLavaButton = screen.lavaControl;
    pb::Ref<lavaButtonPopup> pressed(button);
    // The listener belongs to the screen's button and may outlive the popup, so it captures a Ref
    // and tests it at each click.
    screen.lavaControlButton->onClick.AddListener([pressed] {
      if (pressed) pressed->pressRemotely();
    });
  }
  return screen.menuButton;
}

}  // namespace

BoardTheme FloorIsLavaScene::Theme() {
  BoardTheme theme;
  theme.palette = Art::Colours();
  theme.characters = Art::Characters();
  // These two are addresses of functions, not calls: no sound is made while the theme is being
  // filled in.
  theme.music = &FloorIsLavaSounds::MusicLoop;
  theme.soundsAhead = &FloorIsLavaSounds::MakeAhead;
  theme.tileSides = 8;
  // Also sizes the tile markers and the ring of the lava target, which read it back from the
  // theme.
  theme.tileRadius = 0.72f;
  theme.trayCenter = {0.0f, 0.25f, 0.2f};
  theme.dieHome = kDieHome;
  theme.trayWood = Art::kWood;
  theme.trayFelt = Color::Hex(0x6D4C41);
  // The sofa, the volcano and the button stay in view.
  theme.framePoints = {kSofaCentre + Vector3{-kSofaWidth * 0.5f, 0.0f, -0.9f},
                       kSofaCentre + Vector3{kSofaWidth * 0.5f, 2.0f, 0.9f},
                       kVolcano + Vector3{0, kCraterTop + 0.3f, 0},
                       kButtonStand + Vector3{0.8f, 0.0f, -0.8f},
                       kButtonStand + Vector3{-0.8f, 2.4f, 0.8f}};
  return theme;
}

// Built on the first call and kept for the rest of the program, so the returned reference stays
// valid. The theme, props and interface are stored as functions, so nothing in the scene is
// created until the shared builder calls them.
const BoardDescription& FloorIsLavaScene::Description() {
  static const BoardDescription board{
      .ruleset = Ruleset::floorlava,
      .theme = &FloorIsLavaScene::Theme,
      .tileLooks = &Art::Skins,
      .props = &Props,
      .interface = &Interface,
      .provides = {{BoardComponent::TilePicking, BoardComponent::LavaDeath}, {tile::Tiles::lava, tile::Tiles::extralife}},
  };
  return board;
}

void FloorIsLavaScene::Build(pb::Runtime& runtime, const std::string& layoutDirectory) {
  BuildBoard(runtime, Description(), layoutDirectory);
}
