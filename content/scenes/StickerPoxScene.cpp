/*
 * Assembles the backyard board from a description that lists its theme, tile looks, props and
 * interface as functions for BuildBoard to use. Props does most of the work: it builds the scenery
 * and the hot tub from meshes shared through a Yard, adds the live props, and stores the effects
 * it makes in the movementManager, where the game's moves can reach them. It then dresses the
 * pieces and puts up the start sign. The tub's constants serve both the geometry and the camera
 * framing in Theme, so the two move together.
 */
#include "content/scenes/StickerPoxScene.h"

#include <cmath>

#include "content/art/BoardArt.h"
#include "content/art/StickerPoxArt.h"
#include "content/scenes/BoardKit.h"
#include "content/scenes/BoardRecipe.h"
#include "content/scenes/EffectAnchor.h"
#include "content/scenes/EffectAnimations.h"
#include "content/art/StickerPoxStickers.h"
#include "content/scenes/StickerPoxFigures.h"
#include "content/scenes/StickerPoxProps.h"
#include "content/sound/StickerPoxSounds.h"
#include "content/ui/StickerPoxInterface.h"
#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "game/board/PrefabGroup.h"
#include "game/board/movementManager.h"

using pb::Color;
using pb::Vector3;
using EA = EffectAnimations;
using Art = StickerPoxArt;

