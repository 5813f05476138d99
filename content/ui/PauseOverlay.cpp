/*
 * Assembles a board's pause screen in one pass: its canvas, the overlay carrying the fade and
 * PauseAnimation, the buttons, the rules page, and the pause control, which sits outside the
 * overlay. PauseAnimation is handed its pieces as they are made, and the tap listeners are joined
 * only once everything they act on exists. Opening and closing both go through its Toggle, while
 * the rules page is shown and hidden on its own.
 */
#include "content/ui/PauseOverlay.h"

#include "content/ui/InterfaceKit.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/menu/ChangeScenes.h"
#include "game/services/AudioManager.h"
#include "game/ui/PauseAnimation.h"

namespace {

using pb::Color;
constexpr pb::Vector2 kCentre{0.5f, 0.5f};
const Color kInk = Color::Hex(0x2D2244);
const Color kCream = Color::Hex(0xFFF8EC);
const Color kGold = Color::Hex(0xFFC83D);

// The empty strings choose the form: a picture alone is centred, words alone are centred, and with
// both the picture goes to the left and the words move 40 to the right. The label is 110 narrower
// than the button, so the 380-wide Home button leaves 270 for "Menu".
pb::Button& MakeButton(InterfaceKit& kit, const std::string& name, pb::Transform* parent, const Placement& at,
                       const std::string& emoji, const std::string& words, Color fill) {
  pb::Image& face = kit.Panel(name, parent, at, fill, 30.0f, kInk, 5.0f);
  face.raycastTarget = true;
  const bool iconOnly = words.empty();
  if (!emoji.empty())
    kit.Emoji("Icon", &face.transform(),
              {iconOnly ? kCentre : pb::Vector2{0.0f, 0.5f}, {iconOnly ? 0.0f : 60.0f, 0.0f}, {70.0f, 70.0f}}, emoji);
  if (!iconOnly)
    kit.Label("Words", &face.transform(), {kCentre, {emoji.empty() ? 0.0f : 40.0f, 0.0f}, {at.size.x - 110.0f, at.size.y}},
              words, 40.0f, kInk);
  auto& button = face.gameObject().AddComponent<pb::Button>();
  button.targetGraphic = &face;
  return button;
}

}  // namespace

