#include "content/scenes/BoardSceneBuilder.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "content/art/ArtCache.h"
#include "content/art/BoardArt.h"
#include "content/scenes/BoardFraming.h"
#include "content/scenes/EffectAnimations.h"
#include "content/scenes/PieceTag.h"
#include "content/scenes/ShadowsFadeIn.h"
#include "content/sound/Announcer.h"
#include "engine/ui/Button.h"
#include "content/sound/InterfaceSounds.h"
#include "content/sound/SceneAudio.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Runtime.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/FontFace.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/art/DieArt.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/PrefabGroup.h"
#include "game/board/PseudoTurnManager.h"
#include "game/board/movementManager.h"
#include "game/board/piece.h"
#include "game/board/tile.h"
#include "game/die/AddRandomForce.h"
#include "game/die/DiceReader.h"
#include "game/die/DieManager.h"
#include "game/menu/GameSettingsData.h"
#include "game/services/CameraPositions.h"

using pb::Color;
using pb::Vector3;

namespace {

// Pieces: a coloured base with a darker rim, the character standee and the seat badge.
constexpr float kBaseRadius = 0.34f;
constexpr float kBaseHeight = 0.18f;
constexpr float kPictureSize = 1.3f;
constexpr float kPictureCentreY = 0.86f;
// Tall enough that "P6" reads on a piece at the far side of the board.
constexpr float kBadgeHeight = 0.44f;
constexpr float kBadgeY = 1.68f;

// The die: a 1-unit cube of ten kilograms, heavy enough that the thrower's own numbers (a
// spin of yeetage x 8 about each axis, a tap on the die flinging it with 1000 plus the up
// force) make a throw a player can follow. Thrown with these forces (integrated over one
// 0.02 s physics step) from a tap on the board it leaves the felt at 3 m/s toward the tap and
// 6.4 m/s up; a tap on the die pops it 8.4 m/s straight up. Either way it spins at its limit
// about a random axis, bounces off the walls, the panes and the lid, and tumbles to rest in
// about two seconds (median 2.1 s from tap to reading over 6,000 throws). The spin, the
// bounce and the grip of the tray were chosen together by measuring thousands of throws:
// with less of any of them the die remembers the face it was thrown from.
constexpr float kDieSize = 1.0f;
constexpr float kDieMass = 10.0f;
constexpr float kYeetage = 1500.0f;
constexpr float kUpForce = 3200.0f;
constexpr float kDieGravity = 19.6f;
// rad/s; the physics holds it within every step, so the thrower's far larger kick spins the
// die at exactly this.
constexpr float kDieMaxSpin = 35.0f;
constexpr float kDieDropHeight = 1.1f;
// The tray is closed by invisible panes above its walls and a lid at this height over its
// floor, all of which taps pass through: a hard-spun die bounces high, and it stays in.
constexpr float kTrayLidHeight = BoardSceneBuilder::kTrayLidHeight;
constexpr float kTrayWallThickness = BoardSceneBuilder::kTrayWallThickness;

}  // namespace

BoardSceneBuilder::BoardSceneBuilder(pb::Runtime& runtime, BoardTheme theme)
    : runtime_(runtime), theme_(std::move(theme)) {}

BoardSceneBuilder::~BoardSceneBuilder() = default;

movementManager& BoardSceneBuilder::board() { return *parts_.board; }

pb::FontFace& BoardSceneBuilder::emojiFont() {
  if (!emojiFont_) {
    std::string error;
    emojiFont_ = pb::FontFace::Open(pb::kEmojiFontPath, &error);
    if (!emojiFont_) {
      runtime_.log().Warning("The emoji font cannot be opened (" + error + "); characters show as plain discs");
      // Any face will do: EmojiSprite draws a named disc for glyphs the face lacks.
      emojiFont_ = pb::FontFace::Open(pb::kSansFontPath);
    }
  }
  return *emojiFont_;
}

std::shared_ptr<pb::Sprite> BoardSceneBuilder::Icon(const std::string& emoji, const std::string& name, int size) {
  return BoardArt::DrawnIcon(emojiFont(), emoji, name, size);
}

// ---------------------------------------------------------------------------------------------
// Layout

bool BoardSceneBuilder::LoadLayout(const BoardProvisions& provides) {
  BoardLayoutResult result = BoardLayout::LoadBoard(theme_.sceneName, theme_.layoutDirectory, provides);
  if (!result) {
    const std::string message = result.message();
    runtime_.log().Warning("The board " + theme_.sceneName + " cannot start: " + message);
    BuildNotice(message);
    return false;
  }
  layout_ = std::move(result.layout);
  return true;
}

