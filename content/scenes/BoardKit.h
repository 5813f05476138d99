#pragma once
#include <memory>
#include <string>

#include "content/scenes/BoardSceneBuilder.h"
#include "content/scenes/EffectAnimations.h"
#include "content/ui/BoardLook.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace pb {
class Animator;
class Button;
class FontFace;
class GameObject;
class Mesh;
class Material;
class ParticleSystem;
class Runtime;
class SpriteRenderer;
class Transform;
struct Sprite;
}  // namespace pb
class movementManager;

// The shared helpers a board's scene file builds its props and interface with. One kit serves
// one scene build; BuildBoard (BoardRecipe.h) makes it after the shared parts and hands it to
// the board's props and interface functions.
//
//   objects   Node (an empty object), Shape (a mesh with a material), SpriteObject (a picture
//             standing in the world), Icon (an emoji picture, drawn with the scene's font)
//   effects   PopSprite (an emoji that pops up and away on a trigger), Burst (a one-shot
//             particle burst), and the clip recipes of EffectAnimations (Clips below)
//   interface SharedInterface (the in-game screen every board shares, wired to the board)
//   the build board(), parts(), layout(), theme(), props() and effects() (the roots for
//             scenery and for effect controllers)
class BoardKit {
 public:
  using Clips = EffectAnimations;

  explicit BoardKit(BoardSceneBuilder& builder);

  pb::Runtime& runtime() { return builder_.runtime(); }
  movementManager& board() { return builder_.board(); }
  BoardSceneParts& parts() { return builder_.parts(); }
  const BoardLayout& layout() const { return builder_.layout(); }
  const BoardTheme& theme() const { return builder_.theme(); }
  pb::Transform* props();
  pb::Transform* effects();
  pb::FontFace& emojiFont() { return builder_.emojiFont(); }
  std::shared_ptr<pb::Sprite> Icon(const std::string& emoji, const std::string& name, int size = 128) {
    return builder_.Icon(emoji, name, size);
  }
  // Where tile i stands (its centre) and the board's middle in its plane.
  pb::Vector3 TileCentre(int index) const { return builder_.TileCentre(index); }
  pb::Vector3 BoardMiddle() const { return builder_.BoardMiddle(); }

  // An empty object at a local pose under `parent` (or a root).
  pb::GameObject& Node(const std::string& name, pb::Transform* parent, pb::Vector3 localPosition = {},
                       pb::Vector3 localEuler = {});
  // A drawable object: `mesh` with `material` at a local pose.
  pb::GameObject& Shape(const std::string& name, std::shared_ptr<pb::Mesh> mesh, std::shared_ptr<pb::Material> material,
                        pb::Transform* parent, pb::Vector3 localPosition, pb::Vector3 localEuler = {},
                        pb::Vector3 localScale = {1, 1, 1});
  // A sprite standing in the world, `height` world units tall (width from the picture).
  pb::SpriteRenderer& SpriteObject(const std::string& name, std::shared_ptr<pb::Sprite> sprite, pb::Transform* parent,
                                   pb::Vector3 localPosition, float height, bool billboard = true);
  // An emoji `size` units tall that, on `trigger`, pops up at `at`, rises and shrinks away
  // within `seconds`. The controller sits on a new object `name` under `parent`.
  pb::Animator& PopSprite(const std::string& name, pb::Transform* parent, const std::string& emoji, float size,
                          pb::Vector3 at, float seconds, const std::string& trigger = "Wake");
  // A one-shot burst of `count` particles from a small sphere, coloured between `from` and `to`.
  static pb::ParticleSystem& Burst(pb::GameObject& object, pb::Color from, pb::Color to, int count, float speed,
                                   float size, float life, float gravity);
  // The win's confetti: pieces coloured between `from` and `to` rain from a sheet `width`
  // units wide high over the board, one emission cycle every `cycleSeconds`. Made hidden, as
  // "End Effects" under `parent`; the game over shows it.
  pb::GameObject& EndConfetti(pb::Transform* parent, pb::Color from, pb::Color to, float width, float cycleSeconds);
  // The in-game screen every board shares, with `cards` waiting-player cards, its interface
  // component wired both ways with the board. Returns the game-over panel's way out.
  pb::Button* SharedInterface(const BoardLook& look, int cards = 5);

 private:
  BoardSceneBuilder& builder_;
};
