/*
 * Builds one board's look as data: a character list, a palette and a group of tile skins. Each
 * skin pairs a prefab, whose function stands a picture on a tile's root, with a flat sticker
 * material for the tile's top. Pictures, clips and controllers are made while the group is built,
 * and the prefab functions hold shared pointers to them, so they outlive the call. The clips reach
 * their target by the child name "Icon", so that name must match in the helper and in every clip.
 */
#include "content/art/StickerPoxArt.h"

#include "content/art/BoardArt.h"
#include "content/scenes/EffectAnimations.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/art/ProceduralTextures.h"
#include "game/board/PrefabGroup.h"

using pb::Color;
using pb::Vector3;
using EA = EffectAnimations;

namespace {

// The name labels both the material and its icon, so each kind passes its own: "Pox" gives "Pox
// sticker" and "Pox icon".
std::shared_ptr<pb::Material> Sticker(pb::FontFace& font, const std::string& name, Color colour, const std::string& emoji) {
  return BoardArt::Textured(name + " sticker", BoardArt::DrawnTileFace(font, 256, colour, emoji, name + " icon", 160, 0.64f),
                            Color::white(), 0.25f);
}

// A picture standing behind the tile's pieces (toward the far side of the board), so it never
// hides them. The picture is the child "Icon"; its animations move that child.
pb::SpriteRenderer& StandingIcon(pb::GameObject& root, std::shared_ptr<pb::Sprite> sprite, Vector3 at, float height) {
  pb::GameObject& icon = root.runtime().CreateObject("Icon", &root.transform());
  // Callers with a position clip pass the place where that clip starts, so the picture doesn't
  // jump when the animation takes over.
  icon.transform().SetLocalPosition(at);
  auto& r = icon.AddComponent<pb::SpriteRenderer>();
  r.sprite = std::move(sprite);
  r.size = {height, height};
  return r;
}

}  // namespace

std::vector<CharacterArt> StickerPoxArt::Characters() {
  return {
      {"\U0001F436", "Biscuit"},  // dog
      {"\U0001F431", "Mittens"},  // cat
      {"\U0001F430", "Hoppy"},    // rabbit
      {"\U0001F43B", "Bruno"},    // bear
      {"\U0001F438", "Ribbit"},   // frog
      {"\U0001F98A", "Rusty"},    // fox
  };
}

Palette StickerPoxArt::Colours() {
  // Starts from the board's named palette and replaces three entries; the rest keep what ForBoard
  // gave.
  Palette p = Palette::ForBoard("StickerPox");
  p.ground = kLawn;
  p.tileA = Color::Hex(0xFFFFFF);
  p.tileB = Color::Hex(0xFFE9A8);
  return p;
}

std::shared_ptr<PrefabGroup> StickerPoxArt::Skins(pb::FontFace& font) {
  auto group = std::make_shared<PrefabGroup>();
  const Vector3 behind{0.0f, 0.62f, 0.62f};

  // Catching pox: a germ wobbling behind the tile; it swells when someone lands.
  {
    auto germ = BoardArt::DrawnIcon(font, "\U0001F9A0", "Germ", 128);
    // The first and last keys are equal, so the loop closes without a jump.
    auto idle = pb::AnimationClip::Make("Germ idle", 2.0f, true);
    idle->AnimateLocalPosition("Icon", EA::Vectors({{0.0f, behind}, {1.0f, behind + Vector3{0, 0.1f, 0}}, {2.0f, behind}}),
                               pb::Interpolation::Smooth);
    auto popup = pb::AnimationClip::Make("Germ popup", 1.6f);
    // Only the scale is keyed here and only the position in the idle, so the two clips never write
    // the same property. The swelling peaks at 1.8, dips, peaks again at 1.7 and is back to 1 at
    // 1.2 seconds, before the clip's 1.6 are over.
    popup->AnimateLocalScale("Icon", EA::Uniform({{0.0f, 1.0f}, {0.25f, 1.8f}, {0.45f, 1.4f}, {0.65f, 1.7f}, {1.2f, 1.0f}}));
    auto controller = EA::Triggered("Germ", "popup", "Popup", popup, idle);
    // The function captures by value and may run once per dressed tile: each run copies the sprite
    // pointer, so all germs share one picture and one controller.
    group->token.skin = std::make_shared<pb::Prefab>(pb::Prefab{"Germ", [=](pb::GameObject& root) {
      StandingIcon(root, germ, behind, 0.55f);
      root.AddComponent<pb::Animator>().controller = controller;
    }});
    group->token.sticker = Sticker(font, "Pox", kPox, "\U0001F9A0");
  }

  // Getting better: a bandage. Its landing waits for no tile animation, so it has none.
  {
    auto bandage = BoardArt::DrawnIcon(font, "\U0001FA79", "Bandage", 128);
    group->removeToken.skin = std::make_shared<pb::Prefab>(pb::Prefab{"Bandage", [=](pb::GameObject& root) {
      StandingIcon(root, bandage, behind, 0.5f);
    }});
    group->removeToken.sticker = Sticker(font, "Bandage", kBandage, "\U0001FA79");
  }

  // The turkey re-deals the mat; it hops when someone lands.
  {
    auto turkey = BoardArt::DrawnIcon(font, "\U0001F983", "Turkey", 128);
    auto popup = pb::AnimationClip::Make("Turkey popup", 2.0f);
    // Two hops of 0.5, each half a second long. With no idle clip to put the turkey back, the last
    // key must return it to its resting place.
    popup->AnimateLocalPosition("Icon", EA::Vectors({{0.0f, behind},
                                                     {0.25f, behind + Vector3{0, 0.5f, 0}},
                                                     {0.5f, behind},
                                                     {0.75f, behind + Vector3{0, 0.5f, 0}},
                                                     {1.0f, behind}}),
                                pb::Interpolation::Smooth);
    auto controller = EA::Triggered("Turkey", "popup", "Popup", popup);
    group->shuffle.skin = std::make_shared<pb::Prefab>(pb::Prefab{"Turkey", [=](pb::GameObject& root) {
      StandingIcon(root, turkey, behind, 0.6f);
      root.AddComponent<pb::Animator>().controller = controller;
    }});
    group->shuffle.sticker = Sticker(font, "Turkey", kTurkey, "\U0001F983");
  }

  // Off to the hot tub: a rubber duck beside the tile that bobs while the prisoner goes.
  {
    auto duck = BoardArt::DrawnIcon(font, "\U0001F986", "Rubber duck", 128);
    auto popup = pb::AnimationClip::Make("Duck popup", 2.4f);
    // The second bob is lower, 0.6 against 0.75, so the motion dies down. Keys are absolute
    // positions, so the 0.35 here must match the height given to the icon below.
    popup->AnimateLocalPosition("Icon", EA::Vectors({{0.0f, {0, 0.35f, 0}},
                                                     {0.3f, {0, 0.75f, 0}},
                                                     {0.6f, {0, 0.35f, 0}},
                                                     {0.9f, {0, 0.6f, 0}},
                                                     {1.2f, {0, 0.35f, 0}}}),
                                pb::Interpolation::Smooth);
    auto controller = EA::Triggered("Rubber duck", "popup", "Popup", popup);
    group->removeTurn.skin = std::make_shared<pb::Prefab>(pb::Prefab{"Rubber Duck", [=](pb::GameObject& root) {
      StandingIcon(root, duck, {0, 0.35f, 0}, 0.5f);
      root.AddComponent<pb::Animator>().controller = controller;
    }});
    group->removeTurn.sticker = Sticker(font, "Hot tub", kTub, "\U0001F6C1");
  }
  return group;
}
