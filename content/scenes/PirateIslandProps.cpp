/*
 * Builds the board's moving and reactive props through a PropKit: things set on the tray's rim, a
 * cannon that recoils, and a barrel that circles the island. PirateIslandLiveProps is the entry
 * and stops at once when the kit is not enabled. The heap, parrot and lantern are one PropKit call
 * apiece, while Cannon and FloatingBarrel build their own node trees. Those two join the game
 * components to the animators, sounds, particles and waypoints made beside them by plain pointers.
 * Clips find their targets by node path, so node names here are part of the wiring.
 */
#include "content/scenes/PirateIslandProps.h"

#include "content/art/BoardArt.h"
#include "content/art/PirateIslandArt.h"
#include "content/scenes/EffectAnimations.h"
#include "content/scenes/PropKit.h"
#include "content/sound/InterfaceSounds.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "game/props/PropLayers.h"
#include "game/props/target.h"
#include "game/services/Barrel.h"
#include "game/services/CannonAnimation.h"

using pb::Color;
using pb::Vector3;
using EA = EffectAnimations;
using Art = PirateIslandArt;

namespace {

// The cannon rests in "Base_anim"; "Spray" fires it: it kicks back and settles.
std::shared_ptr<pb::AnimatorController> CannonController() {
  auto fire = pb::AnimationClip::Make("Cannon fire", 1.2f);
  // The path starts from the object holding the Animator, the "Cannon" root, so it must match the
  // "Mount" and "Barrel" nodes made below. The move is in the tilted mount's space: 0.25 along -z
  // is straight back along the tube, reached in 0.08 s, with the rest of the 1.2 s spent easing
  // home.
  fire->AnimateLocalPosition("Mount/Barrel", EA::Vectors({{0.0f, {0, 0, 0}}, {0.08f, {0, 0, -0.25f}}, {1.2f, {0, 0, 0}}}),
                             pb::Interpolation::Smooth);
  fire->AnimateLocalScale("Mount/Barrel", EA::Vectors({{0.0f, {1, 1, 1}}, {0.08f, {1.15f, 1.15f, 0.9f}}, {0.5f, {1, 1, 1}}}));
  auto controller = pb::AnimatorController::Make("Cannon");
  controller->AddTrigger("Spray");
  controller->AddState("Base_anim").loop = true;
  controller->AddState("Fire", fire).loop = false;
  controller->AddTransition("Base_anim", "Fire").When("Spray");
  // "Spray" is listened for only in "Base_anim", so without this way back the cannon could fire
  // just once.
  controller->AddTransition("Fire", "Base_anim").AfterExitTime(1.0f);
  return controller;
}

void Cannon(PropKit& props, const PropKit::Spot& spot) {
  BoardKit& kit = props.kit();
  auto iron = Art::IronMaterial();
  auto wood = Art::WoodMaterial();
  pb::GameObject& root = kit.Node("Cannon", props.root());
  root.transform().SetPosition(spot.rim);
  // Aimed up and out of the tray, over the far wall.
  pb::GameObject& mount = kit.Node("Mount", &root.transform(), {}, {-35.0f, 0, 0});
  // The recoil moves this node alone. The wheels hang from the mount instead, so they stay put
  // while tube, muzzle and breech kick back.
  pb::GameObject& barrel = kit.Node("Barrel", &mount.transform());
  // Turned 90 degrees to lie along z. Its length of 1.0 about z 0.25 runs from -0.25 to 0.75,
  // which is where the breech and the muzzle ring sit.
  kit.Shape("Tube", pb::Mesh::Cylinder(0.17f, 1.0f, 18), iron, &barrel.transform(), {0, 0.1f, 0.25f}, {90, 0, 0});
  kit.Shape("Muzzle", pb::Mesh::Torus(0.18f, 0.05f, 18, 4), iron, &barrel.transform(), {0, 0.1f, 0.75f}, {90, 0, 0});
  kit.Shape("Breech", pb::Mesh::Sphere(0.2f, 16, 8), iron, &barrel.transform(), {0, 0.1f, -0.25f});
  for (float x : {-0.22f, 0.22f})
    kit.Shape("Wheel", pb::Mesh::Cylinder(0.2f, 0.08f, 16), wood, &mount.transform(), {x, -0.05f, 0}, {0, 0, 90});

  auto& cannon = root.AddComponent<CannonAnimation>();
  auto& animator = root.AddComponent<pb::Animator>();
  animator.controller = CannonController();
  cannon.animator = &animator;
  // Smoke and sparks start at z 0.85, just past the muzzle ring at 0.75, and ride on the barrel so
  // they follow its aim and its kick.
  cannon.particles1 = &props.Puff("Cannon Smoke", &barrel.transform(), {0, 0.1f, 0.85f}, Color::Hex(0xEDEDED),
                                  Color::Hex(0x8C8C8C), 40, 3.5f, 0.6f, 1.4f, -0.2f);
  cannon.particles2 = &props.Puff("Cannon Sparks", &barrel.transform(), {0, 0.1f, 0.85f}, Color::Hex(0xFFE17A),
                                  Color::Hex(0xFF7B22), 30, 5.0f, 0.18f, 0.6f, 1.0f);
  auto& sound = root.AddComponent<pb::AudioSource>();
  sound.playOnAwake = false;
  sound.clip = InterfaceSounds::Whoosh();
  cannon.SprayAudio = &sound;
  // The cannon's mouth: the far corner of the tray.
  props.WallSensor(root, spot, 1.2f);
}

// A barrel bobbing round the island on the sea, well clear of the tray.
void FloatingBarrel(PropKit& props) {
  BoardKit& kit = props.kit();
  // The height it rides at on the swell, its keel just clear of the sea floor's prop floor.
  constexpr float kSea = 0.47f;
  const Vector3 path[] = {{12.2f, kSea, -2.0f}, {12.6f, kSea, 6.0f}, {5.0f, kSea, 9.6f}, {-6.0f, kSea, 9.8f},
                          {-12.8f, kSea, 5.0f}, {-12.4f, kSea, -4.5f}, {-5.0f, kSea, -11.0f}, {6.0f, kSea, -10.8f}};
  pb::GameObject& route = kit.Node("Barrel Route", props.root());
  pb::GameObject& barrelObject = kit.Node("Floating Barrel", props.root(), path[0]);
  barrelObject.layer = PropLayers::kDrifters;
  auto& barrel = barrelObject.AddComponent<Barrel>();
  int n = 0;
  // The waypoints hang from the route node, not from the barrel, or they would travel along with
  // it.
  for (const Vector3& p : path) barrel.waypoints.push_back(&kit.Node("Waypoint " + std::to_string(++n), &route.transform(), p));
  // The barrel is created at path[0], so the first point to head for is index 1.
  barrel.current = 1;
  barrel.speed = 0.9f;
  barrel.rotDampingAmount = 0.95f;
  barrel.dampingAmount = 0.9f;
  // It meets nothing on its way round: a headless run leaves it moored where it starts.
  barrel.SetEnabled(props.shown());
  barrelObject.AddComponent<pb::BoxCollider>().size = {0.8f, 1.0f, 0.8f};
  auto& body = barrelObject.AddComponent<pb::Rigidbody>();
  body.SetUseGravity(false);
  body.SetMass(5.0f);
  // It goes where its path takes it; nothing pushes it.
  body.SetKinematic(true);
  body.pacesSubSteps = false;
  auto& knock = barrelObject.AddComponent<pb::AudioSource>();
  knock.playOnAwake = false;
  knock.clip = InterfaceSounds::Click(1);
  barrel.audioOptions.push_back(&knock);

  // It rocks on the swell as it goes.
  pb::GameObject& bob = kit.Node("Bob", &barrelObject.transform());
  auto wood = Art::WoodMaterial();
  kit.Shape("Staves", pb::Mesh::Cylinder(0.4f, 0.9f, 20), wood, &bob.transform(), {0, 0.15f, 0}, {0, 0, 80});
  for (float x : {-0.3f, 0.3f})
    kit.Shape("Hoop", pb::Mesh::Torus(0.41f, 0.035f, 20, 4), Art::IronMaterial(), &bob.transform(), {x, 0.15f, 0},
              {0, 0, 80});
  // The last keys repeat the first in both curves, so one round can follow another without a jump.
  auto rock = pb::AnimationClip::Make("Barrel rocking", 3.0f);
  rock->AnimateLocalPosition("", EA::Vectors({{0.0f, {0, 0, 0}}, {1.5f, {0, 0.12f, 0}}, {3.0f, {0, 0, 0}}}),
                             pb::Interpolation::Smooth);
  rock->AnimateLocalEulerAngles("", EA::Vectors({{0.0f, {-8, 0, 0}}, {1.5f, {8, 20, 4}}, {3.0f, {-8, 0, 0}}}),
                                pb::Interpolation::Smooth);
  if (props.shown()) {
    auto& animator = bob.AddComponent<pb::Animator>();
    // The same clip fills both clip arguments, so the barrel rocks alike whichever of them is
    // playing.
    animator.controller = EA::Triggered("Barrel", "Never", "Never", rock, rock);
  }
}

}  // namespace

