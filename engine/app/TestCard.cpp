/*
 * Registers a fixed scene that exercises the renderer, and computes where its interface sits.
 * BuildTestCard makes the world objects through Solid and Paint, then adds an overlay component
 * and fills in its sprites. The overlay registers a callback with the renderer once and rebuilds
 * its draw list from TestCardLayout on every LateUpdate, so the list follows the screen size. That
 * callback points into the overlay, which therefore unregisters it when destroyed.
 */
#include "engine/app/TestCard.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Runtime.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/FontFace.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/art/DieArt.h"
#include "engine/render/art/EmojiSprite.h"
#include "engine/render/art/PlayerColours.h"
#include "engine/render/art/ProceduralTextures.h"

namespace pb {

// Sizes are fixed pixels, and only the anchoring follows the screen, with a margin of 24. At
// 1280x720 the title panel starts at y = 720 - 24 - 150 = 546 and the faded panel at x = 1280 - 24
// - 320 = 936. The emoji panel ends at x = 504 and the progress bar starts at w - 498, so the two
// stay apart only from a width of 1002 upwards.
TestCardLayout TestCardLayout::For(int width, int height) {
  float w = static_cast<float>(width), h = static_cast<float>(height);
  TestCardLayout l;
  l.titlePanel = {24, h - 24 - 150, 440, 150};
  l.titleLabel = {48, h - 24 - 70, 400, 56};
  l.subtitleLabel = {48, h - 24 - 108, 400, 34};
  l.smallLabel = {48, h - 24 - 136, 400, 22};
  // Six cells of 76 plus 12 of padding at each end make 480. The first cell starts at 24 + 12 =
  // 36, and the last ends at 492, 12 short of the panel's edge.
  l.emojiPanel = {24, 24, 6 * 76 + 24, 100};
  for (int i = 0; i < 6; ++i) l.emojiCells[i] = {36 + 76.0f * static_cast<float>(i), 36, 76, 76};
  l.radialFill = {w - 24 - 150, 24, 150, 150};
  l.progressBar = {w - 24 - 150 - 24 - 300, 40, 300, 28};
  l.fadedPanel = {w - 24 - 320, h - 24 - 110, 320, 110};
  l.fadedLabel = {w - 24 - 320 + 16, h - 24 - 110 + 16, 320 - 32, 110 - 32};
  return l;
}

namespace {

UIDrawItem Quad(Rect r, Color c, float radius = 0.0f) { return UIDrawItem::Quad(r, c, radius); }

// Starts from a quad, which sets the rectangle and the colour, and then turns it into text, so the
// quad's colour becomes that of the text.
UIDrawItem Label(Rect r, std::string text, float size, Color c, TextAnchor anchor = TextAnchor::MiddleLeft,
                 bool bold = false) {
  UIDrawItem item = Quad(r, c);
  item.kind = UIDrawItem::Kind::Text;
  item.text = std::move(text);
  item.fontSize = size;
  item.alignment = anchor;
  item.bold = bold;
  return item;
}

// The card's interface, drawn straight from a list: it needs no UI objects, so it also shows
// what the renderer does with the list on its own.
class TestCardOverlay : public Behaviour {
 public:
  // BuildTestCard fills both sprite members after the component is added, so Rebuild must cope
  // with them being empty.
  std::vector<std::shared_ptr<Sprite>> emoji;
  std::shared_ptr<Sprite> panelSprite;

 protected:
  // Filling the list here as well means that a draw before the first LateUpdate does not find it
  // empty.
  void Awake() override {
    Attach();
    Rebuild();
  }
  void OnDestroy() override {
    // The renderer is a service: it outlives every object of the runtime.
    if (renderer_) renderer_->RemoveUISource(source_);
  }
  void LateUpdate() override {
    Attach();
    Rebuild();
  }

