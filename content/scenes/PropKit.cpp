/*
 * Builds reacting props around the die's tray. A caller picks a place with TraySpot and hands that
 * Spot to a builder, which derives the prop's position and its sensor box from it and fills in a
 * target component with the sensor, a sound and either loose bodies or an animation clip. The
 * builders hang their objects under root_, which the constructor makes along with the layer rules
 * that keep pieces, floors and sensors apart. Puff seeds come from names plus the shared counter
 * streams_, and without a window the visible effects are emptied or left out.
 */
#include "content/scenes/PropKit.h"

#include "content/scenes/EffectAnimations.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/SpriteRenderer.h"
#include "content/art/BoardArt.h"
#include "content/sound/InterfaceSounds.h"
#include "game/props/CollisionRelay.h"
#include "game/props/PropLayers.h"
#include "game/props/PropRandom.h"
#include "game/props/PropSwitch.h"
#include "game/props/target.h"
#include "game/services/ReturnToOGPosition.h"
#include "game/services/rotateSmoothly.h"

using pb::Color;
using pb::Vector3;
using EA = EffectAnimations;

namespace {
// Loose pieces fly at most this fast (radians per second): a piece never turns faster than
// the die's own limit, and they do not pace the physics steps anyway.
constexpr float kPieceMaxSpin = 12.0f;
constexpr float kPieceMass = 0.3f;
// Only round pieces get this drag: a ball touches the floor at a point and would otherwise roll on
// for long.
constexpr float kPieceAngularDrag = 15.0f;
// How far the sensors reach into the tray from a wall, and how high above its felt: the die
// (one unit) knocking that wall is inside.
constexpr float kSensorDepth = 0.45f;
constexpr float kSensorHeight = 2.0f;
}  // namespace

// When props are switched off, the constructor stops before it makes root_, which stays null, and
// before it changes any layer rule. The building methods do not test enabled_ themselves, so ask
// enabled() before calling them.
PropKit::PropKit(BoardKit& kit)
    : kit_(kit), enabled_(PropSwitch::Enabled(kit.runtime())), shown_(!kit.runtime().options().headless) {
  if (!enabled_) return;
  root_ = &kit_.Node("Live Props", kit_.props()).transform();
  // Loose pieces and the game's bodies never touch: a piece cannot nudge the die.
  pb::Physics::IgnoreLayerCollision(kit_.runtime(), PropLayers::kPieces, PropLayers::kGame, true);
  pb::Physics::IgnoreLayerCollision(kit_.runtime(), PropLayers::kPieces, PropLayers::kSensors, true);
  pb::Physics::IgnoreLayerCollision(kit_.runtime(), PropLayers::kPieces, PropLayers::kPieces, true);
  // The floors are there for the loose pieces: game bodies and sensors ignore them, while the pair
  // of pieces and floors is deliberately absent from these calls, so that pieces can land.
  pb::Physics::IgnoreLayerCollision(kit_.runtime(), PropLayers::kPieceFloors, PropLayers::kGame, true);
  pb::Physics::IgnoreLayerCollision(kit_.runtime(), PropLayers::kPieceFloors, PropLayers::kSensors, true);
  for (int layer : {PropLayers::kGame, PropLayers::kSensors, PropLayers::kPieceFloors, PropLayers::kDrifters})
    pb::Physics::IgnoreLayerCollision(kit_.runtime(), PropLayers::kDrifters, layer, true);
}

