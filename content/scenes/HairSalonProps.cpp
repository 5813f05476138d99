/*
 * Dresses the rim of the die's tray with salon props, two to a side, and ties several of them to
 * the die. HairSalonLiveProps is the way in: it wraps the board kit in a PropKit and hands that to
 * one helper per prop, then asks PropKit itself for the last three. A helper takes a spot on a
 * rim, builds a root node there, hangs shapes on it, and adds the component that gives the prop
 * its behaviour. The mirror and the spray are hooked to their wall once their fields are filled
 * in. The magazine runs on a timer instead.
 */
#include "content/scenes/HairSalonProps.h"

#include <cmath>
#include <string>

#include "content/art/BoardArt.h"
#include "content/scenes/EffectAnimations.h"
#include "content/scenes/MirrorCrack.h"
#include "content/scenes/PropKit.h"
#include "content/sound/HairSalonSounds.h"
#include "content/sound/InterfaceSounds.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/die/DieColorChange.h"
#include "game/props/HairSprayTrigger.h"
#include "game/props/HandMirrorBreak.h"
#include "game/services/MagazineAnimation.h"

using pb::Color;
using pb::Vector3;

namespace {

// Opens the salon magazine a while after the board has risen, once.
class MagazineFlip : public pb::Behaviour {
 public:
  pb::Ref<MagazineAnimation> magazine;
  // Counted from this component's Start, not from any signal that the board has finished rising,
  // so a slower rise needs a larger value here.
  float afterSeconds = 6.0f;