void BoardSceneBuilder::Refuse(const std::string& reason) {
  runtime_.log().Warning("The board " + theme_.sceneName + " cannot start: " + reason);
  // Nothing has woken yet: inactive, the board's objects never start, and they go at once.
  for (pb::GameObject* root : runtime_.RootObjects(runtime_.scenes().TargetHandle())) {
    root->SetActive(false);
    runtime_.Destroy(*root);
  }
  parts_ = {};
  BuildNotice(reason);
}

void BoardSceneBuilder::BuildNotice(const std::string& message) {
  pb::GameObject& cameraObject = runtime_.CreateObject("Main Camera");
  cameraObject.tag = "MainCamera";
  auto& camera = cameraObject.AddComponent<pb::Camera>();
  camera.backgroundColor = BoardArt::Darker(theme_.palette.sky, 0.55f);

  pb::RectTransform& canvasRect = pb::RectTransform::Create(runtime_, "Canvas", nullptr);
  canvasRect.gameObject().AddComponent<pb::Canvas>();
  auto& scaler = canvasRect.gameObject().AddComponent<pb::CanvasScaler>();
  scaler.uiScaleMode = pb::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler.referenceResolution = {1920, 1080};
  scaler.matchWidthOrHeight = 0.5f;

  pb::RectTransform& panel = pb::RectTransform::Create(runtime_, "Notice", &canvasRect.transform());
  panel.SetSizeDelta({1500, 560});
  auto& panelImage = panel.gameObject().AddComponent<pb::Image>();
  panelImage.sprite = BoardArt::RoundedPanel("Notice panel", 96, 96, 28, theme_.palette.panel,
                                             BoardArt::Darker(theme_.palette.accent, 0.2f), 4);
  panelImage.type = pb::Image::Type::Sliced;

  auto label = [&](const std::string& name, const std::string& text, float y, float height, float size, bool bold) {
    pb::RectTransform& rect = pb::RectTransform::Create(runtime_, name, &panel.transform());
    rect.SetSizeDelta({1380, height});
    rect.SetAnchoredPosition({0, y});
    auto& t = rect.gameObject().AddComponent<pb::Text>();
    t.text = text;
    t.fontSize = size;
    t.bold = bold;
    t.color = theme_.palette.panelText;
    t.raycastTarget = false;
  };
  label("Title", "This board cannot be played", 170, 110, 64, true);
  label("Reason", message, -20, 240, 34, false);
  label("Hint", "Fix its layout file and start the board again.", -190, 80, 30, false);
}

// ---------------------------------------------------------------------------------------------
// Shared parts

void BoardSceneBuilder::BuildShared(std::shared_ptr<const PrefabGroup> skins) {
  // The die reader's physics-step work must run before the thrower's from the first step.
  SetDieExecutionOrder(runtime_);
  EffectAnimations::BindWorldProperties(runtime_);
  BuildWorld();
  BuildManagers(std::move(skins));
  BuildTiles();
  BuildPieces();
  BuildDie();
  BuildCameras();
  BuildAudio();
}

void BoardSceneBuilder::BuildWorld() {
  const Palette& palette = theme_.palette;
  auto& settings = runtime_.GetService<pb::RenderSettings>();
  settings.ambientSkyColor = palette.ambientSky;
  settings.ambientGroundColor = palette.ambientGround;
  settings.ambientEquatorColor = Color::Lerp(palette.ambientSky, palette.ambientGround, 0.5f);
  settings.ambientIntensity = 0.9f;
  settings.fog = true;
  settings.fogColor = palette.sky;
  settings.fogStartDistance = 45.0f;
  settings.fogEndDistance = 140.0f;
  settings.shadowDistance = 48.0f;
  // No sky gradient: the ground and the sea fill every board's view, and where the
  // background could show (past the fog's end) a flat sky meets the fogged ground without a
  // seam. A gradient would only cost its program in the first frame on software GL.
  settings.skyGradient = 0.0f;

  pb::GameObject& cameraObject = runtime_.CreateObject("Main Camera");
  cameraObject.tag = "MainCamera";
  auto& camera = cameraObject.AddComponent<pb::Camera>();
  camera.backgroundColor = palette.sky;
  camera.farClipPlane = 300.0f;
  cameraObject.AddComponent<pb::CameraBrain>();
  parts_.mainCamera = &camera;

  pb::GameObject& sun = Node(runtime_, "Sun", nullptr, {}, {48.0f, -32.0f, 0.0f});
  auto& light = sun.AddComponent<pb::Light>();
  light.color = palette.sun;
  light.intensity = 1.15f;
  light.shadows = pb::LightShadows::Soft;
  light.shadowStrength = 0.7f;
  // Nobody sees a headless board's shadows.
  if (!runtime_.options().headless) sunShadows_ = &sun.AddComponent<ShadowsFadeIn>();

  // Every tap on the board must hit something for its ray to give the fling target; this
  // catches taps on the ground and the sea around the props.
  pb::GameObject& tapSurface = Node(runtime_, "Tap Surface", nullptr, {0.0f, -0.1f, 0.0f});
  tapSurface.AddComponent<pb::BoxCollider>().size = {240.0f, 0.2f, 240.0f};

  parts_.propsRoot = &Node(runtime_, "Props", nullptr);
  parts_.effectsRoot = &Node(runtime_, "Effects", nullptr);
}

