/*
 * Builds the in-game screen on top of the shared one, which is asked for without cards, and adds a
 * dock of player tokens, a team bar, a snack choice panel, a pop-up message and a team result.
 * Build creates these in drawing order, since later siblings cover earlier ones, and hands their
 * rectangles to LostMermaidLayout. With a board, a tap on a snack button goes to the board's
 * chooseSeaweed or chooseCoin. The panel's animator, which the board is given, plays the choice,
 * and an event near the end of that clip reports back through TileExecutionAnimations. Without a
 * board the screen is built but stays unwired.
 */
#include "content/ui/LostMermaidInterface.h"

#include <string>

#include "content/art/LostMermaidArt.h"
#include "content/sound/LostMermaidSounds.h"
#include "content/ui/GameplayInterfaceBuilder.h"
#include "content/ui/InterfaceKit.h"
#include "content/ui/LostMermaidLayout.h"
#include "content/scenes/EffectAnimations.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/PseudoTurnManager.h"
#include "game/board/movementManager.h"
#include "game/props/TileExecutionAnimations.h"
#include "game/ui/LMUIGameOver.h"
#include "game/ui/LMUIOutlineParts.h"
#include "game/ui/LMUIPlayerPortrait.h"
#include "game/ui/LMUIPlayerToken.h"
#include "game/ui/LMUIPlayerTokenPortraitImage.h"
#include "game/ui/LMUIPlayerTokenTag.h"
#include "game/ui/LMUIPlayerTokenTagLabel.h"
#include "game/ui/LMUIPopUpMessage.h"
#include "game/ui/LMUITeamTrackingBar.h"
#include "game/ui/LMUITeamTrackingBarTeamBar.h"
#include "game/ui/LMUI_Outlines.h"
#include "game/ui/LM_PlayerDock.h"
#include "game/ui/LostMermaidUI.h"

using pb::Color;
using pb::Vector2;
using Art = LostMermaidArt;
using EA = EffectAnimations;

