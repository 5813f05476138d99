/*
 * Builds the hair salon board. Description bundles the theme, tile looks, props function and
 * interface function, and Build passes that bundle to BuildBoard. Props makes one Salon, the
 * shared set of meshes and materials, and hands it to the builders in turn: room, stations, dryers
 * and decor first, then the tiles, pieces and opening. Those last three rework tiles, seats and a
 * die that the kit already holds, so the board itself must be laid out before Props runs. Props
 * then points the movement manager at the hop target, sound and end effects it uses in play.
 */
#include "content/scenes/HairSalonScene.h"

#include <cmath>

#include "content/art/BoardArt.h"
#include "content/art/HairSalonArt.h"
#include "content/scenes/BoardKit.h"
#include "content/scenes/BoardRecipe.h"
#include "content/scenes/HairSalonProps.h"
#include "content/scenes/StandeeLook.h"
#include "content/sound/HairSalonSounds.h"
#include "content/ui/HairSalonInterface.h"
#include "engine/core/Runtime.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "game/board/PrefabGroup.h"
#include "game/board/movementManager.h"
#include "game/board/piece.h"
#include "game/board/tile.h"
#include "game/die/AddRandomForce.h"
#include "game/props/RandomizeTileSticker.h"
#include "game/props/TileAnimation.h"
#include "game/props/TileRotation.h"

using pb::Color;
using pb::Vector3;
using Art = HairSalonArt;