std::vector<bool> BoardSceneBuilder::CharactersInPlay() {
  std::vector<bool> inPlay(theme_.characters.size(), true);
  if (GameSettingsData* settings = GameSettingsData::Instance(runtime_)) {
    std::fill(inPlay.begin(), inPlay.end(), false);
    for (const auto& [seat, character] : settings->playerCharacters)
      if (seat < settings->playerCount && character >= 0 && static_cast<std::size_t>(character) < inPlay.size())
        inPlay[static_cast<std::size_t>(character)] = true;
  }
  return inPlay;
}

void BoardSceneBuilder::MakeArtAhead() {
  const std::vector<bool> inPlay = CharactersInPlay();
  for (std::size_t i = 0; i < theme_.characters.size(); ++i)
    if (inPlay[i]) BoardArt::DrawnStandee(emojiFont(), theme_.characters[i].emoji, theme_.characters[i].name);
  // The pieces' badges: plain while the board is set up, then in each player's colour (the
  // record's, or the default ones a board started on its own gives), painted as the pieces
  // start in the first frame.
  GameSettingsData* settings = GameSettingsData::Instance(runtime_);
  const std::vector<pb::Color> defaults = GameSettingsData::DefaultPlayerColors();
  const int seats = settings ? settings->playerCount : static_cast<int>(defaults.size());
  for (int seat = 0; seat < seats; ++seat) {
    const std::size_t i = static_cast<std::size_t>(seat);
    const pb::Color colour = settings && i < settings->playerColors.size() ? settings->playerColors[i]
                                                                            : defaults[i % defaults.size()];
    ArtCache::Ahead([seat, colour] {
      BoardArt::Badge("P" + std::to_string(seat + 1));
      PieceTag::BadgeFor(seat + 1, colour);
    });
  }
  ArtCache::Ahead([] { BoardArt::DieFaces(); });
  ArtCache::Ahead([] {
    for (int v = 1; v <= 6; ++v) BoardArt::DieFace(v);
  });
}

void BoardSceneBuilder::BuildManagers(std::shared_ptr<const PrefabGroup> skins) {
  pb::GameObject& boardObject = runtime_.CreateObject("BoardManager");
  auto& board = boardObject.AddComponent<movementManager>();
  auto& own = boardObject.AddComponent<pb::AudioSource>();
  own.playOnAwake = false;
  parts_.board = &board;
  board.ruleset = layout_->ruleset;
  board.tileTypes = layout_->kinds;
  board.skins = std::move(skins);
  board.cam = &parts_.mainCamera->gameObject();
  // Only the characters chosen for this game get their standee (painting one is the slowest
  // part of building a board).
  const std::vector<bool> inPlay = CharactersInPlay();
  for (std::size_t i = 0; i < theme_.characters.size(); ++i) {
    const CharacterArt& c = theme_.characters[i];
    board.characterSprites.push_back(inPlay[i] ? BoardArt::DrawnStandee(emojiFont(), c.emoji, c.name) : nullptr);
  }

  pb::GameObject& turnsObject = runtime_.CreateObject("TurnManager");
  auto& turns = turnsObject.AddComponent<PseudoTurnManager>();
  turns.gameManager = &board;
  parts_.turns = &turns;
  board.pseudoTurnManager = &turns;

  pb::GameObject& jail = Node(runtime_, "Jail Slots", nullptr);
  for (std::size_t i = 0; i < layout_->jailSlots.size(); ++i) {
    pb::GameObject& slot = Node(runtime_, "Jail Slot " + std::to_string(i + 1), &jail.transform(), layout_->jailSlots[i]);
    slot.transform().SetLocalScale(Vector3::one() * layout_->jailScale);
    board.jailPositions.emplace_back(&slot);
  }
}

