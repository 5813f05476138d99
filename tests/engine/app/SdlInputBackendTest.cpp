// SDL events pushed into SDL's queue, pumped through the backend, read back as the runtime's
// input after a frame.
#include <gtest/gtest.h>

#include "tests/support/SkipUnlessCi.h"

#include <SDL.h>

#include "engine/app/SdlInputBackend.h"
#include "engine/core/Harness.h"

namespace pb {
namespace {

// Sends made-up events along the real path: the helpers push them into SDL's queue, PumpAndStep
// drains the queue into the backend, and the backend feeds the harness's input, which is read
// after one frame. Tests change input only through these helpers, so queueing, translation and
// frame timing are covered together.
class SdlInput : public ::testing::Test {
 protected:
  void SetUp() override {
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) PB_SKIP_UNLESS_CI(SDL_GetError());
    // The queue belongs to the whole process. Events left from an earlier test or from start-up
    // would otherwise reach the backend and spoil the handled counts.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    // A high-DPI window: 640 x 360 points over 1280 x 720 pixels.
    backend.SetSizes(640, 360, 1280, 720);
  }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

  // SDL copies the event into its queue, so a local is enough. A result of 0 means the event was
  // filtered out, which fails here just like an error.
  void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  // SDL gives finger positions as fractions of the window from 0 to 1, with y growing downwards.
  void Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    Push(e);
  }
  void Mouse(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    // Motion and button events are different members of the SDL_Event union, so only the one that
    // matches the type may be filled in. For motion the button argument is ignored.
    if (type == SDL_MOUSEMOTION) {
      e.motion.which = which;
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.which = which;
      e.button.button = button;
      e.button.x = x;
      e.button.y = y;
    }
    Push(e);
  }
  void Key(Uint32 type, SDL_Keycode key, int repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = static_cast<Uint8>(repeat);
    Push(e);
  }
  // Drains SDL's queue through the backend, then steps one frame.
  int PumpAndStep() {
    // Counts the events the backend accepts, so a test can tell an ignored event from one that
    // merely had no visible effect.
    int handled = 0;
    SDL_Event e;
    while (SDL_PollEvent(&e)) handled += backend.Handle(e) ? 1 : 0;
    h.Frames(1);
    return handled;
  }
  Input& input() { return h->input(); }

  // Must be declared before the backend: members are initialised in order, and the backend is
  // built from this harness's input.
  Harness h;
  SdlInputBackend backend{h->input()};
};

TEST_F(SdlInput, TouchBeginsMovesAndEndsAtDrawablePixelsFromTheBottomLeft) {
  // In pixels this is 0.25 * 1280 = 320 across and 720 - 0.25 * 720 = 540 up from the bottom.
  // SDL's finger id 77 becomes the small id 0.
  Finger(SDL_FINGERDOWN, 77, 0.25f, 0.25f);
  EXPECT_EQ(PumpAndStep(), 1);
  ASSERT_EQ(input().touchCount(), 1);
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(input().GetTouch(0).fingerId, 0);
  EXPECT_FLOAT_EQ(input().GetTouch(0).position.x, 320.0f);
  EXPECT_FLOAT_EQ(input().GetTouch(0).position.y, 540.0f);

  // Moving down the screen lowers y: 720 - 0.75 * 720 = 180, a change of 180 - 540 = -360.
  Finger(SDL_FINGERMOTION, 77, 0.5f, 0.75f);
  PumpAndStep();
  ASSERT_EQ(input().touchCount(), 1);
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_FLOAT_EQ(input().GetTouch(0).position.x, 640.0f);
  EXPECT_FLOAT_EQ(input().GetTouch(0).position.y, 180.0f);
  EXPECT_FLOAT_EQ(input().GetTouch(0).deltaPosition.y, -360.0f);

  Finger(SDL_FINGERUP, 77, 0.5f, 0.75f);
  PumpAndStep();
  ASSERT_EQ(input().touchCount(), 1);
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Ended);
  // An ended touch is reported for one frame and is gone on the next, even with no new event.
  PumpAndStep();
  EXPECT_EQ(input().touchCount(), 0);
}

TEST_F(SdlInput, FingersGetTheLowestFreeIds) {
  Finger(SDL_FINGERDOWN, 1000, 0.1f, 0.1f);
  Finger(SDL_FINGERDOWN, 2000, 0.9f, 0.9f);
  PumpAndStep();
  ASSERT_EQ(input().touchCount(), 2);
  EXPECT_EQ(input().GetTouch(0).fingerId, 0);
  EXPECT_EQ(input().GetTouch(1).fingerId, 1);
  Finger(SDL_FINGERUP, 1000, 0.1f, 0.1f);
  PumpAndStep();
  // Finger 2000 still holds id 1, so the newcomer must take the 0 that finger 1000 gave up, not 2.
  Finger(SDL_FINGERDOWN, 3000, 0.5f, 0.5f);
  PumpAndStep();
  bool sawZeroAgain = false;
  for (const Touch& t : input().touches())
    if (t.fingerId == 0 && t.phase == TouchPhase::Began) sawZeroAgain = true;
  EXPECT_TRUE(sawZeroAgain);
}