// The rim point lies on the wall's centre line, half the inner size plus half the wall's thickness
// out from the tray's centre. `t` scales half the inner length: with a trayInnerSize.x of 8, a `t`
// of 0.5 on Far gives c.x + 2. `t` is not clamped, so values beyond -1..1 run past the tray's
// inner corners. trayInnerSize.y is the extent along z.
PropKit::Spot PropKit::TraySpot(Side side, float t) const {
  const BoardTheme& theme = kit_.theme();
  const Vector3 c = theme.trayCenter;
  const float hx = theme.trayInnerSize.x * 0.5f + BoardSceneBuilder::kTrayWallThickness * 0.5f;
  const float hz = theme.trayInnerSize.y * 0.5f + BoardSceneBuilder::kTrayWallThickness * 0.5f;
  const float top = c.y + theme.trayWallHeight;
  Spot s;
  s.side = side;
  switch (side) {
    case Side::Far:
      s.rim = {c.x + t * theme.trayInnerSize.x * 0.5f, top, c.z + hz};
      s.inward = {0, 0, -1};
      s.along = {1, 0, 0};
      break;
    case Side::Near:
      s.rim = {c.x + t * theme.trayInnerSize.x * 0.5f, top, c.z - hz};
      s.inward = {0, 0, 1};
      s.along = {1, 0, 0};
      break;
    case Side::Left:
      s.rim = {c.x - hx, top, c.z + t * theme.trayInnerSize.y * 0.5f};
      s.inward = {1, 0, 0};
      s.along = {0, 0, 1};
      break;
    case Side::Right:
      s.rim = {c.x + hx, top, c.z + t * theme.trayInnerSize.y * 0.5f};
      s.inward = {-1, 0, 0};
      s.along = {0, 0, 1};
      break;
  }
  return s;
}

pb::GameObject* PropKit::TrayWall(Side side) {
  // Indexed by the value of Side, so the order must follow the enum. The strings must also match
  // the names of the tray's children; a wall that is not found, like a missing tray, gives null.
  static const char* kNames[] = {"Wall Far", "Wall Left", "Wall Right", "Wall Near"};
  if (!kit_.parts().tray) return nullptr;
  pb::Transform* wall = kit_.parts().tray->transform().Find(kNames[static_cast<int>(side)]);
  return wall ? &wall->gameObject() : nullptr;
}

// The box reaches from the wall's inner face kSensorDepth into the tray and from the tray centre's
// height kSensorHeight up. Since the rim point is in the middle of the wall, half the thickness
// leads to the inner face and half the depth, 0.225, on to the box's middle.
pb::BoxCollider& PropKit::WallSensor(pb::GameObject& owner, const Spot& spot, float length) {
  const BoardTheme& theme = kit_.theme();
  const float innerFace = BoardSceneBuilder::kTrayWallThickness * 0.5f;
  const Vector3 centre{spot.rim.x + spot.inward.x * (innerFace + kSensorDepth * 0.5f), theme.trayCenter.y + kSensorHeight * 0.5f,
                       spot.rim.z + spot.inward.z * (innerFace + kSensorDepth * 0.5f)};
  // On the prop's own object, which hears its trigger contacts; the object stands unturned.
  owner.layer = PropLayers::kSensors;
  auto& box = owner.AddComponent<pb::BoxCollider>();
  box.isTrigger = true;
  // The centre is relative to the owner, so the owner must already stand at its final place:
  // moving it later would carry the sensor away from the wall. The plain subtraction also needs an
  // owner without turn or scale.
  box.center = centre - owner.transform().position();
  const bool acrossX = spot.along.x != 0.0f;
  box.size = acrossX ? Vector3{length, kSensorHeight, kSensorDepth} : Vector3{kSensorDepth, kSensorHeight, length};
  return box;
}

// Each call adds another relay to the wall, so several props can listen to the same one. Without a
// tray or a matching wall nothing is connected.
void PropKit::HearWall(Side side, pb::Behaviour& prop) {
  if (pb::GameObject* wall = TrayWall(side)) wall->AddComponent<CollisionRelay>().to = &prop;
}