Vector3 BoardSceneBuilder::TileCentre(int index) const {
  Vector3 p = layout_->tilePositions[static_cast<std::size_t>(index)];
  return {p.x, theme_.tileTopY - theme_.tileHeight * 0.5f, p.z};
}

Vector3 BoardSceneBuilder::BoardMiddle() const {
  Vector3 sum;
  for (const Vector3& p : layout_->tilePositions) sum = sum + p;
  sum = sum / static_cast<float>(std::max<std::size_t>(1, layout_->tilePositions.size()));
  return {sum.x, theme_.tileTopY, sum.z};
}

Vector3 BoardSceneBuilder::SideSkinOffset(int index) const {
  Vector3 centre = TileCentre(index);
  Vector3 middle = BoardMiddle();
  Vector3 inward{middle.x - centre.x, 0.0f, middle.z - centre.z};
  if (inward.sqrMagnitude() < 1e-6f) inward = {0, 0, 1};
  return inward.normalized() * theme_.sideSkinDistance + Vector3{0.0f, theme_.tileHeight * 0.5f, 0.0f};
}

void BoardSceneBuilder::BuildTiles() {
  const Palette& palette = theme_.palette;
  pb::GameObject& root = Node(runtime_, "Tiles", nullptr);
  parts_.tilesRoot = &root;
  // The camera looks down on the tiles: their bottoms are never seen (unless the board turns
  // them over). The slab's bevel is a few pixels wide and the sticker's one, so two steps
  // round the one and one the other do.
  auto slab = pb::Mesh::TilePrism(theme_.tileSides, theme_.tileRadius, theme_.tileHeight, theme_.tileRadius * 0.16f,
                                  theme_.tileHeight * 0.2f,
                                  theme_.tileUndersideShows ? pb::Mesh::Caps::Both : pb::Mesh::Caps::TopOnly, 2);
  auto stickerMesh = pb::Mesh::TilePrism(24, theme_.tileRadius * 0.8f, 0.03f, 0.0f, 0.012f, pb::Mesh::Caps::TopOnly, 1);
  std::shared_ptr<pb::Material> faces[2] = {
      BoardArt::Textured("Tile A", BoardArt::DrawnTileFace(256, palette.tileA), Color::white(), 0.2f),
      BoardArt::Textured("Tile B", BoardArt::DrawnTileFace(256, palette.tileB), Color::white(), 0.2f),
  };
  const float half = theme_.tileHeight * 0.5f;
  const int count = static_cast<int>(layout_->kinds.size());
  for (int i = 0; i < count; ++i) {
    pb::GameObject& object = Node(runtime_, "Tile " + std::to_string(i), &root.transform(), TileCentre(i));
    auto& t = object.AddComponent<tile>();
    t.MovementManager = parts_.board;
    t.tileType = layout_->kinds[static_cast<std::size_t>(i)];
    t.sideSkinOffset = SideSkinOffset(i);

    // The slab follows the loop; stickers, formations and skins stay square to the board so
    // icons read upright from the camera.
    Vector3 previous = TileCentre((i + count - 1) % count), next = TileCentre((i + 1) % count);
    Vector3 along = next - previous;
    float heading = std::atan2(along.x, along.z) / pb::Mathf::Deg2Rad;
    Shape(runtime_, "Slab", slab, faces[i % 2], &object.transform(), {}, {0.0f, heading + 90.0f, 0.0f});

    pb::GameObject& sticker = Shape(runtime_, "Sticker", stickerMesh, nullptr, &object.transform(), {0, half + 0.016f, 0});
    sticker.GetComponent<pb::MeshRenderer>()->castShadows = false;
    sticker.SetActive(false);
    t.stickerPlane = &sticker;

    for (std::size_t k = 0; k < layout_->formations.size(); ++k) {
      pb::GameObject& formation = Node(runtime_, "Formation " + std::to_string(k + 1), &object.transform());
      const float scale = layout_->formationScales[k];
      int slotNumber = 0;
      for (const Vector3& offset : layout_->formations[k]) {
        pb::GameObject& slot = Node(runtime_, "Slot " + std::to_string(++slotNumber), &formation.transform(),
                                    {offset.x, half, offset.z});
        slot.transform().SetLocalScale(Vector3::one() * scale);
      }
      t.gridFormations.emplace_back(&formation);
    }
    parts_.tiles.emplace_back(&t);
    board().tiles.emplace_back(&t);
  }
}