void PirateIslandLiveProps(BoardKit& kit) {
  PropKit props(kit);
  if (!props.enabled()) return;
  props.PieceFloors(0.0f);
  auto iron = Art::IronMaterial();
  // The ball mesh has radius 0.5 and is scaled by 0.3, giving balls 0.3 across. Three at y 0.15
  // rest on the floor and just touch at a spacing of 0.3; two more sit in the gaps 0.26 higher,
  // which is 0.3 times the sine of 60 degrees. Change the scale and these offsets must change with
  // it.
  props.BreakingProp("Cannonball Heap", props.TraySpot(PropKit::Side::Far, -0.45f), pb::Mesh::Sphere(0.5f, 12, 6), iron,
                     Vector3::one() * 0.3f,
                     {{-0.3f, 0.15f, 0}, {0.0f, 0.15f, 0}, {0.3f, 0.15f, 0}, {-0.15f, 0.41f, 0}, {0.15f, 0.41f, 0}},
                     Color::Hex(0xE9DDBF), true);
  props.PoppingProp("Parrot", props.TraySpot(PropKit::Side::Right, 0.15f), "\U0001F99C", 0.9f, Color::Hex(0xFF3B30),
                    Color::Hex(0x34C759));
  props.SmokingProp("Lantern", props.TraySpot(PropKit::Side::Left, 0.25f), Art::IronMaterial(), Art::GoldMaterial());
  Cannon(props, props.TraySpot(PropKit::Side::Far, 0.62f));
  FloatingBarrel(props);
}
