/*
 * Sets small live props round the die's tray through one PropKit, which supplies the spots on the
 * rim and the parent node. LostMermaidLiveProps leaves before building anything when the PropKit
 * is not enabled. Otherwise the eye and the starfish are put together here from their own nodes,
 * while the shell tower, pufferfish and lantern use PropKit's ready-made kinds.
 */
#include "content/scenes/LostMermaidProps.h"

#include "content/art/BoardArt.h"
#include "content/scenes/EffectAnimations.h"
#include "content/scenes/PropKit.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/SpriteRenderer.h"
#include "game/services/EyeballFollow.h"
#include "game/services/rotateSmoothly.h"

using pb::Color;
using pb::Vector3;
using EA = EffectAnimations;

namespace {

// An eye on the far rim that watches the die, turning no further than the tray's sides.
void WatchingEye(PropKit& props) {
  BoardKit& kit = props.kit();
  const PropKit::Spot spot = props.TraySpot(PropKit::Side::Far, 0.0f);
  pb::GameObject& root = kit.Node("Watching Eye", props.root());
  root.transform().SetPosition(spot.rim + Vector3{0, 0.55f, 0.25f});
  kit.Shape("White", pb::Mesh::Sphere(0.45f, 24, 12), BoardArt::Lit("Eye white", Color::Hex(0xF8F9FA), 0.7f), &root.transform(),
            {});
  kit.Shape("Iris", pb::Mesh::Sphere(0.22f, 18, 9), BoardArt::Lit("Iris", Color::Hex(0x2B8A3E), 0.6f), &root.transform(),
            {0, 0, 0.33f}, {}, {1, 1, 0.4f});
  kit.Shape("Pupil", pb::Mesh::Sphere(0.11f, 14, 7), BoardArt::Lit("Pupil", Color::Hex(0x111111), 0.8f), &root.transform(),
            {0, 0, 0.42f}, {}, {1, 1, 0.4f});
  pb::GameObject& lid = kit.Shape("Lid", pb::Mesh::Sphere(0.48f, 24, 12), BoardArt::Lit("Eyelid", Color::Hex(0x5F3DC4), 0.4f),
                                  &root.transform(), {0, 0.6f, 0}, {}, {1, 0.1f, 1});
  (void)lid;
  // The clip finds the lid by its node name, so the two must match. Halfway through, at 0.15
  // seconds, the flat cap has become a full ball of radius 0.49 round the eye's 0.45, then it
  // flattens and lifts again.
  auto blink = pb::AnimationClip::Make("Blink", 0.3f);
  blink->AnimateLocalPosition("Lid", EA::Vectors({{0.0f, {0, 0.6f, 0}}, {0.15f, {0, 0, 0}}, {0.3f, {0, 0.6f, 0}}}));
  blink->AnimateLocalScale("Lid", EA::Vectors({{0.0f, {1, 0.1f, 1}}, {0.15f, {1.02f, 1.02f, 1.02f}}, {0.3f, {1, 0.1f, 1}}}));
  auto c = pb::AnimatorController::Make("Eye");
  c->AddState("Open").loop = true;
  c->AddState("Blink", blink).loop = false;
  // Blink plays to its end and falls back to Open. No transition leads into Blink, so it has to be
  // started from outside; EyeballFollow is handed this animator.
  c->AddTransition("Blink", "Open").AfterExitTime(1.0f);
  auto& animator = root.AddComponent<pb::Animator>();
  animator.controller = c;
  auto& eye = root.AddComponent<EyeballFollow>();
  eye.currentPlayerTransform = kit.parts().die;
  // It faces the tray (toward -z): yaw round 180, within a quarter turn either way.
  eye.min_Y = 120.0f;
  // 120 to 240 allows 60 degrees either side of 180, while 0 to 360 on z sets no real limit.
  eye.max_Y = 240.0f;
  eye.min_Z = 0.0f;
  eye.max_Z = 360.0f;
  eye.blinkAnim = &animator;
  eye.randomBlinkRange = {2.0f, 6.0f};
}

// The star is laid flat in a child node, so turning the root leaves that tilt alone.
void TurningStarfish(PropKit& props) {
  BoardKit& kit = props.kit();
  const PropKit::Spot spot = props.TraySpot(PropKit::Side::Right, 0.7f);
  pb::GameObject& root = kit.Node("Starfish", props.root());
  root.transform().SetPosition(spot.rim + Vector3{0, 0.05f, 0});
  pb::SpriteRenderer& star =
      kit.SpriteObject("Star", kit.Icon("\u2B50", "Starfish", 128), &root.transform(), {0, 0.02f, 0}, 0.7f, false);
  star.transform().SetLocalEulerAngles({90, 0, 0});
  root.AddComponent<rotateSmoothly>();
}

}  // namespace

void LostMermaidLiveProps(BoardKit& kit) {
  PropKit props(kit);
  if (!props.enabled()) return;
  props.PieceFloors(0.02f);
  WatchingEye(props);
  TurningStarfish(props);
  // Each shell is 0.2 high and the centres are 0.2 apart, so the four just touch in a tower 0.8
  // tall.
  props.BreakingProp("Shell Tower", props.TraySpot(PropKit::Side::Left, 0.4f), pb::Mesh::Sphere(0.5f, 14, 7),
                     BoardArt::Lit("Shell", Color::Hex(0xFFDEEB), 0.5f), {0.32f, 0.2f, 0.32f},
                     {{0, 0.1f, 0}, {0, 0.3f, 0}, {0, 0.5f, 0}, {0, 0.7f, 0}}, Color::Hex(0xC5F6FA), true);
  props.PoppingProp("Pufferfish", props.TraySpot(PropKit::Side::Right, -0.2f), "\U0001F421", 0.8f, Color::Hex(0x66D9E8),
                    Color::Hex(0xFFE066));
  props.SmokingProp("Ship's Lantern", props.TraySpot(PropKit::Side::Left, -0.5f),
                    BoardArt::Lit("Lantern brass", Color::Hex(0xB08D57), 0.6f), BoardArt::Lit("Lantern cap", Color::Hex(0x495057), 0.5f));
}