namespace {

constexpr Vector2 kCenter{0.5f, 0.5f};
constexpr Vector2 kTop{0.5f, 1.0f};
constexpr Vector2 kBottom{0.5f, 0.0f};

constexpr float kDockWidth = 1080.0f;
constexpr float kDockHeight = 200.0f;
// The token's parts are sized from this by fixed differences: 140 gives a glow of 174, a ring of
// 156, a face of 122 and a portrait of 106.
constexpr float kToken = 140.0f;
constexpr float kBarWidth = 720.0f;
constexpr float kBarHeight = 46.0f;

// A rectangle under `parent`, for the token template (built when the dock copies it, after
// the scene's kit is gone).
pb::RectTransform& Rect(pb::Runtime& r, const std::string& name, pb::Transform* parent, Vector2 position, Vector2 size,
                        Vector2 anchor = kCenter) {
  pb::RectTransform& rect = pb::RectTransform::Create(r, name, parent);
  rect.SetAnchors(anchor, anchor);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
  return rect;
}

pb::Image& Disc(pb::Runtime& r, const std::string& name, pb::Transform* parent, Vector2 position, float size, Color colour) {
  pb::Image& image = Rect(r, name, parent, position, {size, size}).gameObject().AddComponent<pb::Image>();
  // A radius of half the side turns the square into a circle.
  image.cornerRadius = size / 2.0f;
  image.color = colour;
  image.raycastTarget = false;
  return image;
}

// One player's round token: an outline of two rings (hidden until the token is the current
// player's), a backing ring in the player's colour round a light face, the portrait, and the
// port tag at the bottom.
std::shared_ptr<const pb::Prefab> TokenTemplate(const BoardLook& look) {
  auto prefab = std::make_shared<pb::Prefab>();
  prefab->name = "PlayerToken";
  // The colours are copied out because the build function can run after `look`, which is only a
  // reference here, has gone. The runtime is likewise taken from the root object when it is built.
  const Color ink = look.ink;
  const Color gold = look.gold;
  const Color face = look.sand;
  prefab->build = [ink, gold, face](pb::GameObject& root) {
    pb::Runtime& r = root.runtime();
    auto& rect = pb::RectTransform::Of(root);
    // The dock places a token's left edge at its cell's: anchoring the token's middle half a
    // token in from the dock's left edge makes that its middle on the cell's middle.
    const Vector2 anchor{kToken / (2.0f * kDockWidth), 0.5f};
    // For a 140 token in a 1080 dock the anchor is 140 / 2160, about 0.065 of the width, which is
    // 70 units from the left edge.
    rect.SetAnchors(anchor, anchor);
    rect.SetSizeDelta({kToken, kToken});
    auto& token = root.AddComponent<LMUIPlayerToken>();
    token.currentPlayerScale = 1.22f;
    token.scaleChangeTransitionTime = 0.3f;
    pb::Transform* t = &root.transform();

    // Made first so that it lies behind the backing, portrait and tag that follow.
    pb::RectTransform& outline = Rect(r, "Outline", t, {}, {kToken, kToken});
    outline.gameObject().AddComponent<LMUI_Outlines>().OverrideOutlineColor = gold;
    const struct {
      const char* name;
      float size;
      float alphaOf;
    } rings[] = {{"Glow", kToken + 34.0f, 0.0f}, {"Ring", kToken + 16.0f, 0.0f}};
    for (const auto& ring : rings) {
      // The disc starts at alpha 0, which keeps the ring out of sight until its LMUIOutlineParts
      // brings it in; an opaque start would put a white ring round every token.
      pb::Image& image = Disc(r, ring.name, &outline.transform(), {}, ring.size, {1, 1, 1, 0});
      auto& part = image.gameObject().AddComponent<LMUIOutlineParts>();
      part.fadeTransitionLength = 0.3f;
      part.activeColor = gold;
    }
    // The glow is a paler, wider halo behind the ring.
    outline.transform().Find("Glow")->gameObject().GetComponent<pb::Image>()->tint = {1, 1, 1, 0.45f};

    pb::Image& backing = Disc(r, "Backing", t, {}, kToken, Color::white());
    backing.gameObject().AddComponent<LMUIPlayerPortrait>();
    // The face covers all but the outer 9 units of the backing, and that uncovered edge is the
    // ring in the player's colour.
    Disc(r, "Face", &backing.transform(), {}, kToken - 18.0f, face);
    pb::Image& portrait =
        Rect(r, "Portrait", t, {0.0f, 6.0f}, {kToken - 34.0f, kToken - 34.0f}).gameObject().AddComponent<pb::Image>();
    portrait.preserveAspect = true;
    portrait.raycastTarget = false;
    portrait.gameObject().AddComponent<LMUIPlayerTokenPortraitImage>();

    // The tag's centre is 4 units above the token's bottom edge, so the 38 high tag hangs 15 units
    // below the token.
    pb::Image& tag = Rect(r, "Tag", t, {0.0f, -kToken / 2.0f + 4.0f}, {74.0f, 38.0f}).gameObject().AddComponent<pb::Image>();
    tag.cornerRadius = 14.0f;
    tag.raycastTarget = false;
    tag.gameObject().AddComponent<LMUIPlayerTokenTag>();
    pb::Text& label = Rect(r, "Label", &tag.transform(), {}, {74.0f, 38.0f}).gameObject().AddComponent<pb::Text>();
    label.fontSize = 26.0f;
    label.bold = true;
    label.color = Color::white();
    label.outlineColor = ink;
    label.outlineWidth = 2.0f;
    label.raycastTarget = false;
    label.gameObject().AddComponent<LMUIPlayerTokenTagLabel>();
  };
  return prefab;
}

LM_PlayerDock& BuildDock(InterfaceKit& kit, const BoardLook& look, pb::Transform* screen, LostMermaidLayout& layout) {
  pb::Image& tray = kit.Panel("DockTray", screen, {kBottom, {0.0f, 16.0f}, {kDockWidth + 40.0f, 150.0f}, kBottom},
                              {look.sand.r, look.sand.g, look.sand.b, 0.82f}, 60.0f, look.wood, 6.0f);
  // The two end pictures stand outside the tray: 72 wide and centred 44 beyond its edge, each
  // leaves a gap of 8.
  kit.Emoji("MermaidEnd", &tray.transform(), {{0.0f, 0.5f}, {-44.0f, 0.0f}, {72.0f, 72.0f}}, Art::kMermaidEmoji);
  kit.Emoji("HumanEnd", &tray.transform(), {{1.0f, 0.5f}, {44.0f, 0.0f}, {72.0f, 72.0f}}, Art::kHumanEmoji);
  layout.dockTray = tray.rectTransform();
  // A sibling made after the tray, so the tokens are drawn over it. It is 40 units narrower than
  // the tray but taller, 200 against 150, and shares its bottom line.
  pb::RectTransform& dockRect = kit.Rect("PlayerDock", screen, {kBottom, {0.0f, 16.0f}, {kDockWidth, kDockHeight}, kBottom});
  // The template is a real object under the dock, switched off so that it does not show as a
  // player of its own while the dock holds it for copying.
  pb::GameObject& templateObject = kit.runtime().Instantiate(TokenTemplate(look), &dockRect.transform());
  templateObject.SetActive(false);
  auto& dock = dockRect.gameObject().AddComponent<LM_PlayerDock>();
  dock.playerToken_Template = &templateObject;
  // The moved token is the current player's, which stands raised.
  dock.tokenShiftJumpLandingOffset = {0.0f, LMUIPlayerToken::kCurrentRaise};
  dock.tokenShiftJumpHeight = 220.0f;
  layout.dock = &dockRect;
  return dock;
}

LMUITeamTrackingBar& BuildTeamBar(InterfaceKit& kit, const BoardLook& look, pb::Transform* screen, LostMermaidLayout& layout) {
  pb::Image& plate = kit.Panel("TeamBarPlate", screen, {kTop, {0.0f, -18.0f}, {kBarWidth + 220.0f, 92.0f}, kTop},
                               look.wood, 30.0f, look.woodDark, 5.0f);
  layout.teamBar = plate.rectTransform();
  pb::Transform* plateT = &plate.transform();
  kit.Emoji("MermaidIcon", plateT, {{0.0f, 0.5f}, {56.0f, 0.0f}, {70.0f, 70.0f}}, Art::kMermaidEmoji);
  kit.Emoji("HumanIcon", plateT, {{1.0f, 0.5f}, {-56.0f, 0.0f}, {70.0f, 70.0f}}, Art::kHumanEmoji);
  pb::Image& frame = kit.Panel("TeamBar", plateT, {kCenter, {}, {kBarWidth, kBarHeight}}, look.sandDark, kBarHeight / 2.0f);
  // The two team bars are parked outside this frame, and the mask is what hides them there;
  // without it they would lie across the screen beside the plate.
  frame.gameObject().AddComponent<pb::RectMask2D>();
  auto& bar = frame.gameObject().AddComponent<LMUITeamTrackingBar>();
  bar.lengthOfAnimation = 0.8f;
  // The mermaids' bar hangs off the frame's left edge by its right end, the humans' off its
  // right edge by its left end; the frame shows what has come in.
  pb::Image& mermaids = kit.Panel("MermaidBar", &frame.transform(), {{0.0f, 0.5f}, {}, {kBarWidth, kBarHeight}, {1.0f, 0.5f}},
                                  Art::kMermaidTeal, kBarHeight / 2.0f);
  // As built, the bar spans -720 to 0 measured from the frame's left edge, so nothing of it shows.
  // Moving it right by 360 would fill the left half.
  bar.team1Bar = &mermaids.gameObject().AddComponent<LMUITeamTrackingBarTeamBar>();
  // Anchored to the left edge like the mermaids' bar, so both positions count from the same
  // origin: this one spans 720 to 1440 and comes into view by moving left.
  pb::Image& humans = kit.Panel("HumanBar", &frame.transform(), {{0.0f, 0.5f}, {kBarWidth, 0.0f}, {kBarWidth, kBarHeight}, {0.0f, 0.5f}},
                                Art::kHumanOrange, kBarHeight / 2.0f);
  bar.team2Bar = &humans.gameObject().AddComponent<LMUITeamTrackingBarTeamBar>();
  // The middle mark: half the players on a side.
  kit.Panel("Middle", &frame.transform(), {kCenter, {}, {4.0f, kBarHeight + 8.0f}}, look.ink, 2.0f);
  // The two names are children of the plate, made after the frame, so they are drawn over the bars
  // and the mask does not clip them.
  kit.Label("Mermaids", plateT, {{0.0f, 0.5f}, {170.0f, 0.0f}, {200.0f, 40.0f}}, "Mermaids", 26.0f, Color::white(), true,
            look.ink);
  kit.Label("Humans", plateT, {{1.0f, 0.5f}, {-170.0f, 0.0f}, {200.0f, 40.0f}}, "Humans", 26.0f, Color::white(), true,
            look.ink);
  return bar;
}

LMUIPopUpMessage& BuildPopUpMessage(InterfaceKit& kit, const BoardLook& look, pb::Transform* parent,
                                    LostMermaidLayout& layout) {
  pb::RectTransform& frame = kit.Fill("PopUpFrame", parent);
  pb::Image& panel = kit.Panel("PopUpMessage", &frame.transform(), {kCenter, {0.0f, 160.0f}, {820.0f, 150.0f}}, look.wood, 48.0f,
                               look.gold, 7.0f);
  // Left empty here; the panel around it is what scales between the hidden and the shown size set
  // below.
  kit.Label("Text", &panel.transform(), {kCenter, {}, {780.0f, 140.0f}}, "", 62.0f, Color::white(), true, look.ink);
  auto& message = panel.gameObject().AddComponent<LMUIPopUpMessage>();
  message.hiddenScale = 0.0f;
  message.shownScale = 1.0f;
  message.messageMoveInTime = 0.35f;
  message.messageStayTime = 1.2f;
  layout.popUpMessage = panel.rectTransform();
  return message;
}

// The pirate dad's offer. Its animator rests hidden; "popup" opens it and shows the buttons,
// "seaweed" and "chocolate" hide the buttons, show the chosen snack big, close the panel and
// report the end of the landing.
struct SnackPanel {
  // BuildSnackPanel sets all four before it returns, which is why Build uses them without a null
  // check. They point at components that belong to the scene's objects.
  pb::Animator* animator = nullptr;
  TileExecutionAnimations* report = nullptr;
  pb::Button* seaweed = nullptr;
  pb::Button* coin = nullptr;
};

pb::Button& SnackButton(InterfaceKit& kit, const BoardLook& look, pb::Transform* parent, float x, Color colour,
                        const std::string& emoji, const std::string& words, const std::string& result) {
  // `words` is the object's name as well as its caption.
  pb::Image& face = kit.Panel(words, parent, {kCenter, {x, -60.0f}, {380.0f, 300.0f}}, colour, 40.0f, Color::white(), 8.0f);
  // Panel switches this off, and a button whose image ignores the pointer would get no taps. The
  // picture and labels on top stay off, so a tap on them reaches the button too.
  face.raycastTarget = true;
  face.gameObject().tag = "AutoplayChoice";
  pb::Transform* faceT = &face.transform();
  kit.Emoji("Snack", faceT, {kCenter, {0.0f, 40.0f}, {150.0f, 150.0f}}, emoji);
  kit.Label("Words", faceT, {kCenter, {0.0f, -70.0f}, {360.0f, 56.0f}}, words, 38.0f, Color::white(), true, look.ink);
  kit.Label("Result", faceT, {kCenter, {0.0f, -115.0f}, {360.0f, 36.0f}}, result, 28.0f, Color::white(), true, look.ink);
  auto& button = face.gameObject().AddComponent<pb::Button>();
  button.targetGraphic = &face;
  return button;
}

SnackPanel BuildSnackPanel(InterfaceKit& kit, const BoardLook& look, pb::Transform* parent, LostMermaidLayout& layout) {
  SnackPanel out;
  pb::RectTransform& frame = kit.Fill("PirateDadFrame", parent);
  pb::Image& panel = kit.Panel("PirateDadPanel", &frame.transform(), {kCenter, {0.0f, 20.0f}, {1000.0f, 600.0f}}, look.parchment, 50.0f,
                               Art::kPirateRed, 12.0f);
  // The panel catches taps everywhere, so a tap beside the buttons never reaches the board.
  panel.raycastTarget = true;
  pb::Transform* panelT = &panel.transform();
  kit.Emoji("PirateDad", panelT, {kTop, {-250.0f, 40.0f}, {150.0f, 150.0f}}, Art::kPirateDadEmoji);
  kit.Emoji("Flag", panelT, {kTop, {250.0f, 40.0f}, {130.0f, 130.0f}}, Art::kPirateFlagEmoji);
  kit.Label("Title", panelT, {kTop, {0.0f, -60.0f}, {600.0f, 70.0f}}, "Pirate Dad's snack!", 54.0f, look.ink, true);
  kit.Label("Ask", panelT, {kTop, {0.0f, -122.0f}, {900.0f, 44.0f}}, "Pick one: it decides your side", 32.0f, look.ink,
            false);

  // Both buttons share one parent so that the clips can show or hide them with a single "Buttons"
  // track.
  pb::RectTransform& buttons = kit.Fill("Buttons", panelT);
  out.seaweed = &SnackButton(kit, look, &buttons.transform(), -220.0f, Art::kSeaweed, Art::kSeaweedEmoji, "Seaweed",
                             "Become a mermaid");
  out.coin = &SnackButton(kit, look, &buttons.transform(), 220.0f, Art::kChocolate, Art::kChocolateEmoji,
                          "Chocolate coin", "Become human");
  buttons.gameObject().SetActive(false);
  // The chosen snack, shown big while the panel closes.
  pb::Image& seaweed = kit.Emoji("ChosenSeaweed", panelT, {kCenter, {0.0f, -40.0f}, {300.0f, 300.0f}}, Art::kSeaweedEmoji);
  // The chosen snacks hang under the panel and not under "Buttons", since they must show while the
  // buttons are hidden.
  seaweed.gameObject().SetActive(false);
  pb::Image& chocolate =
      kit.Emoji("ChosenChocolate", panelT, {kCenter, {0.0f, -40.0f}, {300.0f, 300.0f}}, Art::kChocolateEmoji);
  chocolate.gameObject().SetActive(false);
  // Scale 0 and hidden buttons match what the idle clip holds, so the panel is out of sight even
  // before its animator first runs.
  panel.transform().SetLocalScale({0.0f, 0.0f, 0.0f});

  auto idle = pb::AnimationClip::Make("Snack panel idle", 1.0f, true);
  // Tracks find their targets by name below the animator's object, with "" for the panel itself.
  // Renaming "Buttons" or a chosen snack means changing the clips as well.
  idle->AnimateLocalScale("", EA::Uniform({{0.0f, 0.0f}, {1.0f, 0.0f}}));
  idle->AnimateActive("Buttons", EA::Flags({{0.0f, false}}));
  auto open = pb::AnimationClip::Make("Snack panel open", 0.5f);
  // The panel overshoots to 1.08 and settles at 0.45 seconds. The buttons appear at 0.35, when it
  // is almost at rest, so they cannot be tapped while it is still tiny.
  open->AnimateLocalScale("", EA::Uniform({{0.0f, 0.0f}, {0.3f, 1.08f}, {0.45f, 1.0f}}), pb::Interpolation::Smooth);
  open->AnimateActive("Buttons", EA::Flags({{0.0f, false}, {0.35f, true}}));
  auto chosen = [&](const char* name, const char* shown) {
    // One time serves the hiding of the snack, the panel's last key and the event, so the three
    // stay together when it changes.
    const float report = LostMermaidInterface::kChoiceReportSeconds;
    // The extra tenth of a second keeps the event inside the clip, ahead of the end at which the
    // state returns to Idle.
    auto clip = pb::AnimationClip::Make(name, report + 0.1f);
    clip->AnimateActive("Buttons", EA::Flags({{0.0f, false}}));
    clip->AnimateActive(shown, EA::Flags({{0.0f, true}, {report, false}}));
    // The snack pops to 1.25, rests at 1 from 0.5 to 1.6 seconds and swells to 1.3 by 1.9. As a
    // child of the panel it then shrinks along with it.
    clip->AnimateLocalScale(shown, EA::Uniform({{0.0f, 0.2f}, {0.3f, 1.25f}, {0.5f, 1.0f}, {1.6f, 1.0f}, {1.9f, 1.3f}}),
                            pb::Interpolation::Smooth);
    // The panel stays open until 2.0 seconds and is gone at 2.4. The keys run in time order, so
    // kChoiceReportSeconds has to stay above 2.4.
    clip->AnimateLocalScale("", EA::Uniform({{0.0f, 1.0f}, {1.8f, 1.0f}, {2.0f, 1.06f}, {2.4f, 0.0f}, {report, 0.0f}}),
                            pb::Interpolation::Smooth);
    // Sent when the panel has already shrunk to nothing, so the landing does not end while the
    // choice is still on screen.
    clip->AddEvent(report, TileExecutionAnimations::kReportEvent);
    return clip;
  };
  auto controller = pb::AnimatorController::Make("Pirate dad panel");
  controller->AddTrigger("popup").AddTrigger("seaweed").AddTrigger("chocolate");
  controller->AddState("Idle", idle).loop = true;
  controller->AddState("Popup", open).loop = false;
  controller->AddState("Seaweed", chosen("Snack panel seaweed", "ChosenSeaweed")).loop = false;
  controller->AddState("Chocolate", chosen("Snack panel chocolate", "ChosenChocolate")).loop = false;
  // A snack trigger leads somewhere only from Popup, and "popup" only from Idle, so the panel has
  // to be opened before a choice can play.
  controller->AddTransition("Idle", "Popup").When("popup");
  controller->AddTransition("Popup", "Seaweed").When("seaweed");
  controller->AddTransition("Popup", "Chocolate").When("chocolate");
  // An exit time of 1 waits for the whole clip, event included. Back in Idle the panel is ready
  // for the next "popup".
  controller->AddTransition("Seaweed", "Idle").AfterExitTime(1.0f);
  controller->AddTransition("Chocolate", "Idle").AfterExitTime(1.0f);
  out.animator = &panel.gameObject().AddComponent<pb::Animator>();
  out.animator->controller = controller;
  // Placed on the same object as the animator, whose clips carry the report event meant for it.
  // Build connects it to the turn manager when there is a board.
  out.report = &panel.gameObject().AddComponent<TileExecutionAnimations>();
  layout.snackPanel = panel.rectTransform();
  return out;
}

// The team result replaces the shared winner's portrait: the title names the side, and one
// framed portrait per player stands in a row.
LMUIGameOver& BuildTeamResult(InterfaceKit& kit, const BoardLook& look, LostMermaidUI& ui) {
  // Dereferenced without a check: the shared screen must have been built into `ui` before this
  // runs.
  pb::RectTransform& window = *ui.gameoverWindow;
  pb::Transform* windowT = &window.transform();
  for (const char* shared : {"WinnerFrame", "WinnerName"})
    if (pb::Transform* t = windowT->Find(shared)) t->gameObject().SetActive(false);
  // With their objects hidden, the shared winner fields are cleared as well, so that `ui` no
  // longer refers to a portrait and name nobody sees.
  ui.Winner = nullptr;
  ui.WinnerName = nullptr;
  auto& result = window.gameObject().AddComponent<LMUIGameOver>();
  // A window without a "Title" leaves winningText as it was, so the rest of the result is still
  // built.
  if (pb::Transform* title = windowT->Find("Title")) result.winningText = title->gameObject().GetComponent<pb::Text>();
  kit.Label("Together", windowT, {kCenter, {0.0f, -150.0f}, {800.0f, 44.0f}}, "The whole side wins together!", 32.0f,
            look.ink, false);
  constexpr float kSlot = 124.0f;
  // The row centres the portraits of the players there are.
  pb::RectTransform& row = kit.Rect("Players", windowT, {kCenter, {0.0f, -20.0f}, {6.0f * kSlot + 60.0f, kSlot}});
  auto& layout = row.gameObject().AddComponent<pb::HorizontalLayoutGroup>();
  layout.spacing = 12.0f;
  layout.childAlignment = pb::TextAnchor::MiddleCenter;
  for (int i = 0; i < LMUIGameOver::kSlots; ++i) {
    // Four layers share one centre: gold 124, player colour 110, face 94 and portrait 84. That
    // leaves a gold rim of 7 and a coloured ring of 8 in view.
    pb::Image& frame = kit.Panel("Player" + std::to_string(i + 1), &row.transform(), {kCenter, {}, {kSlot, kSlot}}, look.gold,
                                 kSlot / 2.0f);
    pb::Image& colour = kit.Panel("Colour", &frame.transform(), {kCenter, {}, {kSlot - 14.0f, kSlot - 14.0f}},
                                  Color::white(), (kSlot - 14.0f) / 2.0f);
    kit.Panel("Face", &frame.transform(), {kCenter, {}, {kSlot - 30.0f, kSlot - 30.0f}}, look.sand, (kSlot - 30.0f) / 2.0f);
    pb::Image& portrait = kit.Picture("Portrait", &frame.transform(), {kCenter, {}, {kSlot - 40.0f, kSlot - 40.0f}});
    // Every slot starts switched off, so an unused one neither shows an empty frame nor pushes the
    // others off centre.
    frame.gameObject().SetActive(false);
    // The three arrays run in step: index i in each of them is a part of the same frame.
    result.playerImagePositions[static_cast<std::size_t>(i)] = &frame;
    result.playerImageColors[static_cast<std::size_t>(i)] = &colour;
    result.playerImageSprites[static_cast<std::size_t>(i)] = &portrait;
  }
  return result;
}

}  // namespace

