/*
 * Builds the hair salon board's interface in code: the shared in-game screen with look pictures
 * added, and a second canvas above it for choosing hair style, colour and accessory. An option is
 * addressed by slot (0 style, 1 colour, 2 accessory) and pick (1 to 4), and the arrays here follow
 * that order. Choice panels are prefab templates whose build functions run later and keep the kit
 * and pictures alive through shared pointers. A cue animation opens a panel by calling the overlay
 * from a clip event. Build makes the shared screen first, since the look parts are placed in areas
 * it returns, and wires the board last.
 */
#include "content/ui/HairSalonInterface.h"

#include <array>
#include <memory>
#include <string>

#include "content/art/HairSalonArt.h"
#include "content/scenes/EffectAnimations.h"
#include "content/sound/HairSalonSounds.h"
#include "content/sound/InterfaceSounds.h"
#include "content/ui/GameplayInterfaceBuilder.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/tween/TransformTweens.h"
#include "game/services/AudioManager.h"
#include "game/board/BoardRules.h"
#include "game/board/movementManager.h"
#include "game/board/piece.h"
#include "game/ui/HairSalonUI.h"
#include "game/ui/IconRenderer.h"
#include "game/ui/LMUIPopUpMessage.h"
#include "game/ui/LookOptionPanel.h"

using pb::Color;
using EA = EffectAnimations;

namespace {

constexpr pb::Vector2 kCenter{0.5f, 0.5f};
constexpr float kPanelSize = 52.0f;
// Distance between panel centres: with panels 52 wide it leaves a gap of 4 between neighbours.
constexpr float kPanelStep = 56.0f;
constexpr float kCardIcon = 24.0f;

// The pictures of the twelve options, drawn once per scene.
struct OptionPictures {
  // Indexed [slot][pick - 1]. Shared pointers let the left bar and the choice panels show the same
  // sprites without drawing them again.
  std::array<std::array<std::shared_ptr<pb::Sprite>, 4>, 3> sprites;
  std::array<std::array<Color, 4>, 3> tints;