namespace {

// The tub, its framing points and the "Go To Jail" picture all follow this position. The bench
// seats come from the layout's jailSlots instead, so moving the tub also means moving those.
constexpr Vector3 kTubCentre{0.0f, 0.0f, -7.6f};
constexpr float kTubRadius = 2.4f;
constexpr float kTubHeight = 0.75f;
// Kept below kTubHeight, so the rim stands 0.15 above the water.
constexpr float kWaterY = 0.6f;

// What the yard's props share while the scene is built.
struct Yard {
  // Must stay the first member: members are initialised in the order they are declared, and props
  // and effects read from kit.
  BoardKit& kit;
  pb::Transform* props = kit.props();
  pb::Transform* effects = kit.effects();
  std::shared_ptr<pb::Mesh> sphere = pb::Mesh::Sphere(0.5f, 24, 12);
  std::shared_ptr<pb::Mesh> cylinder = pb::Mesh::Cylinder(0.5f, 1.0f, 28);
  // A ball of a few dozen pixels is round with fewer steps than a tree's crown.
  std::shared_ptr<pb::Mesh> midSphere = pb::Mesh::Sphere(0.5f, 16, 8);
};

void BuildYard(Yard& y) {
  auto lawn = BoardArt::Textured("Lawn", BoardArt::Speckled(Art::kLawn, Color::Hex(0x5E9E48), 128, 31), Color::white(), 0.1f);
  // The picture repeats 30 times over 160 units, about 5.3 units a repeat. The lawn lies slightly
  // below zero, so it does not flicker against the mat laid over it.
  lawn->textureScale = {30, 30};
  y.kit.Shape("Lawn", pb::Mesh::Plane({160, 160}, 4), lawn, nullptr, {0, -0.02f, 0});
  // A gingham picnic blanket.
  auto mat = BoardArt::Textured("Play mat",
                                BoardArt::Checker(256, 16, Color::Hex(0x9ED8F0), Color::Hex(0xE8F6FC)),
                                Color::white(), 0.15f);
  // A round outline of radius 0.5 is one unit across, so the scale gives the size directly: an
  // oval 23.5 wide and 13.5 deep. Its edge below is 0.1 larger each way and has to be resized with
  // it.
  y.kit.Shape("Play Mat", pb::Mesh::TilePrism(64, 0.5f, 0.06f, 0.0f, 0.02f, pb::Mesh::Caps::TopOnly), mat, nullptr, {0, 0.02f, 0}, {},
          {23.5f, 1.0f, 13.5f});
  auto edge = BoardArt::Lit("Mat edge", Color::Hex(0xFF9F80), 0.2f);
  // As many steps round as the mat's own outline, whose rim it lies on; a hair-thin tube.
  y.kit.Shape("Mat Edge", pb::Mesh::Torus(0.5f, 0.006f, 64, 4), edge, nullptr, {0, 0.05f, 0}, {}, {23.6f, 1.0f, 13.6f});

  // Round trees at the back corners and a hedge between them.
  auto trunk = BoardArt::Lit("Trunk", Color::Hex(0x8A5A3B), 0.15f);
  auto leaves = BoardArt::Lit("Leaves", Color::Hex(0x4CAF50), 0.25f);
  auto hedge = BoardArt::Lit("Hedge", Color::Hex(0x3E9B4F), 0.2f);
  // The trunk is one unit tall before scaling, so a height of 2 centred at 1 stands on the ground.
  // The crown reaches from 1.55 to 4.05 and hides the trunk's top. Both trees carry the side crown
  // at the same offset, so they are copies and not mirror images.
  for (float x : {-12.5f, 12.5f}) {
    pb::GameObject& tree = y.kit.Node(x < 0 ? "Tree Left" : "Tree Right", y.props, {x, 0, 6.5f});
    y.kit.Shape("Trunk", y.cylinder, trunk, &tree.transform(), {0, 1.0f, 0}, {}, {0.45f, 2.0f, 0.45f});
    y.kit.Shape("Crown", y.sphere, leaves, &tree.transform(), {0, 2.8f, 0}, {}, {2.8f, 2.5f, 2.8f});
    y.kit.Shape("Crown Side", y.sphere, leaves, &tree.transform(), {0.9f, 2.3f, 0.3f}, {}, {1.8f, 1.6f, 1.8f});
  }
  y.kit.Shape("Hedge", pb::Mesh::RoundedBox({22.0f, 1.1f, 1.0f}, 0.45f), hedge, y.props, {0, 0.55f, 8.6f});

  // Toy blocks with letters, and a ball, about the tray.
  const struct {
    // A block is 0.6 high, so a centre at 0.3 rests on the ground. "C" at 0.9 lies on top of "A"
    // and "B", with its x and z between theirs.
    Vector3 at;
    Color colour;
    const char* letter;
    float turn;
  } blocks[] = {
      {{-3.6f, 0.3f, 1.8f}, Color::Hex(0xFF6B6B), "A", 15},
      {{-3.0f, 0.3f, 2.7f}, Color::Hex(0x4DABF7), "B", -20},
      {{-3.3f, 0.9f, 2.2f}, Color::Hex(0xFFD43B), "C", 40},
      {{3.7f, 0.3f, -1.9f}, Color::Hex(0x69DB7C), "D", 30},
  };
  auto cube = pb::Mesh::RoundedBox({0.6f, 0.6f, 0.6f}, 0.08f, 2);
  for (const auto& b : blocks) {
    pb::GameObject& block = y.kit.Shape(std::string("Block ") + b.letter, cube, BoardArt::Lit("Block", b.colour, 0.4f), y.props,
                                    b.at, {0, b.turn, 0});
    auto letter = BoardArt::Lettering(b.letter, 96, Art::kWhite, BoardArt::Darker(b.colour, 0.45f));
    // Half the block's depth is 0.3, so -0.31 puts the letter just outside the face; at 0.3 or
    // less it would sink into the block or flicker against it.
    pb::SpriteRenderer& face =
        y.kit.SpriteObject("Letter", letter, &block.transform(), {0, 0, -0.31f}, 0.42f, false);
    face.transform().SetLocalEulerAngles({0, 180, 0});
  }
  // Scaled to 0.7 across with its centre at 0.35, the ball touches the ground. The stripe is its
  // child and inherits that scale, and the extra 1.02 lifts it a little off the surface.
  pb::GameObject& ball = y.kit.Shape("Ball", y.midSphere, BoardArt::Lit("Ball", Color::Hex(0xFF922B), 0.6f), y.props,
                                 {4.2f, 0.35f, 2.0f}, {}, Vector3::one() * 0.7f);
  y.kit.Shape("Stripe", pb::Mesh::Torus(0.5f, 0.06f, 32, 4), BoardArt::Lit("Stripe", Art::kWhite, 0.5f), &ball.transform(), {},
          {70, 0, 0}, Vector3::one() * 1.02f);
}

// The hot tub in front of the start tile: prisoners sit on its bench up to their middle.
void BuildHotTub(Yard& y) {
  pb::GameObject& tub = y.kit.Node("Hot Tub", y.props, kTubCentre);
  auto shell = BoardArt::Lit("Tub shell", Art::kWhite, 0.7f);
  auto inside = BoardArt::Lit("Tub inside", Color::Hex(0x2F8FC4), 0.4f);
  // Flattens the floor, rim and water alike into an oval 4.8 wide and about 3 deep. The sign's
  // position and the framing points in Theme repeat 0.62 as a plain number, so change them
  // together.
  const float squash = 0.62f;
  y.kit.Shape("Floor", y.cylinder, inside, &tub.transform(), {0, 0.15f, 0}, {},
          {kTubRadius * 2.0f, 0.3f, kTubRadius * 2.0f * squash});
  // The ring's tube is 0.16 thick, so dividing the wanted height by 0.16 stretches it to exactly
  // kTubHeight: 0.75 / 0.16 is about 4.7. Centred at half that height, it starts at the ground.
  y.kit.Shape("Rim", pb::Mesh::Torus(0.5f, 0.08f, 64, 8), shell, &tub.transform(), {0, kTubHeight * 0.5f, 0}, {},
          {kTubRadius * 2.0f, kTubHeight / 0.16f, kTubRadius * 2.0f * squash});
  auto water = BoardArt::Clear("Tub water", {Art::kWater.r, Art::kWater.g, Art::kWater.b, 0.65f}, 0.9f);
  y.kit.Shape("Water", y.cylinder, water, &tub.transform(), {0, kWaterY, 0}, {},
          {kTubRadius * 1.9f, 0.02f, kTubRadius * 1.9f * squash});
  // The quarter turn lays the emitting box flat on the water, since the box is thin along its own
  // z. At 3.84 by 2.16 it stays within the water's 4.56 by about 2.83.
  pb::GameObject& bubbles = y.kit.Node("Bubbles", &tub.transform(), {0, kWaterY, 0}, {-90, 0, 0});
  auto& p = bubbles.AddComponent<pb::ParticleSystem>();
  p.main.startLifetime = {0.6f, 1.2f};
  p.main.startSpeed = {0.2f, 0.6f};
  p.main.startSize = {0.08f, 0.2f};
  p.main.startColor = {1, 1, 1, 0.8f};
  p.emission.rateOverTime = 14.0f;
  p.shape.shape = pb::ParticleShapeType::Box;
  p.shape.boxSize = {kTubRadius * 1.6f, kTubRadius * 0.9f, 0.05f};
  auto sign = BoardArt::Lettering("HOT TUB", 96, Art::kWhite, Color::Hex(0x235B87));
  pb::SpriteRenderer& text = y.kit.SpriteObject("Sign", sign, &tub.transform(),
                                                             {0, 0.4f, -kTubRadius * 0.62f - 0.03f}, 0.42f, false);
  text.transform().SetLocalEulerAngles({0, 180, 0});
}

// "Wake" on a shuffle landing: the turkey struts across the mat, shaking the tiles loose.
pb::Animator& TurkeyRun(Yard& y) {
  pb::GameObject& root = y.kit.Node("Mixing Tiles", y.effects, {0, 0, 1.5f});
  pb::SpriteRenderer& turkey = y.kit.SpriteObject("Turkey", y.kit.Icon("\U0001F983", "Turkey", 256),
                                                               &root.transform(), {-14, 1.4f, 0}, 2.6f);
  turkey.sortingOrder = 5;
  // Only the picture is switched off. Its parent carries the animator and stays active, so it can
  // take the trigger, and the clip then switches the picture on by the name "Turkey", which must
  // match the node's.
  turkey.gameObject().SetActive(false);
  auto clip = pb::AnimationClip::Make("Turkey run", 7.5f);
  clip->AnimateActive("Turkey", EA::Flags({{0.0f, true}, {7.4f, false}}));
  std::vector<pb::Keyframe<Vector3>> path;
  // Fifteen keys half a second apart move it 2 units each, from x -14 at 0 s to x 14 at 7 s. Odd
  // keys are 0.5 higher, which makes the strut. It is hidden at 7.4 s, after it has arrived and
  // before the clip ends.
  for (int i = 0; i <= 14; ++i) {
    float t = 0.5f * static_cast<float>(i);
    path.push_back({t, {-14.0f + 2.0f * static_cast<float>(i), 1.4f + (i % 2 ? 0.5f : 0.0f), 0}});
  }
  clip->AnimateLocalPosition("Turkey", path, pb::Interpolation::Smooth);
  auto& animator = root.AddComponent<pb::Animator>();
  animator.controller = EA::Triggered("Turkey run", "Wake", "Wake", clip);
  return animator;
}

pb::GameObject& Confetti(Yard& y) {
  return y.kit.EndConfetti(y.effects, Color::Hex(0xFF6B6B), Color::Hex(0x4DABF7), 22.0f, 5.0f);
}

}  // namespace

