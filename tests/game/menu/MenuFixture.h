/*
 * Building a MenuScene registers the scenes, loads the menu at once and so runs BuildMenu, which
 * creates the objects and fills the public pointers; only then is the player count set on the
 * record and the controller. Tests then act through Tap or the harness input and read the results
 * through those pointers. Loading "Menu" again runs BuildMenu once more and points them at the new
 * objects.
 */
#pragma once
// A small menu scene for the menu tests: the settings record, six player tokens in a row,
// six character slots, play and back buttons, a preview, the settings rows and the loader,
// on a 1920 x 1080 canvas at scale 1 (canvas units are pixels). Two tiny boards ("FloorIsLava"
// and "PirateIsland") are registered so play has somewhere to go.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Harness.h"
#include "engine/image/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/menu/CharacterSelectDrag.h"
#include "game/menu/GameSettingsData.h"
#include "game/menu/MainMenuController.h"
#include "game/menu/PlayerChoiceSlot.h"
#include "game/menu/SceneLoader.h"
#include "game/services/AudioManager.h"

namespace menutest {

// Keeps the anchors that Create gives, so positions count from the parent's centre, as Screen
// assumes.
inline pb::RectTransform& Rect(pb::Runtime& r, const std::string& name, pb::Transform& parent, pb::Vector2 position,
                               pb::Vector2 size) {
  auto& rt = pb::RectTransform::Create(r, name, &parent);
  rt.SetSizeDelta(size);
  rt.SetAnchoredPosition(position);
  return rt;
}

// Has a name but no picture, enough for telling sprites apart.
inline std::shared_ptr<pb::Sprite> NamedSprite(const std::string& name) {
  auto s = std::make_shared<pb::Sprite>();
  s->name = name;
  return s;
}

// Screen point of an anchored position on the centre-anchored canvas.
inline pb::Vector2 Screen(pb::Vector2 anchored) { return anchored + pb::Vector2{960.0f, 540.0f}; }

// The harness owns the scene; the other pointers only refer into it. Those to menu objects hold
// only while that menu is loaded, so don't use them after going to a board.
class MenuScene {
 public:
  pb::Harness h;
  GameSettingsData* record = nullptr;
  MainMenuController* controller = nullptr;
  SceneLoader* loader = nullptr;
  pb::Button* play = nullptr;
  pb::Button* back = nullptr;
  std::vector<CharacterSelectDrag*> tokens;
  std::vector<PlayerChoiceSlot*> slots;
  pb::Image* fade = nullptr;

  // Token 2 sits at (-260, -400). The step of 120 leaves 20 units between tokens 100 wide.
  static pb::Vector2 TokenAt(int i) { return {-500.0f + 120.0f * static_cast<float>(i), -400.0f}; }
  // Slot 5 sits at (500, 100), which Screen turns into the pixel (1460, 640). The step of 200
  // keeps frames 180 wide apart.
  static pb::Vector2 SlotAt(int i) { return {-500.0f + 200.0f * static_cast<float>(i), 100.0f}; }

  // Takes the number of players, from 2 to 6, and turns it into the menu's option number: 3
  // players become option 1.
  explicit MenuScene(int players = 3) : h(5) {
    h->screen().width = 1920;
    h->screen().height = 1080;
    h->scenes().Register("PirateIsland", [](pb::Runtime& r) { r.CreateObject("Island"); });
    h->scenes().Register("FloorIsLava", [](pb::Runtime& r) { r.CreateObject("Lava"); });
    // The builder keeps this object's address for later loads, so a MenuScene must not be copied
    // or moved.
    h->scenes().Register("Menu", [this](pb::Runtime& r) { BuildMenu(r); });
    // Runs BuildMenu before it returns; the pointers used below are null until then.
    h->scenes().LoadNow("Menu");
    h.Frames(1);
    if (record) record->UpdatePlayerCount(players - 2);
    controller->SetTokenCount(players - 2);
    h.Frames(1);
  }

