#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/scenes/BoardTheme.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/image/Sprite.h"
#include "game/board/BoardLayout.h"

namespace pb {
class Animator;
class Button;
class Camera;
class FontFace;
class Runtime;
class SpriteRenderer;
class VirtualCamera;
}  // namespace pb
class ShadowsFadeIn;
class AddRandomForce;
class CameraPositions;
class DiceReader;
class DieManager;
class PseudoTurnManager;
class movementManager;
class piece;
class tile;
struct PrefabGroup;

// What the shared builder made, for the board's own props, effects and tests.
struct BoardSceneParts {
  pb::Ref<movementManager> board;
  pb::Ref<PseudoTurnManager> turns;
  pb::Ref<DieManager> dieManager;
  pb::Ref<DiceReader> dieReader;
  pb::Ref<AddRandomForce> thrower;
  pb::Ref<pb::GameObject> die;
  pb::Ref<pb::GameObject> tray;
  pb::Ref<pb::GameObject> flingTarget;
  pb::Ref<pb::GameObject> hitTracker;
  pb::Ref<pb::GameObject> playersParent;
  pb::Ref<pb::GameObject> tilesRoot;
  pb::Ref<pb::GameObject> propsRoot;
  pb::Ref<pb::GameObject> effectsRoot;
  pb::Ref<pb::Camera> mainCamera;
  pb::Ref<pb::VirtualCamera> angledCamera;
  pb::Ref<pb::VirtualCamera> topCamera;
  pb::Ref<pb::VirtualCamera> removeTurnCamera;
  pb::Ref<CameraPositions> cameraPositions;
  std::vector<pb::Ref<tile>> tiles;
  std::vector<pb::Ref<piece>> seats;
};

// Builds what the five board scenes have in common, from the board's layout file and its
// theme: the sea or floor, light and cameras; the board manager and turn sequencer; the loop
// of tiles in movement order (each with its formations and sticker plane); one inactive piece
// per seat under PlayersParent; the die in its walled tray with the fling target; the three
// views and their switcher; the audio manager with the board's music and the board's and the
// die's sounds. BuildBoard (BoardRecipe.h) drives it from a board's description; boards use
// it through BoardKit.
//
// Everything is made inside the scene load's build, so nothing wakes before the scene is
// complete; the die's execution order is set first, before any die component exists.
class BoardSceneBuilder {
 public:
  // Six seats whatever the player count; the board manager activates as many as play.
  static constexpr int kSeats = 6;
  // The die's tray: its walls' thickness, and the height of its invisible lid over the felt.
  static constexpr float kTrayWallThickness = 0.3f;
  static constexpr float kTrayLidHeight = 4.0f;

  BoardSceneBuilder(pb::Runtime& runtime, BoardTheme theme);
  ~BoardSceneBuilder();
  BoardSceneBuilder(const BoardSceneBuilder&) = delete;
  BoardSceneBuilder& operator=(const BoardSceneBuilder&) = delete;

  // Reads and checks content/boards/<sceneName>.txt. A refused layout is logged as a warning
  // naming its file, line and reason, and the scene becomes a notice that shows the message;
  // no board starts. False then, and nothing else may be built.
  bool LoadLayout(const BoardProvisions& provides = {});
  // Starts the art every board paints most of on the program's workers: the standees of the
  // characters in play (handed out unpainted in the build's painting scope), the badges and the
  // die's faces. Call it first; the build then finds them made, or being made.
  void MakeArtAhead();
  // Refuses the board after its build: the scene's objects are put away, the reason is
  // logged as a warning and the scene becomes the notice that shows it.
  void Refuse(const std::string& reason);
  const BoardLayout& layout() const { return *layout_; }
  const BoardTheme& theme() const { return theme_; }

  // The shared parts, in order. `skins` are the board's tile looks.
  void BuildShared(std::shared_ptr<const PrefabGroup> skins);

  BoardSceneParts& parts() { return parts_; }
  movementManager& board();
  pb::Runtime& runtime() { return runtime_; }
  // Colour emoji, opened once per scene build.
  pb::FontFace& emojiFont();
  std::shared_ptr<pb::Sprite> Icon(const std::string& emoji, const std::string& name, int size = 128);

  // Where tile i's side skin stands (world), and the tile's centre.
  pb::Vector3 TileCentre(int index) const;
  pb::Vector3 SideSkinOffset(int index) const;
  // The board's middle in its plane.
  pb::Vector3 BoardMiddle() const;

  // A drawable object: `mesh` with `material` at a local pose under `parent` (or a root).
  static pb::GameObject& Shape(pb::Runtime& runtime, const std::string& name, std::shared_ptr<pb::Mesh> mesh,
                               std::shared_ptr<pb::Material> material, pb::Transform* parent, pb::Vector3 localPosition,
                               pb::Vector3 localEuler = {}, pb::Vector3 localScale = {1, 1, 1});
  // The game-over panel's way out: back to the menu, or, while there is no menu scene, the
  // same board set up again for the same players.
  static void WireWayOut(pb::Runtime& runtime, pb::Button* button);
  // An empty object at a local position.
  static pb::GameObject& Node(pb::Runtime& runtime, const std::string& name, pb::Transform* parent,
                              pb::Vector3 localPosition = {}, pb::Vector3 localEuler = {});
  // A sprite standing in the world; `height` world units tall (width from the picture).
  static pb::SpriteRenderer& SpriteObject(pb::Runtime& runtime, const std::string& name,
                                          std::shared_ptr<pb::Sprite> sprite, pb::Transform* parent,
                                          pb::Vector3 localPosition, float height, bool billboard = true);

 private:
  void BuildNotice(const std::string& message);
  void BuildWorld();
  void BuildManagers(std::shared_ptr<const PrefabGroup> skins);
  // Which of the theme's characters get a standee: those chosen for this game, or every one
  // when the board starts without the menu's record (any seat may show any of them).
  std::vector<bool> CharactersInPlay();
  void BuildTiles();
  void BuildPieces();
  void BuildDie();
  void BuildCameras();
  void WireCameraSwitcher();
  void BuildAudio();
  std::vector<pb::Vector3> FramedPoints() const;

  pb::Runtime& runtime_;
  BoardTheme theme_;
  std::optional<BoardLayout> layout_;
  BoardSceneParts parts_;
  std::unique_ptr<pb::FontFace> emojiFont_;
  // The sun's shadows' fade-in (window builds only): the pieces' contact shadows come in with it.
  ShadowsFadeIn* sunShadows_ = nullptr;
};