namespace {

// The wall's middle, not its face: the wall is 0.3 thick, so its room side is at 8.05. The sign
// and the stations stand at 8.0, just clear of it.
constexpr float kBackWallZ = 8.2f;
constexpr float kWallHeight = 9.0f;
// Places the row's sign and the camera's frame points only. The chairs themselves stand at the
// layout's jail slots, so moving those slots means changing this too.
constexpr float kDryerRowZ = -6.5f;
// Shared by the theme's tray, the trolley and the dice block, which keeps them stacked on one
// spot. The die's heights in the opening are counted from its y.
constexpr Vector3 kTrayCentre{0.0f, 0.25f, 0.0f};
// The opening: tiles wait under the floor and rise in a quick wave; the die waits in its
// block under the tray's felt.
constexpr float kTileWaitY = -2.0f;
constexpr float kRiseSpeed = 1.6f;
constexpr float kTileStagger = 0.12f;
constexpr float kCentreDelay = 0.5f;

// What the builders share. The kit must stay the first member: members are initialised in the
// order they are declared, and props and effects are read from it. The round meshes have a radius
// of 0.5, so a scale reads directly as a size: {0.9, 0.06, 0.9} on a cylinder is a disc 0.9 across
// and 0.06 high.
struct Salon {
  BoardKit& kit;
  pb::Transform* props = kit.props();
  pb::Transform* effects = kit.effects();
  std::shared_ptr<pb::Mesh> sphere = pb::Mesh::Sphere(0.5f, 24, 12);
  // A hood or a pole's cap is a few dozen pixels across: fewer steps keep it round.
  std::shared_ptr<pb::Mesh> midSphere = pb::Mesh::Sphere(0.5f, 16, 8);
  // A flat blade of a leaf needs few steps across its thickness (the segments) and a few
  // more up its outline (the rings).
  std::shared_ptr<pb::Mesh> blade = pb::Mesh::Sphere(0.5f, 8, 8);
  std::shared_ptr<pb::Mesh> cylinder = pb::Mesh::Cylinder(0.5f, 1.0f, 24);
  // What stands on the floor or the counter never shows its bottom.
  std::shared_ptr<pb::Mesh> standing = pb::Mesh::Cylinder(0.5f, 1.0f, 24, pb::Mesh::Caps::TopOnly);
  // A thin rod between two parts shows neither end.
  std::shared_ptr<pb::Mesh> rod = pb::Mesh::Cylinder(0.5f, 1.0f, 10, pb::Mesh::Caps::None);
  std::shared_ptr<pb::Material> chrome = BoardArt::Lit("Chrome", Art::kChrome, 0.9f);
  std::shared_ptr<pb::Material> pink = BoardArt::Lit("Salon pink", Art::kPink, 0.35f);
  std::shared_ptr<pb::Material> deepPink = BoardArt::Lit("Deep pink", Art::kDeepPink, 0.45f);
  std::shared_ptr<pb::Material> cream = BoardArt::Lit("Cream", Art::kCream, 0.25f);
  std::shared_ptr<pb::Material> mint = BoardArt::Lit("Mint", Art::kMint, 0.35f);
};

// ---------------------------------------------------------------------------------------------
// The room

void BuildRoom(Salon& s) {
  auto floor = BoardArt::Textured(
      "Checkered floor", BoardArt::Checker(256, 8, Color::Hex(0xFDF7FA), Color::Hex(0x4A3B47)), Color::white(),
      0.45f);
  // Twelve repeats over a floor 120 wide, so one repeat of the checks covers 10 units.
  floor->textureScale = {12, 12};
  // The floor lies a hair below zero, so flat things placed at zero don't share its plane and
  // flicker.
  s.kit.Shape("Floor", pb::Mesh::Plane({120, 120}, 4), floor, nullptr, {0, -0.01f, 0});
  // A soft pink rug under the loop, so the tiles read against the checks.
  s.kit.Shape("Rug", pb::Mesh::TilePrism(64, 0.5f, 0.04f, 0.0f, 0.015f), BoardArt::Lit("Rug", Color::Hex(0xF6C9DA), 0.1f),
              nullptr, {0, 0.0f, 0}, {}, {21.0f, 1.0f, 11.6f});

  auto wall = BoardArt::Lit("Wall", Color::Hex(0xF9D5E2), 0.1f);
  // A box is placed by its middle, so it is raised by half its height: 9 high at 4.5 stands on the
  // floor.
  s.kit.Shape("Back Wall", pb::Mesh::Box({34.0f, kWallHeight, 0.3f}), wall, s.props, {0, kWallHeight * 0.5f, kBackWallZ});
  // The skirting and the stripe are deeper than the wall so that they show in front of it. The
  // skirting, 0.36 deep round z 8.18, reaches out to 8.0 while the wall stops at 8.05.
  s.kit.Shape("Skirting", pb::Mesh::Box({34.0f, 0.3f, 0.36f}), s.deepPink, s.props, {0, 0.15f, kBackWallZ - 0.02f});
  s.kit.Shape("Stripe", pb::Mesh::Box({34.0f, 0.12f, 0.34f}), s.mint, s.props, {0, 2.1f, kBackWallZ - 0.02f});
  for (float x : {-16.5f, 16.5f})
    s.kit.Shape("Side Wall", pb::Mesh::Box({0.3f, kWallHeight, 20.0f}), wall, s.props, {x, kWallHeight * 0.5f, 0.0f});
  auto letters = BoardArt::Lettering("SALON", 128, Color::white(), Art::kDeepPink);
  s.kit.SpriteObject("Salon Sign", letters, s.props, {0, 3.7f, kBackWallZ - 0.2f}, 0.9f, false)
      .transform()
      .SetLocalEulerAngles({0, 180, 0});
}

// A mirror on the back wall with a styling chair before it.
void Station(Salon& s, float x, int n) {
  // The parts hang from a node just before the wall, so a negative z below means towards the room.
  pb::GameObject& station = s.kit.Node("Station " + std::to_string(n), s.props, {x, 0, kBackWallZ - 0.2f});
  pb::Transform* t = &station.transform();
  // The frame's top is at 2.3 + 1.3 = 3.6, and the outer stations at x = -9 and 9 reach out to -10
  // and 10. Theme repeats these numbers in its frame points, so change them together or the
  // mirrors may leave the view.
  s.kit.Shape("Frame", pb::Mesh::RoundedBox({2.0f, 2.6f, 0.12f}, 0.3f), BoardArt::Lit("Gold frame", Art::kGold, 0.8f), t,
              {0, 2.3f, 0});
  // The glass reaches to z -0.105 and the frame only to -0.06, so the glass shows in front of it.
  // The shine goes a little further, to -0.12.
  s.kit.Shape("Glass", pb::Mesh::RoundedBox({1.7f, 2.3f, 0.05f}, 0.25f), BoardArt::Lit("Mirror", Color::Hex(0xD7EEF5), 1.0f),
              t, {0, 2.3f, -0.08f});
  s.kit.Shape("Shine", pb::Mesh::Box({0.12f, 1.6f, 0.02f}), BoardArt::Lit("Shine", Color::white(), 1.0f), t,
              {-0.45f, 2.5f, -0.11f}, {0, 0, 25});
  s.kit.Shape("Counter", pb::Mesh::RoundedBox({2.2f, 0.14f, 0.6f}, 0.05f, 2), s.cream, t, {0, 0.95f, -0.3f});
  // Bottles and a comb on the counter.
  const Color bottles[] = {Color::Hex(0x9B5DE5), Color::Hex(0x3DBE6B), Color::Hex(0x4A8FE7)};
  // The station's number shifts the colours, so neighbours differ: station 1 begins with the
  // second colour, station 2 with the third. The bottles share one middle height while they grow
  // taller, so each foot sinks into the counter, whose top is at 1.02: the shortest begins at
  // 1.01, the tallest at 0.96. That hides the open bottoms of the standing mesh.
  for (int b = 0; b < 3; ++b)
    s.kit.Shape("Bottle", s.standing, BoardArt::Lit("Bottle", bottles[(b + n) % 3], 0.7f), t,
                {0.5f + 0.22f * static_cast<float>(b), 1.15f, -0.35f}, {}, {0.14f, 0.28f + 0.05f * static_cast<float>(b), 0.14f});

  // The chair, turned to face the room.
  pb::GameObject& chair = s.kit.Node("Chair", t, {0, 0, -1.35f});
  pb::Transform* c = &chair.transform();
  s.kit.Shape("Foot", s.standing, s.chrome, c, {0, 0.03f, 0}, {}, {0.9f, 0.06f, 0.9f});
  // The rod has no end caps, so both ends must stay buried: it runs from 0.05 to 0.55, inside the
  // foot below (top at 0.06) and the seat above (bottom at 0.51).
  s.kit.Shape("Column", s.rod, s.chrome, c, {0, 0.3f, 0}, {}, {0.16f, 0.5f, 0.16f});
  s.kit.Shape("Seat", pb::Mesh::RoundedBox({0.9f, 0.22f, 0.8f}, 0.1f, 2), s.deepPink, c, {0, 0.62f, 0});
  s.kit.Shape("Back", pb::Mesh::RoundedBox({0.9f, 0.95f, 0.2f}, 0.1f, 2), s.deepPink, c, {0, 1.15f, 0.35f}, {-8, 0, 0});
  for (float side : {-0.5f, 0.5f})
    s.kit.Shape("Arm", pb::Mesh::RoundedBox({0.12f, 0.1f, 0.7f}, 0.04f, 2), s.chrome, c, {side, 0.85f, 0.0f});
}

// The dryer chairs at the front: each a seat with a hood dryer over it on a stand.
void DryerRow(Salon& s) {
  // The layout decides how many dryers there are and where, one for each jail slot. Only a slot's
  // x and z are used, as the chairs stand on the floor.
  const auto& slots = s.kit.layout().jailSlots;
  auto hood = BoardArt::Lit("Dryer hood", Color::Hex(0xB9A2D8), 0.7f);
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const Vector3 at = slots[i];
    pb::GameObject& dryer = s.kit.Node("Dryer " + std::to_string(i + 1), s.props, {at.x, 0, at.z});
    pb::Transform* t = &dryer.transform();
    s.kit.Shape("Seat", pb::Mesh::RoundedBox({0.56f, 0.16f, 0.5f}, 0.06f, 2), s.mint, t, {0, 0.2f, 0});
    s.kit.Shape("Back", pb::Mesh::RoundedBox({0.56f, 0.5f, 0.12f}, 0.05f, 2), s.mint, t, {0, 0.45f, 0.3f});
    s.kit.Shape("Stand", s.rod, s.chrome, t, {0, 0.75f, 0.42f}, {}, {0.05f, 1.5f, 0.05f});
    // Links the stand to the hood: it runs from z 0.13 to 0.43, over the stand at 0.42 and into
    // the hood at 0.18. It also covers the stand's open top at 1.5.
    s.kit.Shape("Arm", pb::Mesh::Box({0.05f, 0.05f, 0.3f}), s.chrome, t, {0, 1.5f, 0.28f});
    s.kit.Shape("Hood", s.midSphere, hood, t, {0, 1.58f, 0.18f}, {-25, 0, 0}, {0.52f, 0.42f, 0.48f});
  }
  // Without slots there is no first or last one to read, so there is no sign either. Otherwise it
  // hangs midway between those two, which centres it only if the slots are listed from one end of
  // the row to the other.
  if (!slots.empty()) {
    const float x0 = slots.front().x, x1 = slots.back().x;
    s.kit.SpriteObject("Dryer Sign", BoardArt::Lettering("DRYERS", 96, Color::white(), Art::kPlum), s.props,
                       {(x0 + x1) * 0.5f, 2.35f, kDryerRowZ + 0.5f}, 0.45f, false)
        .transform()
        .SetLocalEulerAngles({30, 180, 0});
  }
}