  pb::Runtime& runtime() { return h.runtime(); }
  // Takes a canvas position, not pixels, and steps four frames so the tap has been handled when it
  // returns and a test can check at once.
  void Tap(pb::Vector2 anchored) {
    h.input().Tap(Screen(anchored));
    h.Frames(4);
  }
  // A copy, so a result kept by a test does not change with later taps.
  std::map<std::int32_t, std::int32_t> Choices() const { return record->playerCharacters; }

  // The order matters: the drag layer, the back button and the slots must exist before the tokens
  // that refer to them, and the play button before the controller and the loader.
  void BuildMenu(pb::Runtime& r) {
    pb::GameObject& recordObject = r.CreateObject("GameSettingsData");
    auto& newRecord = recordObject.AddComponent<GameSettingsData>();
    newRecord.modeScenes = GameSettingsData::MenuModeScenes();
    r.CreateObject("AudioManager").AddComponent<AudioManager>();

    pb::GameObject& root = r.CreateObject("Canvas");
    auto& canvas = root.AddComponent<pb::Canvas>();
    auto& scaler = root.AddComponent<pb::CanvasScaler>();
    scaler.uiScaleMode = pb::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    // Equal to the screen size set in the constructor, which makes the scale 1. Changing only one
    // of them would put taps in the wrong place.
    scaler.referenceResolution = {1920, 1080};
    root.AddComponent<pb::GraphicRaycaster>();

    auto& dragLayer = pb::RectTransform::Create(r, "DragLayer", &root.transform());
    dragLayer.SetAnchors({0, 0}, {1, 1});
    dragLayer.Stretch();
    // Shared by the six tokens; the build function runs for each copy made from it.
    auto dragPrefab = std::make_shared<pb::Prefab>();
    dragPrefab->name = "DragCopy";
    dragPrefab->build = [](pb::GameObject& copy) {
      auto& rt = pb::RectTransform::Of(copy);
      // Anchored to the layer's lower left corner, so at scale 1 a copy's position is in screen
      // pixels.
      rt.SetAnchors({0, 0}, {0, 0});
      rt.SetSizeDelta({100, 100});
      // The copy travels under the pointer and must not catch the pointer events meant for what
      // lies beneath.
      copy.AddComponent<pb::Image>().raycastTarget = false;
      pb::RectTransform::Create(copy.runtime(), "Label", &copy.transform()).gameObject().AddComponent<pb::Text>();
    };

    auto& playRect = Rect(r, "Play", root.transform(), {700, -400}, {200, 100});
    playRect.gameObject().AddComponent<pb::Image>();
    play = &playRect.gameObject().AddComponent<pb::Button>();
    auto& backRect = Rect(r, "Back", root.transform(), {-850, 450}, {100, 100});
    backRect.gameObject().AddComponent<pb::Image>();
    back = &backRect.gameObject().AddComponent<pb::Button>();

    // Centred on the canvas, so the children's positions are canvas positions and SlotAt can be
    // used for both building and tapping.
    auto& slotsParent = Rect(r, "Characters", root.transform(), {0, 0}, {1600, 400});
    // BuildMenu can run more than once; without this the entries of the earlier scene would stay
    // in front of the new ones.
    slots.clear();
    for (int i = 0; i < 6; ++i) {
      auto& frame = Rect(r, "CharacterBackground" + std::to_string(i), slotsParent.transform(), SlotAt(i), {180, 180});
      auto& frameImage = frame.gameObject().AddComponent<pb::Image>();
      Rect(r, "Portrait", frame.transform(), {0, 0}, {150, 150}).gameObject().AddComponent<pb::Image>().raycastTarget =
          false;
      // Covers 35 to 85 units below the frame's centre, so a tap at SlotAt falls on the frame's
      // image and not on this rectangle.
      auto& slotRect = Rect(r, "PlayerSlot", frame.transform(), {0, -60}, {120, 50});
      slotRect.gameObject().AddComponent<pb::Image>();
      Rect(r, "Label", slotRect.transform(), {0, 0}, {120, 50}).gameObject().AddComponent<pb::Text>().raycastTarget =
          false;
      auto& slot = slotRect.gameObject().AddComponent<PlayerChoiceSlot>();
      // Equal to the index in slots, which is why tests can use one number for the slot and for
      // the recorded character.
      slot.character = i;
      slot.characterBackgroundImage = &frameImage;
      slots.push_back(&slot);
    }

    auto& row = Rect(r, "Tokens", root.transform(), {0, 0}, {10, 10});
    tokens.clear();
    const auto colours = GameSettingsData::DefaultPlayerColors();
    for (int i = 0; i < 6; ++i) {
      auto& tokenRect = Rect(r, "Token" + std::to_string(i), row.transform(), TokenAt(i), {100, 100});
      auto& image = tokenRect.gameObject().AddComponent<pb::Image>();
      image.color = colours[static_cast<std::size_t>(i)];
      Rect(r, "Label", tokenRect.transform(), {0, 0}, {100, 100}).gameObject().AddComponent<pb::Text>().text =
          GameSettingsData::PortLabel(i);
      // Wider than the token by 10 on each side and on top of it, so it has to let pointer events
      // through.
      Rect(r, "Glow", tokenRect.transform(), {0, 0}, {120, 120}).gameObject().AddComponent<pb::Image>().raycastTarget =
          false;
      auto& drag = tokenRect.gameObject().AddComponent<CharacterSelectDrag>();
      drag.player = i;
      drag.backArrow = back;
      drag.DragPrefab = dragPrefab;
      drag.parent = &dragLayer.gameObject();
      drag.canvas = &canvas;
      // Each token gets the full list of slots, which is therefore complete before the first token
      // is made.
      for (auto* s : slots) drag.Choices.emplace_back(s);
      tokens.push_back(&drag);
    }

    auto& fadeRect = Rect(r, "SettingsFade", root.transform(), {0, 0}, {1920, 1080});
    // Spans the whole screen above the tokens and slots. Being transparent is not enough: as a
    // raycast target it would swallow their taps.
    fade = &fadeRect.gameObject().AddComponent<pb::Image>();
    fade->color.a = 0.0f;
    fade->raycastTarget = false;
    auto& sfxRow = Rect(r, "SfxRow", root.transform(), {160, 300}, {160, 80});
    auto& musicRow = Rect(r, "MusicRow", root.transform(), {320, 300}, {160, 80});

    auto& controllerObject = r.CreateObject("MainMenuController");
    controller = &controllerObject.AddComponent<MainMenuController>();
    controller->playerTokensParent = &row.gameObject();
    controller->playBtn = play;
    controller->characterSelectParent = &slotsParent.gameObject();
    // Runs in step with previewText, entry by entry. The order is not that of MapEnum, where 1 is
    // the salon and 4 the lava board.
    controller->previewSprites = {NamedSprite("island"), NamedSprite("lava"), NamedSprite("lagoon"),
                                  NamedSprite("salon"), NamedSprite("yard")};
    controller->previewText = {"Pirates", "Lava", "Mermaids", "Hair", "Stickers"};
    auto& preview = Rect(r, "Preview", root.transform(), {0, 400}, {300, 150}).gameObject().AddComponent<pb::Image>();
    controller->previewImage1 = &preview;
    controller->fadeBackground = fade;
    controller->sfx = &sfxRow;
    controller->music = &musicRow;

    auto& loadingRect = Rect(r, "Loading", root.transform(), {0, 0}, {10, 10});
    auto& loadingPicture = loadingRect.gameObject().AddComponent<pb::Image>();
    loadingPicture.color.a = 0.0f;
    loadingPicture.raycastTarget = false;
    loader = &loadingRect.gameObject().AddComponent<SceneLoader>();
    auto& bar = Rect(r, "Bar", root.transform(), {0, -500}, {400, 20}).gameObject().AddComponent<pb::Image>();
    // The fill amount shows only on an image of this type; at 0 the bar starts empty.
    bar.type = pb::Image::Type::Filled;
    bar.fillAmount = 0.0f;
    bar.raycastTarget = false;
    loader->loadingBarFill = &bar;
    loader->mainMenuController = controller;
    loader->playBtn = play;
    // On a reload the record from the first menu is still the live one and the new copy goes away,
    // so the new one serves only when no instance is registered yet.
    record = GameSettingsData::Instance(r) ? GameSettingsData::Instance(r) : &newRecord;
  }
};

}  // namespace menutest