void BoardSceneBuilder::BuildPieces() {
  pb::GameObject& players = Node(runtime_, "Players", nullptr);
  parts_.playersParent = &players;
  board().PlayersParent = &players;

  // The base stands on its tile (its bottom is never seen), and the trim round its rim is a
  // few pixels thick: four steps round its tube look round.
  auto baseMesh = pb::Mesh::Cylinder(kBaseRadius, kBaseHeight, 32, pb::Mesh::Caps::TopOnly);
  auto trimMesh = pb::Mesh::Torus(kBaseRadius, 0.05f, 32, 4);
  auto shadowMesh = pb::Mesh::Plane({1.0f, 1.0f});
  auto white = BoardArt::Lit("Piece", Color::white(), 0.55f);
  auto shadow = BoardArt::BlobShadow();
  // The standee's pose on the board is the board manager's standard pose; the picture is
  // placed inside it so that it stands centred over the base.
  const pb::Quaternion standeeRotation = pb::Quaternion::Euler(movementManager::standeeStandardRotation);
  const Vector3 pictureInStandee =
      pb::Quaternion::Inverse(standeeRotation) * (Vector3{0.0f, kPictureCentreY, 0.0f} - movementManager::standeeStandardPosition);

  for (int seat = 0; seat < kSeats; ++seat) {
    pb::GameObject& object = Node(runtime_, "Player " + std::to_string(seat + 1), &players.transform());
    object.SetActive(false);
    auto& p = object.AddComponent<piece>();
    p.offset = {0.0f, theme_.tileHeight * 0.5f, 0.0f};
    p.tokens = layout_->startTokens;
    p.lives = layout_->startLives;

    // The first two meshes are the body and the trim that the piece colours.
    Shape(runtime_, "Body", baseMesh, white, &object.transform(), {0, kBaseHeight * 0.5f, 0});
    Shape(runtime_, "Trim", trimMesh, white, &object.transform(), {0, kBaseHeight, 0});

    pb::GameObject& standee = Node(runtime_, "Standee", &object.transform(), movementManager::standeeStandardPosition,
                                   movementManager::standeeStandardRotation);
    p.paperStandee = &standee;
    pb::SpriteRenderer& picture =
        SpriteObject(runtime_, "Picture", nullptr, &standee.transform(), pictureInStandee, kPictureSize);
    picture.size = {kPictureSize, kPictureSize};

    auto badgeSprite = BoardArt::Badge("P" + std::to_string(seat + 1));
    pb::SpriteRenderer& badge =
        SpriteObject(runtime_, "Tag", badgeSprite, &object.transform(), {0, kBadgeY, 0}, kBadgeHeight);
    badge.sortingOrder = 1;
    auto& tag = object.AddComponent<PieceTag>();
    tag.owner = &p;
    tag.badge = &badge;

    pb::GameObject& blob = Shape(runtime_, "Shadow", shadowMesh, shadow, &object.transform(), {0, 0.006f, 0}, {},
                                 {0.95f, 1.0f, 0.95f});
    blob.GetComponent<pb::MeshRenderer>()->castShadows = false;
    if (sunShadows_) sunShadows_->HoldBack(*blob.GetComponent<pb::MeshRenderer>());
    parts_.seats.emplace_back(&p);
  }
}

