/*
 * Builds the main menu in code: camera, audio, canvas, five screens, the settings rows and the
 * intro video on top, then wires them to the menu's controllers. A Builder creates the shared
 * objects first, and each build step adds one layer under the canvas, later layers lying above
 * earlier ones. At run time buttons move between screens through MenuScreens, while a carousel's
 * selectionChanged carries the chosen index to the controller, the labels and the tokens. The
 * loading screen's SceneLoader is given both carousels. Screens that listen to a carousel must
 * therefore be built after it.
 */
#include "content/scenes/MenuScene.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/art/ArtCache.h"
#include "content/art/BoardArt.h"
#include "content/art/IntroVideoArt.h"
#include "content/scenes/MenuAmbience.h"
#include "content/scenes/MenuBoards.h"
#include "content/sound/InterfaceSounds.h"
#include "content/sound/SceneAudio.h"
#include "content/ui/InterfaceKit.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/core/Runtime.h"
#include "engine/core/WorkerPool.h"
#include "engine/image/Sprite.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UITweens.h"
#include "engine/video/VideoPlayer.h"
#include "game/menu/CharacterSelectDrag.h"
#include "game/menu/GameSettingsData.h"
#include "game/menu/MainMenuController.h"
#include "game/menu/MenuScreens.h"
#include "game/menu/PlayerChoiceSlot.h"
#include "game/menu/SceneLoader.h"
#include "game/menu/VerticalCarouselSelect.h"
#include "game/services/AudioManager.h"
#include "game/services/VideoManager.h"

namespace {

using pb::Color;
using pb::Vector2;

// With this anchor a placement's position is an offset from the middle of its parent.
constexpr Vector2 kCentre{0.5f, 0.5f};
const Color kInk = Color::Hex(0x2D2244);
const Color kCream = Color::Hex(0xFFF8EC);
const Color kNight = Color::Hex(0x2B2250);
const Color kGold = Color::Hex(0xFFC83D);
const Color kWhite = Color::white();

// Shows the video player's picture in an interface image once the player has made it.
class VideoSurface : public pb::Behaviour {
 public:
  pb::Ref<pb::VideoPlayer> player;
  pb::Ref<pb::Image> image;

 protected:
  // The player has no texture until it has made one, so the image is left alone until then. After
  // that a new sprite is made only when the texture is a different one, not on each frame.
  void LateUpdate() override {
    if (!player || !image || !player->texture()) return;
    if (!image->sprite || image->sprite->texture != player->texture())
      image->sprite = pb::Sprite::FromTexture("intro", player->texture());
  }
};

// Lives only as long as MenuScene::Build runs, while the listeners it adds are called much later.
// They therefore capture pb::Ref handles, copies or the Runtime pointer, and not this or a
// reference to a member. Keep to that when adding one.
struct Builder {
  pb::Runtime& r;
  InterfaceKit kit;
  // A position in this list is the board index used throughout: by the carousel, the preview
  // lists, the decorations and the texts.
  std::vector<MenuBoard> boards = MenuBoards();
  // These pointers are null until Build fills them. The build steps use canvas, root, controller,
  // screens and audio without a check, so a step must not be moved ahead of the line that sets
  // what it needs.
  pb::Canvas* canvas = nullptr;
  pb::Transform* root = nullptr;
  MainMenuController* controller = nullptr;
  MenuScreens* screens = nullptr;
  AudioManager* audio = nullptr;
  pb::AudioSource* theme = nullptr;

  explicit Builder(pb::Runtime& runtime) : r(runtime), kit(runtime) {}

  // A rounded button with a label; `tag` marks it for the autoplayer's eyes only in tests.
  pb::Button& Button(const std::string& name, pb::Transform* parent, const Placement& at, const std::string& words,
                     Color fill, float fontSize = 52.0f, Color ink = kInk) {
    // The corner radius follows the height, which gives nearly round ends at any size: a button
    // 150 high gets 67.5.
    pb::Image& face = kit.Panel(name, parent, at, fill, at.size.y * 0.45f, kInk, 6.0f);
    face.raycastTarget = true;
    kit.Label("Words", &face.transform(), {kCentre, {}, at.size}, words, fontSize, ink);
    auto& button = face.gameObject().AddComponent<pb::Button>();
    button.targetGraphic = &face;
    return button;
  }

  // Build later finds each screen by this name among the direct children of root, so a renamed
  // screen must be renamed in that list too.
  pb::RectTransform& Screen(const std::string& name) {
    pb::RectTransform& screen = kit.Fill(name, root);
    screen.gameObject().AddComponent<pb::CanvasGroup>();
    return screen;
  }

  // The centred square that holds a screen's controls.
  pb::Transform* Safe(pb::RectTransform& screen) {
    // The side equals the scaler's reference resolution, and Expand never makes the canvas smaller
    // than that, so the square fits whole on wide and tall displays alike. A 1920 by 1080 window
    // leaves 420 units free on either side.
    return &kit.Rect("Safe", &screen.transform(), {kCentre, {}, {1080.0f, 1080.0f}}).transform();
  }

  // A gold ring (a border with nothing inside) over `at`: the highlight of what is chosen.
  pb::Image& Ring(const std::string& name, pb::Transform* parent, const Placement& at, float radius, float width) {
    pb::Image& ring = kit.Rect(name, parent, at).gameObject().AddComponent<pb::Image>();
    // The sprite is only as big as its corners need: radius 44 gives a side of 96. Slicing then
    // stretches the middle parts and leaves the corners alone, so a small picture serves a large
    // ring without bending its curves.
    const int side = static_cast<int>(radius * 2.0f + 8.0f);
    ring.sprite = BoardArt::RoundedPanel(name, side, side, radius, Color::clear(), kGold, width);
    ring.type = pb::Image::Type::Sliced;
    // The ring lies over or around things that are pressed and dragged, so it must let the pointer
    // through.
    ring.raycastTarget = false;
    return ring;
  }