void Decor(Salon& s) {
  auto leaf = BoardArt::Lit("Leaf", Color::Hex(0x59B36B), 0.3f);
  auto pot = BoardArt::Lit("Pot", Color::Hex(0xE8875B), 0.2f);
  for (Vector3 at : {Vector3{-13.5f, 0, 6.2f}, Vector3{13.5f, 0, 6.2f}, Vector3{-13.5f, 0, -5.0f}, Vector3{13.5f, 0, -5.0f}}) {
    pb::GameObject& plant = s.kit.Node("Plant", s.props, at);
    s.kit.Shape("Pot", s.standing, pot, &plant.transform(), {0, 0.35f, 0}, {}, {0.8f, 0.7f, 0.8f});
    for (int i = 0; i < 6; ++i) {
      const float a = 60.0f * static_cast<float>(i);
      // The arm carries the yaw and the blade inside it the lean, so the six blades share one
      // local pose and the arms spread them round the pot, 60 degrees apart.
      pb::GameObject& arm = s.kit.Node("Leaf", &plant.transform(), {0, 0.7f, 0}, {0, a, 0});
      s.kit.Shape("Blade", s.blade, leaf, &arm.transform(), {0, 0.45f, 0.3f}, {-30, 0, 0}, {0.3f, 1.1f, 0.12f});
    }
  }
  // A barber pole by each side wall.
  for (float x : {-15.8f, 15.8f}) {
    pb::GameObject& pole = s.kit.Node("Barber Pole", s.props, {x, 0, 2.0f});
    s.kit.Shape("Stripes", s.cylinder,
                BoardArt::Textured("Pole stripes",
                                   BoardArt::Checker(64, 4, Color::Hex(0xE0483C), Color::white()),
                                   Color::white(), 0.6f),
                &pole.transform(), {0, 1.4f, 0}, {0, 0, 10}, {0.35f, 2.0f, 0.35f});
    s.kit.Shape("Cap", s.midSphere, s.chrome, &pole.transform(), {0, 2.5f, 0}, {}, Vector3::one() * 0.4f);
  }
  // The trolley that holds the die's tray, with combs and rollers.
  pb::GameObject& trolley = s.kit.Node("Trolley", s.props, {kTrayCentre.x, 0, kTrayCentre.z});
  s.kit.Shape("Base", pb::Mesh::RoundedBox({4.4f, 0.2f, 4.4f}, 0.1f, 2), s.cream, &trolley.transform(), {0, 0.08f, 0});
  const Color rollers[] = {Color::Hex(0xF7A8C4), Color::Hex(0x9FE3CF), Color::Hex(0xF4C95D), Color::Hex(0xB9A2D8)};
  for (int i = 0; i < 4; ++i) {
    // In radians for cos and sin, unlike the degrees that the nodes take. 1.57 is about a quarter
    // turn, so the four rollers are spread evenly round a circle, the first at 0.6 and the next at
    // 2.17.
    const float a = 1.57f * static_cast<float>(i) + 0.6f;
    s.kit.Shape("Roller", s.cylinder, BoardArt::Lit("Roller", rollers[i], 0.4f), &trolley.transform(),
                {2.55f * std::cos(a), 0.12f, 2.55f * std::sin(a)}, {0, 0, 90}, {0.22f, 0.36f, 0.22f});
  }
}