void PropKit::PieceFloors(float groundY) {
  const BoardTheme& theme = kit_.theme();
  // `top` is the middle of the upper face, so the box is lowered by half its height: a ground at 0
  // with a height of 1 is centred at -0.5.
  auto floor = [&](const std::string& name, Vector3 top, Vector3 size) {
    pb::GameObject& f = kit_.Node(name, root_);
    f.transform().SetPosition(top - Vector3{0, size.y * 0.5f, 0});
    f.layer = PropLayers::kPieceFloors;
    f.AddComponent<pb::BoxCollider>().size = size;
  };
  floor("Piece Ground", {theme.trayCenter.x, groundY, theme.trayCenter.z}, {80.0f, 1.0f, 80.0f});
  floor("Piece Felt", theme.trayCenter + Vector3{0, 0.02f, 0}, {theme.trayInnerSize.x, 0.2f, theme.trayInnerSize.y});
}

pb::ParticleSystem& PropKit::Puff(const std::string& name, pb::Transform* parent, Vector3 localPosition, Color from,
                                  Color to, int count, float speed, float size, float life, float gravity) {
  pb::GameObject& object = kit_.Node(name, parent, localPosition);
  // Made inactive so that the system's stream is seeded here, not from the game's stream.
  object.SetActive(false);
  // Headless, a puff goes off as ever with nothing in it to show.
  pb::ParticleSystem& p = BoardKit::Burst(object, from, to, shown_ ? count : 0, speed, size, life, gravity);
  // The counter keeps puffs of the same name apart: the first stream handed out adds 2 to the
  // name's seed, the second adds 4. It advances in headless runs too, so the seeds do not depend
  // on having a window.
  p.randomSeed = PropRandom::SeedFromName(name) + static_cast<std::uint64_t>(++streams_) * 2u;
  // Must be set before the object is switched on, or the puff would go off as soon as it is made.
  p.main.playOnAwake = false;
  object.SetActive(true);
  return p;
}

// The seed is fixed here and not in the build function, so each puff built from one template
// starts from the same seed. The function holds copies of its values and uses no member, so it may
// outlive the kit. `count` is not lowered for headless runs; the prop builders withhold the
// template instead.
std::shared_ptr<const pb::Prefab> PropKit::PuffTemplate(const std::string& name, Color from, Color to, int count,
                                                        float speed, float size, float life, float gravity) {
  auto prefab = std::make_shared<pb::Prefab>();
  prefab->name = name;
  const std::uint64_t seed = PropRandom::SeedFromName(name) + static_cast<std::uint64_t>(++streams_) * 2u;
  prefab->build = [=](pb::GameObject& root) {
    root.SetActive(false);
    pb::ParticleSystem& p = BoardKit::Burst(root, from, to, count, speed, size, life, gravity);
    p.randomSeed = seed;
    root.SetActive(true);
  };
  return prefab;
}

pb::Animator& PropKit::Triggered(pb::GameObject& object, const std::string& name, const std::string& trigger,
                                 std::shared_ptr<pb::AnimationClip> clip) {
  auto& animator = object.AddComponent<pb::Animator>();
  animator.controller = EA::Triggered(name, trigger, trigger, std::move(clip));
  return animator;
}

namespace {

// The source stays silent when the object wakes; `clip` is only its starting sound.
pb::AudioSource& PropSound(pb::GameObject& object, pb::AudioClipPtr clip) {
  auto& source = object.AddComponent<pb::AudioSource>();
  source.playOnAwake = false;
  source.clip = std::move(clip);
  return source;
}

}  // namespace