  // The label is returned so that a screen with longer words can shrink them, as the character
  // screen does.
  pb::Text& Header(pb::Transform* safe, const std::string& words) {
    return kit.Label("Header", safe, {kCentre, {0.0f, 450.0f}, {1000.0f, 110.0f}}, words, 68.0f, kWhite, true, kInk);
  }

  // No listener is added here, since the character screen has to clear its tokens before it goes
  // back and the others do not.
  pb::Button& BackArrow(pb::Transform* safe) {
    return Button("Back", safe, {kCentre, {-450.0f, 450.0f}, {120.0f, 110.0f}}, "\u2190", kCream, 64.0f);
  }

  // A vertical carousel: a masked viewport whose content's children are the entries, one
  // `spacing` apart, entry 0 at the top; a frame marks the centre.
  VerticalCarouselSelect& Carousel(const std::string& name, pb::Transform* parent, const Placement& at, int entries,
                                   float spacing, const std::function<void(pb::Transform&, int)>& entry) {
    pb::RectTransform& view = kit.Rect(name, parent, at);
    // A nearly invisible picture gives the whole viewport something for the pointer to hit, so a
    // drag can also begin in the gaps between cards.
    auto& catcher = view.gameObject().AddComponent<pb::Image>();
    catcher.color = Color(1, 1, 1, 0.06f);
    catcher.cornerRadius = 30.0f;
    view.gameObject().AddComponent<pb::RectMask2D>();
    auto& scroll = view.gameObject().AddComponent<pb::ScrollRect>();
    scroll.horizontal = false;
    // The content must be free to move past its own edges for the end entries to reach the centre.
    // With five entries 180 apart in a view 560 high, stopping at the edges would allow a shift of
    // (900 - 560) / 2 = 170, but the first entry needs 360.
    scroll.movementType = pb::ScrollRect::MovementType::Unrestricted;
    scroll.decelerationRate = 0.05f;
    // The highlight sits behind the entries, so it frames the one at the centre.
    pb::Image& glow = Ring("Glow", &view.transform(), {kCentre, {}, {at.size.x - 14.0f, spacing + 4.0f}}, 44.0f, 10.0f);
    pb::RectTransform& content =
        kit.Rect("Content", &view.transform(), {kCentre, {}, {at.size.x, spacing * static_cast<float>(entries)}});
    for (int i = 0; i < entries; ++i) {
      // Spreads the entries evenly about the middle of the content. Five entries 180 apart get
      // 360, 180, 0, -180 and -360; with an even number the middle falls between two entries.
      const float y = (static_cast<float>(entries - 1) / 2.0f - static_cast<float>(i)) * spacing;
      pb::RectTransform& e = kit.Rect("Entry" + std::to_string(i), &content.transform(), {kCentre, {0.0f, y}, {at.size.x, spacing}});
      entry(e.transform(), i);
    }
    scroll.content = &content;
    // This marker is a child of the viewport and not of the content, so it stays put while the
    // entries scroll past it.
    pb::RectTransform& centre = kit.Rect("Centre", &view.transform(), {kCentre, {}, {10.0f, 10.0f}});
    auto& carousel = view.gameObject().AddComponent<VerticalCarouselSelect>();
    carousel.scrollRect = &scroll;
    carousel.content = &content.gameObject();
    carousel.contentCenter = &centre.gameObject();
    // Must be the same spacing the entries were laid out with above.
    carousel.yPositionAdjustement = spacing;
    carousel.raycaster = canvas->GetComponent<pb::GraphicRaycaster>();
    carousel.glow = &glow.gameObject();
    carousel.clickClip = InterfaceSounds::Click(1);
    // The listener belongs to the scroll rect, so it holds the carousel by a checked handle. Each
    // reported scroll movement makes the carousel work out its entries' order again.
    pb::Ref<VerticalCarouselSelect> self(&carousel);
    scroll.onValueChanged.AddListener([self](Vector2) {
      if (self) self->UpdateSelectItemsOrder();
    });
    return carousel;
  }