 private:
  // Hands the list to the renderer, once there is one: the card may be built before it (while
  // the window opens), and is drawn from the first frame either way.
  void Attach() {
    // Once the renderer is found this returns at once, so an overlay registers no more than one
    // source.
    if (renderer_) return;
    if (Renderer* r = runtime().FindService<Renderer>()) {
      renderer_ = r;
      // The callback captures this and returns the address of list_, so the overlay must stay
      // alive and in place until OnDestroy removes the source.
      source_ = r->AddUISource([this] { return &list_; });
    }
  }
  // Overlapping items are pushed back to front: shadow, panel, then labels. Keep that order when
  // adding some.
  void Rebuild() {
    const Screen& s = runtime().screen();
    TestCardLayout l = TestCardLayout::For(s.width, s.height);
    list_.items.clear();
    auto& items = list_.items;
    const Color ink = TestCardLayout::kTextColor;

    // The drop shadow is the panel's own rectangle moved 3 right and 5 down (y points up), pushed
    // first so that the panel covers most of it.
    items.push_back(Quad({l.titlePanel.x + 3, l.titlePanel.y - 5, l.titlePanel.width, l.titlePanel.height},
                         {0, 0, 0, 0.18f}, 22));
    items.push_back(Quad(l.titlePanel, TestCardLayout::kPanelColor, 22));
    items.push_back(Label(l.titleLabel, "Party Board \xF0\x9F\x8E\xB2", 44, ink, TextAnchor::MiddleLeft, true));
    items.push_back(Label(l.subtitleLabel, "Render test card", 26, ink));
    items.push_back(Label(l.smallLabel, "DejaVu Sans 16 px, anti-aliased, kerning: AVA Ty.", 16, ink.WithAlpha(0.8f)));

    UIDrawItem emojiPanel = Quad(l.emojiPanel, Color::white());
    emojiPanel.sprite = panelSprite;
    items.push_back(emojiPanel);
    // The second bound keeps a rebuild valid while fewer than six images have been added.
    for (int i = 0; i < 6 && i < static_cast<int>(emoji.size()); ++i) {
      UIDrawItem cell = Quad(l.emojiCells[i], Color::white());
      cell.sprite = emoji[static_cast<size_t>(i)];
      cell.preserveAspect = true;
      items.push_back(cell);
    }

    Rect track = l.radialFill;
    // A corner radius of half the width makes the square a disc: 75 for the track of 150. The fill
    // is inset by 10 on each side, so it is 130 wide with a radius of 65.
    items.push_back(Quad(track, {0.2f, 0.22f, 0.3f, 0.35f}, track.width * 0.5f));
    UIDrawItem radial = Quad({track.x + 10, track.y + 10, track.width - 20, track.height - 20}, TestCardLayout::kFillColor,
                             (track.width - 20) * 0.5f);
    radial.filled = true;
    radial.fillMethod = FillMethod::Radial360;
    radial.fillOrigin = 2;
    radial.fillClockwise = true;
    radial.fillAmount = 0.6f;
    items.push_back(radial);
    items.push_back(Label(track, "60%", 30, Color::white(), TextAnchor::MiddleCenter, true));
    // back() means the label pushed just above, so nothing may be pushed in between.
    items.back().outlineColor = {0.15f, 0.1f, 0.05f, 0.9f};
    items.back().outlineWidth = 2.0f;

    items.push_back(Quad(l.progressBar, {0.2f, 0.22f, 0.3f, 0.45f}, l.progressBar.height * 0.5f));
    // The bar has the same rectangle as its track. The fill amount, not a narrower rectangle, cuts
    // it to 70%, 210 of the 300 pixels, so its shape still matches the track's.
    UIDrawItem bar = Quad(l.progressBar, PlayerColours::Get(2), l.progressBar.height * 0.5f);
    bar.filled = true;
    bar.fillMethod = FillMethod::Horizontal;
    bar.fillAmount = 0.7f;
    items.push_back(bar);

    // A group at 45%: the alpha is already in each item's colour, as the interface passes it.
    const float a = TestCardLayout::kFadedAlpha;
    // The panel is slightly see-through by itself, so its alpha is 0.9 * 0.45 = 0.405, while the
    // label takes the plain 0.45.
    items.push_back(Quad(l.fadedPanel, Color{0.13f, 0.14f, 0.22f, 0.9f * a}, 18));
    items.push_back(Label(l.fadedLabel, "Faded group (45%)", 26, Color{1, 1, 1, a}, TextAnchor::MiddleCenter, true));
  }