void BoardSceneBuilder::BuildDie() {
  // Twice the earth's pull: a one-unit die falling at the earth's rate looks like a slow,
  // floaty giant; at this rate it falls like a die, and a roll takes about two seconds.
  runtime_.GetService<pb::PhysicsWorld>().SetGravity({0.0f, -kDieGravity, 0.0f});
  const Vector3 centre = theme_.trayCenter;
  const pb::Vector2 inner = theme_.trayInnerSize;
  pb::GameObject& tray = Node(runtime_, "Dice Tray", nullptr, centre);
  parts_.tray = &tray;

  auto wood = BoardArt::Textured("Tray wood", BoardArt::WoodGrain(theme_.trayWood, BoardArt::Darker(theme_.trayWood, 0.3f)),
                                 Color::white(), 0.35f);
  auto felt = BoardArt::Lit("Tray felt", theme_.trayFelt, 0.05f);
  pb::PhysicMaterial surface;
  surface.dynamicFriction = 0.6f;
  surface.staticFriction = 0.6f;
  surface.bounciness = 0.45f;

  const float outerX = inner.x + 2 * kTrayWallThickness, outerZ = inner.y + 2 * kTrayWallThickness;
  pb::GameObject& floor = Shape(runtime_, "Floor", pb::Mesh::RoundedBox({outerX, 0.2f, outerZ}, 0.06f, 2), wood,
                                &tray.transform(), {0, -0.1f, 0});
  auto& floorCollider = floor.AddComponent<pb::BoxCollider>();
  floorCollider.size = {outerX, 0.22f, outerZ};
  floorCollider.center = {0, 0.01f, 0};
  floorCollider.material = surface;
  floor.tag = "DieCollisionSound";
  Shape(runtime_, "Felt", pb::Mesh::RoundedBox({inner.x, 0.02f, inner.y}, 0.01f, 2), felt, &tray.transform(), {0, 0.01f, 0});

  const float h = theme_.trayWallHeight;
  struct Wall {
    const char* name;
    Vector3 position;
    Vector3 size;
  };
  const float wx = inner.x * 0.5f + kTrayWallThickness * 0.5f, wz = inner.y * 0.5f + kTrayWallThickness * 0.5f;
  const Wall walls[4] = {
      {"Wall Near", {0, h * 0.5f, -wz}, {outerX, h, kTrayWallThickness}},
      {"Wall Far", {0, h * 0.5f, wz}, {outerX, h, kTrayWallThickness}},
      {"Wall Left", {-wx, h * 0.5f, 0}, {kTrayWallThickness, h, inner.y}},
      {"Wall Right", {wx, h * 0.5f, 0}, {kTrayWallThickness, h, inner.y}},
  };
  for (const Wall& w : walls) {
    pb::GameObject& wall = Shape(runtime_, w.name, pb::Mesh::RoundedBox(w.size, 0.08f, 2), wood, &tray.transform(), w.position);
    auto& collider = wall.AddComponent<pb::BoxCollider>();
    collider.size = w.size;
    collider.material = surface;
    wall.tag = "DieCollisionSound";
    // Above the rim an invisible pane holds a high bounce in the tray; taps pass through it.
    pb::GameObject& pane = Node(runtime_, std::string(w.name) + " Pane", &tray.transform(),
                                w.position + Vector3{0.0f, kTrayLidHeight * 0.5f, 0.0f});
    pane.layer = pb::Physics::IgnoreRaycastLayer;
    auto& paneCollider = pane.AddComponent<pb::BoxCollider>();
    paneCollider.size = {w.size.x, kTrayLidHeight - h, w.size.z};
    paneCollider.material = surface;
    pane.tag = "DieCollisionSound";
  }
  {
    pb::GameObject& lid = Node(runtime_, "Lid", &tray.transform(), {0.0f, kTrayLidHeight + 0.5f, 0.0f});
    lid.layer = pb::Physics::IgnoreRaycastLayer;
    auto& lidCollider = lid.AddComponent<pb::BoxCollider>();
    lidCollider.size = {outerX, 1.0f, outerZ};
    lidCollider.material = surface;
  }

  // The faces' picture is the same on every board: painted once, kept for the run and on disk.
  auto dieFaces = BoardArt::DieFaces();
  pb::GameObject& die = Shape(runtime_, "Die", pb::DieArt::MakeMesh(kDieSize, 0.12f), pb::DieArt::MakeMaterial(dieFaces), nullptr,
                              centre + Vector3{theme_.dieHome.x, kDieDropHeight, theme_.dieHome.y},
                              {14.0f, 35.0f, 9.0f});
  die.tag = "die";
  parts_.die = &die;
  auto& body = die.AddComponent<pb::Rigidbody>();
  body.SetMass(kDieMass);
  body.SetDrag(0.1f);
  body.SetAngularDrag(0.4f);
  body.SetMaxAngularVelocity(kDieMaxSpin);
  auto& dieCollider = die.AddComponent<pb::BoxCollider>();
  dieCollider.size = Vector3::one() * kDieSize;
  dieCollider.material = surface;
  auto& reader = die.AddComponent<DiceReader>();
  reader.movementManager = parts_.board;
  reader.pseudoTurnManager = parts_.turns;
  reader.tiltThreshold = 1.0f;
  // A bounce can stop the spin for an instant; a buffer this small passes only a die that
  // has really stopped (a larger one read many dice still tumbling, and unevenly).
  reader.diceVelocityEndRollBuffer = 0.02f;
  reader.audioPlaySpeedThreshold = 1.5f;
  for (int v = 1; v <= 6; ++v) reader.numberSprites.push_back(BoardArt::DieFace(v));
  parts_.dieReader = &reader;

  pb::GameObject& target = Node(runtime_, "Die Fling Target", nullptr, centre);
  pb::GameObject& tracker = Node(runtime_, "Hit Tracker", nullptr, centre);
  parts_.flingTarget = &target;
  parts_.hitTracker = &tracker;

  pb::GameObject& throwerObject = runtime_.CreateObject("Die Thrower");
  auto& thrower = throwerObject.AddComponent<AddRandomForce>();
  thrower.rb = &body;
  thrower.diceScript = &reader;
  thrower.dieFlingPosition = &target;
  thrower.yeetage = kYeetage;
  thrower.upForce = kUpForce;
  parts_.thrower = &thrower;
  reader.boxScript = &thrower;

  pb::GameObject& managerObject = runtime_.CreateObject("DieManager");
  auto& dice = managerObject.AddComponent<DieManager>();
  dice.die = &die;
  dice.hitTracker = &tracker;
  // Taps on the die, and next to it, pop it straight up. A tap on a die lying against the near
  // wall may land on the wall's rim, up to 1.7 units from the die.
  dice.dieThrowDeadzone = 1.8f;
  parts_.dieManager = &dice;
  parts_.turns->dieManager = &dice;
  board().diceScript = &reader;
  board().boxScript = &thrower;
}