target& PropKit::BreakingProp(const std::string& name, const Spot& spot, std::shared_ptr<pb::Mesh> mesh,
                              std::shared_ptr<pb::Material> material, Vector3 size, const std::vector<Vector3>& pieces,
                              Color dust, bool round) {
  // The blast's centre sits inside the tray below the heap, so the knock throws the pieces
  // up and out over the board.
  pb::GameObject& root = kit_.Node(name, root_);
  root.transform().SetPosition(spot.rim + spot.inward * 0.5f - Vector3{0, 0.2f, 0});
  auto& prop = root.AddComponent<target>();
  prop.type = target::Type::physicsProp;
  prop.explosionPower = 140.0f;
  // Pieces are turned with the wall, then each by another 17 degrees so that the heap looks
  // untidy: the third piece on a Left wall stands at 90 + 51 = 141 degrees.
  const float yaw = spot.along.x != 0.0f ? 0.0f : 90.0f;
  int n = 0;
  for (const Vector3& p : pieces) {
    // Piece positions are in the wall's own axes: x along it, y up, and positive z away from the
    // tray. On Left, {0.3, 0.1, 0.2} becomes {-0.2, 0.1, 0.3}.
    const Vector3 local = spot.along * p.x + Vector3{0, p.y, 0} - spot.inward * p.z;
    ++n;
    pb::GameObject& piece = kit_.Shape(name + " Piece " + std::to_string(n), mesh, material, root_, spot.rim + local,
                                       {0, yaw + 17.0f * static_cast<float>(n), 0}, size);
    piece.layer = PropLayers::kPieces;
    if (round)
      piece.AddComponent<pb::SphereCollider>();
    else
      piece.AddComponent<pb::BoxCollider>();
    auto& body = piece.AddComponent<pb::Rigidbody>();
    body.SetMass(kPieceMass);
    // A kinematic body ignores gravity and forces, which holds the heap together on the rim until
    // the body is released.
    body.SetKinematic(true);
    body.SetMaxAngularVelocity(kPieceMaxSpin);
    if (round) body.SetAngularDrag(kPieceAngularDrag);
    body.pacesSubSteps = false;
    piece.AddComponent<ReturnToOGPosition>();
    prop.pieceRbs.push_back(&body);
  }
  // Comes after the root has been placed, because the sensor's centre is worked out from the
  // root's position.
  prop.triggerCollider = &WallSensor(root, spot);
  prop.piecesFly = shown_;
  // Made even when it will not be used, so that streams_ moves on equally with and without a
  // window and later seeds stay the same.
  auto puff = PuffTemplate(name + " Dust", dust, Color::white(), 24, 2.4f, 0.5f, 0.9f, 0.4f);
  if (shown_) prop.particles = std::move(puff);
  pb::GameObject& at = kit_.Node(name + " Dust Point", &root.transform());
  at.transform().SetPosition(spot.rim + Vector3{0, 0.3f, 0});
  prop.spawnPosRot = &at;
  prop.makeSounds = true;
  prop.audioSource = &PropSound(root, InterfaceSounds::Click(2));
  prop.audioClips = InterfaceSounds::Clicks();
  return prop;
}