 protected:
  void Start() override {
    Invoke(
        [this] {
          // Tested when the delay ends rather than when it is set, so an unset magazine skips both
          // the animation and the sound.
          if (!magazine) return;
          magazine->PlayAnimation();
          magazine->PlayMagazineSound();
        },
        afterSeconds);
  }
};

// A powder compact open on the far rim; the die rolling through its dust takes its colour.
void PowderCompact(PropKit& props) {
  BoardKit& kit = props.kit();
  const PropKit::Spot spot = props.TraySpot(PropKit::Side::Far, 0.5f);
  pb::GameObject& root = kit.Node("Powder Compact", props.root());
  root.transform().SetPosition(spot.rim);
  auto gold = BoardArt::Lit("Compact", Color::Hex(0xE8C36A), 0.7f);
  kit.Shape("Case", pb::Mesh::Cylinder(0.38f, 0.12f, 24), gold, &root.transform(), {0, 0.06f, 0});
  // The case is 0.12 high and centred at 0.06, so its top is at 0.12. The powder, 0.02 thick and
  // centred at 0.13, rests exactly on it.
  kit.Shape("Powder", pb::Mesh::Cylinder(0.32f, 0.02f, 24), BoardArt::Lit("Powder", Color::Hex(0xF7B6C8), 0.1f),
            &root.transform(), {0, 0.13f, 0});
  kit.Shape("Lid", pb::Mesh::Cylinder(0.38f, 0.05f, 24), gold, &root.transform(), {0, 0.42f, 0.34f}, {-70, 0, 0});
  auto& dust = root.AddComponent<DieColorChange>();
  if (kit.parts().die)
    if (auto* look = kit.parts().die->GetComponent<pb::MeshRenderer>()) {
      // This is the renderer's own shared material, not a new one, so a colour set on it shows on
      // the die. With no die or no renderer the field keeps its default.
      dust.dieMaterial = look->sharedMaterial;
      // The die's colour is noted while the board is being built, before the dust has had a chance
      // to tint it.
      if (dust.dieMaterial) dust.dieBasicColor = dust.dieMaterial->color;
    }
  dust.dieColors = {Color::Hex(0xFF8FC8), Color::Hex(0xB197FC), Color::Hex(0x8CE99A), Color::Hex(0xFFC078),
                    Color::Hex(0x74C0FC)};
  dust.MakeupDustParticleSystem =
      &props.Puff("Make-up Dust", &root.transform(), {0, 0.3f, -0.5f}, Color::white(), Color::white(), 40, 2.0f, 0.4f, 1.2f, 0.1f);
  dust.clip = InterfaceSounds::Whoosh();
  props.WallSensor(root, spot);
}

// A hand mirror leaning on the left rim: the die knocking the left wall cracks it.
void HandMirror(PropKit& props) {
  BoardKit& kit = props.kit();
  const PropKit::Spot spot = props.TraySpot(PropKit::Side::Left, 0.4f);
  pb::GameObject& root = kit.Node("Hand Mirror", props.root());
  root.transform().SetPosition(spot.rim + Vector3{-0.2f, 0, 0});
  // Turned to show its glass to the players' side of the tray, leaning back on its handle.
  root.transform().SetLocalEulerAngles({0, 55, 0});
  // Scales everything below the root, offsets included: the 0.5 handle comes out 0.7 long.
  root.transform().SetLocalScale({1.4f, 1.4f, 1.4f});
  // A node of its own for the tilt keeps it apart from the root's turn, and the handle, frame,
  // glass, crack and shards all follow it.
  pb::GameObject& lean = kit.Node("Lean", &root.transform(), {}, {0, 0, 22});
  auto frame = BoardArt::Lit("Mirror frame", Color::Hex(0xC2255C), 0.5f);
  kit.Shape("Handle", pb::Mesh::Cylinder(0.06f, 0.5f, 12), frame, &lean.transform(), {0, 0.25f, 0});
  kit.Shape("Frame", pb::Mesh::Cylinder(0.34f, 0.06f, 28), frame, &lean.transform(), {0, 0.8f, 0}, {0, 0, 90});
  auto glass = BoardArt::Lit("Mirror glass", Color::Hex(0xDDEBF5), 0.95f);
  // Slightly thicker than the frame, 0.07 against 0.06, so the glass stands 0.005 proud on both
  // faces instead of being buried inside it.
  kit.Shape("Glass", pb::Mesh::Cylinder(0.29f, 0.07f, 28), glass, &lean.transform(), {0, 0.8f, 0}, {0, 0, 90});
  // The crack, over the glass on the side that faces the tray.
  pb::SpriteRenderer& crack = kit.SpriteObject("Crack", MirrorCrack::Picture(), &lean.transform(), {0.045f, 0.8f, 0}, 0.58f, false);
  // Turned to face along x like the glass disc. The glass face lies at 0.035 and the crack at
  // 0.045, so the 0.01 gap keeps the two from fighting for the same depth.
  crack.transform().SetLocalEulerAngles({0, 90, 0});
  crack.sortingOrder = 4;
  auto& shows = root.AddComponent<MirrorCrack>();
  // The same material goes to the mesh, to this component and to HandMirrorBreak below, so a
  // change made through one is seen by the others. Keep all three on one material.
  shows.glass = glass;
  shows.crack = &crack;
  auto& mirror = root.AddComponent<HandMirrorBreak>();
  mirror.mirrorMaterial = glass;
  mirror.restoreDelta = 0.01f;  // mends over about two seconds
  mirror.shatterParticles = &props.Puff("Glass Shards", &lean.transform(), {0.1f, 0.8f, 0}, Color::Hex(0xE7F5FF),
                                        Color::Hex(0xA5D8FF), 30, 2.5f, 0.18f, 0.8f, 1.2f);
  mirror.clip = InterfaceSounds::Click(3);
  props.HearWall(PropKit::Side::Left, mirror);
}

// A can of hair spray on the right rim: the die knocking the right wall sets it spraying.
void HairSpray(PropKit& props) {
  BoardKit& kit = props.kit();
  const PropKit::Spot spot = props.TraySpot(PropKit::Side::Right, 0.45f);
  pb::GameObject& root = kit.Node("Hair Spray", props.root());
  root.transform().SetPosition(spot.rim);
  kit.Shape("Can", pb::Mesh::Cylinder(0.16f, 0.7f, 18), BoardArt::Lit("Spray can", Color::Hex(0x845EF7), 0.6f),
            &root.transform(), {0, 0.35f, 0});
  // The can's top is at 0.7 and the nozzle spans 0.70 to 0.82, so the mist, placed at 0.85, starts
  // just above it.
  kit.Shape("Nozzle", pb::Mesh::Cylinder(0.08f, 0.12f, 12), BoardArt::Lit("Nozzle", Color::white(), 0.6f), &root.transform(),
            {0, 0.76f, 0});
  auto& spray = root.AddComponent<HairSprayTrigger>();
  spray.cooldownTimer = 3.0f;
  pb::ParticleSystem& mist = props.Puff("Spray Mist", &root.transform(), {0, 0.85f, 0}, Color::Hex(0xF3F0FF),
                                        Color::Hex(0xD0BFFF), 45, 3.0f, 0.35f, 1.0f, -0.1f);
  // Clears any local turn the emitter was created with, so its axes line up with the can's.
  mist.transform().SetLocalEulerAngles({0, 0, 0});
  // The trigger takes the whole game object, not the particle system component.
  spray.particles = &mist.gameObject();
  props.HearWall(PropKit::Side::Right, spray);
}

// A turntable of nail polish on the near rim, turning slowly to show off its colours.
void PolishCarousel(PropKit& props) {
  BoardKit& kit = props.kit();
  pb::GameObject& root = props.Turntable("Polish Carousel", props.TraySpot(PropKit::Side::Near, 0.62f), Color::Hex(0xFFF0F6));
  const Color polish[] = {Color::Hex(0xE64980), Color::Hex(0x7950F2), Color::Hex(0x20C997), Color::Hex(0xFAB005),
                          Color::Hex(0xFF6B6B)};
  auto bottle = pb::Mesh::Cylinder(0.08f, 0.2f, 12);
  auto cap = pb::Mesh::Cylinder(0.04f, 0.14f, 10);
  auto black = BoardArt::Lit("Polish cap", Color::Hex(0x212529), 0.7f);
  // The count must match the polish array, and the divisor below must match it too for even
  // spacing.
  for (int i = 0; i < 5; ++i) {
    // Steps of 72 degrees round a circle of radius 0.28: bottle 1 lands at about x 0.087, z 0.266.
    const float a = 6.2831853f * static_cast<float>(i) / 5.0f;
    const Vector3 at{0.28f * std::cos(a), 0.0f, 0.28f * std::sin(a)};
    // Parented to the turntable so the bottles ride round with it. A bottle spans 0.06 to 0.26 in
    // height, and its cap carries on from there to 0.40.
    kit.Shape("Polish", bottle, BoardArt::Lit("Polish " + std::to_string(i + 1), polish[i], 0.8f), &root.transform(),
              at + Vector3{0, 0.16f, 0});
    kit.Shape("Cap", cap, black, &root.transform(), at + Vector3{0, 0.33f, 0});
  }
}

// A salon magazine left on the near rim. Once the board has risen someone flips its cover
// open, with a rustle, and it stays open on a page of hairstyles.
void Magazine(PropKit& props) {
  BoardKit& kit = props.kit();
  const PropKit::Spot spot = props.TraySpot(PropKit::Side::Near, -0.2f);
  pb::GameObject& root = kit.Node("Magazine", props.root());
  root.transform().SetPosition(spot.rim);
  root.transform().SetLocalEulerAngles({0, -8, 0});
  kit.Shape("Pages", pb::Mesh::Box({0.56f, 0.05f, 0.74f}), BoardArt::Lit("Magazine pages", Color::Hex(0xFFFDF7), 0.2f),
            &root.transform(), {0, 0.025f, 0});
  // Lies just above the pages, whose top is at 0.05, and within the thickness of the closed cover,
  // so it is hidden until the cover lifts.
  kit.SpriteObject("Page Look", kit.Icon("💇", "Magazine page", 96), &root.transform(), {0.0f, 0.06f, 0.0f}, 0.42f,
                   false)
      .transform()
      .SetLocalEulerAngles({90, 0, 0});
  // The cover turns about the spine on its left edge.
  pb::GameObject& spine = kit.Node("Spine", &root.transform(), {-0.28f, 0.06f, 0});
  // Shifted right by as much as the spine is shifted left, so the closed cover sits squarely over
  // the pages while its left edge stays on the hinge.
  pb::GameObject& cover = kit.Shape("Cover", pb::Mesh::Box({0.56f, 0.015f, 0.74f}),
                                    BoardArt::Lit("Magazine cover", Color::Hex(0xF06595), 0.5f), &spine.transform(),
                                    {0.28f, 0.0f, 0});
  // A child of the cover, so it swings over with it. At 0.012 it clears the cover's upper face,
  // which is 0.0075 above its centre.
  kit.SpriteObject("Cover Star", kit.Icon("💅", "Magazine cover", 96), &cover.transform(), {0.0f, 0.012f, 0.0f},
                   0.4f, false)
      .transform()
      .SetLocalEulerAngles({90, 0, 0});
  auto open = pb::AnimationClip::Make("Magazine opening", 0.8f, false);
  // The clip finds its target by the node name "Spine" under the object holding the animator, so
  // renaming that node would leave the cover still. The turn ends at 172 degrees, 8 short of lying
  // flat.
  open->AnimateLocalEulerAngles("Spine", EffectAnimations::Vectors({{0.0f, {0, 0, 0}}, {0.8f, {0, 0, 172}}}),
                                pb::Interpolation::Smooth);
  auto shut = pb::AnimationClip::Make("Magazine shut", 0.1f, false);
  // Holds the spine at zero throughout, which gives the closed magazine a state of its own.
  shut->AnimateLocalEulerAngles("Spine", EffectAnimations::Vectors({{0.0f, {0, 0, 0}}, {0.1f, {0, 0, 0}}}));
  auto controller = pb::AnimatorController::Make("Magazine");
  controller->AddState("Shut", shut);
  controller->AddState("Open", open);
  auto& animator = root.AddComponent<pb::Animator>();
  animator.controller = controller;
  auto& magazine = root.AddComponent<MagazineAnimation>();
  magazine.animator = &animator;
  magazine.MagazineOpen = HairSalonSounds::Spray();
  // The chain runs from this timer to MagazineAnimation, and from there to the animator and its
  // two states.
  root.AddComponent<MagazineFlip>().magazine = &magazine;
}

}  // namespace