TEST_F(SdlInput, StrayFingerEventsAreIgnored) {
  // A motion and a release with no press before them have no id to refer to, so the backend must
  // refuse both and create no touch.
  Finger(SDL_FINGERMOTION, 5, 0.5f, 0.5f);
  Finger(SDL_FINGERUP, 5, 0.5f, 0.5f);
  EXPECT_EQ(PumpAndStep(), 0);
  EXPECT_EQ(input().touchCount(), 0);
}

TEST_F(SdlInput, MouseButtonsAndPositionsAreScaledAndFlipped) {
  struct Case {
    Uint8 sdlButton;
    int button;
  } cases[] = {{SDL_BUTTON_LEFT, 0}, {SDL_BUTTON_RIGHT, 1}, {SDL_BUTTON_MIDDLE, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // At two pixels per point, (100 + 0.5) * 2 = 201 across and (50 + 0.5) * 2 = 101 down, which
    // the flip turns into 720 - 101 = 619.
    Mouse(SDL_MOUSEBUTTONDOWN, c.sdlButton, 100, 50);
    PumpAndStep();
    EXPECT_TRUE(input().GetMouseButtonDown(c.button));
    EXPECT_TRUE(input().GetMouseButton(c.button));
    // The centre of point (100, 50), in pixels from the bottom-left.
    EXPECT_FLOAT_EQ(input().mousePosition().x, 201.0f);
    EXPECT_FLOAT_EQ(input().mousePosition().y, 720.0f - 101.0f);
    Mouse(SDL_MOUSEBUTTONUP, c.sdlButton, 100, 50);
    PumpAndStep();
    EXPECT_TRUE(input().GetMouseButtonUp(c.button));
    EXPECT_FALSE(input().GetMouseButton(c.button));
  }
  // The last column of the top row: 639.5 * 2 = 1279 and 720 - 0.5 * 2 = 719, both still inside
  // the 1280 x 720 image.
  Mouse(SDL_MOUSEMOTION, 0, 639, 0);
  PumpAndStep();
  EXPECT_FLOAT_EQ(input().mousePosition().x, 1279.0f);
  EXPECT_FLOAT_EQ(input().mousePosition().y, 719.0f);
}

TEST_F(SdlInput, MouseEventsMadeFromTouchesAreDropped) {
  // SDL marks the mouse events it makes from touches with this id. Accepting them would report one
  // finger as both a touch and a mouse press.
  Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10, SDL_TOUCH_MOUSEID);
  Mouse(SDL_MOUSEMOTION, 0, 20, 20, SDL_TOUCH_MOUSEID);
  EXPECT_EQ(PumpAndStep(), 0);
  EXPECT_FALSE(input().GetMouseButton(0));
}

TEST_F(SdlInput, KeysMapAndRepeatsAreNotNewPresses) {
  Key(SDL_KEYDOWN, SDLK_SPACE);
  PumpAndStep();
  EXPECT_TRUE(input().GetKeyDown(KeyCode::Space));
  // A held key sends further key-down events with the repeat flag set. They must keep the key held
  // without reporting a new press.
  Key(SDL_KEYDOWN, SDLK_SPACE, 1);
  PumpAndStep();
  EXPECT_FALSE(input().GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(input().GetKey(KeyCode::Space));
  Key(SDL_KEYUP, SDLK_SPACE);
  PumpAndStep();
  EXPECT_TRUE(input().GetKeyUp(KeyCode::Space));
  EXPECT_FALSE(backend.quitRequested());
}

TEST_F(SdlInput, EscapeAndClosingTheWindowAskToQuit) {
  Key(SDL_KEYDOWN, SDLK_ESCAPE);
  PumpAndStep();
  EXPECT_TRUE(input().GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(backend.quitRequested());
  // Cleared between the steps so that the next check proves its own event asked to quit and does
  // not see the earlier request.
  backend.ClearQuit();
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  Push(close);
  PumpAndStep();
  EXPECT_TRUE(backend.quitRequested());
  backend.ClearQuit();
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  PumpAndStep();
  EXPECT_TRUE(backend.quitRequested());
}

// MapKey is static, so this needs neither the fixture nor a running SDL. Keypad Enter shares
// Return's code, and Caps Lock stands for keys without a mapping, which give None.
TEST(SdlKeys, MapToKeyCodes) {
  struct Case {
    SDL_Keycode sdl;
    KeyCode key;
  } cases[] = {{SDLK_a, KeyCode::A},         {SDLK_z, KeyCode::Z},          {SDLK_0, KeyCode::Alpha0},
               {SDLK_9, KeyCode::Alpha9},    {SDLK_F1, KeyCode::F1},        {SDLK_F12, KeyCode::F12},
               {SDLK_RETURN, KeyCode::Return}, {SDLK_KP_ENTER, KeyCode::Return}, {SDLK_LEFT, KeyCode::LeftArrow},
               {SDLK_DOWN, KeyCode::DownArrow}, {SDLK_TAB, KeyCode::Tab},    {SDLK_CAPSLOCK, KeyCode::None}};
  for (const Case& c : cases) EXPECT_EQ(SdlInputBackend::MapKey(c.sdl), c.key) << c.sdl;
}

}  // namespace
}  // namespace pb