// ---------------------------------------------------------------------------------------------
// Tiles, pieces, opening

// Each tile's slab turns a random quarter and wears a small print: the slab moves under a
// "Face" that carries the orientation rule (the slab stands upright inside it at x = 180).
void DressTiles(Salon& s) {
  auto prints = Art::TileStickers(s.kit.emojiFont());
  for (const auto& t : s.kit.parts().tiles) {
    if (!t) continue;
    pb::Transform* slab = nullptr;
    // The slab is found by its name among the tile's direct children, so that name must match the
    // one it was built with. A tile without a slab is left as it is.
    for (int i = 0; i < t->transform().childCount(); ++i)
      if (t->transform().GetChild(i)->gameObject().name == "Slab") slab = t->transform().GetChild(i);
    if (!slab) continue;
    // The slab's own yaw moves to the new parent. It has to be read here, because the slab's
    // angles are cleared below and the turn would be lost.
    pb::GameObject& face = s.kit.Node("Face", &t->transform(), {}, {0, slab->localEulerAngles().y, 0});
    face.AddComponent<TileRotation>();
    pb::GameObject& upright = s.kit.Node("Upright", &face.transform(), {}, {180, 0, 0});
    // The chain is now tile, Face, Upright, slab. Clearing the slab's local pose leaves it centred
    // on the tile and upside down under Upright, which is why Theme sets tileUndersideShows.
    slab->SetParent(&upright.transform(), false);
    slab->SetLocalPosition({});
    slab->SetLocalEulerAngles({});
    // The print sits in a corner of the face, under the kind's sticker.
    const float half = s.kit.theme().tileHeight * 0.5f;
    // Upright's half turn about x flips y, so a negative height here comes out above the tile. The
    // extra 0.004 lifts the print off the surface so the two don't flicker. It has no sprite yet:
    // the component below gets this renderer and the set of prints.
    pb::SpriteRenderer& print =
        s.kit.SpriteObject("Print", nullptr, &upright.transform(), {0.42f, -(half + 0.004f), 0.42f}, 0.3f, false);
    print.transform().SetLocalEulerAngles({90, 0, 0});
    print.color = {1, 1, 1, 0.55f};
    auto& randomSticker = face.AddComponent<RandomizeTileSticker>();
    randomSticker.sticker = &print;
    randomSticker.stickerSprite = prints;
  }
}