  // Fills both tables in one pass over the picks. The slots differ in source: styles and dyes are
  // drawn by HairSalonArt, while the first three accessories are emoji pictures.
  explicit OptionPictures(InterfaceKit& kit) {
    const char* accessories[3][2] = {{"\U0001F380", "Bow"}, {"\U0001F3A9", "Hat"}, {"\U0001F577\uFE0F", "Spider"}};
    for (int pick = 1; pick <= 4; ++pick) {
      const auto i = static_cast<std::size_t>(pick - 1);
      sprites[0][i] = HairSalonArt::HairStyle(pick, 128);
      // Only the style row gets a colour per pick; the dye and accessory rows use white. Whoever
      // shows a sprite must set the matching tint with it, as the left bar and the options both
      // do.
      tints[0][i] = HairSalonArt::StyleColour(pick);
      sprites[1][i] = HairSalonArt::HairDye(pick, 128);
      tints[1][i] = Color::white();
      // The accessories table has only three rows, so the pick < 4 test also keeps the index in
      // range; the fourth pick is the drawn horn.
      sprites[2][i] = pick < 4 ? kit.EmojiPicture(accessories[i][0], accessories[i][1]) : HairSalonArt::Horn(128);
      tints[2][i] = Color::white();
    }
  }
};

constexpr const char* kTitles[3] = {"Pick a hair style!", "Pick a hair colour!", "Pick an accessory!"};
constexpr const char* kTemplateNames[3] = {"Hairstyles", "Haircolors", "Accessories"};
constexpr const char* kOptionLabels[3][4] = {
    {"Curly red", "Spiky blue", "Long blonde", "Brown bun"},
    {"Blue", "Green", "Purple", "Red"},
    {"Bow", "Hat", "Spider", "Horn"},
};

// The current player's three panels in the left bar's free row; the pictures go to `ui`.
void BuildLookPanels(InterfaceKit& kit, const BoardLook& look, HairSalonUI& ui, pb::RectTransform& free,
                     const OptionPictures& pictures) {
  auto circle = HairSalonArt::EmptyCircle(96);
  // Pointers to the fields of ui, so that the loop below can fill them by index. Their order must
  // stay style, colour, accessory to match the rows of the pictures.
  pb::Ref<pb::GameObject>* circles[3] = {&ui.styleCircle, &ui.colorCircle, &ui.accessoryCircle};
  std::array<std::array<pb::Ref<pb::GameObject>*, 4>, 3> slots = {{
      {&ui.hairStyle1, &ui.hairStyle2, &ui.hairStyle3, &ui.hairStyle4},
      {&ui.hairColor1, &ui.hairColor2, &ui.hairColor3, &ui.hairColor4},
      {&ui.accessory1, &ui.accessory2, &ui.accessory3, &ui.accessory4},
  }};
  const char* names[3] = {"StylePanel", "ColorPanel", "AccessoryPanel"};
  for (int slot = 0; slot < 3; ++slot) {
    // Centres the row on the middle slot: slots 0, 1 and 2 land at x = -56, 0 and 56.
    const pb::Vector2 at{(static_cast<float>(slot) - 1.0f) * kPanelStep, 4.0f};
    pb::Image& panel = kit.Panel(names[slot], &free.transform(), {kCenter, at, {kPanelSize, kPanelSize}}, look.sand,
                                 kPanelSize / 2.0f, look.woodDark, 3.0f);
    pb::Transform* panelT = &panel.transform();
    pb::Image& empty = kit.Picture("Circle", panelT, {kCenter, {}, {kPanelSize - 10.0f, kPanelSize - 10.0f}});
    empty.sprite = circle;
    *circles[slot] = &empty.gameObject();
    for (int pick = 0; pick < 4; ++pick) {
      pb::Image& picture = kit.Picture("Option" + std::to_string(pick + 1), panelT,
                                       {kCenter, {}, {kPanelSize - 8.0f, kPanelSize - 8.0f}});
      picture.sprite = pictures.sprites[static_cast<std::size_t>(slot)][static_cast<std::size_t>(pick)];
      picture.color = pictures.tints[static_cast<std::size_t>(slot)][static_cast<std::size_t>(pick)];
      // All four options lie on the same spot over the empty circle, so they start hidden; ui
      // receives a reference to each one and to the circle.
      picture.gameObject().SetActive(false);
      *slots[static_cast<std::size_t>(slot)][static_cast<std::size_t>(pick)] = &picture.gameObject();
    }
  }
}

// Style, colour and accessory icons on each card, left of the count; hidden until earned.
void BuildCardIcons(InterfaceKit& kit, HairSalonUI& ui, const std::vector<pb::RectTransform*>& areas) {
  // Stops at the shorter of the two lists, so a card without a score area, or an area without a
  // card, is left alone.
  for (std::size_t c = 0; c < ui.waitingPlayers.size() && c < areas.size(); ++c) {
    playerCard& card = ui.waitingPlayers[c];
    for (int slot = 0; slot < 3; ++slot) {
      // Counts leftwards from the area's left edge: slots 0, 1 and 2 get x = -96, -68 and -40. The
      // step of 28 is the icon's 24 plus a gap of 4.
      const float x = -static_cast<float>(3 - slot) * (kCardIcon + 4.0f) - 12.0f;
      pb::Image& icon = kit.Picture("LookIcon" + std::to_string(slot + 1), &areas[c]->transform(),
                                    {{0.0f, 0.5f}, {x, 0.0f}, {kCardIcon, kCardIcon}});
      icon.gameObject().SetActive(false);
      // Appended in slot order, so on a list that starts empty the index is the slot. A second run
      // on the same cards would add three more icons to each.
      card.scoreIcons.emplace_back(&icon.gameObject());
    }
    if (card.playerScore) card.playerScore->text = "0";
  }
}

// The notice sits at 72% of its parent's height and starts with an empty text. The component is
// added after the label exists and carries its timing: 0.35 for the move in and 1.3 for the stay.
LMUIPopUpMessage& BuildPopUpMessage(InterfaceKit& kit, const BoardLook& look, pb::Transform* parent) {
  pb::Image& back = kit.Panel("PopUpMessage", parent, {{0.5f, 0.72f}, {}, {720.0f, 130.0f}}, look.parchment, 60.0f,
                              look.alarm, 8.0f);
  kit.Label("Text", &back.transform(), {kCenter, {}, {700.0f, 120.0f}}, "", 64.0f, look.alarm, true, Color::white());
  auto& message = back.gameObject().AddComponent<LMUIPopUpMessage>();
  message.messageMoveInTime = 0.35f;
  message.messageStayTime = 1.3f;
  return message;
}

// One option of a panel: its picture on a round face, its name under it, and the ring that
// marks it. The face is the button.
void BuildOption(InterfaceKit& kit, const BoardLook& look, pb::Transform* parent, LookOptionPanel& panel, int slot,
                 int pick, const OptionPictures& pictures, pb::AudioClipPtr click) {
  // Spreads picks 1 to 4 evenly about the centre: x = -375, -125, 125 and 375. Holders 220 wide
  // leave 30 between them and fit the 1100 wide row.
  const float x = (static_cast<float>(pick) - 2.5f) * 250.0f;
  pb::RectTransform& holder = kit.Rect("Option" + std::to_string(pick), parent, {kCenter, {x, 10.0f}, {220.0f, 280.0f}});
  pb::Transform* holderT = &holder.transform();
  // Made before the face so that it lies behind it. At 220 against the face's 196, a rim of 12
  // shows all round when the mark is switched on.
  pb::Image& mark = kit.Panel("Mark", holderT, {kCenter, {0.0f, 30.0f}, {220.0f, 220.0f}}, look.gold, 110.0f);
  mark.gameObject().SetActive(false);
  pb::Image& face = kit.Panel("Face", holderT, {kCenter, {0.0f, 30.0f}, {196.0f, 196.0f}}, Color::white(), 98.0f,
                              look.woodDark, 5.0f);
  face.raycastTarget = true;
  // The confirm button carries the same tag, so a search by this tag meets both kinds of object.
  face.gameObject().tag = LookOptionPanel::kChoiceTag;
  pb::Image& picture = kit.Picture("Picture", &face.transform(), {kCenter, {}, {150.0f, 150.0f}});
  picture.sprite = pictures.sprites[static_cast<std::size_t>(slot)][static_cast<std::size_t>(pick - 1)];
  picture.color = pictures.tints[static_cast<std::size_t>(slot)][static_cast<std::size_t>(pick - 1)];
  kit.Label("Name", holderT, {kCenter, {0.0f, -110.0f}, {240.0f, 50.0f}}, kOptionLabels[slot][pick - 1], 34.0f, look.ink,
            true);
  auto& button = face.gameObject().AddComponent<pb::Button>();
  button.targetGraphic = &face;
  // The listener runs long after this function has returned, so it holds a runtime pointer and its
  // own copy of the clip, not references to locals. The audio manager is looked up at each click,
  // and without one the click is silent.
  pb::Runtime* runtime = &face.gameObject().runtime();
  button.onClick.AddListener([runtime, click] {
    if (AudioManager* audio = AudioManager::Instance(*runtime)) audio->PlaySFXClip(click);
  });
  // Options and marks share the index pick - 1, so a button and its ring can be matched by
  // position.
  panel.options[static_cast<std::size_t>(pick - 1)] = &button;
  panel.marks[static_cast<std::size_t>(pick - 1)] = &mark.gameObject();
}

// The template of one choice panel: a dim over the whole screen that catches every tap, the
// card with its title and four options.
std::shared_ptr<pb::Prefab> SelectorTemplate(std::shared_ptr<InterfaceKit> kit, const BoardLook& look, int slot,
                                             std::shared_ptr<OptionPictures> pictures, std::shared_ptr<pb::Sprite> titleIcon) {
  // Nothing is created in the scene here; the build function does that for each instance. It
  // copies the look and shares the kit, pictures and clips, so it stays valid after the
  // interface's Build has returned.
  auto prefab = std::make_shared<pb::Prefab>();
  prefab->name = kTemplateNames[slot];
  auto clicks = std::make_shared<std::vector<pb::AudioClipPtr>>(InterfaceSounds::Clicks());
  prefab->build = [kit, look, slot, pictures, titleIcon, clicks](pb::GameObject& root) {
    pb::RectTransform& rect = pb::RectTransform::Of(root);
    // Zero offsets on both corners make the root fill its parent, which lets the dim cover the
    // whole overlay canvas.
    rect.Stretch({0.0f, 0.0f}, {0.0f, 0.0f});
    auto& dim = root.AddComponent<pb::Image>();
    dim.color = Color::Hex(0x3A1530, 0.45f);
    dim.raycastTarget = true;
    auto& panel = root.AddComponent<LookOptionPanel>();
    // Tells the panel which part of the look it chooses; the title, pictures and labels below use
    // the same slot.
    panel.slot = slot;
    pb::Image& card = kit->Panel("Card", &root.transform(), {kCenter, {0.0f, 60.0f}, {1120.0f, 560.0f}}, look.parchment,
                                 50.0f, look.wood, 10.0f);
    card.raycastTarget = true;
    pb::Transform* cardT = &card.transform();
    pb::Image& icon = kit->Picture("TitleIcon", cardT, {{0.5f, 1.0f}, {-330.0f, -62.0f}, {90.0f, 90.0f}});
    icon.sprite = titleIcon;
    kit->Label("Title", cardT, {{0.5f, 1.0f}, {40.0f, -62.0f}, {700.0f, 80.0f}}, kTitles[slot], 58.0f, look.ink, true);
    pb::RectTransform& row = kit->Rect("Options", cardT, {kCenter, {0.0f, -40.0f}, {1100.0f, 300.0f}});
    // With pick % 3 the picks 1, 2, 3 and 4 use clips 1, 2, 0 and 1, so the clip list needs at
    // least three entries and the first and last options sound alike.
    for (int pick = 1; pick <= 4; ++pick) BuildOption(*kit, look, &row.transform(), panel, slot, pick, *pictures,
                                                 (*clicks)[static_cast<std::size_t>(pick % 3)]);
    // It pops in.
    card.transform().SetLocalScale({0.6f, 0.6f, 0.6f});
    // The small scale has to be set before the tween starts, as the tween runs from the current
    // scale. OutBack overshoots full size slightly before settling at 1.
    pb::DOScale(card.transform(), 1.0f, 0.25f).SetEase(pb::Ease::OutBack);
  };
  return prefab;
}

// Unlike the choice panels, the root is itself the button, with its own face and listener. The
// clip is fetched once here and shared by all instances.
std::shared_ptr<pb::Prefab> ConfirmTemplate(std::shared_ptr<InterfaceKit> kit, const BoardLook& look) {
  auto prefab = std::make_shared<pb::Prefab>();
  prefab->name = "Button";
  pb::AudioClipPtr snip = HairSalonSounds::Snip();
  prefab->build = [kit, look, snip](pb::GameObject& root) {
    pb::RectTransform& rect = pb::RectTransform::Of(root);
    rect.SetAnchors(kCenter, kCenter);
    rect.SetSizeDelta({420.0f, 104.0f});
    // Keeps the button clear of the choice card: the card's lower edge is at 60 - 280 = -220 and
    // the button's top at -290 + 52 = -238, a gap of 18 when both hang from the same centred
    // parent.
    rect.SetAnchoredPosition({0.0f, -290.0f});
    auto& face = root.AddComponent<pb::Image>();
    face.color = Color::Hex(0x3DBE6B);
    face.cornerRadius = 52.0f;
    face.raycastTarget = true;
    root.tag = LookOptionPanel::kChoiceTag;
    kit->Label("Words", &root.transform(), {kCenter, {}, {400.0f, 100.0f}}, "Confirm \u2714", 46.0f, Color::white(), true,
               look.ink);
    auto& button = root.AddComponent<pb::Button>();
    button.targetGraphic = &face;
    pb::Runtime* runtime = &root.runtime();
    button.onClick.AddListener([runtime, snip] {
      if (AudioManager* audio = AudioManager::Instance(*runtime)) audio->PlaySFXClip(snip);
    });
  };
  return prefab;
}

// "Popup": the part's emoji springs up in the middle, and as it settles the panel opens.
pb::Animator& SelectorCue(InterfaceKit& kit, pb::Transform* parent, const std::string& name, const std::string& emoji,
                          IconRenderer& overlay, int slot) {
  // The animator sits on this root, which stays active; only the child is hidden and shown. Hiding
  // the root would stop the animator along with it.
  pb::RectTransform& root = kit.Rect(name, parent, {kCenter, {0.0f, 60.0f}, {10.0f, 10.0f}});
  pb::Image& burst = kit.Emoji("Burst", &root.transform(), {kCenter, {}, {260.0f, 260.0f}}, emoji);
  burst.gameObject().SetActive(false);
  auto clip = pb::AnimationClip::Make(name + " cue", 0.5f);
  // The tracks find their target by the child's name, so "Burst" here must match the name given to
  // the picture above.
  clip->AnimateActive("Burst", EA::Flags({{0.0f, true}, {0.45f, false}}));
  clip->AnimateLocalScale("Burst", EA::Uniform({{0.0f, 0.2f}, {0.25f, 1.3f}, {0.45f, 0.9f}}));
  pb::AudioClipPtr pop = InterfaceSounds::Pop(slot);
  clip->AddEvent(0.05f, [pop](pb::Animator& a) {
    if (AudioManager* audio = AudioManager::Instance(a.runtime())) audio->PlaySFXClip(pop);
  });
  // The event can fire after the overlay has been destroyed, so it holds a checked reference
  // instead of a plain pointer and does nothing once that is empty.
  pb::Ref<IconRenderer> opener(&overlay);
  // Opens the panel at 0.4 s, just before the emoji vanishes at 0.45 s, so that one runs into the
  // other without a gap. The slot decides which of the overlay's three selections is called.
  clip->AddEvent(0.4f, [opener, slot](pb::Animator&) {
    if (!opener) return;
    if (slot == 0) opener->SelectStyle();
    if (slot == 1) opener->SelectColor();
    if (slot == 2) opener->SelectAccessory();
  });
  auto& animator = root.gameObject().AddComponent<pb::Animator>();
  animator.controller = EA::Triggered(name, "Popup", "Popup", clip);
  return animator;
}

// "popup": a dollop of whipped cream lands with a splat and the notice says what happened.
pb::Animator& WhippedCreamNotice(InterfaceKit& kit, const BoardLook& look, pb::Transform* parent) {
  pb::RectTransform& root = kit.Rect("WhippedCream", parent, {kCenter, {0.0f, 80.0f}, {10.0f, 10.0f}});
  // Everything visible hangs under this child, so that a single set of tracks moves, scales and
  // hides the cream, the back and the words together.
  pb::RectTransform& notice = kit.Rect("Notice", &root.transform(), {kCenter, {}, {760.0f, 360.0f}});
  kit.Panel("Back", &notice.transform(), {kCenter, {0.0f, -80.0f}, {760.0f, 170.0f}}, HairSalonArt::kCream, 60.0f,
            HairSalonArt::kDeepPink, 8.0f);
  kit.Emoji("Cream", &notice.transform(), {kCenter, {0.0f, 100.0f}, {220.0f, 220.0f}}, "\U0001F366");
  kit.Label("Words", &notice.transform(), {kCenter, {0.0f, -52.0f}, {740.0f, 80.0f}}, "Whipped cream!", 62.0f,
            HairSalonArt::kDeepPink, true, Color::white());
  kit.Label("Loss", &notice.transform(), {kCenter, {0.0f, -118.0f}, {740.0f, 50.0f}}, "Splat! One part of the look is gone",
            34.0f, HairSalonArt::kPlum, true);
  notice.gameObject().SetActive(false);
  auto clip = pb::AnimationClip::Make("Whipped cream", 2.0f);
  clip->AnimateActive("Notice", EA::Flags({{0.0f, true}, {1.95f, false}}));
  // Grows past full size by 0.2 s, settles at 0.35 s, holds until 1.6 s and has shrunk to nothing
  // at 1.9 s. The active track hides it at 1.95 s, after the shrink and before the clip ends at 2
  // s.
  clip->AnimateLocalScale("Notice", EA::Uniform({{0.0f, 0.0f}, {0.2f, 1.15f}, {0.35f, 1.0f}, {1.6f, 1.0f}, {1.9f, 0.0f}}));
  // The fall from 260 above ends at 0.2 s, the moment the scale peaks, which gives the landing its
  // splat. The last key repeats the resting place so it stays put while shrinking.
  clip->AnimateLocalPosition("Notice", EA::Vectors({{0.0f, {0, 260, 0}}, {0.2f, {0, 0, 0}}, {1.9f, {0, 0, 0}}}));
  pb::AudioClipPtr splat = HairSalonSounds::Spray();
  clip->AddEvent(0.05f, [splat](pb::Animator& a) {
    if (AudioManager* audio = AudioManager::Instance(a.runtime())) audio->PlaySFXClip(splat);
  });
  auto& animator = root.gameObject().AddComponent<pb::Animator>();
  // The second name is lower-case here, while the selector cues pass "Popup". These are plain
  // strings, so check the code that fires them before making them alike.
  animator.controller = EA::Triggered("Whipped cream", "popup", "Popup", clip);
  (void)look;
  return animator;
}

}  // namespace

