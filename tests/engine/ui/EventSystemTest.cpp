/*
 * Feeds scripted mouse and touch input into a UI scene, runs frames and checks which objects the
 * pointer hits and which events, clicks, selections and toggle changes follow. Hit tests ask the
 * event system directly for a point; gestures are queued first and take effect only while frames
 * run, so each one is followed by enough frames to finish it. Handlers write to journals or
 * counters that belong to the test, and these are compared as whole sequences where order matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UIScene.h"

using namespace pb;
using namespace pb::test;

namespace {

// Journals every pointer event it receives as "<object>.<event>".
class PointerRecorder : public Behaviour,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler,
                        public IDropHandler {
 public:
  // The journal belongs to the test and must outlive the recorder. Two recorders may share one,
  // which is how the order of events across objects becomes visible.
  explicit PointerRecorder(std::vector<std::string>* journal) : journal_(journal) {}
  void OnPointerDown(PointerEventData& e) override { Note("down", e); }
  void OnPointerUp(PointerEventData& e) override { Note("up", e); }
  void OnPointerClick(PointerEventData& e) override { Note("click", e); }
  void OnBeginDrag(PointerEventData& e) override { Note("begin", e); }
  void OnDrag(PointerEventData& e) override {
    Note("drag", e);
    dragDeltas.push_back(e.delta);
  }
  void OnEndDrag(PointerEventData& e) override { Note("end", e); }
  void OnDrop(PointerEventData& e) override { Note("drop", e); }
  std::vector<Vector2> dragDeltas;
  // Optional hook that lets a test act in the middle of a gesture. It runs after the entry is
  // written, so an event whose hook destroys or hides the object is still in the journal.
  std::function<void(const std::string&)> onEvent;

 private:
  void Note(const std::string& what, PointerEventData&) {
    journal_->push_back(name() + "." + what);
    if (onEvent) onEvent(what);
  }
  std::vector<std::string>* journal_;
};

// The middle of a 1920 by 1080 screen, where panels given only a size are expected to lie.
constexpr Vector2 kCentre{960, 540};

// Keeps the order of the hits, with the topmost first, so front() is what would catch the pointer.
std::vector<std::string> HitNames(EventSystem& events, Vector2 point) {
  std::vector<std::string> names;
  for (const RaycastResult& r : events.RaycastAll(point)) names.push_back(r.gameObject->name);
  return names;
}

}  // namespace

TEST(EventSystem, HitsFollowDrawOrderTopMostFirst) {
  Canvas* overlay = nullptr;
  UIScene scene([&](Runtime& r, Transform& root) {
    auto& back = ImagePanel(r, "back", root, {.size = {400, 400}});
    ImagePanel(r, "backChild", back.transform(), {.size = {50, 50}});
    ImagePanel(r, "front", root, {.size = {200, 200}});
    auto& label = Panel(r, "label", root, {.size = {100, 100}}).gameObject().AddComponent<Text>();
    label.text = "P1";
    label.raycastTarget = false;  // lets taps through to what it labels
    // A second canvas, created first but sorted above.
    GameObject& o = r.CreateObject("Overlay");
    overlay = &o.AddComponent<Canvas>();
    overlay->sortingOrder = 5;
    ImagePanel(r, "popup", o.transform(), {.size = {20, 20}});
  });
  // The popup wins through its canvas's sorting order, front is a later sibling than back, and a
  // child lies over its parent. The label is missing because it is no raycast target.
  EXPECT_EQ(HitNames(scene.events(), kCentre), (std::vector<std::string>{"popup", "front", "backChild", "back"}));
  // 150 px to the side is inside back, which reaches 200 from the centre, but outside front, which
  // reaches 100, and outside the smaller ones.
  EXPECT_EQ(HitNames(scene.events(), kCentre + Vector2{150, 0}), (std::vector<std::string>{"back"}));
  EXPECT_TRUE(HitNames(scene.events(), {10, 10}).empty());

  // A canvas's own raycaster sees only that canvas.
  PointerEventData at;
  at.position = kCentre;
  std::vector<RaycastResult> onOverlay;
  overlay->gameObject().AddComponent<GraphicRaycaster>().Raycast(at, onOverlay);
  ASSERT_EQ(onOverlay.size(), 1u);
  EXPECT_EQ(onOverlay[0].gameObject->name, "popup");

  // Below the other canvas now, so the same popup moves from first to last.
  overlay->sortingOrder = -1;
  EXPECT_EQ(HitNames(scene.events(), kCentre).back(), "popup");
  // Later sibling on top.
  scene.runtime().Find("Canvas/back")->transform().SetAsLastSibling();
  // Moving back to the end of its siblings takes its child along, and the child still lies over
  // it.
  EXPECT_EQ(HitNames(scene.events(), kCentre).front(), "backChild");
}

TEST(EventSystem, GroupsMasksAndScaleDecideWhatCatchesThePointer) {
  CanvasGroup* group = nullptr;
  RectTransform* badge = nullptr;
  UIScene scene([&](Runtime& r, Transform& root) {
    ImagePanel(r, "board", root, {.size = {800, 800}});
    auto& panel = ImagePanel(r, "panel", root, {.size = {400, 400}});
    group = &panel.gameObject().AddComponent<CanvasGroup>();
    ImagePanel(r, "button", panel.transform(), {.size = {100, 100}});
    // A list whose viewport clips its long content.
    auto& viewport = Panel(r, "viewport", root, {.position = {0, 300}, .size = {200, 100}});
    viewport.gameObject().AddComponent<RectMask2D>();
    ImagePanel(r, "entry", viewport.transform(), {.size = {200, 400}});
    badge = &Panel(r, "badge", root, {.size = {100, 100}});
    badge->gameObject().AddComponent<Image>();
  });
  EventSystem& events = scene.events();
  EXPECT_EQ(HitNames(events, kCentre).front(), "badge");
  // A rect scaled to nothing must not catch the pointer, although it is the last sibling and its
  // object stays active.
  badge->transform().SetLocalScale({0, 0, 0});  // resting hidden at scale 0
  EXPECT_EQ(HitNames(events, kCentre), (std::vector<std::string>{"button", "panel", "board"}));

  group->blocksRaycasts = false;
  // The button has no group of its own, so it is let through together with the panel that carries
  // the group.
  EXPECT_EQ(HitNames(events, kCentre), (std::vector<std::string>{"board"}));
  group->blocksRaycasts = true;
  group->alpha = 0;  // invisible but still in the way
  EXPECT_EQ(HitNames(events, kCentre).front(), "button");

  // Along y the viewport covers 250 to 350 from the centre and the entry 100 to 500. So 300 lies
  // in both, while 400 lies in the entry alone and must fall through to the board.
  EXPECT_EQ(HitNames(events, kCentre + Vector2{0, 300}).front(), "entry");
  // Inside the entry, outside the viewport.
  EXPECT_EQ(HitNames(events, kCentre + Vector2{0, 400}), (std::vector<std::string>{"board"}));
}

TEST(EventSystem, IsPointerOverGameObjectForMouseAndFingers) {
  UIScene scene([&](Runtime& r, Transform& root) { ImagePanel(r, "image", root, {.size = {200, 200}}); });
  EventSystem& events = scene.events();
  // Pushing only queues the event; the frame that follows lets the event system take it in before
  // the answer is read.
  auto moveMouse = [&](Vector2 p) {
    InputEvent e;
    e.kind = InputEvent::Kind::MouseMove;
    e.position = p;
    scene.h->input().Push(e);
    scene.h.Frames(1);
  };
  moveMouse(kCentre);
  EXPECT_TRUE(events.IsPointerOverGameObject());
  moveMouse({50, 50});
  EXPECT_FALSE(events.IsPointerOverGameObject());

  // A finger held over the image, then one held elsewhere; answers read in Update.
  std::vector<bool> answers;
  struct Probe : Behaviour {
    std::function<void()> onUpdate;
    void Update() override { onUpdate(); }
  };
  GameObject& probeObject = scene.runtime().CreateObject("probe");
  // Set before the first frame runs, because Update calls it without checking and an empty
  // std::function throws.
  probeObject.AddComponent<Probe>().onUpdate = [&] {
    for (const Touch& t : scene.runtime().input().touches())
      answers.push_back(events.IsPointerOverGameObject(t.fingerId));
  };
  scene.h.input().Hold(kCentre, 3);
  scene.h.input().Hold({50, 50}, 3);
  // The two holds take four frames each, one after the other, so ten frames cover both.
  scene.h.Frames(10);
  // Three held frames and the lift frame each, over the image, then elsewhere.
  EXPECT_EQ(answers, (std::vector<bool>{true, true, true, true, false, false, false, false}));
  // No touch has this id, and the answer is a plain false.
  EXPECT_FALSE(events.IsPointerOverGameObject(12345));
}

TEST(Button, ClicksOnlyWhenReleasedOverItWhileInteractable) {
  struct Case {
    const char* name;
    Vector2 press;
    Vector2 release;
    PointerKind kind;
    bool interactable;
    bool groupInteractable;
    int clicks;
  };
  // The button reaches 100 px to each side of the centre, so a release 40 px away is still on it.
  const Vector2 on = kCentre, off = {100, 100}, alsoOn = kCentre + Vector2{40, 0};
  const Case cases[] = {
      {"tap", on, on, PointerKind::Touch, true, true, 1},
      {"mouse click", on, on, PointerKind::Mouse, true, true, 1},
      {"slide within", on, alsoOn, PointerKind::Touch, true, true, 1},
      {"press on, release off", on, off, PointerKind::Touch, true, true, 0},
      {"press off, release on", off, on, PointerKind::Mouse, true, true, 0},
      {"not interactable", on, on, PointerKind::Touch, false, true, 0},
      {"group not interactable", on, on, PointerKind::Touch, true, false, 0},
  };
  for (const Case& c : cases) {
    Button* button = nullptr;
    CanvasGroup* group = nullptr;
    UIScene scene([&](Runtime& r, Transform& root) {
      // Covers the screen and carries the group, so the button takes the group's interactable flag
      // from its parent.
      auto& panel = Panel(r, "panel", root, {.size = {1920, 1080}});
      group = &panel.gameObject().AddComponent<CanvasGroup>();
      auto& image = ImagePanel(r, "button", panel.transform(), {.size = {200, 100}});
      button = &image.gameObject().AddComponent<Button>();
    });
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    button->interactable = c.interactable;
    group->interactable = c.groupInteractable;
    // Press and release go through one drag call even for a tap, where both points are the same.
    scene.h.input().Drag({c.press, c.release}, 2, c.kind);
    scene.h.Frames(6);
    EXPECT_EQ(clicks, c.clicks) << c.name;
    // A non-interactable button still covers what lies behind it.
    EXPECT_EQ(HitNames(scene.events(), on).front(), "button") << c.name;
  }
}

TEST(EventSystem, PressSelectsTheControlAndPressOnNothingClearsIt) {
  Button* button = nullptr;
  UIScene scene([&](Runtime& r, Transform& root) {
    button = &ImagePanel(r, "button", root, {.size = {200, 100}}).gameObject().AddComponent<Button>();
    ImagePanel(r, "plain", root, {.position = {500, 0}, .size = {200, 100}});
  });
  EventSystem& events = scene.events();
  scene.h.input().Tap(kCentre);
  scene.h.Frames(3);
  EXPECT_EQ(events.currentSelectedGameObject(), &button->gameObject());
  EXPECT_EQ(button->currentState(), Selectable::State::Selected);
  // This lands on the plain image, which is hit but is no control, so the selection is cleared
  // just as by a press on empty space.
  scene.h.input().Tap(kCentre + Vector2{500, 0});
  scene.h.Frames(3);
  EXPECT_EQ(events.currentSelectedGameObject(), nullptr);
  button->interactable = false;
  scene.h.input().Tap(kCentre);
  scene.h.Frames(3);
  // A press on a button that is not interactable must not select it.
  EXPECT_EQ(events.currentSelectedGameObject(), nullptr);
  // The disabled look is applied to its image.
  EXPECT_EQ(button->GetComponent<Image>()->tint, button->colors.disabledColor);
}

TEST(EventSystem, DragEventsArriveInOrderWithDeltas) {
  std::vector<std::string> journal;
  PointerRecorder* token = nullptr;
  PointerRecorder* portrait = nullptr;
  UIScene scene([&](Runtime& r, Transform& root) {
    auto& t = ImagePanel(r, "token", root, {.size = {100, 100}});
    token = &t.gameObject().AddComponent<PointerRecorder>(&journal);
    auto& p = ImagePanel(r, "portrait", root, {.position = {400, 0}, .size = {200, 200}});
    portrait = &p.gameObject().AddComponent<PointerRecorder>(&journal);
  });
  // From the token to the portrait in 8 steps of 50 px.
  scene.h.input().Drag({kCentre, kCentre + Vector2{400, 0}}, 8);
  scene.h.Frames(12);
  // Begin comes after the press and before the first drag, once the pointer has moved far enough.
  std::vector<std::string> expected = {"token.down", "token.begin"};
  for (int i = 0; i < 8; ++i) expected.push_back("token.drag");
  // Drop goes to the object under the release and arrives between the token's up and end. No click
  // is expected after a real drag.
  expected.insert(expected.end(), {"token.up", "portrait.drop", "token.end"});
  EXPECT_EQ(journal, expected);
  ASSERT_EQ(token->dragDeltas.size(), 8u);
  // 400 px in 8 steps. The first delta is a full 50 as well, so the movement that started the drag
  // is not lost.
  for (Vector2 d : token->dragDeltas) EXPECT_EQ(d, (Vector2{50, 0}));

  // Below the threshold there is no drag, and the release still clicks.
  journal.clear();
  scene.h.input().Drag({kCentre, kCentre + Vector2{6, 0}}, 3);
  scene.h.Frames(6);
  EXPECT_EQ(journal, (std::vector<std::string>{"token.down", "token.up", "token.click"}));
}

TEST(EventSystem, HandlersMayDestroyOrDeactivateObjectsMidGesture) {
  std::vector<std::string> journal;
  PointerRecorder* token = nullptr;
  UIScene scene([&](Runtime& r, Transform& root) {
    token = &ImagePanel(r, "token", root, {.size = {100, 100}}).gameObject().AddComponent<PointerRecorder>(&journal);
  });
  Runtime& r = scene.runtime();
  token->onEvent = [&](const std::string& what) {
    // Destroys the object from inside its own callback, with five steps of the drag and the
    // release still to come. None of those may reach it.
    if (what == "begin") r.Destroy(token->gameObject());
  };
  scene.h.input().Drag({kCentre, kCentre + Vector2{300, 0}}, 6);
  scene.h.Frames(10);
  // Destroyed at the end of the begin-drag frame: its first drag still arrives that frame.
  EXPECT_EQ(journal, (std::vector<std::string>{"token.down", "token.begin", "token.drag"}));

  journal.clear();
  // Takes the token's place on the same spot, so it also shows that a new press works after a
  // gesture whose object disappeared.
  PointerRecorder* other =
      &ImagePanel(r, "other", scene.canvas->transform(), {.size = {100, 100}}).gameObject().AddComponent<PointerRecorder>(&journal);
  other->onEvent = [&](const std::string& what) {
    // Unlike destruction, deactivation takes effect for the rest of the gesture at once: neither
    // up nor click may follow.
    if (what == "down") other->gameObject().SetActive(false);
  };
  scene.h.input().Tap(kCentre);
  scene.h.Frames(3);
  EXPECT_EQ(journal, (std::vector<std::string>{"other.down"}));
}

TEST(Toggle, ClickFlipsAndNotifiesButSetWithoutNotifyIsSilent) {
  Toggle* a = nullptr;
  Toggle* b = nullptr;
  Image* check = nullptr;
  UIScene scene([&](Runtime& r, Transform& root) {
    auto& group = root.gameObject().AddComponent<ToggleGroup>();
    a = &ImagePanel(r, "a", root, {.size = {100, 100}}).gameObject().AddComponent<Toggle>();
    check = &ImagePanel(r, "check", a->transform(), {.size = {50, 50}});
    // The check mark lies over its toggle and would otherwise be the topmost hit there.
    check->raycastTarget = false;
    a->graphic = check;
    b = &ImagePanel(r, "b", root, {.position = {300, 0}, .size = {100, 100}}).gameObject().AddComponent<Toggle>();
    a->SetGroup(&group);
    b->SetGroup(&group);
  });
  std::vector<std::string> changes;
  a->onValueChanged.AddListener([&](bool on) { changes.push_back(std::string("a ") + (on ? "on" : "off")); });
  b->onValueChanged.AddListener([&](bool on) { changes.push_back(std::string("b ") + (on ? "on" : "off")); });

  a->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(a->isOn());
  EXPECT_TRUE(changes.empty());
  // Silent means that listeners are not called; the check mark still has to show the new state.
  EXPECT_EQ(check->tint.a, 1.0f);

  scene.h.input().Tap(kCentre + Vector2{300, 0});
  scene.h.Frames(3);
  // One tap changes both toggles, and the one switched off reports before the one switched on.
  EXPECT_EQ(changes, (std::vector<std::string>{"a off", "b on"}));
  EXPECT_EQ(check->tint.a, 0.0f);
  // The group keeps one on: clicking the one that is on does nothing.
  changes.clear();
  scene.h.input().Tap(kCentre + Vector2{300, 0});
  scene.h.Frames(3);
  EXPECT_TRUE(b->isOn());
  EXPECT_TRUE(changes.empty());
}

TEST(Button, ACancelledTouchDoesNotClick) {
  // The system took the touch away (a notification pulled down over the game).
  Button* button = nullptr;
  UIScene scene([&](Runtime& r, Transform& root) {
    button = &ImagePanel(r, "button", root, {.size = {200, 100}}).gameObject().AddComponent<Button>();
  });
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  auto push = [&](InputEvent::Kind kind) {
    InputEvent e;
    e.kind = kind;
    // The id ties the separate events into one touch, so it is the same for down, up and cancel.
    e.id = 7;
    e.position = kCentre;
    scene.h->input().Push(e);
    scene.h.Frames(1);
  };
  push(InputEvent::Kind::TouchDown);
  push(InputEvent::Kind::TouchCancel);
  scene.h.Frames(2);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(button->currentState(), Selectable::State::Selected);  // the press itself happened
  // The same id is used again on purpose: the cancelled touch must leave nothing behind that
  // spoils the next one.
  push(InputEvent::Kind::TouchDown);
  push(InputEvent::Kind::TouchUp);
  // The click is expected within the single frame that takes in the release.
  EXPECT_EQ(clicks, 1);
}