void DressPieces(Salon& s) {
  movementManager& board = s.kit.board();
  std::array<std::shared_ptr<pb::Sprite>, 4> styles, accessories;
  // Picks count from 1 and the arrays from 0, so pick 3 is stored at index 2. Pick 0 is the crop,
  // which is kept apart from the four styles.
  for (int pick = 1; pick <= 4; ++pick) {
    styles[static_cast<std::size_t>(pick - 1)] = Art::HairStyle(pick, 128);
    accessories[static_cast<std::size_t>(pick - 1)] = Art::Accessory(s.kit.emojiFont(), pick, 96);
  }
  auto crop = Art::HairStyle(0, 128);
  const Vector3 start = s.kit.TileCentre(0);
  for (const auto& seat : s.kit.parts().seats) {
    if (!seat) continue;
    piece& p = *seat;
    // The pieces wait on the start tile's spot and rise with their parent.
    p.transform().SetPosition(start + p.offset);
    // The standee's picture is looked for on its first child. Without a standee, or with no child
    // under it, this stays null and StandeeLook is handed that null.
    pb::SpriteRenderer* picture = nullptr;
    if (p.paperStandee)
      if (pb::GameObject* child = p.paperStandee->transform().childCount() > 0
                                      ? &p.paperStandee->transform().GetChild(0)->gameObject()
                                      : nullptr)
        picture = child->GetComponent<pb::SpriteRenderer>();
    auto& look = p.gameObject().AddComponent<StandeeLook>();
    look.owner = &p;
    look.picture = picture;
    look.styles = styles;
    look.accessories = accessories;
    look.crop = crop;
    // The hair and the accessory are made for each piece at once but start hidden and without a
    // sprite, with StandeeLook holding both. Their sorting orders, 2 and 3, draw the accessory
    // over the hair.
    pb::SpriteRenderer& hair = s.kit.SpriteObject("Hair", nullptr, &p.transform(), {}, 1.0f);
    hair.size = {0.95f, 0.95f};
    hair.sortingOrder = 2;
    hair.gameObject().SetActive(false);
    look.hair = &hair;
    pb::SpriteRenderer& extra = s.kit.SpriteObject("Accessory", nullptr, &p.transform(), {}, 1.0f);
    extra.size = {0.5f, 0.5f};
    extra.sortingOrder = 3;
    extra.gameObject().SetActive(false);
    look.accessory = &extra;

    // Hair on fire on the way to the dryers.
    pb::GameObject& fire = s.kit.Node("Hair Fire", &p.transform(), {0, 1.45f, 0});
    // The burst of 40 is followed by a steady stream, 30 a second for 1.2 seconds, or about 36
    // more. The negative gravity lets the flames rise. With playOnAwake off, the hair doesn't
    // catch fire as soon as the board loads; the piece keeps the system so it can be played later.
    auto& flames = BoardKit::Burst(fire, Color::Hex(0xFFD166), Color::Hex(0xE0483C), 40, 1.6f, 0.35f, 0.8f, -0.4f);
    flames.main.duration = 1.2f;
    flames.emission.rateOverTime = 30.0f;
    flames.main.playOnAwake = false;
    p.hairFire = &flames;
  }
  (void)board;
}