std::vector<Vector3> BoardSceneBuilder::FramedPoints() const {
  std::vector<Vector3> points;
  const float r = theme_.tileRadius;
  // Tile rims at the ground and the tops of the pieces standing on them.
  for (std::size_t i = 0; i < layout_->tilePositions.size(); ++i) {
    Vector3 c = TileCentre(static_cast<int>(i));
    for (float dx : {-r, r})
      for (float dz : {-r, r}) {
        points.push_back({c.x + dx, 0.0f, c.z + dz});
        points.push_back({c.x + dx, theme_.tileTopY + kBadgeY + 0.15f, c.z + dz});
      }
  }
  for (const Vector3& slot : layout_->jailSlots) {
    points.push_back(slot + Vector3{-0.5f, 0.0f, -0.5f});
    points.push_back(slot + Vector3{0.5f, 1.2f, 0.5f});
  }
  const Vector3 t = theme_.trayCenter;
  const float hx = theme_.trayInnerSize.x * 0.5f + kTrayWallThickness, hz = theme_.trayInnerSize.y * 0.5f + kTrayWallThickness;
  for (float dx : {-hx, hx})
    for (float dz : {-hz, hz}) points.push_back({t.x + dx, t.y + 1.2f, t.z + dz});
  for (const Vector3& p : theme_.framePoints) points.push_back(p);
  return points;
}

void BoardSceneBuilder::BuildCameras() {
  pb::GameObject& root = runtime_.CreateObject("Cameras");
  auto& positions = root.AddComponent<CameraPositions>();
  parts_.cameraPositions = &positions;
  board().cameraManager = &positions;

  auto view = [&](const std::string& name, int priority, float pitch, float portraitPitch,
                  std::vector<Vector3> points) -> pb::VirtualCamera& {
    pb::GameObject& object = Node(runtime_, name, &root.transform());
    auto& camera = object.AddComponent<pb::VirtualCamera>();
    camera.priority = priority;
    camera.lens.farClipPlane = 300.0f;
    auto& framing = object.AddComponent<BoardFraming>();
    framing.virtualCamera = &camera;
    framing.points = std::move(points);
    framing.viewRotation = pb::Quaternion::Euler(pitch, 0.0f, 0.0f);
    framing.viewRotationPortrait = pb::Quaternion::Euler(portraitPitch, 0.0f, 0.0f);
    framing.fieldOfViewLandscape = theme_.fieldOfViewLandscape;
    framing.fieldOfViewPortrait = theme_.fieldOfViewPortrait;
    framing.landscapeArea = theme_.landscapeArea;
    framing.portraitArea = theme_.portraitArea;
    // Placed now as well, so the first frame already shows the board.
    framing.Frame(runtime_.screen().aspect());
    return camera;
  };
  const std::vector<Vector3> board = FramedPoints();
  std::vector<Vector3> jail;
  for (const Vector3& slot : layout_->jailSlots) {
    jail.push_back(slot + Vector3{-0.9f, -0.2f, -0.9f});
    jail.push_back(slot + Vector3{0.9f, 1.6f, 0.9f});
  }
  for (const Vector3& p : theme_.jailFramePoints) jail.push_back(p);
  if (jail.empty()) jail = board;
  parts_.angledCamera = &view("Angled", 10, theme_.angledPitch, theme_.angledPitchPortrait, board);
  parts_.topCamera = &view("TopDown", 9, theme_.topPitch, theme_.topPitch, board);
  parts_.removeTurnCamera = &view("RemoveTurn", 9, theme_.jailPitch, theme_.jailPitch + 10.0f, jail);
  WireCameraSwitcher();
}