BoardTheme StickerPoxScene::Theme() {
  BoardTheme theme;
  theme.palette = Art::Colours();
  theme.characters = Art::Characters();
  // Only the addresses of the sound functions are stored here, so making a theme does not itself
  // make any sound.
  theme.music = &StickerPoxSounds::BackyardMusicLoop;
  theme.soundsAhead = &StickerPoxSounds::MakeAhead;
  theme.trayCenter = {0.0f, 0.25f, 0.0f};
  theme.trayWood = Color::Hex(0x3E8EC9);
  // A deep blue felt: the ivory die stands out on it.
  theme.trayFelt = Color::Hex(0x1F5A8C);
  // On tall screens the wide yard is framed by its width; a steeper view shows its tiles rounder.
  theme.angledPitchPortrait = 72.0f;
  // For each side, two points at the tub's front edge, z about -9.1, keep it in the normal view.
  // The jail points span a larger box round the tub, 1.3 times as wide and up to 3 high, which
  // leaves room for the figures sitting in it.
  for (float x : {-kTubRadius, kTubRadius}) {
    theme.framePoints.push_back(kTubCentre + Vector3{x, 0.0f, -kTubRadius * 0.62f});
    theme.framePoints.push_back(kTubCentre + Vector3{x, 1.2f, -kTubRadius * 0.62f});
    theme.jailFramePoints.push_back(kTubCentre + Vector3{x * 1.3f, -0.2f, -kTubRadius});
    theme.jailFramePoints.push_back(kTubCentre + Vector3{x * 1.3f, 3.0f, kTubRadius});
  }
  return theme;
}