target& PropKit::PoppingProp(const std::string& name, const Spot& spot, const std::string& emoji, float height,
                             Color burstFrom, Color burstTo) {
  pb::GameObject& root = kit_.Node(name, root_);
  root.transform().SetPosition(spot.rim);
  // The clip moves Body and leaves the root on the rim. Body's origin is at the rim with the icon
  // half its height above, so a squash presses the icon down toward the rim and not toward its own
  // middle.
  pb::GameObject& body = kit_.Node("Body", &root.transform());
  pb::SpriteRenderer& icon = kit_.SpriteObject("Icon", kit_.Icon(emoji, name, 160), &body.transform(),
                                               {0, height * 0.5f, 0}, height);
  icon.sortingOrder = 4;
  // The name ties three places together: this object, the clip's active track and the Find that
  // fills particlesInScene. Change it in all of them.
  Puff(name + " Burst", &root.transform(), {0, height * 0.6f, 0}, burstFrom, burstTo, 26, 3.0f, 0.35f, 0.8f, 0.8f);
  auto clip = pb::AnimationClip::Make(name + " pop", 1.0f);
  // A squash, a hop and a spin, landing back where it stood.
  clip->AnimateLocalPosition("Body", EA::Vectors({{0.0f, {0, 0, 0}}, {0.1f, {0, 0, 0}}, {0.4f, {0, 0.9f, 0}},
                                                  {0.75f, {0, 0, 0}}, {1.0f, {0, 0, 0}}}),
                             pb::Interpolation::Smooth);
  // The squash at 0.1 comes while the body is still on the rim, the stretch at 0.3 falls in the
  // rise, and the second squash at 0.75 meets the landing.
  clip->AnimateLocalScale("Body", EA::Vectors({{0.0f, {1, 1, 1}}, {0.1f, {1.35f, 0.6f, 1.35f}}, {0.3f, {0.85f, 1.3f, 0.85f}},
                                               {0.75f, {1.2f, 0.8f, 1.2f}}, {1.0f, {1, 1, 1}}}));
  // The turn ends at 0.7, just before the landing, and holds 360 degrees, which looks the same as
  // 0, so returning to rest shows no jump.
  clip->AnimateLocalEulerAngles("Body", EA::Vectors({{0.0f, {0, 0, 0}}, {0.1f, {0, 0, 0}}, {0.7f, {0, 0, 360}}, {1.0f, {0, 0, 360}}}));
  clip->AnimateActive(name + " Burst", EA::Flags({{0.0f, true}}));
  auto& prop = root.AddComponent<target>();
  prop.type = target::Type::animated;
  prop.animator = &Triggered(root, name, "popup", clip);
  prop.triggerCollider = &WallSensor(root, spot);
  prop.particlesInScene = &root.transform().Find(name + " Burst")->gameObject();
  prop.makeSounds = true;
  prop.audioSource = &PropSound(root, InterfaceSounds::Pop(1));
  prop.audioClips = InterfaceSounds::Pops();
  // Equal to the clip's length of one second; keep the two in step.
  prop.cooldownTimer = 1.0f;
  return prop;
}

// The rotation sits on the root, so whatever is put under the returned object turns with the foot.
// The foot is 0.06 high and raised by half of that, to rest on the rim.
pb::GameObject& PropKit::Turntable(const std::string& name, const Spot& spot, pb::Color colour) {
  pb::GameObject& root = kit_.Node(name, root_);
  root.transform().SetPosition(spot.rim);
  root.AddComponent<rotateSmoothly>();
  kit_.Shape("Turntable", pb::Mesh::Cylinder(0.42f, 0.06f, 28), BoardArt::Lit(name + " foot", colour, 0.6f),
             &root.transform(), {0, 0.03f, 0});
  return root;
}