void BoardSceneBuilder::WireCameraSwitcher() {
  CameraPositions& positions = *parts_.cameraPositions;
  positions.Angled = parts_.angledCamera;
  positions.topDown = parts_.topCamera;
  positions.removeTurnCamera = parts_.removeTurnCamera;
}

void BoardSceneBuilder::BuildAudio() {
  SceneAudioOptions options;
  // Nobody hears music headless; in a window the loop (longer to synthesize than the rest of
  // the board's sounds together) is made while the board is already on screen.
  if (theme_.music && !runtime_.options().headless) options.makeMusic = theme_.music;
  SceneAudio::Build(runtime_, options);

  // The board's own sounds: the whoosh of camera moves, a wooden knock when a hop lands.
  movementManager& b = board();
  b.vlogWoosh = InterfaceSounds::Whoosh();
  auto& impact = b.gameObject().AddComponent<pb::AudioSource>();
  impact.playOnAwake = false;
  impact.clip = InterfaceSounds::Click(1);
  impact.volume = 0.7f;
  b.pieceImpact = &impact;
  // The die's whoosh as it leaves the felt and its clatter on the tray's wood.
  DiceReader& reader = *parts_.dieReader;
  reader.diceWoosh = InterfaceSounds::Whoosh();
  reader.soundVariants = InterfaceSounds::Clicks();
  // The announcer calls out each throw as the die glides home.
  reader.DuzadCount = AnnouncerCounts(runtime_);
}

// ---------------------------------------------------------------------------------------------
// Helpers

pb::GameObject& BoardSceneBuilder::Node(pb::Runtime& runtime, const std::string& name, pb::Transform* parent,
                                        Vector3 localPosition, Vector3 localEuler) {
  pb::GameObject& object = runtime.CreateObject(name, parent);
  object.transform().SetLocalPosition(localPosition);
  object.transform().SetLocalEulerAngles(localEuler);
  return object;
}

pb::GameObject& BoardSceneBuilder::Shape(pb::Runtime& runtime, const std::string& name, std::shared_ptr<pb::Mesh> mesh,
                                         std::shared_ptr<pb::Material> material, pb::Transform* parent,
                                         Vector3 localPosition, Vector3 localEuler, Vector3 localScale) {
  pb::GameObject& object = Node(runtime, name, parent, localPosition, localEuler);
  object.transform().SetLocalScale(localScale);
  auto& renderer = object.AddComponent<pb::MeshRenderer>();
  renderer.mesh = std::move(mesh);
  renderer.sharedMaterial = std::move(material);
  return object;
}

pb::SpriteRenderer& BoardSceneBuilder::SpriteObject(pb::Runtime& runtime, const std::string& name,
                                                    std::shared_ptr<pb::Sprite> sprite, pb::Transform* parent,
                                                    Vector3 localPosition, float height, bool billboard) {
  pb::GameObject& object = Node(runtime, name, parent, localPosition);
  auto& renderer = object.AddComponent<pb::SpriteRenderer>();
  const float aspect = sprite && sprite->rect.height > 0 ? sprite->rect.width / sprite->rect.height : 1.0f;
  renderer.sprite = std::move(sprite);
  renderer.size = {height * aspect, height};
  renderer.facing = billboard ? pb::SpriteFacing::Billboard : pb::SpriteFacing::Upright;
  return renderer;
}

void BoardSceneBuilder::WireWayOut(pb::Runtime& runtime, pb::Button* button) {
  if (!button) return;
  button->onClick.AddListener([&runtime] {
    if (runtime.scenes().IsRegistered("Menu")) {
      runtime.scenes().LoadScene("Menu");
    } else {
      runtime.scenes().LoadSceneAsync(runtime.scenes().GetActiveScene().name);
    }
  });
}