namespace {

void Props(BoardKit& kit) {
  Yard yard{kit};
  BuildYard(yard);
  BuildHotTub(yard);
  StickerPoxLiveProps(kit);

  movementManager& board = kit.board();
  // The newest prisoner hops onto the first bench seat.
  if (!kit.layout().jailSlots.empty()) {
    // The slot is relative to PlayersParent, so the parent's world position is added, along with
    // half a tile's height. With no slots in the layout, no node is made and hotTubHopPosition is
    // left as it was.
    pb::GameObject& hop = kit.Node("Hot Tub Hop", yard.props,
                                   kit.layout().jailSlots[0] + board.PlayersParent->transform().position() +
                                       Vector3{0.0f, kit.theme().tileHeight * 0.5f, 0.0f});
    board.hotTubHopPosition = &hop;
  }
  board.goToJail = &kit.PopSprite("Go To Jail", yard.effects, "\U0001F6C1", 1.6f, kTubCentre + Vector3{0, 2.6f, 0}, 2.4f);
  pb::Animator& cured = kit.PopSprite("Coin Stolen", yard.effects, "\U0001FA79", 1.4f, {0, 2.2f, 0}, 1.8f);
  // The anchor sits on the same object as the animator it is given.
  cured.gameObject().AddComponent<EffectAnchor>().effect = &cured;
  board.coinStolen = &cured;
  board.mixingTiles = &TurkeyRun(yard);
  board.endEffects = &Confetti(yard);

  StickerPoxFigures::DressPieces(kit, StickerPoxStickers::TurkeyFeet());
  StickerPoxFigures::StartSign(kit);
}

// The in-game screen with the sticker slots and cards and the turkey video; it wires itself
// to the board (interface, reward stickers and their slots, the video and its frame).
pb::Button* Interface(BoardKit& kit) {
  // The interface receives the board by pointer so that it can connect itself; only its menu
  // button is passed on to the caller.
  return StickerPoxInterface::Build(kit.runtime(), StickerPoxStickers::Pictures(kit.emojiFont()), &kit.board())
      .menuButton;
}

}  // namespace

const BoardDescription& StickerPoxScene::Description() {
  // Built on the first call and kept until the program ends, so callers may hold on to the
  // reference. The named fields must stay in the order BoardDescription declares them.
  static const BoardDescription board{
      .ruleset = Ruleset::stickerpox,
      .theme = &StickerPoxScene::Theme,
      .tileLooks = &Art::Skins,
      .props = &Props,
      .interface = &Interface,
  };
  return board;
}

void StickerPoxScene::Build(pb::Runtime& runtime, const std::string& layoutDirectory) {
  BuildBoard(runtime, Description(), layoutDirectory);
}