// Returns the board's colours, emoji and words as plain data. The title is read from the standard
// rules for the hair salon, so it follows a change made there; the rest is set here.
BoardLook HairSalonInterface::Look() {
  BoardLook look;
  look.title = BoardRules::Standard().Of(Ruleset::hairsalon).title;
  look.wood = Color::Hex(0xD9577F);
  look.woodDark = Color::Hex(0x8E2F55);
  look.sand = Color::Hex(0xFFF1F6);
  look.sandDark = Color::Hex(0xF7C6D9);
  look.parchment = Color::Hex(0xFFF8FB);
  look.gold = Color::Hex(0xF4C95D);
  look.sea = Color::Hex(0x5B2A4A, 0.5f);
  look.ink = Color::Hex(0x3A1530);
  look.alarm = Color::Hex(0xE0483C);
  look.tokenEmoji = "\U0001F487";
  look.skipEmoji = "\U0001F525";
  look.trophyEmoji = "\U0001F451";
  look.sparkleEmoji = "\u2728";
  look.yourTurn = "Your turn!";
  look.skippedTurn = "Turn skipped!";
  look.gameOverTitle = "Best look in the salon!";
  look.menuButton = "Back to the menu";
  look.goal = "First full look wins";
  // Each entry pairs a tile kind with a heading and one sentence for the guide's legend, so a
  // change to what a tile does needs its words changed here too.
  look.legend = {
      {tile::Tiles::hairstyle, "Hair style", "Pick one of four styles, if you have none yet."},
      {tile::Tiles::haircolor, "Hair colour", "Pick one of four colours, if you have none yet."},
      {tile::Tiles::accessory, "Accessory", "Pick a bow, a hat, a spider or a horn."},
      {tile::Tiles::whippedcream, "Whipped cream", "Splat: one part of your look is gone."},
      {tile::Tiles::removeturn, "Hair on fire", "Off to the dryers: you miss your next turn."},
      {tile::Tiles::normal, "Floor", "Nothing happens."},
  };
  return look;
}

