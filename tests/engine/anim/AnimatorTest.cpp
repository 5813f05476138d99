/*
 * Drives animators through whole frames of a harness and checks the state they are in, the values
 * they write and the messages they log. A test builds a controller (parameters, states,
 * transitions), hands it to an animator, changes a parameter or calls Play, then steps frames so
 * that the change is evaluated. Play shows its new state at once, while triggers and bools need a
 * frame before a transition is taken. Expected values follow from 60 frames a second, and the
 * frame that enters a state shows it at time zero, so clip time counts from the frame after.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimationBindings.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Harness.h"

namespace pb {
namespace {

// A prop with a child "Lid/Knob", an Animator on the prop, and a 60 fps harness.
class AnimatorTest : public ::testing::Test {
 protected:
  // Fills the fixture's pointers, so State() and the direct uses of prop, lid, knob and animator
  // are valid only after this call. No frame runs here, which lets a test set parameters or add
  // components before the first evaluation.
  Animator& Make(std::shared_ptr<AnimatorController> controller) {
    prop = &h->CreateObject("Prop");
    lid = &h->CreateObject("Lid", &prop->transform());
    knob = &h->CreateObject("Knob", &lid->transform());
    animator = &prop->AddComponent<Animator>();
    animator->controller = std::move(controller);
    return *animator;
  }
  std::string State(int layer = 0) { return animator->GetCurrentStateName(layer); }

  Harness h;
  GameObject* prop = nullptr;
  GameObject* lid = nullptr;
  GameObject* knob = nullptr;
  Animator* animator = nullptr;
};

// Idle --"popup"--> Pop --exit time--> Idle; "open" (bool) switches Idle <-> Open.
std::shared_ptr<AnimatorController> PopupController(float popLength = 0.5f) {
  auto c = AnimatorController::Make("Tile");
  // No transition tests "unused", so nothing can consume it. That makes it the parameter for
  // checking that a trigger stays set.
  c->AddTrigger("popup").AddTrigger("unused").AddBool("open");
  c->AddState("Idle", AnimationClip::Make("Idle", 1.0f, true));
  c->AddState("Pop", AnimationClip::Make("Pop", popLength));
  c->AddState("Open", AnimationClip::Make("Open", 1.0f, true));
  c->AddTransition("Idle", "Pop").When("popup");
  c->AddTransition("Pop", "Idle").AfterExitTime(1.0f);
  c->AddTransition("Idle", "Open").When("open");
  c->AddTransition("Open", "Idle").WhenNot("open");
  return c;
}

TEST_F(AnimatorTest, TriggerSetTwiceBeforeEvaluationCausesOneTransition) {
  Make(PopupController());
  EXPECT_EQ(State(), "Idle");
  animator->SetTrigger("popup");
  // A trigger is a flag and not a counter: setting it again before a frame has run adds nothing,
  // so a single transition consumes both calls.
  animator->SetTrigger("popup");
  h.Frames(1);
  EXPECT_EQ(State(), "Pop");
  EXPECT_FALSE(animator->IsTriggerSet("popup")) << "taking the transition consumes the trigger";
  // Pop lasts 0.5 s and leaves at normalized time 1, so 0.6 s takes it past its end with a few
  // frames to spare.
  h.Seconds(0.6f);
  EXPECT_EQ(State(), "Idle");
  h.Seconds(1.0f);
  EXPECT_EQ(State(), "Idle") << "a consumed trigger does not fire again";
}

TEST_F(AnimatorTest, TriggerNoTransitionUsesStaysSetUntilReset) {
  Make(PopupController());
  animator->SetTrigger("unused");
  h.Seconds(1.0f);
  EXPECT_TRUE(animator->IsTriggerSet("unused"));
  animator->ResetTrigger("unused");
  EXPECT_FALSE(animator->IsTriggerSet("unused"));

  // Set while Pop plays (Pop does not test it): it waits and fires on returning to Idle.
  animator->Play("Pop");
  animator->SetTrigger("popup");
  h.Frames(1);
  EXPECT_EQ(State(), "Pop");
  EXPECT_TRUE(animator->IsTriggerSet("popup"));
  // Pop ends after about 0.5 s, Idle is entered, and the waiting trigger leads straight back to
  // Pop. Roughly 0.1 s of the second Pop has then played, a normalized time near 0.2, which is why
  // the check below asks for less than 0.5.
  h.Seconds(0.6f);
  EXPECT_EQ(State(), "Pop");
  EXPECT_LT(animator->normalizedTime(), 0.5f) << "Pop was entered again after Idle";
  EXPECT_FALSE(animator->IsTriggerSet("popup"));
}

TEST_F(AnimatorTest, UnknownOrMistypedParametersAreLoggedAndIgnored) {
  Make(PopupController());
  // Parameter names are case sensitive: "Popup" is unknown, while "popup" exists but is a trigger.
  // Neither call may set the trigger, or the next frame would enter Pop.
  animator->SetTrigger("Popup");
  animator->SetBool("popup", true);
  h.Frames(1);
  EXPECT_EQ(State(), "Idle");
  EXPECT_TRUE(h.Logged("Animator on \"Prop\": no parameter named \"Popup\""));
  EXPECT_TRUE(h.Logged("Animator on \"Prop\": SetBool(\"popup\") ignored: the parameter has another type"));
  EXPECT_FALSE(animator->IsTriggerSet("popup"));
}

TEST_F(AnimatorTest, TransitionsOnConditionsAndExitTime) {
  using Act = std::function<void(Animator&)>;
  struct Case {
    const char* what;
    Act first;
    float seconds;
    Act then;  // optional, followed by one frame
    const char* expected;
  };
  const Act none = [](Animator&) {};
  // The last two cases bracket Pop's 0.5 s length: 0.4 s is still inside the clip and 0.55 s is
  // past its exit time.
  const std::vector<Case> cases = {
      {"nothing set stays", none, 0.5f, nullptr, "Idle"},
      {"trigger", [](Animator& a) { a.SetTrigger("popup"); }, 0.1f, nullptr, "Pop"},
      {"bool true", [](Animator& a) { a.SetBool("open", true); }, 0.1f, nullptr, "Open"},
      {"bool back to false", [](Animator& a) { a.SetBool("open", true); }, 0.1f,
       [](Animator& a) { a.SetBool("open", false); }, "Idle"},
      {"exit time not yet reached", [](Animator& a) { a.Play("Pop"); }, 0.4f, nullptr, "Pop"},
      {"exit time reached", [](Animator& a) { a.Play("Pop"); }, 0.55f, nullptr, "Idle"},
  };
  for (const auto& c : cases) {
    // A separate harness for every case keeps states, parameters and the clock from carrying over
    // to the next one. The fixture's own harness stays unused in this test.
    Harness fresh;
    auto& a = fresh->CreateObject("Prop").AddComponent<Animator>();
    a.controller = PopupController();
    c.first(a);
    fresh.Seconds(c.seconds);
    // A nullptr in the table makes an empty std::function, which tests false here; calling it
    // would throw.
    if (c.then) {
      c.then(a);
      fresh.Frames(1);
    }
    EXPECT_EQ(a.GetCurrentStateName(), c.expected) << c.what;
  }
}

TEST_F(AnimatorTest, AnyStateTransitionsComeFirstAndMayRestartTheirState) {
  // Pop lasts 1 s here so that it is still playing when "wake" is set again 0.5 s later. With the
  // default 0.5 s it could already have left for Idle, and the restart would not be tested.
  auto c = PopupController(1.0f);
  c->AddTrigger("wake");
  c->AddAnyStateTransition("Pop").When("wake");
  Make(c);
  animator->SetBool("open", true);
  h.Frames(1);
  ASSERT_EQ(State(), "Open");
  animator->SetTrigger("wake");
  animator->SetBool("open", false);  // Open -> Idle also holds, but Any State wins
  h.Frames(1);
  EXPECT_EQ(State(), "Pop");
  h.Seconds(0.5f);
  // Pop is the current state now, so this takes the Any State transition from Pop to itself.
  // Without a restart the normalized time would be about 0.5 and not 0.
  animator->SetTrigger("wake");
  h.Frames(1);
  EXPECT_EQ(State(), "Pop");
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.0f) << "the trigger restarted Pop";
}

TEST_F(AnimatorTest, ExitTimeBelowOneOnALoopingStateFiresInTheFirstLoop) {
  auto c = AnimatorController::Make("Loop");
  c->AddState("Spin", AnimationClip::Make("Spin", 1.0f, true));
  c->AddState("Stop");
  c->AddTransition("Spin", "Stop").AfterExitTime(0.5f);
  Make(c);
  // The two steps add up to 0.6 s of a 1 s loop, so the exit at 0.5 has to come in the first pass
  // and cannot wait for the loop to end.
  h.Seconds(0.4f);
  EXPECT_EQ(State(), "Spin");
  h.Seconds(0.2f);
  EXPECT_EQ(State(), "Stop");
}

TEST_F(AnimatorTest, PlayTakesBareAndLayerQualifiedNames) {
  auto c = PopupController();
  // The returned index places the next two states on the new layer. It is 1, since the base layer
  // is 0, and the Play and State calls below use that number directly.
  int overlay = c->AddLayer("Overlay");
  c->AddState("Blank", nullptr, overlay);
  c->AddState("Fire Animator", nullptr, overlay);
  Make(c);

  animator->Play("Base Layer.Open");
  EXPECT_EQ(State(), "Open");
  EXPECT_TRUE(animator->IsInState("Base Layer.Open"));
  animator->Play("Pop");
  EXPECT_EQ(State(), "Pop");
  // The layer prefix is split off and the rest, spaces included, is the state's name. Layer 0 must
  // stay in Pop, because layers hold their current states independently.
  animator->Play("Overlay.Fire Animator", 1);
  EXPECT_EQ(State(1), "Fire Animator");
  EXPECT_EQ(State(0), "Pop");
  animator->Play("Blank");  // found on the second layer when searching all
  EXPECT_EQ(State(1), "Blank");

  // A failed lookup logs the name as it was given and leaves the running state alone.
  animator->Play("Base Layer.Missing");
  EXPECT_TRUE(h.Logged("Animator on \"Prop\": no state named \"Base Layer.Missing\""));
  EXPECT_EQ(State(), "Pop");
}

TEST_F(AnimatorTest, PlayKeepsARunningStateUnlessGivenATime) {
  Make(PopupController(1.0f));
  animator->Play("Pop");
  h.Seconds(0.5f);
  // Without a time argument, Play on the state that is already running is a no-op, so the clock
  // stays near 0.5. An explicit time, even 0, moves the clock.
  animator->Play("Pop");
  EXPECT_NEAR(animator->normalizedTime(), 0.5f, 0.02f);
  animator->Play("Pop", 0, 0.0f);
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.0f);
  animator->Play("Pop", 0, 0.25f);
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.25f);
  // Playback goes on from the time given to Play: 0.25 plus 0.25 s of a 1 s clip gives the 0.5
  // expected below.
  h.Seconds(0.25f);
  AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo();
  EXPECT_TRUE(info.IsName("Pop"));
  EXPECT_TRUE(info.IsName("Base Layer.Pop"));
  EXPECT_NEAR(info.normalizedTime, 0.5f, 0.02f);
  EXPECT_FLOAT_EQ(info.length, 1.0f);
}

TEST_F(AnimatorTest, ClipEventsFireAtTheirTimesOncePerLoop) {
  auto clip = AnimationClip::Make("Wave", 1.0f, true);
  std::vector<std::pair<std::string, double>> fired;
  clip->AddEvent(0.0f, [&](Animator& a) { fired.push_back({"start", a.runtime().time().timeAsDouble()}); });
  clip->AddEvent(0.25f, [&](Animator& a) { fired.push_back({"quarter", a.runtime().time().timeAsDouble()}); });
  auto c = AnimatorController::Make("Wave");
  c->AddState("Wave", clip);
  Make(c);
  // Covers two full loops and the start event at 2.0 but stops short of the quarter event at 2.25,
  // hence five events. The start event has to fire on first entry as well as on each wrap.
  h.Seconds(2.1f);
  const std::vector<std::pair<std::string, double>> expected = {
      {"start", 0.0}, {"quarter", 0.25}, {"start", 1.0}, {"quarter", 1.25}, {"start", 2.0}};
  ASSERT_EQ(fired.size(), expected.size());
  // The tolerance is centred one frame after the nominal time and is one frame wide on both sides,
  // so an event at 0.25 may be seen from 0.25 to about 0.283. An event ahead of its time fails.
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(fired[i].first, expected[i].first) << i;
    // Fired in the frame that passes the time (the first evaluation is one frame in).
    EXPECT_NEAR(fired[i].second, expected[i].second + 1.0 / 60.0, 1.0 / 60.0 + 1e-6) << i;
  }
}

TEST_F(AnimatorTest, EventOfAClipThatDoesNotLoopFiresOnceAndReachesNamedListeners) {
  auto clip = AnimationClip::Make("Effect", 0.5f);
  // Both events sit exactly at the clip's end, the point where an off-by-one in the time range
  // would either skip them or repeat them while the end pose is held.
  clip->AddEvent(0.5f, "TileLogicComplete");
  clip->AddEvent(0.5f, "NobodyListens");
  auto c = AnimatorController::Make("Effect");
  c->AddState("Effect", clip);
  Make(c);
  int reports = 0;
  int id = animator->AddEventListener("TileLogicComplete", [&](const AnimationEvent& e) {
    EXPECT_EQ(e.functionName, "TileLogicComplete");
    ++reports;
  });
  h.Seconds(2.0f);
  EXPECT_EQ(reports, 1) << "a held end pose does not repeat the event";
  EXPECT_EQ(h->log().Count("Animator on \"Prop\": animation event \"NobodyListens\" has no receiver"), 1u);

  // Replaying from 0 crosses the event again. The count stays at 1 because the listener was
  // removed by the id that AddEventListener returned.
  animator->Play("Effect", 0, 0.0f);
  animator->RemoveEventListener(id);
  h.Seconds(1.0f);
  EXPECT_EQ(reports, 1);
}

TEST_F(AnimatorTest, ClipsAnimateTransformAndActivationOfTheObjectAndItsChildren) {
  auto clip = AnimationClip::Make("Open", 1.0f);
  clip->AnimateLocalPosition("", {{0, Vector3::zero()}, {1, Vector3{2, 4, 0}}});
  clip->AnimateLocalScale("Lid", {{0, Vector3::one()}, {1, Vector3{3, 3, 3}}});
  clip->AnimateLocalEulerAngles("Lid/Knob", {{0, Vector3::zero()}, {1, Vector3{0, 90, 0}}});
  clip->AnimateActive("Lid/Knob", {{0, true}, {0.5f, false}});
  // No child has this path. The curve must not keep the others in the clip from being applied, as
  // the checks below show.
  clip->AnimateLocalPosition("Missing/Path", {{0, Vector3::one()}});
  auto c = AnimatorController::Make("Chest");
  c->AddState("Closed");
  c->AddState("Open", clip);
  // The transition names "open" before the parameter is added, so the controller has to accept the
  // two in either order.
  c->AddTransition("Closed", "Open").When("open");
  c->AddBool("open");
  Make(c);
  // Set by hand so that a write from the clipless Closed state would show up as a changed
  // position.
  prop->transform().SetLocalPosition({9, 9, 9});
  h.Frames(5);
  EXPECT_EQ(prop->transform().localPosition(), (Vector3{9, 9, 9})) << "a state without a clip writes nothing";

  animator->SetBool("open", true);
  h.Frames(1);
  EXPECT_EQ(prop->transform().localPosition(), Vector3::zero()) << "the entered state shows its start pose";
  EXPECT_TRUE(knob->activeSelf());
  // The entering frame stood at time 0, so 15 frames make 15/60 = 0.25 s. The linear keys then
  // give y = 4 * 0.25 = 1, scale = 1 + 2 * 0.25 = 1.5 and angle = 90 * 0.25 = 22.5.
  h.Frames(15);  // 0.25 s into the clip
  EXPECT_NEAR(prop->transform().localPosition().y, 1.0f, 1e-3f);
  EXPECT_NEAR(lid->transform().localScale().x, 1.5f, 1e-3f);
  EXPECT_NEAR(knob->transform().localEulerAngles().y, 22.5f, 1e-2f);
  EXPECT_TRUE(knob->activeSelf());
  // Now 45 frames or 0.75 s in, past the activation key at 0.5 s. At 0.25 s the knob was still
  // active, so the flag is held and not blended.
  h.Frames(30);
  EXPECT_FALSE(knob->activeSelf()) << "activation steps at its key";
  h.Seconds(2.0f);
  EXPECT_EQ(prop->transform().localPosition(), (Vector3{2, 4, 0})) << "the end pose holds";
}

// A component from another module with an animatable alpha and colour.
struct Fader : Component {
  float alpha = 1.0f;
  Color tint = Color::white();
};

TEST_F(AnimatorTest, FloatAndColorPropertiesGoThroughRegisteredBindings) {
  // A clip names a property only by path and string. The binding ties that string to a component
  // type and a setter, so the animation code needs no knowledge of Fader.
  auto& bindings = h->GetService<AnimationBindings>();
  bindings.BindFloat<Fader>("alpha", [](Fader& f, float a) { f.alpha = a; });
  bindings.BindColor<Fader>("color", [](Fader& f, Color c) { f.tint = c; });
  auto clip = AnimationClip::Make("Fade", 1.0f);
  clip->AnimateFloat("Lid", "alpha", {{0, 1}, {1, 0}});
  // White and red differ in green and blue only, so halfway green is about 0.5 while red must stay
  // at exactly 1.
  clip->AnimateColor("Lid", "color", {{0, Color::white()}, {1, Color::red()}});
  // Nothing binds "glow". The message is expected once although the clip is evaluated in about 30
  // frames, so it must not be logged per frame.
  clip->AnimateFloat("", "glow", {{0, 1}});
  auto c = AnimatorController::Make("Fade");
  c->AddState("Fade", clip);
  Make(c);
  Fader& fader = lid->AddComponent<Fader>();
  h.Seconds(0.5f);
  EXPECT_NEAR(fader.alpha, 0.5f, 0.02f);
  EXPECT_NEAR(fader.tint.g, 0.5f, 0.02f);
  EXPECT_FLOAT_EQ(fader.tint.r, 1.0f);
  EXPECT_EQ(h->log().Count("Animator on \"Prop\": nothing on \"Prop\" has an animatable \"glow\""), 1u);
}

TEST_F(AnimatorTest, CrossfadeBlendsBothStatesOverItsDuration) {
  auto low = AnimationClip::Make("Low", 1.0f, true);
  // Both clips hold a constant height, 0 and 10, so the height read back is ten times the blend
  // weight of High, whatever time the clips have reached.
  low->AnimateLocalPosition("", {{0, Vector3::zero()}, {1, Vector3::zero()}});
  auto high = AnimationClip::Make("High", 1.0f, true);
  high->AnimateLocalPosition("", {{0, Vector3{0, 10, 0}}, {1, Vector3{0, 10, 0}}});
  auto c = AnimatorController::Make("Blend");
  c->AddTrigger("up");
  c->AddState("Low", low);
  c->AddState("High", high);
  c->AddTransition("Low", "High").When("up").WithDuration(0.5f);
  Make(c);
  animator->SetTrigger("up");
  h.Frames(1);
  EXPECT_TRUE(animator->IsInTransition());
  EXPECT_EQ(animator->GetNextAnimatorStateInfo().name, "High");
  // 15 frames are 0.25 s, half of the 0.5 s crossfade, so the weight is about 0.5 and the height
  // about 5. The 16 frames after that carry it past the end, where High alone counts.
  h.Frames(15);
  EXPECT_NEAR(prop->transform().localPosition().y, 5.0f, 0.4f);
  h.Frames(16);
  EXPECT_FALSE(animator->IsInTransition());
  EXPECT_EQ(State(), "High");
  EXPECT_FLOAT_EQ(prop->transform().localPosition().y, 10.0f);
}

TEST_F(AnimatorTest, ReenablingRestartsTheDefaultStateAndKeepsParameters) {
  Make(PopupController());
  animator->SetBool("open", true);
  h.Frames(1);
  ASSERT_EQ(State(), "Open");
  prop->SetActive(false);
  h.Frames(3);
  // This harness holds a single animator, so a count of 0 shows that switching its object off took
  // it out of the system.
  EXPECT_EQ(h->GetService<AnimatorSystem>().animatorCount(), 0u);
  prop->SetActive(true);
  // Read before a frame has run: activation itself puts the animator back in its default state.
  // The bool that was kept then leads to Open on the next frame.
  EXPECT_EQ(State(), "Idle");
  EXPECT_TRUE(animator->GetBool("open"));
  h.Frames(1);
  EXPECT_EQ(State(), "Open");
}

TEST_F(AnimatorTest, AnEventMayDestroyOrSwitchOffItsOwnObject) {
  auto clip = AnimationClip::Make("Vanish", 0.2f);
  int after = 0;
  // This event and the next share the time 0.1 and fire in the order they were added, so the first
  // one switches the object off before the second is reached.
  clip->AddEvent(0.1f, [](Animator& a) { a.gameObject().SetActive(false); });
  clip->AddEvent(0.1f, [&](Animator&) { ++after; });
  clip->AddEvent(0.15f, [](Animator& a) { a.runtime().Destroy(a.gameObject()); });
  auto c = AnimatorController::Make("Vanish");
  c->AddState("Vanish", clip);
  Make(c);
  // The handle turns false once the object is destroyed, which the raw prop pointer could not
  // show.
  Ref<GameObject> ref = prop;
  h.Seconds(0.5f);
  EXPECT_EQ(after, 0) << "events after the one that switched the object off are dropped";
  EXPECT_TRUE(ref);
  prop->SetActive(true);
  // Normalized 0.6 of a 0.2 s clip is 0.12 s: past both events at 0.1 and before the one at 0.15.
  // Only the destroying event is left to fire.
  animator->Play("Vanish", 0, 0.6f);
  h.Seconds(0.5f);
  EXPECT_FALSE(ref);
}

// An untouched window pauses idle loops so it can stop drawing; anything else still plays.
TEST_F(AnimatorTest, IdleLoopsPauseAfterTheLastTouchWhileTriggersStillPlay) {
  auto idle = AnimationClip::Make("Idle", 2.0f, true);
  // Rises one unit per second, so a height read during the loop equals the seconds played and a
  // pause shows as an unchanged height.
  idle->AnimateLocalPosition("", {{0, Vector3::zero()}, {2, Vector3{0, 2, 0}}});
  auto pop = AnimationClip::Make("Pop", 0.5f);
  pop->AnimateLocalScale("", {{0, Vector3::one()}, {0.5f, Vector3{2, 2, 2}}});
  auto c = AnimatorController::Make("Coin");
  c->AddTrigger("popup");
  c->AddState("Idle", idle);
  c->AddState("Pop", pop);
  c->AddTransition("Idle", "Pop").When("popup");
  c->AddTransition("Pop", "Idle").AfterExitTime(1.0f);
  Make(c);
  h->time().ambientPauseAfter = 1.0;
  h.Seconds(0.5f);
  const float moving = prop->transform().localPosition().y;
  EXPECT_GT(moving, 0.3f) << "before the pause the loop plays";
  h.Seconds(0.5f);
  const float paused = prop->transform().localPosition().y;
  // Compared exactly with the height before it: a paused loop must not move at all, even by one
  // frame's step.
  h.Seconds(0.5f);
  EXPECT_EQ(prop->transform().localPosition().y, paused) << "a second after the last touch the loop stands";

  animator->SetTrigger("popup");
  h.Frames(1);
  EXPECT_EQ(State(), "Pop") << "a trigger plays while idle loops are paused";
  h.Seconds(0.3f);
  EXPECT_GT(prop->transform().localScale().x, 1.3f);

  // The tap counts as a touch and starts the one-second wait again. Pop has about 0.2 s left, so
  // after 0.6 s Idle is back, and the last reading at 0.8 s still falls inside the wait.
  h->input().script().Tap({10, 10});
  h.Seconds(0.6f);
  EXPECT_EQ(State(), "Idle");
  const float resumed = prop->transform().localPosition().y;
  h.Seconds(0.2f);
  EXPECT_NE(prop->transform().localPosition().y, resumed) << "a touch resumes the loop";
}

// A state with nothing to show (no clip, or a clip that has played to its end and does not
// loop) is left alone between changes; every change still takes effect in its frame.
TEST_F(AnimatorTest, ARestingAnimatorStillAnswersEveryChangeAfterAQuietSpell) {
  auto open = AnimationClip::Make("Open", 0.5f);
  open->AnimateLocalPosition("", {{0, Vector3::zero()}, {0.5f, Vector3{2, 0, 0}}});
  auto c = AnimatorController::Make("Chest");
  c->AddBool("open");
  c->AddState("Closed");
  c->AddState("Open", open);
  c->AddTransition("Closed", "Open").When("open");
  c->AddTransition("Open", "Closed").WhenNot("open");
  Make(c);
  h.Seconds(1.0f);
  animator->SetBool("open", true);
  h.Frames(1);
  EXPECT_EQ(State(), "Open") << "a bool set after a quiet second";
  h.Seconds(1.0f);
  EXPECT_EQ(prop->transform().localPosition(), (Vector3{2, 0, 0}));
  // The clock is not clamped at 1: another second on a 0.5 s clip adds 2 to the normalized time,
  // even while the pose stands still.
  const float held = animator->normalizedTime();
  h.Seconds(1.0f);
  EXPECT_NEAR(animator->normalizedTime() - held, 2.0f, 0.05f) << "its clock runs on while it holds the end pose";
  animator->SetBool("open", false);
  h.Frames(1);
  EXPECT_EQ(State(), "Closed");
  h.Seconds(1.0f);
  animator->SetBool("open", true);
  h.Frames(1);
  EXPECT_EQ(State(), "Open");
  // The clip moves 4 units per second from x = 0. A value near 0 shows that entering Open
  // restarted it and did not return to the held pose at x = 2.
  EXPECT_LT(prop->transform().localPosition().x, 0.1f) << "played again from its start";
}

}  // namespace
}  // namespace pb