  UIDrawList list_;
  Renderer* renderer_ = nullptr;
  // Has a meaning only while renderer_ is set, which is why OnDestroy tests that pointer first.
  int source_ = 0;
};

// The mesh and material are shared, so several objects can be given the same ones, as the pawns
// are. The returned object lets the caller adjust it afterwards, for example to turn off its
// shadow.
GameObject& Solid(Runtime& rt, const std::string& name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                  Vector3 position, Vector3 euler = {}, Vector3 scale = Vector3::one()) {
  GameObject& o = rt.CreateObject(name);
  o.transform().SetLocalPosition(position);
  o.transform().SetLocalEulerAngles(euler);
  o.transform().SetLocalScale(scale);
  auto& mr = o.AddComponent<MeshRenderer>();
  mr.mesh = std::move(mesh);
  mr.sharedMaterial = std::move(material);
  return o;
}

std::shared_ptr<Material> Paint(const std::string& name, Color c, float gloss = 0.3f) {
  auto m = Material::Make(name, c);
  m->SetFloat("_Glossiness", gloss);
  return m;
}

// The ambient colours and the shadow distance go to the RenderSettings service of the runtime
// rather than to an object of the scene.
void BuildTestCard(Runtime& rt) {
  // A bright day: sky, its ambient light and the warm sun.
  const struct {
    // The values below are matched to these names by position alone, so a colour added here needs
    // its value at the same place in the list.
    Color sky, ambientSky, ambientGround, sun, tileA, tileB;
  } palette{Color::Hex(0x8ECAE6), Color::Hex(0xC9E6F5), Color::Hex(0x8A9A78),
            Color::Hex(0xFFF4E0), Color::Hex(0xFFFFFF), Color::Hex(0xFFD166)};
  RenderSettings& settings = rt.GetService<RenderSettings>();
  settings.ambientSkyColor = palette.ambientSky;
  settings.ambientGroundColor = palette.ambientGround;
  settings.shadowDistance = 25.0f;

  GameObject& cameraObject = rt.CreateObject("Main Camera");
  cameraObject.tag = "MainCamera";
  auto& camera = cameraObject.AddComponent<Camera>();
  camera.fieldOfView = 40.0f;
  camera.backgroundColor = palette.sky;
  // The camera stands at z = -10.5 and looks towards z = 0.6, so a smaller z is nearer to the
  // viewer: pawns at -2.9, tiles and die at -0.9, primitives at 1.8.
  cameraObject.transform().SetLocalPosition({0, 7.2f, -10.5f});
  cameraObject.transform().LookAt({0, 0.4f, 0.6f});

  GameObject& sun = rt.CreateObject("Sun");
  sun.transform().SetLocalEulerAngles({52, 32, 0});
  auto& light = sun.AddComponent<Light>();
  light.color = palette.sun;
  light.intensity = 1.05f;
  light.shadows = LightShadows::Soft;

  // The board: a rounded slab whose top is at y = 0.
  auto floor = Paint("Floor", Color::Hex(0xA8CF8E), 0.1f);
  // The slab is 0.4 thick and centred at y = -0.2, which puts its top at 0. The heights of the
  // other objects are chosen against that level.
  GameObject& board = Solid(rt, "Floor", Mesh::RoundedBox({14, 0.4f, 9}, 0.18f), floor, {0, -0.2f, 0.6f});
  board.GetComponent<MeshRenderer>()->castShadows = false;
  auto checker = Material::Make("Checker");
  checker->mainTexture = ProceduralTextures::Checker(256, 8, Color::Hex(0xFFFFFF), Color::Hex(0xDDE7F0));
  checker->textureScale = {2, 2};
  // The plane lies 0.005 above the floor, because two surfaces at the same depth would flicker
  // through each other.
  Solid(rt, "CheckerMat", Mesh::Plane({3.2f, 2.0f}, 1), checker, {4.6f, 0.005f, 3.6f});

  // Front row: the primitives.
  const float back = 1.8f;
  // Here y is half the object's height, so that it rests on the floor: the slab is 0.5 high and
  // sits at 0.25, the cone is 1.1 high and sits at 0.55.
  Solid(rt, "LitBox", Mesh::Box(), Paint("Vermillion", PlayerColours::Get(0)), {-4.8f, 0.5f, back}, {0, 20, 0});
  Solid(rt, "RoundedSlab", Mesh::RoundedBox({1.3f, 0.5f, 1.0f}, 0.16f), Paint("Blue", PlayerColours::Get(1), 0.5f),
        {-3.2f, 0.25f, back}, {0, -15, 0});
  Solid(rt, "Cylinder", Mesh::Cylinder(0.45f, 1.0f, 40), Paint("Green", PlayerColours::Get(2)), {-1.6f, 0.5f, back});
  Solid(rt, "Cone", Mesh::Cone(0.5f, 1.1f, 40), Paint("Orange", PlayerColours::Get(3)), {0.0f, 0.55f, back});
  Solid(rt, "Sphere", Mesh::Sphere(0.5f, 40, 20), Paint("Purple", PlayerColours::Get(4), 0.7f), {1.6f, 0.5f, back});
  Solid(rt, "Capsule", Mesh::Capsule(0.32f, 1.2f, 32), Paint("Sky", PlayerColours::Get(5)), {3.1f, 0.6f, back});
  Solid(rt, "Torus", Mesh::Torus(0.42f, 0.14f, 40, 16), Paint("Yellow", PlayerColours::Get(6), 0.6f), {4.6f, 0.45f, back},
        {70, 0, 0});

  // Back row: tiles, the die, a glowing sphere, glass and a character.
  auto fox = EmojiSprite(U"\U0001F98A", "Fox", 256);
  auto tileFace = Material::Make("TileFace");
  // The star sprite is a temporary that lives until the end of this statement. TileFace gets a
  // bare pointer to it and so must be done with it when it returns.
  tileFace->mainTexture = ProceduralTextures::TileFace(256, palette.tileB, EmojiSprite(U"\u2B50", "Star", 128).get());
  tileFace->SetFloat("_Glossiness", 0.2f);
  Solid(rt, "HexTile", Mesh::TilePrism(6, 0.75f, 0.24f, 0.1f, 0.04f), tileFace, {-4.4f, 0.12f, -0.9f});
  auto squareFace = Material::Make("SquareTileFace");
  squareFace->mainTexture = ProceduralTextures::TileFace(256, palette.tileA, EmojiSprite(U"\U0001F4B0", "Coin", 128).get());
  Solid(rt, "SquareTile", Mesh::TilePrism(4, 0.8f, 0.24f, 0.14f, 0.04f), squareFace, {-2.6f, 0.12f, -0.9f});
  Solid(rt, "Die", DieArt::MakeMesh(0.9f, 0.14f), DieArt::MakeMaterial(), {-0.8f, 0.45f, -0.9f}, {0, 35, 0});
  auto glow = Paint("Glow", Color::Hex(0xFFE08A), 0.2f);
  glow->emissionColor = Color::Hex(0xFFB347);
  Solid(rt, "EmissiveSphere", Mesh::Sphere(0.38f, 32, 16), glow, {0.9f, 0.38f, -0.9f});
  auto glass = Paint("Glass", Color{0.55f, 0.85f, 1.0f, 0.45f}, 0.8f);
  // Transparency is a flag of its own beside the colour's alpha; the glass and the blob shadow set
  // both.
  glass->transparent = true;
  Solid(rt, "GlassBox", Mesh::RoundedBox({0.9f, 0.9f, 0.9f}, 0.1f), glass, {2.5f, 0.45f, -0.9f}, {0, -25, 0});

  GameObject& character = rt.CreateObject("Character");
  character.transform().SetLocalPosition({4.3f, 0.72f, -0.9f});
  auto& sprite = character.AddComponent<SpriteRenderer>();
  sprite.sprite = fox;
  sprite.size = {1.3f, 1.3f};
  // The character's shadow is a textured plane just above the floor. It is unlit, so the sun does
  // not shade it, and it casts no shadow itself.
  auto blob = Material::Make("BlobShadow", Color{1, 1, 1, 0.55f});
  blob->mainTexture = ProceduralTextures::BlobShadow(64, 0.7f);
  blob->transparent = true;
  blob->unlit = true;
  GameObject& shadow = Solid(rt, "CharacterShadow", Mesh::Plane({1.2f, 0.6f}), blob, {4.3f, 0.01f, -0.9f});
  shadow.GetComponent<MeshRenderer>()->castShadows = false;

  // A row of pawns in the player colours.
  auto pawnBody = Mesh::Cylinder(0.22f, 0.36f, 28);
  auto pawnHead = Mesh::Sphere(0.2f, 24, 12);
  // The pawns stand 1.2 apart from x = -3 to 3. A body is 0.36 high and centred at 0.18; the head
  // has radius 0.2 and is centred at 0.52, so it reaches down to 0.32 and sinks 0.04 into the
  // body, leaving no gap. Both parts share one material.
  for (int i = 0; i < 6; ++i) {
    Vector3 at{-3.0f + 1.2f * static_cast<float>(i), 0, -2.9f};
    auto paint = Paint("Player" + std::to_string(i + 1), PlayerColours::Get(i), 0.5f);
    Solid(rt, "PawnBody" + std::to_string(i + 1), pawnBody, paint, at + Vector3{0, 0.18f, 0});
    Solid(rt, "PawnHead" + std::to_string(i + 1), pawnHead, paint, at + Vector3{0, 0.52f, 0});
  }

  // Sparks over the glowing sphere.
  GameObject& sparks = rt.CreateObject("Sparks");
  // The glowing sphere's top is at 0.38 + 0.38 = 0.76, so the sparks start 0.04 above it.
  sparks.transform().SetLocalPosition({0.9f, 0.8f, -0.9f});
  sparks.transform().SetLocalEulerAngles({-90, 0, 0});
  auto& ps = sparks.AddComponent<ParticleSystem>();
  // A fixed seed keeps the random choices the same from run to run, so that images of the card can
  // be compared.
  ps.randomSeed = 7;
  ps.main.startLifetime = {0.8f, 1.4f};
  ps.main.startSpeed = {0.6f, 1.2f};
  ps.main.startSize = {0.08f, 0.16f};
  ps.main.startColor = Color::Hex(0xFFD27A);
  ps.main.gravityModifier = 0.05f;
  ps.main.simulationSpace = ParticleSimulationSpace::World;
  // With lifetimes of 0.8 to 1.4 seconds, 24 sparks a second keep about 26 alive at a time.
  ps.emission.rateOverTime = 24.0f;
  ps.shape.angle = 20.0f;
  ps.shape.radius = 0.15f;
  ps.colorOverLifetime.enabled = true;
  ps.colorOverLifetime.end = Color{1, 1, 1, 0};

  // The interface.
  GameObject& ui = rt.CreateObject("TestCardInterface");
  auto& overlay = ui.AddComponent<TestCardOverlay>();
  // The font is opened once for all six images and closed when this function returns. If it cannot
  // be opened, the overload of EmojiSprite that takes no font is used instead.
  std::unique_ptr<FontFace> emojiFont = FontFace::Open(kEmojiFontPath);
  const std::pair<std::u32string, const char*> kCharacters[6] = {
      {U"\U0001F419", "Octopus"}, {U"\U0001F98A", "Fox"},     {U"\U0001F438", "Frog"},
      {U"\U0001F422", "Turtle"},  {U"\U0001F984", "Unicorn"}, {U"\U0001F42F", "Tiger"}};
  for (const auto& [codepoints, name] : kCharacters)
    overlay.emoji.push_back(emojiFont ? EmojiSprite(*emojiFont, codepoints, name, 128) : EmojiSprite(codepoints, name, 128));
  overlay.panelSprite = ProceduralTextures::RoundedPanel("EmojiPanel", 96, 96, 24, TestCardLayout::kPanelColor,
                                                         Color::Hex(0xFFD166), 4.0f);
}

}  // namespace

// BuildTestCard is private to this file, so the scene's name is the way to reach it.
void RegisterTestCard(Runtime& runtime) { runtime.scenes().Register("TestCard", BuildTestCard); }

}  // namespace pb