// The board may be null: the whole interface is still built and returned, but nothing is connected
// to a game.
HairSalonInterface HairSalonInterface::Build(pb::Runtime& runtime, const BoardLook& look, movementManager* board) {
  // Shared rather than local, because the prefab templates use the kit when a panel is opened,
  // long after this function has ended.
  auto kit = std::make_shared<InterfaceKit>(runtime);
  HairSalonInterface out;
  pb::GameObject& object = GameplayInterfaceBuilder::CreateInterfaceObject(*kit);
  HairSalonUI& ui = object.AddComponent<HairSalonUI>();
  // No tile looks are passed, so that argument keeps its null default. This must come before the
  // look panels and card icons, which need the free row and score areas it returns.
  SharedInterface shared = GameplayInterfaceBuilder::Build(*kit, look, ui, 5);

  auto pictures = std::make_shared<OptionPictures>(*kit);
  BuildLookPanels(*kit, look, ui, *shared.infoFree, *pictures);
  BuildCardIcons(*kit, ui, shared.cardScoreAreas);
  ui.popUpMessage = &BuildPopUpMessage(*kit, look, &ui.transform());

  // The selection overlay: its own canvas above the in-game screen.
  pb::RectTransform& canvasRect = pb::RectTransform::Create(runtime, "Canvas", nullptr);
  auto& canvas = canvasRect.gameObject().AddComponent<pb::Canvas>();
  // 10 + 5 = 15, so the choice panels and the whipped cream notice draw over the in-game screen
  // and its pop-up message.
  canvas.sortingOrder = GameplayInterfaceBuilder::kSortingOrder + 5;
  auto& scaler = canvasRect.gameObject().AddComponent<pb::CanvasScaler>();
  scaler.uiScaleMode = pb::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler.referenceResolution = {GameplayInterfaceBuilder::kReferenceWidth, GameplayInterfaceBuilder::kReferenceHeight};
  // Always 1920 units wide, like the in-game screen, so the panels fit a tall screen too.
  scaler.matchWidthOrHeight = 0.0f;
  auto& overlay = canvasRect.gameObject().AddComponent<IconRenderer>();
  overlay.canvas = &canvasRect.gameObject();
  overlay.movementManager = board;
  // In slot order, like the templates below. Each emoji serves twice: as the icon beside the
  // panel's title and as the burst that announces the panel.
  const char* emoji[3] = {"\U0001F487", "\U0001F3A8", "\U0001F380"};
  std::shared_ptr<const pb::Prefab>* templates[3] = {&overlay.hairstyles, &overlay.haircolors, &overlay.accessories};
  for (int slot = 0; slot < 3; ++slot)
    *templates[slot] = SelectorTemplate(kit, look, slot, pictures, kit->EmojiPicture(emoji[slot], kTitles[slot]));
  overlay.confirm = ConfirmTemplate(kit, look);

  pb::Transform* canvasT = &canvasRect.transform();
  // The cues are children of the overlay canvas, so they appear above the in-game screen too. The
  // last argument must agree with the emoji index, or the burst would announce one part and open
  // another.
  out.hairStyleSelector = &SelectorCue(*kit, canvasT, "HairStyleSelector", emoji[0], overlay, 0);
  out.hairColorSelector = &SelectorCue(*kit, canvasT, "HairColorSelector", emoji[1], overlay, 1);
  out.accessorySelector = &SelectorCue(*kit, canvasT, "AccessorySelector", emoji[2], overlay, 2);
  out.whippedCream = &WhippedCreamNotice(*kit, look, canvasT);

  out.ui = &ui;
  out.overlay = &overlay;
  out.menuButton = shared.menuButton;
  if (board) {
    // The link goes both ways: ui knows the board, and the board gets ui and the four animators it
    // can trigger.
    ui.gameManager = board;
    board->gameplayUI = &ui;
    board->hairStyleSelector = out.hairStyleSelector;
    board->hairColorSelector = out.hairColorSelector;
    board->accessorySelector = out.accessorySelector;
    board->whippedCream = out.whippedCream;
    if (board->PlayersParent) {
      pb::Transform& seats = board->PlayersParent->transform();
      // Reaches only the pieces already seated when this runs, so players must exist before Build
      // for this link to be made. A child without a piece component is passed over.
      for (int i = 0; i < seats.childCount(); ++i)
        if (piece* p = seats.GetChild(i)->gameObject().GetComponent<piece>()) p->hairsalonUI = &ui;
    }
  }
  return out;
}
