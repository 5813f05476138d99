/*
 * Furnishes the tray's rim through a PropKit laid over the board kit. The monster is put together
 * here: its root carries the controller, animator, sound and wall sensor, while the clips move a
 * child they find by the name "Body". The other props come ready-made from the PropKit, given a
 * tray spot, materials and colours.
 */
#include "content/scenes/FloorIsLavaProps.h"

#include "content/art/BoardArt.h"
#include "content/scenes/EffectAnimations.h"
#include "content/scenes/PropKit.h"
#include "content/sound/InterfaceSounds.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Mesh.h"
#include "engine/render/SpriteRenderer.h"
#include "game/services/MonsterController.h"

using pb::Color;
using pb::Vector3;
using EA = EffectAnimations;

namespace {

// Asleep: it breathes slowly. "Roar" or "Stretch" (its waking poses) hold while they are set.
std::shared_ptr<pb::AnimatorController> MonsterMoods() {
  // The resting body is squashed to 0.8 of its height and swells to 0.86 halfway through the three
  // seconds. The first and last keys are equal, so the loop closes without a jump.
  auto breathe = pb::AnimationClip::Make("Monster breathing", 3.0f, true);
  breathe->AnimateLocalScale("Body", EA::Vectors({{0.0f, {1, 0.8f, 1}}, {1.5f, {1.05f, 0.86f, 1.05f}}, {3.0f, {1, 0.8f, 1}}}),
                             pb::Interpolation::Smooth);
  auto roar = pb::AnimationClip::Make("Monster roar", 1.0f, true);
  roar->AnimateLocalScale("Body", EA::Vectors({{0.0f, {1.2f, 1.3f, 1.2f}}, {0.5f, {1.3f, 1.2f, 1.3f}}, {1.0f, {1.2f, 1.3f, 1.2f}}}));
  auto stretch = pb::AnimationClip::Make("Monster stretch", 2.0f, true);
  stretch->AnimateLocalEulerAngles("Body", EA::Vectors({{0.0f, {0, 0, -12}}, {1.0f, {0, 0, 12}}, {2.0f, {0, 0, -12}}}),
                                   pb::Interpolation::Smooth);
  // Two equal keys hold the scale at 1.15 for the whole clip while the other track rocks the body
  // 12 degrees each way.
  stretch->AnimateLocalScale("Body", EA::Uniform({{0.0f, 1.15f}, {2.0f, 1.15f}}));
  auto c = pb::AnimatorController::Make("Lava monster");
  c->AddBool("Roar");
  c->AddBool("Stretch");
  c->AddState("Asleep", breathe).loop = true;
  c->AddState("Roaring", roar).loop = true;
  c->AddState("Stretching", stretch).loop = true;
  c->AddTransition("Asleep", "Roaring").When("Roar");
  c->AddTransition("Asleep", "Stretching").When("Stretch");
  // Both waking states lead back only to "Asleep", so a change from roaring to stretching passes
  // through it.
  c->AddTransition("Roaring", "Asleep").WhenNot("Roar");
  c->AddTransition("Stretching", "Asleep").WhenNot("Stretch");
  return c;
}

void LavaMonster(PropKit& props) {
  BoardKit& kit = props.kit();
  const PropKit::Spot spot = props.TraySpot(PropKit::Side::Far, 0.6f);
  pb::GameObject& root = kit.Node("Lava Monster", props.root());
  root.transform().SetPosition(spot.rim);
  pb::GameObject& body = kit.Node("Body", &root.transform());
  kit.SpriteObject("Face", kit.Icon("\U0001F479", "Lava monster", 160), &body.transform(), {0, 0.5f, 0}, 1.0f);
  auto& monster = root.AddComponent<MonsterController>();
  auto& animator = root.AddComponent<pb::Animator>();
  animator.controller = MonsterMoods();
  monster.animator = &animator;
  // These strings must match the bools that MonsterMoods adds to the controller; renaming one
  // means renaming both.
  monster.animatorBools = {"Roar", "Stretch"};
  monster.lavaParticles = &props.Puff("Monster Lava", &root.transform(), {0, 0.3f, 0}, Color::Hex(0xFF6B1A),
                                      Color::Hex(0xFFD43B), 30, 2.6f, 0.3f, 0.9f, 1.0f);
  auto& roar = root.AddComponent<pb::AudioSource>();
  // Keeps the monster silent when the scene starts.
  roar.playOnAwake = false;
  roar.clip = InterfaceSounds::Whoosh();
  monster.audioOptions = {&roar};
  // No camera shake: the view must be where the player aims when the next throw comes.
  props.WallSensor(root, spot, 1.2f);
}

}  // namespace

void FloorIsLavaLiveProps(BoardKit& kit) {
  PropKit props(kit);
  // With the kit disabled nothing at all is added, the pieces' floors included.
  if (!props.enabled()) return;
  props.PieceFloors(0.02f);
  LavaMonster(props);
  props.BreakingProp("Volcanic Rocks", props.TraySpot(PropKit::Side::Left, 0.4f), pb::Mesh::Sphere(0.5f, 10, 6),
                     BoardArt::Lit("Volcanic rock", Color::Hex(0x3B2F2F), 0.2f), {0.3f, 0.24f, 0.28f},
                     {{-0.2f, 0.12f, 0}, {0.15f, 0.12f, 0.05f}, {0.0f, 0.34f, 0}, {0.25f, 0.33f, -0.05f}},
                     Color::Hex(0xFF922B), true);
  props.PoppingProp("Salamander", props.TraySpot(PropKit::Side::Right, 0.3f), "\U0001F98E", 0.8f, Color::Hex(0xFF6B1A),
                    Color::Hex(0xFFD43B));
  props.SmokingProp("Torch", props.TraySpot(PropKit::Side::Left, -0.5f), BoardArt::Lit("Torch", Color::Hex(0x5C3D2E), 0.2f),
                    BoardArt::Lit("Torch cap", Color::Hex(0x868E96), 0.5f));
}
