/*
 * Gives a board's props and interface functions one object to build with. Plain nodes, meshes and
 * sprites go straight to the static helpers of BoardSceneBuilder with the kit's runtime filled in;
 * confetti, pop-up and burst effects are made by adding particle systems or an animator to such
 * objects. The kit holds no state but its reference to the builder, so board, parts and theme are
 * read from there at each call. It is usable once the builder's shared parts exist, since the
 * roots and the board come from them.
 */
#include "content/scenes/BoardKit.h"

#include "content/ui/GameplayInterfaceBuilder.h"
#include "content/ui/InterfaceKit.h"
#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/board/PrefabGroup.h"
#include "game/board/movementManager.h"
#include "game/ui/GameplayUI.h"

using pb::Vector3;

// Keeps only a reference, so the builder must outlive the kit.
BoardKit::BoardKit(BoardSceneBuilder& builder) : builder_(builder) {}

// Both roots are created in the builder's BuildWorld; calling these earlier would dereference a
// root that is not set.
pb::Transform* BoardKit::props() { return &parts().propsRoot->transform(); }
pb::Transform* BoardKit::effects() { return &parts().effectsRoot->transform(); }

pb::GameObject& BoardKit::Node(const std::string& name, pb::Transform* parent, Vector3 localPosition,
                               Vector3 localEuler) {
  return BoardSceneBuilder::Node(runtime(), name, parent, localPosition, localEuler);
}

pb::GameObject& BoardKit::Shape(const std::string& name, std::shared_ptr<pb::Mesh> mesh,
                                std::shared_ptr<pb::Material> material, pb::Transform* parent, Vector3 localPosition,
                                Vector3 localEuler, Vector3 localScale) {
  return BoardSceneBuilder::Shape(runtime(), name, std::move(mesh), std::move(material), parent, localPosition,
                                  localEuler, localScale);
}

// Width is height times the picture's aspect; a null sprite counts as square.
pb::SpriteRenderer& BoardKit::SpriteObject(const std::string& name, std::shared_ptr<pb::Sprite> sprite,
                                           pb::Transform* parent, Vector3 localPosition, float height, bool billboard) {
  return BoardSceneBuilder::SpriteObject(runtime(), name, std::move(sprite), parent, localPosition, height, billboard);
}

pb::GameObject& BoardKit::EndConfetti(pb::Transform* parent, pb::Color from, pb::Color to, float width,
                                      float cycleSeconds) {
  // The quarter turn about x lays the emitter box flat: its 14-unit side runs along the board's
  // depth and its 0.5 thickness stands upright.
  pb::GameObject& root = Node("End Effects", parent, {0, 9.0f, 0}, {90, 0, 0});
  auto& p = root.AddComponent<pb::ParticleSystem>();
  p.main.duration = cycleSeconds;
  p.main.startLifetime = {3.0f, 4.5f};
  p.main.startSpeed = {0.2f, 1.0f};
  p.main.startSize = {0.18f, 0.38f};
  p.main.startColor = from;
  p.main.randomColor = true;
  p.main.startColorMax = to;
  p.main.gravityModifier = 0.25f;
  p.main.simulationSpace = pb::ParticleSimulationSpace::World;
  // With lives of 3 to 4.5 seconds, this rate keeps between 270 and 405 pieces in the air once the
  // rain is steady.
  p.emission.rateOverTime = 90.0f;
  p.shape.shape = pb::ParticleShapeType::Box;
  p.shape.boxSize = {width, 14.0f, 0.5f};
  root.SetActive(false);
  return root;
}

pb::Animator& BoardKit::PopSprite(const std::string& name, pb::Transform* parent, const std::string& emoji, float size,
                                  Vector3 at, float seconds, const std::string& trigger) {
  pb::GameObject& root = Node(name, parent);
  pb::SpriteRenderer& icon = SpriteObject("Icon", Icon(emoji, name, 160), &root.transform(), at, size);
  icon.sortingOrder = 5;
  // Hidden until the clip's active track shows it. The animator sits on the root, which stays
  // active, so it can still take the trigger.
  icon.gameObject().SetActive(false);
  // Keys are counted from both ends of the clip, so `seconds` must exceed 0.9 for them to stay in
  // order. With 2 seconds the icon overshoots at 0.25, settles at 0.4, holds until 1.5, reaches
  // zero size at 1.85 and is switched off at 1.9.
  auto clip = pb::AnimationClip::Make(name, seconds);
  clip->AnimateActive("Icon", Clips::Flags({{0.0f, true}, {seconds - 0.1f, false}}));
  clip->AnimateLocalScale("Icon", Clips::Uniform({{0.0f, 0.0f},
                                                  {0.25f, 1.3f},
                                                  {0.4f, 1.0f},
                                                  {seconds - 0.5f, 1.0f},
                                                  {seconds - 0.15f, 0.0f}}));
  clip->AnimateLocalPosition("Icon", Clips::Vectors({{0.0f, at}, {seconds - 0.15f, at + Vector3{0, 0.8f, 0}}}));
  auto& animator = root.AddComponent<pb::Animator>();
  animator.controller = Clips::Triggered(name, trigger, trigger, clip);
  return animator;
}

// Adds the system to the caller's own object, which therefore sets where the burst happens. The
// given life, speed and size are upper limits: a speed of 4 yields 2 to 4.
pb::ParticleSystem& BoardKit::Burst(pb::GameObject& object, pb::Color from, pb::Color to, int count, float speed,
                                    float size, float life, float gravity) {
  auto& p = object.AddComponent<pb::ParticleSystem>();
  p.main.looping = false;
  p.main.duration = 0.5f;
  p.main.startLifetime = {life * 0.6f, life};
  p.main.startSpeed = {speed * 0.5f, speed};
  p.main.startSize = {size * 0.6f, size};
  p.main.startColor = from;
  p.main.randomColor = true;
  p.main.startColorMax = to;
  p.main.gravityModifier = gravity;
  p.main.simulationSpace = pb::ParticleSimulationSpace::World;
  // No steady stream: the whole count leaves in the single burst at time zero.
  p.emission.rateOverTime = 0.0f;
  p.emission.bursts = {{0.0f, count}};
  p.shape.shape = pb::ParticleShapeType::Sphere;
  p.shape.radius = 0.25f;
  p.sizeOverLifetime.enabled = true;
  p.sizeOverLifetime.end = 0.2f;
  return p;
}

// The GameplayUI component is added first because Build takes it as an argument. The skins go in
// as a plain pointer, with the board keeping ownership. The type is written with a leading :: as
// this method's name hides it.
pb::Button* BoardKit::SharedInterface(const BoardLook& look, int cards) {
  InterfaceKit kit(runtime());
  pb::GameObject& screenObject = GameplayInterfaceBuilder::CreateInterfaceObject(kit);
  auto& ui = screenObject.AddComponent<GameplayUI>();
  ::SharedInterface screen = GameplayInterfaceBuilder::Build(kit, look, ui, cards, board().skins.get());
  ui.gameManager = &board();
  board().gameplayUI = &ui;
  return screen.menuButton;
}