// Builds the dice block and fills in a TileAnimation that runs the opening. It must come after
// DressPieces, which sets the pieces' world positions while their parent is still at its normal
// height.
void BuildOpening(Salon& s) {
  movementManager& board = s.kit.board();
  BoardSceneParts& parts = s.kit.parts();
  // The dice block: two halves of a pink marble case that slide together round the tray.
  pb::GameObject& block = s.kit.Node("Dice Block", s.props, {kTrayCentre.x, 0, kTrayCentre.z});
  const pb::Vector2 inner = s.kit.theme().trayInnerSize;
  pb::GameObject* halves[2] = {};
  for (int h = 0; h < 2; ++h) {
    // Both halves are built alike on the -z side, and the far one's pivot turns it round to +z.
    // The same local z shift therefore moves the two in opposite directions.
    pb::GameObject& pivot = s.kit.Node(h == 0 ? "Near Pivot" : "Far Pivot", &block.transform(), {}, {0, h == 0 ? 0.0f : 180.0f, 0});
    pb::GameObject& half = s.kit.Node(h == 0 ? "Dice Block Part 01" : "Dice Block Part 02", &pivot.transform());
    const float z = -(inner.y * 0.5f + 0.55f);
    s.kit.Shape("Wall", pb::Mesh::RoundedBox({inner.x + 1.6f, 0.5f, 0.36f}, 0.12f, 2), s.pink, &half.transform(),
                {0, 0.4f, z});
    // Each post runs from its wall to the middle line, where it meets the other half's post. With
    // an inner depth of 3, z is -2.05, and a post 2.05 long centred at -1.025 ends at 0.
    for (float x : {-(inner.x * 0.5f + 0.62f), inner.x * 0.5f + 0.62f})
      s.kit.Shape("Post", pb::Mesh::RoundedBox({0.36f, 0.5f, inner.y * 0.5f + 0.55f}, 0.12f, 2), s.pink, &half.transform(),
                  {x, 0.4f, z * 0.5f});
    s.kit.Shape("Trim", pb::Mesh::Box({inner.x + 1.2f, 0.06f, 0.4f}), BoardArt::Lit("Gold trim", Art::kGold, 0.8f),
                &half.transform(), {0, 0.67f, z});
    halves[h] = &half;
  }
  pb::GameObject& opening = s.kit.Node("Opening", s.props);
  auto& rise = opening.AddComponent<TileAnimation>();
  rise._movementManager = &board;
  // One height, read from tile 0, serves the whole loop, so it suits a layout whose tiles lie
  // level.
  rise._finalYPos = s.kit.TileCentre(0).y;
  rise._startYPos = kTileWaitY;
  rise.Speed = kRiseSpeed;
  rise.individualTileDelays = kTileStagger;
  rise.centerDelay = kCentreDelay;
  rise.diceBlockPart01 = halves[0];
  rise.diceBlockPart02 = halves[1];
  rise.diceBlockOpenZ = -1.6f;
  rise.die = parts.die;
  rise.dieForce = parts.thrower;
  // With the tray's centre at 0.25 the die starts at -0.95, below the felt, and rises to 1.35,
  // above it.
  rise.dieStartY = kTrayCentre.y - 1.2f;
  rise.dieRiseY = kTrayCentre.y + 1.1f;
  rise.players = board.PlayersParent;
  // The pieces' parent starts lower by the tiles' waiting depth and comes back to where it is now:
  // from 0 it would drop to -2 and return to 0. Without a parent the height counts as 0.
  const float seatsY = board.PlayersParent ? board.PlayersParent->transform().position().y : 0.0f;
  rise.playersStartY = seatsY + kTileWaitY;
  rise.playersRiseY = seatsY;
  rise.riseAtStart = true;
}

