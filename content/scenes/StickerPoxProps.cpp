/*
 * Sets up the small props round the tray, both those that answer the die and those that only
 * decorate. StickerPoxLiveProps makes one PropKit on the stack, stops if it is not enabled, and
 * hands it by reference to a local builder for each larger prop before placing the ready-made
 * ones. The builders share a pattern: take a spot from TraySpot, build nodes under the kit's root,
 * fill in the fields of a game component, and connect that component to a wall with HearWall as
 * the last step. The sticker stand has no such component and skips that step.
 */
#include "content/scenes/StickerPoxProps.h"

#include <cmath>

#include "content/art/BoardArt.h"
#include "content/art/StickerPoxArt.h"
#include "content/scenes/EffectAnimations.h"
#include "content/scenes/PropKit.h"
#include "content/sound/InterfaceSounds.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Mesh.h"
#include "engine/render/SpriteRenderer.h"
#include "game/props/Markers.h"
#include "game/props/TurkeyStickerInteraction.h"

using pb::Color;
using pb::Vector3;
using EA = EffectAnimations;

namespace {

// The turkey takes the whole list, while the stand picks entries 0, 2, 4 and 6, so the list needs
// at least seven entries.
const char* const kStickers[] = {"\u2B50", "\U0001F308", "\U0001F984", "\U0001F355", "\U0001F47E", "\U0001F496",
                                 "\U0001F438", "\U0001F36D"};

// Six markers along the far rim and, behind them on an easel, a rainbow they colour in, one
// band per marker. The die knocking the far wall wakes one marker: it hops and scribbles, and
// its band of the rainbow appears.
void MarkersAndDrawing(PropKit& props) {
  BoardKit& kit = props.kit();
  const PropKit::Spot middle = props.TraySpot(PropKit::Side::Far, 0.0f);
  pb::GameObject& root = kit.Node("Markers", props.root());
  root.transform().SetPosition(middle.rim);
  auto& markers = root.AddComponent<Markers>();
  // Pointers to members let one loop fill all twelve fields of Markers. The row order also sets
  // the layout: the first row stands furthest left and gets the outermost band, the last stands
  // furthest right and gets the innermost.
  const struct {
    const char* name;
    Color colour;
    pb::Ref<pb::GameObject> Markers::*marker;
    pb::Ref<pb::GameObject> Markers::*image;
  } colours[] = {
      {"Blue", Color::Hex(0x4DABF7), &Markers::blueMarker, &Markers::blueImage},
      {"Green", Color::Hex(0x51CF66), &Markers::greenMarker, &Markers::greenImage},
      {"Orange", Color::Hex(0xFF922B), &Markers::orangeMarker, &Markers::orangeImage},
      {"Purple", Color::Hex(0x9775FA), &Markers::purpleMarker, &Markers::purpleImage},
      {"Red", Color::Hex(0xFF6B6B), &Markers::redMarker, &Markers::redImage},
      {"Yellow", Color::Hex(0xFFD43B), &Markers::yellowMarker, &Markers::yellowImage},
  };
  // The bands are children of this node, so they lean back with the paper and stay just in front
  // of it.
  pb::GameObject& easel = kit.Node("Drawing", &root.transform(), {0, 0.0f, 0.9f}, {-20.0f, 0, 0});
  kit.Shape("Paper", pb::Mesh::RoundedBox({2.8f, 1.6f, 0.05f}, 0.02f, 2), BoardArt::Lit("Paper", StickerPoxArt::kWhite, 0.1f),
            &easel.transform(), {0, 0.95f, 0});
  for (float x : {-1.1f, 1.1f})
    kit.Shape("Leg", pb::Mesh::Box({0.08f, 1.9f, 0.08f}), BoardArt::Lit("Easel", Color::Hex(0xB07A4A), 0.2f), &easel.transform(),
              {x, 0.6f, 0.08f}, {10, 0, 0});
  auto cap = pb::Mesh::Cone(0.09f, 0.18f, 12);
  auto stick = pb::Mesh::Cylinder(0.09f, 0.55f, 12);
  for (int i = 0; i < 6; ++i) {
    const auto& c = colours[i];
    // Six markers at steps of 0.5 run from -1.25 to 1.25, which centres the row on the spot.
    const float x = -1.25f + 0.5f * static_cast<float>(i);
    pb::GameObject& marker = kit.Node(std::string(c.name) + " Marker", &root.transform(), {x, 0.0f, 0.0f});
    // The hop clip writes the local position of the node named "Body". Keeping that node apart
    // from the marker lets the keys start at zero without pulling the marker off its place on the
    // rim.
    pb::GameObject& body = kit.Node("Body", &marker.transform());
    kit.Shape("Stick", stick, BoardArt::Lit(std::string(c.name) + " marker", c.colour, 0.5f), &body.transform(), {0, 0.28f, 0});
    kit.Shape("Tip", cap, BoardArt::Lit("Marker tip", BoardArt::Darker(c.colour, 0.3f), 0.5f), &body.transform(), {0, 0.64f, 0});
    props.Puff(std::string(c.name) + " Scribble", &marker.transform(), {0, 0.8f, 0}, c.colour, StickerPoxArt::kWhite, 22,
               2.2f, 0.25f, 0.8f, 0.6f);
    // The body is 0.6 up at 0.3 s and down again at 0.6 s, swinging from 25 to -25 degrees
    // meanwhile. The last keys repeat the resting pose, so the clip ends where it began.
    auto hop = pb::AnimationClip::Make(std::string(c.name) + " marker hop", 1.0f);
    hop->AnimateLocalPosition("Body", EA::Vectors({{0.0f, {0, 0, 0}}, {0.3f, {0, 0.6f, 0}}, {0.6f, {0, 0, 0}}, {1.0f, {0, 0, 0}}}),
                              pb::Interpolation::Smooth);
    hop->AnimateLocalEulerAngles("Body", EA::Vectors({{0.0f, {0, 0, 0}}, {0.3f, {0, 0, 25}}, {0.45f, {0, 0, -25}},
                                                      {0.6f, {0, 0, 0}}, {1.0f, {0, 0, 0}}}));
    PropKit::Triggered(marker, std::string(c.name) + " marker", "Wake", hop);
    markers.*c.marker = &marker;

    // The rainbow's band: an arc drawn as a row of dots, hidden until its marker colours it in.
    pb::GameObject& band = kit.Node(std::string(c.name) + " Band", &easel.transform(), {0, 0.45f, -0.04f});
    // Nine dots make eight gaps, hence the division by 8: the angles run from 0 to a half turn in
    // steps of 22.5 degrees, with dot 4 at the top.
    for (int d = 0; d < 9; ++d) {
      const float a = 3.14159f * static_cast<float>(d) / 8.0f;
      // Radii go from 1.15 for the first row to 1.15 - 0.13 * 5 = 0.5 for the last. The 0.13 step
      // is smaller than the 0.16 given as a dot's size, which keeps neighbouring bands close
      // together.
      const float r = 1.15f - 0.13f * static_cast<float>(i);
      pb::SpriteRenderer& dot = kit.SpriteObject("Dot", kit.Icon("\u26AA", "Dot", 48), &band.transform(),
                                                 {r * std::cos(a), r * std::sin(a), 0}, 0.16f, false);
      // One white dot picture serves every band; the renderer's colour tells them apart.
      dot.color = c.colour;
      dot.transform().SetLocalEulerAngles({0, 180, 0});
    }
    // Hidden by scale instead of being switched off, so the band stays active and its animator can
    // take the trigger. The clip's first key is zero too, so nothing jumps when it starts.
    band.transform().SetLocalScale(Vector3::zero());
    auto colourIn = pb::AnimationClip::Make(std::string(c.name) + " band", 0.6f);
    // The band grows past its full size to 1.15 at 0.4 s, then settles at 1 by 0.6 s.
    colourIn->AnimateLocalScale("", EA::Uniform({{0.0f, 0.0f}, {0.4f, 1.15f}, {0.6f, 1.0f}}));
    auto& animator = band.AddComponent<pb::Animator>();
    auto controller = pb::AnimatorController::Make(std::string(c.name) + " band");
    // "Blank" has no clip and leaves the band at zero scale. The one transition leads to
    // "Coloured" and none leads back, so a band stays coloured in however often its trigger fires
    // again.
    controller->AddTrigger("Wake");
    controller->AddState("Blank").loop = false;
    controller->AddState("Coloured", colourIn).loop = false;
    controller->AddTransition("Blank", "Coloured").When("Wake");
    animator.controller = controller;
    markers.*c.image = &band;
  }
  // Connected after the loop, when every marker and image field has been filled.
  props.HearWall(PropKit::Side::Far, markers);
}

// A turkey on the right rim; the die knocking the right wall covers it in stickers.
void StickerTurkey(PropKit& props) {
  BoardKit& kit = props.kit();
  const PropKit::Spot spot = props.TraySpot(PropKit::Side::Right, 0.35f);
  pb::GameObject& root = kit.Node("Sticker Turkey", props.root());
  root.transform().SetPosition(spot.rim + Vector3{0.35f, 0, 0});
  kit.SpriteObject("Turkey", kit.Icon("\U0001F983", "Turkey", 192), &root.transform(), {0, 0.6f, 0}, 1.2f);
  auto& turkey = root.AddComponent<TurkeyStickerInteraction>();
  // The pictures must be loaded before the spots are made, because each spot starts with
  // Stickers[0].
  for (const char* s : kStickers) turkey.Stickers.push_back(kit.Icon(s, "Sticker", 96));
  const Vector3 spots[] = {{-0.25f, 0.75f, -0.05f}, {0.2f, 0.5f, -0.05f}, {0.0f, 0.95f, -0.05f}, {0.3f, 0.9f, -0.05f},
                           {-0.3f, 0.4f, -0.05f}};
  for (const Vector3& p : spots) {
    // All five spots begin with the same picture. Their small negative z and their sorting order
    // place them over the turkey.
    pb::SpriteRenderer& spot = kit.SpriteObject("Spot", turkey.Stickers[0], &root.transform(), p, 0.3f);
    spot.sortingOrder = 6;
    turkey.stickerPoxSpots.push_back(&spot);
  }
  turkey.stickerPoxParticles = &props.Puff("Sticker Burst", &root.transform(), {0, 0.7f, 0}, StickerPoxArt::kPox,
                                           Color::Hex(0xFFD43B), 30, 2.8f, 0.3f, 0.8f, 0.5f);
  turkey.clips = InterfaceSounds::Pops();
  props.HearWall(PropKit::Side::Right, turkey);
}

// A sticker stand on the near rim, the kind a shop turns to show what it sells: four cards
// of stickers on a round foot, turning slowly.
void StickerStand(PropKit& props) {
  BoardKit& kit = props.kit();
  pb::GameObject& root = props.Turntable("Sticker Stand", props.TraySpot(PropKit::Side::Near, 0.35f), Color::Hex(0xF8F9FA));
  kit.Shape("Pole", pb::Mesh::Cylinder(0.04f, 1.1f, 8), BoardArt::Lit("Stand pole", Color::Hex(0xCED4DA), 0.8f),
            &root.transform(), {0, 0.6f, 0});
  // Each card sits 0.2 from the pole and is turned by the same angle as its place on the circle.
  // Card 1, at 90 degrees, stands at x 0.2, z 0 and is turned a quarter round.
  for (int i = 0; i < 4; ++i) {
    const float degrees = 90.0f * static_cast<float>(i);
    const float a = degrees * 3.14159265f / 180.0f;
    pb::SpriteRenderer& card = kit.SpriteObject("Sticker Card", kit.Icon(kStickers[i * 2], "Sticker", 96), &root.transform(),
                                                {0.2f * std::sin(a), 0.75f, 0.2f * std::cos(a)}, 0.55f, false);
    card.transform().SetLocalEulerAngles({0, degrees, 0});
  }
}

}  // namespace