// `kit` is used only during this call; no listener keeps it. With empty `rules` the page still has
// its title and its closing button.
PauseAnimation& PauseOverlay::Build(InterfaceKit& kit, const std::string& boardTitle,
                                    const std::vector<std::string>& rules) {
  pb::Runtime& r = kit.runtime();
  pb::GameObject& canvasObject = r.CreateObject("PauseCanvas");
  auto& canvas = canvasObject.AddComponent<pb::Canvas>();
  canvas.sortingOrder = kSortingOrder;
  auto& scaler = canvasObject.AddComponent<pb::CanvasScaler>();
  scaler.uiScaleMode = pb::CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler.referenceResolution = {1080.0f, 1080.0f};
  scaler.screenMatchMode = pb::CanvasScaler::ScreenMatchMode::Expand;
  canvasObject.AddComponent<pb::GraphicRaycaster>();
  pb::Transform* root = &canvasObject.transform();

  // The overlay: its own image is the fade over the board.
  pb::RectTransform& overlay = kit.Fill("PauseOverlay", root);
  auto& fade = overlay.gameObject().AddComponent<pb::Image>();
  fade.color = Color(0.06f, 0.04f, 0.14f, 0.0f);
  // The fade runs to full alpha; the tint keeps the board visible under it.
  fade.tint = Color(1.0f, 1.0f, 1.0f, 0.72f);
  // Built closed, so the fade starts out letting taps through to the board.
  fade.raycastTarget = false;
  auto& pause = overlay.gameObject().AddComponent<PauseAnimation>();
  pause.fadeBackground = &fade;
  auto& scenes = overlay.gameObject().AddComponent<ChangeScenes>();
  // Shown exactly while the overlay is open: the heading and the way back to the game.
  pb::RectTransform& whileOpen = kit.Fill("WhileOpen", &overlay.transform());
  kit.Label("Paused", &whileOpen.transform(), {{0.5f, 1.0f}, {0.0f, -110.0f}, {900.0f, 100.0f}}, "Paused", 76.0f, kCream,
            true, kInk);

  // The buttons, right-aligned in a column at the right edge, hidden just past it.
  auto column = [&](const std::string& name, float y, float width, const std::string& emoji, const std::string& words) {
    // Anchor and pivot are both at the right edge, so an offset equal to the width puts the
    // button's left side exactly on the screen's edge: at 380 wide it spans 0 to 380 beyond it.
    pb::Button& button = MakeButton(kit, name, &overlay.transform(), {{1.0f, 0.5f}, {width, y}, {width, 110.0f}, {1.0f, 0.5f}},
                                    emoji, words, kCream);
    return &pb::RectTransform::Of(button.gameObject());
  };
  pb::RectTransform* home = column("Home", 190.0f, 380.0f, "\U0001F3E0", "Menu");
  pb::RectTransform* rulesButton = column("Rules", 60.0f, 380.0f, "\U0001F4D6", "Rules");
  pb::RectTransform* sfx = column("Sounds", -70.0f, 190.0f, "\U0001F50A", "");
  pb::RectTransform* music = column("Music", -70.0f, 190.0f, "\U0001F3B5", "");
  // The two sound buttons share a row: music at the edge, effects to its left when shown.
  sfx->SetAnchoredPositionX(sfx->rect().width);
  // With both 190 wide, effects waits at 190 and music at 380, side by side off the screen. The
  // same shift of 380 to the left then brings effects to -190 and music to 0, against the edge.
  music->SetAnchoredPositionX(sfx->rect().width + music->rect().width);
  pause.home = home;
  pause.rules = rulesButton;
  pause.sfx = sfx;
  pause.music = music;

  pb::Button& resume = MakeButton(kit, "Resume", &whileOpen.transform(), {{0.5f, 0.0f}, {0.0f, 130.0f}, {520.0f, 120.0f}},
                                  "\u25B6\uFE0F", "Back to the game", kGold);
  whileOpen.gameObject().SetActive(false);
  // The whole group is handed over, not just the resume button, so the heading is switched
  // together with it.
  pause.exitBtn = &whileOpen.gameObject();

  // The rules page, over everything while open.
  pb::Image& page = kit.Panel("RulesPage", &overlay.transform(), {kCentre, {0.0f, 30.0f}, {960.0f, 820.0f}}, kCream, 40.0f,
                              kInk, 6.0f);
  page.raycastTarget = true;
  kit.Label("Title", &page.transform(), {{0.5f, 1.0f}, {0.0f, -70.0f}, {900.0f, 90.0f}}, "How to play " + boardTitle, 54.0f,
            kInk);
  // Each box hangs from its top edge, 110 high in steps of 120, which leaves gaps of 10. Four
  // rules end 620 below the top of the 820-high page.
  float y = -150.0f;
  for (const std::string& line : rules) {
    pb::Text& text = kit.Label("Rule", &page.transform(), {{0.5f, 1.0f}, {0.0f, y}, {860.0f, 110.0f}, {0.5f, 1.0f}}, line,
                               32.0f, kInk, false);
    text.alignment = pb::TextAnchor::UpperLeft;
    y -= 120.0f;
  }
  pb::Button& close = MakeButton(kit, "Close", &page.transform(), {{0.5f, 0.0f}, {0.0f, 70.0f}, {300.0f, 100.0f}}, "",
                                 "Got it", kGold);
  page.gameObject().SetActive(false);

  // The pause control, top right of the board.
  pb::Button& control = MakeButton(kit, "PauseButton", root, {{1.0f, 1.0f}, {-70.0f, -70.0f}, {100.0f, 100.0f}},
                                   "\u23F8\uFE0F", "", kCream);

  pb::Ref<PauseAnimation> overlayRef(&pause);
  pb::Ref<pb::GameObject> pageRef(&page.gameObject());
  // Shared by the pause control and the resume button. The page is not part of WhileOpen, so it is
  // hidden here first; otherwise it could still be open the next time the overlay is.
  auto toggle = [overlayRef, pageRef] {
    if (pageRef) pageRef->SetActive(false);
    if (overlayRef) overlayRef->Toggle();
  };
  control.onClick.AddListener(toggle);
  resume.onClick.AddListener(toggle);
  pb::Ref<ChangeScenes> go(&scenes);
  rulesButton->GetComponent<pb::Button>()->onClick.AddListener([pageRef] {
    if (pageRef) pageRef->SetActive(true);
  });
  close.onClick.AddListener([pageRef] {
    if (pageRef) pageRef->SetActive(false);
  });
  home->GetComponent<pb::Button>()->onClick.AddListener([go] {
    if (go) go->GoHome();
  });
  // The sound switches: on means muted; each shows a "no" sign while on.
  pb::Runtime* runtime = &r;
  auto soundSwitch = [&](pb::RectTransform* button, bool music) {
    pb::GameObject& o = button->gameObject();
    // MakeButton has already added a Button; it is switched off so that the Toggle alone answers
    // the tap.
    o.GetComponent<pb::Button>()->SetEnabled(false);
    pb::Image& off = kit.Emoji("Off", &o.transform(), {kCentre, {}, {90.0f, 90.0f}}, "\U0001F6AB");
    auto& toggleSwitch = o.AddComponent<pb::Toggle>();
    toggleSwitch.graphic = &off;
    toggleSwitch.targetGraphic = o.GetComponent<pb::Image>();
    // The stored setting decides how the switch starts.
    const char* key = music ? "MusicVolume" : "SFXVolume";
    // A missing key counts as sound on, whatever GetFloat would return for it. Only the exact
    // muted value starts the switch on, and it is set without notifying because the setting is
    // being read here, not changed.
    toggleSwitch.SetIsOnWithoutNotify(r.preferences().HasKey(key) &&
                                      r.preferences().GetFloat(key) == AudioManager::kMutedDecibels);
    // The manager is looked up at each flip, so it need not exist while the overlay is built. If
    // there is none, the switch still flips but no sound setting is touched.
    toggleSwitch.onValueChanged.AddListener([runtime, music](bool on) {
      if (AudioManager* audio = AudioManager::Instance(*runtime)) music ? audio->MuteMusic(on) : audio->MuteSFX(on);
    });
  };
  soundSwitch(sfx, false);
  soundSwitch(music, true);
  // Built closed, so the first press of the pause control opens it.
  pause.paused = false;
  return pause;
}