pb::GameObject& Confetti(Salon& s) {
  return s.kit.EndConfetti(s.effects, Art::kPink, Art::kGold, 22.0f, 5.0f);
}

void Props(BoardKit& kit) {
  Salon salon{kit};
  BuildRoom(salon);
  // Four stations, 6 apart, at x = -9, -3, 3 and 9, numbered from 1.
  for (int i = 0; i < 4; ++i) Station(salon, -9.0f + 6.0f * static_cast<float>(i), i + 1);
  DryerRow(salon);
  Decor(salon);
  DressTiles(salon);
  DressPieces(salon);
  BuildOpening(salon);
  HairSalonLiveProps(kit);

  movementManager& board = kit.board();
  // The prisoner leaps into the first dryer chair, popping to its seated size on the way.
  if (!kit.layout().jailSlots.empty()) {
    // The target is the first slot, raised by half a tile's height and shifted by the position of
    // the pieces' parent. That position is read once, here, before the opening lowers the parent;
    // read during the rise it would come out too low.
    pb::GameObject& hop = kit.Node("Dryer Hop", salon.props,
                                   kit.layout().jailSlots[0] + board.PlayersParent->transform().position() +
                                       Vector3{0.0f, kit.theme().tileHeight * 0.5f, 0.0f});
    // The hot tub fields serve the dryers on this board: the hop ends at the first chair, and the
    // splash sound set below is a hair spray.
    board.hotTubHopPosition = &hop;
  }
  board.salonJailHopHeight = 2.5f;
  board.salonJailHopScale = kit.layout().jailScale;
  board.hotTubSplash = HairSalonSounds::Spray();
  board.endEffects = &Confetti(salon);
}

pb::Button* Interface(BoardKit& kit) {
  return HairSalonInterface::Build(kit.runtime(), HairSalonInterface::Look(), &kit.board()).menuButton;
}

}  // namespace

BoardTheme HairSalonScene::Theme() {
  BoardTheme theme;
  theme.palette = Art::Colours();
  theme.characters = Art::Characters();
  theme.music = &HairSalonSounds::SalonMusicLoop;
  theme.soundsAhead = &HairSalonSounds::MakeAhead;
  theme.tileSides = 4;
  theme.tileUndersideShows = true;  // DressTiles stands each slab upside down
  theme.tileRadius = 0.78f;
  theme.trayCenter = kTrayCentre;
  theme.trayWood = Color::Hex(0xD9577F);
  // Plum velvet, so the white die stands out.
  theme.trayFelt = Color::Hex(0x8E3B6E);
  // The mirrors' tops and the dryer hoods stay in the angled view.
  theme.framePoints = {{-10.0f, 3.6f, kBackWallZ - 0.3f}, {10.0f, 3.6f, kBackWallZ - 0.3f}};
  // The dryer hoods top out at about 1.8, so 1.9 keeps them in view. The jail view gets four
  // corners, at x = -2.4 and 2.4: low ones in front of the row at z -7.3 and high ones behind it
  // at -5.9.
  for (float x : {-2.0f, 2.0f}) {
    theme.framePoints.push_back({x, 1.9f, kDryerRowZ});
    theme.jailFramePoints.push_back({x * 1.2f, -0.1f, kDryerRowZ - 0.8f});
    theme.jailFramePoints.push_back({x * 1.2f, 2.2f, kDryerRowZ + 0.6f});
  }
  return theme;
}

const BoardDescription& HairSalonScene::Description() {
  // Made on the first call and kept for the rest of the run, so the returned reference stays
  // valid. It holds only pointers to the functions; nothing in the scene is built until BuildBoard
  // gets it.
  static const BoardDescription board{
      .ruleset = Ruleset::hairsalon,
      .theme = &HairSalonScene::Theme,
      .tileLooks = &Art::Skins,
      .props = &Props,
      .interface = &Interface,
      .provides = {.components = {BoardComponent::LookSelectors}},
  };
  return board;
}

void HairSalonScene::Build(pb::Runtime& runtime, const std::string& layoutDirectory) {
  BuildBoard(runtime, Description(), layoutDirectory);
}