// The enabled check comes before anything is built, so a kit that is not enabled gets none of
// these props.
void StickerPoxLiveProps(BoardKit& kit) {
  PropKit props(kit);
  if (!props.enabled()) return;
  props.PieceFloors(0.02f);
  MarkersAndDrawing(props);
  StickerTurkey(props);
  StickerStand(props);
  // The unit box is scaled to a book 0.14 thick. The heights start at half of that, 0.07, and rise
  // by 0.14, so five books touch without gaps up to 0.7; the small x shifts make the pile look
  // uneven. Changing the thickness means changing these heights as well.
  props.BreakingProp("Sticker Books", props.TraySpot(PropKit::Side::Left, 0.45f), pb::Mesh::RoundedBox({1, 1, 1}, 0.08f, 2),
                     BoardArt::Lit("Sticker book", Color::Hex(0xFF6B6B), 0.35f), {0.55f, 0.14f, 0.4f},
                     {{0, 0.07f, 0}, {0.03f, 0.21f, 0}, {-0.02f, 0.35f, 0}, {0.02f, 0.49f, 0}, {0, 0.63f, 0}},
                     Color::Hex(0xFFC9E0));
  // Two props share the left side, the books at 0.45 and the duck at -0.45. The right side is
  // split likewise between the turkey at 0.35 and the candle at -0.5.
  props.PoppingProp("Rubber Duck", props.TraySpot(PropKit::Side::Left, -0.45f), "\U0001F986", 0.8f, Color::Hex(0xFFD43B),
                    Color::Hex(0x4DABF7));
  props.SmokingProp("Birthday Candle", props.TraySpot(PropKit::Side::Right, -0.5f),
                    BoardArt::Lit("Candle", Color::Hex(0xF783AC), 0.4f), BoardArt::Lit("Candle cap", Color::Hex(0x74C0FC), 0.4f));
}