target& PropKit::SmokingProp(const std::string& name, const Spot& spot, std::shared_ptr<pb::Material> bodyMaterial,
                             std::shared_ptr<pb::Material> lidMaterial) {
  pb::GameObject& root = kit_.Node(name, root_);
  // The lid sits 0.97 above the rim, so from this point it is 1.27 up and 0.45 outward: the knock
  // throws it mostly upward and a little away from the tray.
  root.transform().SetPosition(spot.rim + spot.inward * 0.45f - Vector3{0, 0.3f, 0});
  auto& prop = root.AddComponent<target>();
  prop.type = target::Type::physicsTrigger;
  prop.explosionPower = 90.0f;
  // The parts are stacked by their middles: the base ends near 0.45, the glass spans 0.42 to 0.82
  // and the lid 0.82 to 1.12 above the rim. Changing one height means moving the parts above it.
  kit_.Shape(name + " Base", pb::Mesh::Cylinder(0.22f, 0.45f, 16), bodyMaterial, root_, spot.rim + Vector3{0, 0.22f, 0});
  kit_.Shape(name + " Glass", pb::Mesh::Cylinder(0.17f, 0.4f, 16),
             BoardArt::Clear(name + " glass", {1.0f, 0.93f, 0.7f, 0.45f}, 0.8f), root_, spot.rim + Vector3{0, 0.62f, 0});
  pb::GameObject& lid = kit_.Shape(name + " Lid", pb::Mesh::Cone(0.26f, 0.3f, 16), lidMaterial, root_,
                                   spot.rim + Vector3{0, 0.97f, 0});
  lid.layer = PropLayers::kPieces;
  lid.AddComponent<pb::BoxCollider>().size = {0.5f, 0.3f, 0.5f};
  auto& body = lid.AddComponent<pb::Rigidbody>();
  body.SetMass(kPieceMass);
  body.SetKinematic(true);
  body.SetMaxAngularVelocity(kPieceMaxSpin);
  body.pacesSubSteps = false;
  lid.AddComponent<ReturnToOGPosition>();
  prop.pieceRbs.push_back(&body);
  prop.piecesFly = shown_;

  // The flame: a small steady fire of its own particles; the smoke: a grey trail rising.
  pb::GameObject& flame = kit_.Node(name + " Flame", root_);
  flame.transform().SetPosition(spot.rim + Vector3{0, 0.62f, 0});
  // Kept off until the particle system has its seed and settings, then switched on below, so the
  // lamp starts out burning.
  flame.SetActive(false);
  // Headless, the flame and the smoke are objects that come and go, with nothing to show.
  if (shown_) {
    auto& fire = flame.AddComponent<pb::ParticleSystem>();
    fire.randomSeed = PropRandom::SeedFromName(name + " Flame");
    fire.main.duration = 1.0f;
    fire.main.startLifetime = {0.25f, 0.45f};
    fire.main.startSpeed = {0.4f, 0.8f};
    fire.main.startSize = {0.12f, 0.22f};
    fire.main.startColor = Color::Hex(0xFFD34D);
    fire.main.randomColor = true;
    fire.main.startColorMax = Color::Hex(0xFF6A1F);
    fire.main.gravityModifier = -0.2f;
    fire.emission.rateOverTime = 14.0f;
    fire.shape.shape = pb::ParticleShapeType::Sphere;
    fire.shape.radius = 0.05f;
    fire.sizeOverLifetime.enabled = true;
    fire.sizeOverLifetime.end = 0.1f;
  }
  flame.transform().SetLocalEulerAngles({-90, 0, 0});
  flame.SetActive(true);
  prop.flame = &flame;

  pb::GameObject& smoke = kit_.Node(name + " Smoke", root_);
  smoke.transform().SetPosition(spot.rim + Vector3{0, 0.8f, 0});
  // Unlike the flame, the smoke is not switched on again here: a burning lamp has no trail.
  smoke.SetActive(false);
  if (shown_) {
    auto& trail = smoke.AddComponent<pb::ParticleSystem>();
    trail.randomSeed = PropRandom::SeedFromName(name + " Smoke");
    trail.main.duration = 1.0f;
    trail.main.startLifetime = {1.4f, 2.2f};
    trail.main.startSpeed = {0.5f, 1.0f};
    trail.main.startSize = {0.25f, 0.5f};
    trail.main.startColor = Color::Hex(0x9A9A9A);
    trail.main.randomColor = true;
    trail.main.startColorMax = Color::Hex(0x5A5A5A);
    trail.main.gravityModifier = -0.15f;
    // Puffs already in the air keep their own course instead of following the smoke object.
    trail.main.simulationSpace = pb::ParticleSimulationSpace::World;
    trail.emission.rateOverTime = 10.0f;
    trail.shape.shape = pb::ParticleShapeType::Sphere;
    trail.shape.radius = 0.1f;
  }
  smoke.transform().SetLocalEulerAngles({-90, 0, 0});
  prop.smokeTrail = &smoke;

  prop.triggerCollider = &WallSensor(root, spot);
  auto puff = PuffTemplate(name + " Puff", Color::Hex(0xFFB347), Color::Hex(0x777777), 18, 2.0f, 0.35f, 0.7f, -0.1f);
  if (shown_) prop.particles = std::move(puff);
  // The flame object exists in headless runs too, so this place is valid with or without
  // particles.
  prop.spawnPosRot = &flame;
  prop.makeSounds = true;
  prop.audioSource = &PropSound(root, InterfaceSounds::Whoosh());
  return prop;
}