  void Build();
  void BuildBackground();
  void BuildTitle();
  // Both carousels are returned because the character and loading screens add their own listeners
  // to them.
  VerticalCarouselSelect& BuildBoards();
  VerticalCarouselSelect& BuildPlayers();
  void BuildCharacters(VerticalCarouselSelect& boardsCarousel, VerticalCarouselSelect& playersCarousel);
  void BuildLoading(VerticalCarouselSelect& boardsCarousel, VerticalCarouselSelect& playersCarousel);
  void BuildSettings();
  void BuildIntro();
};

void Builder::BuildBackground() {
  pb::Image& sky = kit.Fill("Background", root).gameObject().AddComponent<pb::Image>();
  sky.color = kNight;
  sky.raycastTarget = false;
  pb::Image& glow = kit.Panel("Glow", root, {kCentre, {0.0f, 60.0f}, {1500.0f, 1500.0f}}, Color::Hex(0x4B3B8C, 0.8f), 750.0f);
  glow.raycastTarget = false;
  pb::Transform* decorations = &kit.Fill("Decorations", root).transform();
  // Round the edges of the screen, outside the central square where possible.
  const Placement spots[] = {
      {{0.0f, 1.0f}, {110.0f, -120.0f}, {170.0f, 170.0f}}, {{1.0f, 1.0f}, {-110.0f, -150.0f}, {150.0f, 150.0f}},
      {{0.0f, 0.0f}, {120.0f, 130.0f}, {190.0f, 190.0f}},  {{1.0f, 0.0f}, {-120.0f, 120.0f}, {170.0f, 170.0f}},
      {{0.0f, 0.5f}, {80.0f, 0.0f}, {120.0f, 120.0f}},     {{1.0f, 0.5f}, {-80.0f, 40.0f}, {120.0f, 120.0f}},
  };
  // One list of objects for each board, at the same position as the board itself.
  std::vector<MainMenuController::Objects> lists(boards.size());
  for (std::size_t b = 0; b < boards.size(); ++b) {
    pb::Transform* theme = &kit.Fill(boards[b].scene + "Decorations", decorations).transform();
    for (std::size_t i = 0; i < std::size(spots); ++i) {
      // There are six spots but five emoji for each board, so the index wraps and the sixth spot
      // repeats the first emoji. A board's decoration list must not be empty, or the remainder
      // would divide by zero.
      const std::string& emoji = boards[b].decorations[i % boards[b].decorations.size()];
      pb::Image& picture = kit.Emoji("Decoration", theme, spots[i], emoji);
      picture.color.a = 0.85f;
      // The spot's number is passed, not the board's, so the six pictures shown together all get
      // different loop lengths.
      MenuDecorationSway(picture.gameObject(), i);
    }
    lists[b].emplace_back(&theme->gameObject());
    // Until the board carousel first reports, the first board's theme shows.
    theme->gameObject().SetActive(b == 0);
  }
  // The controller has a named field for each board, filled here by position. This order must
  // match the catalogue's, and a sixth board would need a field and a line of its own.
  controller->pirateIslandDecorations = lists[0];
  controller->floorIsLavaDecorations = lists[1];
  controller->lostMermaidDecorations = lists[2];
  controller->hairSalonDecorations = lists[3];
  controller->stickerPoxDecorations = lists[4];
}

void Builder::BuildTitle() {
  pb::RectTransform& screen = Screen("TitleScreen");
  pb::Transform* safe = Safe(screen);
  kit.Emoji("Die", safe, {kCentre, {0.0f, 290.0f}, {230.0f, 230.0f}}, "\U0001F3B2");
  kit.Label("Title", safe, {kCentre, {0.0f, 80.0f}, {1060.0f, 170.0f}}, "Party Board", 140.0f, kGold, true, kInk);
  kit.Label("Subtitle", safe, {kCentre, {0.0f, -40.0f}, {1000.0f, 70.0f}},
            "Pass the phone, throw the die, win the board!", 40.0f, kCream, false);
  pb::Button& play = Button("Play", safe, {kCentre, {0.0f, -230.0f}, {560.0f, 150.0f}}, "Play", kGold, 76.0f);
  // The navigation listeners on all screens follow this pattern: a handle is captured by value and
  // tested, so a click after the screens are gone does nothing.
  pb::Ref<MenuScreens> nav(screens);
  play.onClick.AddListener([nav] {
    if (nav) nav->Show(MenuScene::kBoards);
  });
  kit.Label("Players", safe, {kCentre, {0.0f, -360.0f}, {900.0f, 60.0f}}, "2 to 6 players on one screen", 36.0f,
            Color(1, 1, 1, 0.75f), false);
}

VerticalCarouselSelect& Builder::BuildBoards() {
  pb::RectTransform& screen = Screen("BoardScreen");
  pb::Transform* safe = Safe(screen);
  Header(safe, "Choose a board");
  pb::Ref<MenuScreens> nav(screens);
  BackArrow(safe).onClick.AddListener([nav] {
    if (nav) nav->Back();
  });
  // The chosen board's picture.
  pb::Image& frame = kit.Panel("Preview", safe, {kCentre, {-300.0f, 120.0f}, {380.0f, 380.0f}}, kCream, 190.0f, kGold, 10.0f);
  pb::Image& preview = kit.Picture("Picture", &frame.transform(), {kCentre, {}, {260.0f, 260.0f}});
  controller->previewImage1 = &preview;
  // The pictures and the blurbs are two parallel lists in board order, so one index picks the
  // matching pair.
  for (const MenuBoard& b : boards) controller->previewSprites.push_back(kit.EmojiPicture(b.icon, b.title, 256));
  for (const MenuBoard& b : boards) controller->previewText.push_back(b.blurb);
  // The carousel reports its first choice only when the screen is first shown, so the picture is
  // set by hand until then.
  preview.sprite = controller->previewSprites.front();

  const auto& scenes = r.scenes();
  // The 180 here is repeated in the shift below the call, and the two must stay equal. Entry 0
  // lies at 360 in the content, and the shift of -180 * 4 / 2 = -360 brings it to the centre of
  // the view.
  VerticalCarouselSelect& carousel = Carousel(
      "BoardCarousel", safe, {kCentre, {220.0f, 120.0f}, {560.0f, 560.0f}}, static_cast<int>(boards.size()), 180.0f,
      [&](pb::Transform& entry, int i) {
        const MenuBoard& b = boards[static_cast<std::size_t>(i)];
        pb::Image& card = kit.Panel("Card", &entry, {kCentre, {}, {520.0f, 160.0f}}, b.colour, 40.0f, kInk, 6.0f);
        kit.Emoji("Icon", &card.transform(), {{0.0f, 0.5f}, {85.0f, 0.0f}, {120.0f, 120.0f}}, b.icon);
        // The title moves up by 20 when the board's scene is not registered, to make room for the
        // second line under it.
        kit.Label("Name", &card.transform(), {kCentre, {70.0f, scenes.IsRegistered(b.scene) ? 0.0f : 20.0f}, {360.0f, 80.0f}},
                  b.title, 46.0f, kWhite, true, kInk);
        if (!scenes.IsRegistered(b.scene))
          kit.Label("Soon", &card.transform(), {kCentre, {70.0f, -40.0f}, {360.0f, 50.0f}}, "coming soon", 30.0f, kCream);
      });
  // A fresh menu rests on the first board.
  if (auto* content = carousel.content.get())
    pb::RectTransform::Of(*content).SetAnchoredPositionY(-180.0f * static_cast<float>(boards.size() - 1) / 2.0f);
  pb::Text& blurb = kit.Label("Blurb", safe, {kCentre, {0.0f, -250.0f}, {1000.0f, 120.0f}}, boards.front().blurb, 40.0f,
                              kCream, false);
  controller->previewBlurb = &blurb;
  // Lies exactly over the preview picture and starts hidden; the controller holds it from here on.
  pb::Image& soon = kit.Panel("ComingSoon", safe, {kCentre, {-300.0f, 120.0f}, {380.0f, 120.0f}}, kInk, 30.0f);
  kit.Label("Words", &soon.transform(), {kCentre, {}, {360.0f, 110.0f}}, "Coming soon!", 50.0f, kGold);
  soon.gameObject().SetActive(false);
  controller->comingSoonPanel = &soon.gameObject();
  pb::Button& next = Button("Next", safe, {kCentre, {0.0f, -410.0f}, {460.0f, 130.0f}}, "Next", kGold, 64.0f);
  // The controller and the carousel share this one button, so both may act on it.
  controller->modeSelectContinueBtn = &next;
  carousel.continueBtn = &next;
  // A board whose scene is not built yet cannot be chosen.
  pb::Ref<MainMenuController> menu(controller);
  std::vector<std::string> sceneNames;
  for (const MenuBoard& b : boards) sceneNames.push_back(b.scene);
  // Copied to a local pointer because the check below outlives the Builder and must not reach
  // through it.
  pb::Runtime* runtime = &r;
  // The range is tested before the name is looked up, so an index outside the list counts as not
  // playable. The scene registry is asked anew on each call, whereas the small note on the card is
  // decided once, here.
  carousel.isPlayable = [runtime, sceneNames](std::int32_t mode) {
    return mode >= 0 && mode < static_cast<std::int32_t>(sceneNames.size()) &&
           runtime->scenes().IsRegistered(sceneNames[static_cast<std::size_t>(mode)]);
  };
  // The controller gets the same check as the carousel, so the two cannot disagree about a board.
  controller->isPlayable = carousel.isPlayable;
  // This is the first listener on the board carousel. The character and loading screens add theirs
  // afterwards, and each of them receives the same board index.
  carousel.selectionChanged.AddListener([menu](std::int32_t mode) {
    if (!menu) return;
    menu->SwapPreviewImageAndText(mode);
    menu->SwapThematicDecorations(mode);
    menu->SwapCharacterSelectionSprites(mode);
  });
  next.onClick.AddListener([nav] {
    if (nav) nav->Show(MenuScene::kPlayers);
  });
  return carousel;
}

VerticalCarouselSelect& Builder::BuildPlayers() {
  pb::RectTransform& screen = Screen("PlayersScreen");
  pb::Transform* safe = Safe(screen);
  Header(safe, "How many players?");
  pb::Ref<MenuScreens> nav(screens);
  BackArrow(safe).onClick.AddListener([nav] {
    if (nav) nav->Back();
  });
  const auto colours = GameSettingsData::DefaultPlayerColors();
  // Entry i stands for i + 2 players, so five entries cover 2 to 6. The content is not shifted as
  // it is for the boards, so the layout puts entry 2, four players, at the centre.
  VerticalCarouselSelect& carousel = Carousel(
      "PlayerCarousel", safe, {kCentre, {0.0f, 40.0f}, {620.0f, 600.0f}}, 5, 190.0f, [&](pb::Transform& entry, int i) {
        pb::Image& card = kit.Panel("Card", &entry, {kCentre, {}, {580.0f, 170.0f}}, kCream, 45.0f, kInk, 6.0f);
        kit.Label("Count", &card.transform(), {{0.0f, 0.5f}, {90.0f, 0.0f}, {140.0f, 140.0f}}, std::to_string(i + 2),
                  100.0f, kInk);
        // One dot for each player in that player's colour, 60 apart. The sixth is centred at 510
        // and ends at 536, inside the card's width of 580.
        for (int p = 0; p < i + 2; ++p) {
          pb::Image& dot = kit.Panel("Player" + std::to_string(p + 1), &card.transform(),
                                     {{0.0f, 0.5f}, {210.0f + 60.0f * static_cast<float>(p), 0.0f}, {52.0f, 52.0f}},
                                     colours[static_cast<std::size_t>(p)], 26.0f, kInk, 4.0f);
          kit.Label("P", &dot.transform(), {kCentre, {}, {52.0f, 52.0f}}, std::to_string(p + 1), 26.0f, kInk);
        }
      });
  carousel.overrideIndex = true;
  pb::Button& next = Button("Next", safe, {kCentre, {0.0f, -410.0f}, {460.0f, 130.0f}}, "Next", kGold, 64.0f);
  carousel.continueBtn = &next;
  next.onClick.AddListener([nav] {
    if (nav) nav->Show(MenuScene::kCharacters);
  });
  return carousel;
}

void Builder::BuildCharacters(VerticalCarouselSelect& boardsCarousel, VerticalCarouselSelect& playersCarousel) {
  pb::RectTransform& screen = Screen("CharacterScreen");
  pb::Transform* safe = Safe(screen);
  Header(safe, "Pick your characters").fontSize = 60.0f;
  kit.Label("Hint", safe, {kCentre, {0.0f, 385.0f}, {1040.0f, 50.0f}},
            "Drag your token onto a character, or tap a character", 32.0f, kCream, false);
  pb::Button& back = BackArrow(safe);
  pb::Ref<MenuScreens> nav(screens);
  pb::Ref<MainMenuController> menu(controller);
  // The tokens are reset before the screen is left, so picks made for one board or player count
  // are not carried over to another.
  back.onClick.AddListener([nav, menu] {
    if (menu) menu->ResetCharacterSelectTokens();
    if (nav) nav->Back();
  });
  pb::Image& small = kit.Picture("BoardBadge", safe, {kCentre, {460.0f, 450.0f}, {100.0f, 100.0f}});
  controller->previewImage2 = &small;

  pb::Transform* grid = &kit.Rect("Characters", safe, {kCentre, {0.0f, 50.0f}, {1000.0f, 600.0f}}).transform();
  controller->characterSelectParent = &grid->gameObject();
  std::vector<pb::Ref<PlayerChoiceSlot>> slots;
  std::vector<pb::Ref<pb::Text>> names;
  // The cells are first filled from the first board, which must have at least six characters.
  // Later choices replace the names and pictures in place.
  const MenuBoard& first = boards.front();
  // Two rows of three, read from left to right: cells 0 to 2 lie at height 140 and cells 3 to 5 at
  // -150. Cell 4, for example, goes to x = 0, y = -150.
  for (int i = 0; i < 6; ++i) {
    const float x = -320.0f + 320.0f * static_cast<float>(i % 3);
    const float y = i < 3 ? 140.0f : -150.0f;
    pb::Image& frame = kit.Panel("CharacterBackground" + std::to_string(i), grid, {kCentre, {x, y}, {270.0f, 275.0f}},
                                 kCream, 44.0f);
    frame.raycastTarget = true;
    kit.Picture("Portrait", &frame.transform(), {kCentre, {0.0f, 40.0f}, {160.0f, 160.0f}}).sprite =
        kit.EmojiPicture(first.characters[static_cast<std::size_t>(i)].emoji, first.characters[static_cast<std::size_t>(i)].name);
    names.emplace_back(&kit.Label("Name", &frame.transform(), {kCentre, {0.0f, -64.0f}, {250.0f, 46.0f}},
                                  first.characters[static_cast<std::size_t>(i)].name, 36.0f, kInk));
    pb::Image& plate = kit.Panel("PlayerSlot", &frame.transform(), {kCentre, {0.0f, -110.0f}, {150.0f, 48.0f}},
                                 Color(0, 0, 0, 0.08f), 28.0f);
    plate.raycastTarget = true;
    kit.Label("Label", &plate.transform(), {kCentre, {}, {150.0f, 48.0f}}, "", 34.0f, kInk);
    // The slot sits on the small plate but is also given the whole frame. Its character number is
    // the cell's position, which is also the position in the board's character list.
    auto& slot = plate.gameObject().AddComponent<PlayerChoiceSlot>();
    slot.character = i;
    slot.characterBackgroundImage = &frame;
    slot.image = &plate;
    slots.emplace_back(&slot);
  }
  // Portraits follow the chosen board; so do the names under them.
  std::vector<MenuBoard> all = boards;
  // The handles and the board list are copied into the listener. A bad index changes nothing, and
  // the loop stops at the shorter of the two lists, so a board with more than six characters shows
  // its first six names.
  boardsCarousel.selectionChanged.AddListener([names, all](std::int32_t mode) {
    if (mode < 0 || mode >= static_cast<std::int32_t>(all.size())) return;
    const auto& characters = all[static_cast<std::size_t>(mode)].characters;
    for (std::size_t i = 0; i < names.size() && i < characters.size(); ++i)
      if (names[i]) names[i]->text = characters[i].name;
  });
  // Matched by scene name, so unlike the decorations this does not depend on the order of the
  // boards. The pictures keep the order of the characters, which the cells rely on.
  for (const MenuBoard& b : boards) {
    MainMenuController::Sprites pictures;
    for (const CharacterArt& c : b.characters) pictures.push_back(kit.EmojiPicture(c.emoji, c.name));
    if (b.scene == "PirateIsland") controller->pirateIslandCharacters = pictures;
    else if (b.scene == "FloorIsLava") controller->floorIsLavaCharacters = pictures;
    else if (b.scene == "LostMermaid") controller->lostMermaidCharacters = pictures;
    else if (b.scene == "HairSalon") controller->hairSalonCharacters = pictures;
    else if (b.scene == "StickerPox") controller->stickerPoxCharacters = pictures;
  }

  // The drag copies live on a full-screen layer anchored at its bottom-left corner.
  pb::RectTransform& dragLayer = kit.Fill("DragLayer", &screen.transform());
  // All six tokens share this prefab. Its build function runs later, for each copy, so it captures
  // nothing and takes the runtime from the copy itself.
  auto dragPrefab = std::make_shared<pb::Prefab>();
  dragPrefab->name = "TokenCopy";
  dragPrefab->build = [](pb::GameObject& copy) {
    auto& rect = pb::RectTransform::Of(copy);
    // With both anchors at the same corner the size delta is the real size: 130 units, a little
    // more than the 120 of the token in the row.
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetSizeDelta({130.0f, 130.0f});
    auto& image = copy.AddComponent<pb::Image>();
    image.cornerRadius = 65.0f;
    // The copy follows the pointer, so it would lie between the pointer and the slot under it.
    // Neither it nor its label may be hit, or a drop could not find the slot.
    image.raycastTarget = false;
    auto& label = pb::RectTransform::Create(copy.runtime(), "Label", &copy.transform());
    label.Stretch();
    auto& text = label.gameObject().AddComponent<pb::Text>();
    text.fontSize = 44.0f;
    text.bold = true;
    text.color = Color::Hex(0x2D2244);
    text.raycastTarget = false;
  };
  pb::Transform* row = &kit.Rect("Tokens", safe, {kCentre, {0.0f, -320.0f}, {900.0f, 150.0f}}).transform();
  controller->playerTokensParent = &row->gameObject();
  const auto colours = GameSettingsData::DefaultPlayerColors();
  std::vector<pb::Ref<pb::RectTransform>> tokenRects;
  // All six tokens are made whatever the player count, stacked in the middle of the row. The
  // player carousel's listener below spreads them out.
  for (int i = 0; i < 6; ++i) {
    pb::RectTransform& rect = kit.Rect("Token" + std::to_string(i + 1), row, {kCentre, {0.0f, 0.0f}, {120.0f, 120.0f}});
    auto& image = rect.gameObject().AddComponent<pb::Image>();
    image.color = colours[static_cast<std::size_t>(i)];
    image.cornerRadius = 60.0f;
    kit.Label("Label", &rect.transform(), {kCentre, {}, {120.0f, 120.0f}}, GameSettingsData::PortLabel(i), 44.0f, kInk);
    // The ring reaches 18 units beyond the token on each side and starts hidden.
    pb::Image& ring = Ring("Glow", &rect.transform(), {kCentre, {}, {156.0f, 156.0f}}, 78.0f, 10.0f);
    ring.gameObject().SetActive(false);
    auto& token = rect.gameObject().AddComponent<CharacterSelectDrag>();
    token.player = i;
    token.backArrow = &back;
    token.DragPrefab = dragPrefab;
    token.parent = &dragLayer.gameObject();
    token.canvas = canvas;
    // Every token knows all six slots, since any player may take any character.
    token.Choices = slots;
    token.selectedSFX = InterfaceSounds::Click(0);
    token.placedSFX = InterfaceSounds::Pop(1);
    tokenRects.emplace_back(&rect);
  }
  // One token per player, centred in the row.
  playersCarousel.selectionChanged.AddListener([menu, tokenRects](std::int32_t index) {
    if (menu) menu->SetTokenCount(index);
    const int count = index + 2;
    for (int i = 0; i < static_cast<int>(tokenRects.size()); ++i)
      if (tokenRects[static_cast<std::size_t>(i)])
        tokenRects[static_cast<std::size_t>(i)]->SetAnchoredPositionX((static_cast<float>(i) - (count - 1) / 2.0f) * 140.0f);
  });
  pb::Button& play = Button("Play", safe, {kCentre, {0.0f, -462.0f}, {420.0f, 110.0f}}, "Play!", kGold, 58.0f);
  // BuildLoading passes this button on to the loader, so this step has to run before it.
  controller->playBtn = &play;
  play.onClick.AddListener([nav] {
    if (nav) nav->Show(MenuScene::kLoading);
  });
}

void Builder::BuildLoading(VerticalCarouselSelect& boardsCarousel, VerticalCarouselSelect& playersCarousel) {
  pb::RectTransform& screen = Screen("LoadingScreen");
  pb::Transform* safe = Safe(screen);
  pb::Text& words = kit.Label("Loading", safe, {kCentre, {0.0f, 330.0f}, {1000.0f, 100.0f}}, "Setting up the board...",
                              60.0f, kWhite, true, kInk);
  pb::Ref<pb::Text> wordsRef(&words);
  std::vector<std::string> titles;
  // Copied because the listener is still called after the Builder and its board list are gone.
  for (const MenuBoard& b : boards) titles.push_back(b.title);
  boardsCarousel.selectionChanged.AddListener([wordsRef, titles](std::int32_t mode) {
    if (wordsRef && mode >= 0 && mode < static_cast<std::int32_t>(titles.size()))
      wordsRef->text = "Setting up " + titles[static_cast<std::size_t>(mode)] + "...";
  });
  pb::Image& frame = kit.Panel("Frame", safe, {kCentre, {0.0f, 40.0f}, {420.0f, 420.0f}}, kCream, 210.0f, kGold, 10.0f);
  pb::Image& picture = kit.Picture("Preview", &frame.transform(), {kCentre, {}, {300.0f, 300.0f}});
  pb::Image& track = kit.Panel("Bar", safe, {kCentre, {0.0f, -280.0f}, {700.0f, 56.0f}}, Color(0, 0, 0, 0.35f), 28.0f, kCream, 5.0f);
  pb::Image& fill = kit.Panel("Fill", &track.transform(), {kCentre, {}, {680.0f, 36.0f}}, kGold, 18.0f);
  // A filled image shows only the part given by fillAmount, so progress from 0 to 1 uncovers the
  // bar sideways. The fill is 20 units smaller than its track both ways, which leaves an even
  // margin of 10 around it.
  fill.type = pb::Image::Type::Filled;
  fill.fillMethod = pb::FillMethod::Horizontal;
  fill.fillAmount = 0.0f;
  // The loader sits on the preview picture inside this screen, so it is awake only while the
  // screen is.
  auto& loader = picture.gameObject().AddComponent<SceneLoader>();
  loader.previewImage = &picture;
  loader.loadingBarFill = &fill;
  loader.minimumSeconds = 0.9f;
  loader.mainMenuController = controller;
  loader.playBtn = controller->playBtn;
  // The loader is handed the carousels themselves, so the board and the player count need no
  // second copy here.
  loader.modeSelect = &boardsCarousel;
  loader.playerCountSelect = &playersCarousel;
}

void Builder::BuildSettings() {
  // The gear stays in the top-right corner on every menu screen.
  pb::Button& gear = Button("Settings", root, {{1.0f, 1.0f}, {-90.0f, -90.0f}, {120.0f, 120.0f}}, "", kCream);
  kit.Emoji("Gear", &gear.transform(), {kCentre, {}, {80.0f, 80.0f}}, "\u2699\uFE0F");
  // Made after the gear and the screens, so it covers them, and before the two rows, so they stay
  // bright above it.
  pb::RectTransform& dim = kit.Fill("SettingsDim", root);
  // The group's alpha multiplies the image's own, so even a fully faded-in image darkens the menu
  // by only 70 percent.
  dim.gameObject().AddComponent<pb::CanvasGroup>().alpha = 0.7f;
  auto& fade = dim.gameObject().AddComponent<pb::Image>();
  fade.color = Color(0.05f, 0.03f, 0.12f, 0.0f);
  // While the settings are closed this full-screen image must not catch the pointer, or no button
  // under it could be pressed. For the same reason its own button, which closes the settings,
  // works only once the target is switched on.
  fade.raycastTarget = false;
  controller->fadeBackground = &fade;
  pb::Ref<MainMenuController> menu(controller);
  dim.gameObject().AddComponent<pb::Button>().onClick.AddListener([menu] {
    if (menu) menu->ToggleSettings();
  });
  gear.onClick.AddListener([menu] {
    if (menu) menu->ToggleSettings();
  });
  // The two rows come in from the right edge: music at the edge, effects to its left.
  auto row = [&](const std::string& name, const std::string& icon, const std::string& words, float x) -> pb::Toggle& {
    pb::Image& face = kit.Panel(name, root, {{1.0f, 0.5f}, {x, 0.0f}, {300.0f, 300.0f}, {1.0f, 0.5f}}, kCream, 40.0f, kInk, 6.0f);
    face.raycastTarget = true;
    kit.Emoji("Icon", &face.transform(), {kCentre, {0.0f, 40.0f}, {150.0f, 150.0f}}, icon);
    kit.Label("Words", &face.transform(), {kCentre, {0.0f, -100.0f}, {280.0f, 60.0f}}, words, 40.0f, kInk);
    pb::Image& off = kit.Emoji("Off", &face.transform(), {kCentre, {0.0f, 40.0f}, {170.0f, 170.0f}}, "\U0001F6AB");
    auto& toggle = face.gameObject().AddComponent<pb::Toggle>();
    // The toggle's mark is the crossed-out sign, so it shows while the toggle is on. On therefore
    // means muted, which is why the listeners below pass the value straight to the mute calls.
    toggle.graphic = &off;
    toggle.targetGraphic = &face;
    return toggle;
  };
  // Both rows are 300 wide and start beyond the right edge, side by side and out of sight. The
  // controller gets their rects to move them.
  pb::Toggle& sfx = row("SoundRow", "\U0001F50A", "Sounds", 300.0f);
  pb::Toggle& music = row("MusicRow", "\U0001F3B5", "Music", 600.0f);
  controller->sfx = &pb::RectTransform::Of(sfx.gameObject());
  controller->music = &pb::RectTransform::Of(music.gameObject());
  audio->sFXToggle = &sfx;
  audio->musicToggle = &music;
  pb::Ref<AudioManager> sound(audio);
  sfx.onValueChanged.AddListener([sound](bool on) {
    if (sound) sound->MuteSFX(on);
  });
  music.onValueChanged.AddListener([sound](bool on) {
    if (sound) sound->MuteMusic(on);
  });
}

// Has to be the last step, so that the intro lies above the screens, the gear and the settings.
void Builder::BuildIntro() {
  pb::RectTransform& layer = kit.Fill("IntroLayer", root);
  // Fills the screen behind the video, hides the menu and takes the taps that would otherwise
  // reach it.
  auto& black = layer.gameObject().AddComponent<pb::Image>();
  black.color = kNight;
  pb::RectTransform& screen = kit.Rect("Video", &layer.transform(), {kCentre, {}, {1920.0f, 1080.0f}});
  auto& picture = screen.gameObject().AddComponent<pb::Image>();
  picture.preserveAspect = true;
  picture.raycastTarget = false;
  auto& player = screen.gameObject().AddComponent<pb::VideoPlayer>();
  player.clip = IntroVideoArt::Clip();
  // The player does not start by itself; VideoManager is given it below, together with the fade
  // image and the music.
  player.playOnAwake = false;
  auto& surface = screen.gameObject().AddComponent<VideoSurface>();
  surface.player = &player;
  surface.image = &picture;
  pb::Text& title = kit.Label("Title", &layer.transform(), {kCentre, {0.0f, 300.0f}, {1200.0f, 200.0f}}, "Party Board",
                              150.0f, kGold, true, kInk);
  // The title starts invisible, waits 2.4 seconds and then fades in over 0.8, so it is fully there
  // at 3.2 seconds.
  title.color.a = 0.0f;
  pb::DOFade(title, 1.0f, 0.8f).SetDelay(2.4f);
  kit.Label("Skip", &layer.transform(), {{0.5f, 0.0f}, {0.0f, 70.0f}, {900.0f, 60.0f}}, "Tap to skip", 36.0f,
            Color(1, 1, 1, 0.7f), false);
  // Created after the title and the hint, so it covers both as it darkens. It does not catch the
  // pointer, so a tap still reaches the layer's button.
  pb::Image& fade = kit.Fill("Fade", &layer.transform()).gameObject().AddComponent<pb::Image>();
  fade.color = Color(0, 0, 0, 0.0f);
  fade.raycastTarget = false;
  auto& manager = screen.gameObject().AddComponent<VideoManager>();
  manager.player = &player;
  manager.FadeBackground = &fade;
  manager.MainTheme = theme;
  pb::Ref<VideoManager> intro(&manager);
  pb::Ref<pb::VideoPlayer> video(&player);
  // A tap skips to the end.
  auto& skip = layer.gameObject().AddComponent<pb::Button>();
  // Without this the press would tint the whole layer, as a button does by default.
  skip.transition = pb::Selectable::Transition::None;
  // A tap counts only while the video plays. Stopping it first means that a second tap finds it
  // stopped and does not start the fade again.
  skip.onClick.AddListener([intro, video] {
    if (!intro || !video || !video->isPlaying()) return;
    video->Stop();
    intro->FadeScreen();
  });
  pb::Runtime* runtime = &r;
  pb::Ref<pb::AudioSource> music(theme);
  pb::Ref<pb::GameObject> layerObject(&layer.gameObject());
  // Runs when the manager reports the end of the intro. The record and the audio manager are
  // looked up at that moment and may be absent. Music that is already playing is not started over,
  // and switching the layer off last uncovers the menu and gives it the taps.
  manager.OnEndedEvent.AddListener([runtime, music, layerObject] {
    if (GameSettingsData* record = GameSettingsData::Instance(*runtime)) record->SetCutscenePlayed();
    if (AudioManager* sound = AudioManager::Instance(*runtime)) sound->RestoreMusicLevel();
    if (music && !music->isPlaying()) music->Play();
    if (layerObject) layerObject->SetActive(false);
  });
}

void Builder::Build() {
  GameSettingsData& record = r.CreateObject("GameSettingsData").AddComponent<GameSettingsData>();
  record.modeScenes = GameSettingsData::MenuModeScenes();
  SceneAudioOptions audioOptions;
  // Nobody hears a headless run: no theme to synthesize. Otherwise it is made on a worker
  // while the menu is built, and its source gets it before the intro, the first that plays it.
  std::optional<pb::WorkAhead<pb::AudioClipPtr>> themeLoop;
  if (!r.options().headless) themeLoop.emplace(pb::WorkerPool::Shared(), &InterfaceSounds::MenuMusicLoop);
  // Tells the audio setup that the clip will follow, since at this point it is still being made.
  audioOptions.musicLater = themeLoop.has_value();
  audioOptions.musicVolume = 0.55f;
  SceneAudio sound = SceneAudio::Build(r, audioOptions);
  audio = sound.manager;
  theme = sound.music;
  // The source has no clip yet and the intro decides when the music begins, so it must not start
  // on its own.
  if (theme) theme->playOnAwake = false;

  pb::GameObject& cameraObject = r.CreateObject("Main Camera");
  cameraObject.tag = "MainCamera";
  cameraObject.AddComponent<pb::Camera>().backgroundColor = kNight;
  // The menu's own background covers the screen: a sky behind it would be drawn for nobody
  // (on software GL its program is built in the first frame). Each board sets its own.
  r.GetService<pb::RenderSettings>().skyGradient = 0.0f;

  pb::GameObject& canvasObject = r.CreateObject("MenuCanvas");
  canvas = &canvasObject.AddComponent<pb::Canvas>();
  auto& scaler = canvasObject.AddComponent<pb::CanvasScaler>();
  scaler.uiScaleMode = pb::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler.referenceResolution = {1080.0f, 1080.0f};
  // Expand scales by the tighter side, so the 1080 square stays whole and the other side gains
  // room. A window of 1080 by 1920 gives a canvas of that same size.
  scaler.screenMatchMode = pb::CanvasScaler::ScreenMatchMode::Expand;
  canvasObject.AddComponent<pb::GraphicRaycaster>();
  root = &canvasObject.transform();

  // Both objects must exist before the first build step, because the steps write into them and
  // capture handles to them.
  controller = &r.CreateObject("MainMenuController").AddComponent<MainMenuController>();
  screens = &r.CreateObject("MenuScreens").AddComponent<MenuScreens>();
  // The background goes first to lie under everything. Boards and players come before the two
  // steps that listen to their carousels.
  BuildBackground();
  BuildTitle();
  VerticalCarouselSelect& boardsCarousel = BuildBoards();
  VerticalCarouselSelect& playersCarousel = BuildPlayers();
  BuildCharacters(boardsCarousel, playersCarousel);
  BuildLoading(boardsCarousel, playersCarousel);
  // The screens are listed in the order of these names, whatever the order of root's children, and
  // other children such as the background are passed over. Hiding comes only now, when all
  // listeners are attached, so the first report a carousel makes on being shown reaches every one
  // of them.
  for (const char* name : {"TitleScreen", "BoardScreen", "PlayersScreen", "CharacterScreen", "LoadingScreen"})
    for (pb::Transform* child : root->children())
      if (child->gameObject().name == name) {
        screens->screens.emplace_back(&child->gameObject());
        // The carousels and tokens wake when their screen is first shown (the carousels report
        // their first choice then); the title and the loading screen, whose loader must be
        // there for the settings record to find, are built awake.
        const std::string screen = name;
        if (screen == "BoardScreen" || screen == "PlayersScreen" || screen == "CharacterScreen")
          child->gameObject().SetActive(false);
      }
  BuildSettings();
  // Takes the finished loop from the worker, which may mean waiting for it. This has to happen
  // before the intro is built.
  if (theme && themeLoop) theme->clip = themeLoop->Get();
  BuildIntro();
}

}  // namespace

void MenuScene::Build(pb::Runtime& runtime) {
  // The menu's pictures are painted on the workers while it is built, done by the end.
  ArtCache::PaintingScope painting;
  // Declared after the painting scope, so it is destroyed before it: the scope closes only when
  // the whole menu has asked for its pictures.
  Builder builder(runtime);
  builder.Build();
}