void HairSalonLiveProps(BoardKit& kit) {
  PropKit props(kit);
  // When props are turned off, nothing below is built.
  if (!props.enabled()) return;
  props.PieceFloors(0.02f);
  PowderCompact(props);
  HandMirror(props);
  HairSpray(props);
  PolishCarousel(props);
  Magazine(props);
  // The unit cylinder is scaled to radius 0.11 and height 0.34. Three curlers stand in a row 0.24
  // apart, leaving gaps of 0.02, and two more stand on top at 0.51, over the gaps.
  props.BreakingProp("Curlers", props.TraySpot(PropKit::Side::Far, -0.5f), pb::Mesh::Cylinder(0.5f, 1.0f, 14),
                     BoardArt::Lit("Curler", Color::Hex(0xFFA8A8), 0.4f), {0.22f, 0.34f, 0.22f},
                     {{-0.24f, 0.17f, 0}, {0.0f, 0.17f, 0}, {0.24f, 0.17f, 0}, {-0.12f, 0.51f, 0}, {0.12f, 0.51f, 0}},
                     Color::Hex(0xFFE3EC), true);
  // Shares the left rim with the mirror; the signs of the two offsets, -0.5 here and 0.4 there,
  // keep them apart.
  props.PoppingProp("Comb", props.TraySpot(PropKit::Side::Left, -0.5f), "\U0001FAAE", 0.7f, Color::Hex(0xF783AC),
                    Color::Hex(0xFFE066));
  props.SmokingProp("Scented Candle", props.TraySpot(PropKit::Side::Right, -0.5f),
                    BoardArt::Lit("Candle wax", Color::Hex(0xFCC2D7), 0.3f), BoardArt::Lit("Candle lid", Color::Hex(0xE8C36A), 0.7f));
}