// Starts from a default BoardLook, so a field not set here keeps its default. The colours and
// texts reach both the shared screen and the parts built in this file.
BoardLook LostMermaidInterface::Look() {
  BoardLook look;
  look.title = "Zaru Rivoviz";
  look.wood = Color::Hex(0x148A9A);
  look.woodDark = Color::Hex(0x0C5966);
  look.sand = Color::Hex(0xFFF4DE);
  look.sandDark = Color::Hex(0xE9D6AE);
  look.parchment = Color::Hex(0xF3FCFB);
  look.gold = Color::Hex(0xFFCF4A);
  look.sea = Color::Hex(0x0A4A63, 0.55f);
  look.ink = Color::Hex(0x123243);
  look.alarm = Color::Hex(0xE0566A);
  look.tokenEmoji = "\U0001F41A";
  look.skipEmoji = Art::kHotTubEmoji;
  look.trophyEmoji = "\U0001F3C6";
  look.sparkleEmoji = "\u2728";
  look.yourTurn = "Your turn!";
  look.skippedTurn = "Skip a turn!";
  look.gameOverTitle = "Game over";
  look.menuButton = "Back to the menu";
  return look;
}

LostMermaidInterface LostMermaidInterface::Build(pb::Runtime& runtime, const BoardLook& look,
                                                 const std::vector<CharacterArt>& characters, movementManager* board) {
  // The kit lives only for this call. What has to last is held by scene objects or shared
  // pointers, and nothing kept may refer to the kit.
  InterfaceKit kit(runtime);
  LostMermaidInterface out;
  pb::GameObject& object = GameplayInterfaceBuilder::CreateInterfaceObject(kit);
  LostMermaidUI& ui = object.AddComponent<LostMermaidUI>();
  // No cards: the dock shows every player.
  SharedInterface shared = GameplayInterfaceBuilder::Build(kit, look, ui, 0);
  pb::Transform* screen = shared.leftBar->transform().parent();
  pb::Transform* root = &ui.transform();

  auto& layout = object.AddComponent<LostMermaidLayout>();
  // The dock and the team bar slide away with the rest of the in-game screen at game over.
  if (pb::Transform* prompt = screen->Find("Prompt")) layout.prompt = prompt->gameObject().GetComponent<pb::RectTransform>();
  // Dock and team bar share this one parent, which becomes the UI's gameplayWindow, so the two can
  // be moved or hidden as one.
  pb::RectTransform& teamScreen = kit.Fill("TeamScreen", screen);
  ui.gameplayWindow = &teamScreen;
  ui.playerDockUI = &BuildDock(kit, look, &teamScreen.transform(), layout);
  ui.teamTrackingBar = &BuildTeamBar(kit, look, &teamScreen.transform(), layout);
  // The message shows over the snack panel, which is still closing when the side changes.
  SnackPanel snack = BuildSnackPanel(kit, look, root, layout);
  // This and the snack panel are both children of the interface root, so it has to be built second
  // to be drawn on top.
  ui.popUpMessage = &BuildPopUpMessage(kit, look, root, layout);
  ui.MermaidAudioClips = LostMermaidSounds::MermaidCalls();
  ui.HumanAudioClips = LostMermaidSounds::HumanCalls();
  // The game over stays on top of everything.
  ui.gameoverCanvas->transform().SetAsLastSibling();
  LMUIGameOver& result = BuildTeamResult(kit, look, ui);
  result.LM_PlayerDock = ui.playerDockUI;
  ui.LostMermaidGameOver = &result;

  out.ui = &ui;
  out.canvas = shared.canvas;
  out.menuButton = shared.menuButton;
  out.pirateDadSelector = snack.animator;
  out.selectorReport = snack.report;
  out.seaweedButton = snack.seaweed;
  out.coinButton = snack.coin;
  // Without a board the callers still get every pointer in `out`, but the snack buttons have no
  // listeners and the dock's icons and portraits are not filled.
  if (!board) return out;

  ui.gameManager = board;
  ui.moveManager = board;
  result.movementManager = board;
  board->gameplayUI = &ui;
  board->pirateDadUISelector = snack.animator;
  // The board's turn manager is read once, here, so it must already be set on the board when Build
  // is called.
  snack.report->pseudoTurnManager = board->pseudoTurnManager;
  // The listeners hold this reference by value and test it on each tap, so a tap after the board
  // is gone does nothing.
  pb::Ref<movementManager> target(board);
  snack.seaweed->onClick.AddListener([target] {
    if (target) target->chooseSeaweed();
  });
  snack.coin->onClick.AddListener([target] {
    if (target) target->chooseCoin();
  });
  // The dock shows each character's plain picture for its standee.
  LM_PlayerDock& dock = *ui.playerDockUI;
  // The dock has numbered fields and no array; these tables of their addresses let one loop fill
  // them by index.
  std::shared_ptr<pb::Sprite>* icons[] = {&dock.playerIcon1, &dock.playerIcon2, &dock.playerIcon3,
                                          &dock.playerIcon4, &dock.playerIcon5, &dock.playerIcon6};
  std::shared_ptr<pb::Sprite>* portraits[] = {&dock.playerPortrait1, &dock.playerPortrait2, &dock.playerPortrait3,
                                              &dock.playerPortrait4, &dock.playerPortrait5, &dock.playerPortrait6};
  // Stops at the shortest of the six slots, the board's sprites and the characters. With four
  // characters, slots 5 and 6 keep what they had.
  for (std::size_t i = 0; i < 6 && i < board->characterSprites.size() && i < characters.size(); ++i) {
    *icons[i] = board->characterSprites[i];
    *portraits[i] = kit.EmojiPicture(characters[i].emoji, characters[i].name + " portrait", 160);
  }
  return out;
}
