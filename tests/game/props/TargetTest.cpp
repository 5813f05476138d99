// Die-reactive props: a prop that breaks apart and reassembles exactly, and which contacts set
// a prop off and which only its sound waits out.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/props/target.h"
#include "game/services/GameEventLog.h"
#include "game/services/ReturnToOGPosition.h"
#include "tests/game/props/PropFixture.h"

using namespace pb;

namespace {

// A heap of three crates on a floor with a trigger above it, and the die dropped through it.
struct CrateHeap : PropFixture {
  // The constructor sets these pointers. They refer to components on objects of the fixture's
  // runtime, so nothing here deletes them.
  target* prop = nullptr;
  BoxCollider* sensor = nullptr;
  std::vector<Rigidbody*> crates;
  // Each crate's pose as built, read before the first frame. Index i means the same crate in
  // crates, starts and turns, so the three must be filled together.
  std::vector<Vector3> starts;
  std::vector<Quaternion> turns;
  Rigidbody* dieBody = nullptr;

  // Builds everything first and runs frames last, so the start steps see the finished heap: sensor
  // assigned, all pieces listed, die held still.
  CrateHeap() {
    GameObject& floor = runtime().CreateObject("Floor");
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<BoxCollider>().size = {30, 1, 30};
    GameObject& heap = runtime().CreateObject("Crate Heap");
    heap.transform().SetPosition({0, 0.2f, 0});
    prop = &heap.AddComponent<target>();
    prop->explosionPower = 60.0f;
    sensor = &heap.AddComponent<BoxCollider>();
    sensor->isTrigger = true;
    // Above the heap: the falling die passes through it and comes to rest below it.
    sensor->size = {3, 1.5f, 3};
    // The centre is relative to the heap at y 0.2, so the sensor is centred on 2.3 and spans 1.55
    // to 3.05. That is clear of the top crate, which ends at 0.8, and below the die's start at 4.
    sensor->center = {0, 2.1f, 0};
    prop->triggerCollider = sensor;
    const Vector3 at[] = {{-0.3f, 0.2f, 0.4f}, {0.3f, 0.2f, 0.4f}, {0.0f, 0.6f, 0.4f}};
    int n = 0;
    for (Vector3 p : at) {
      GameObject& crate = runtime().CreateObject("Crate " + std::to_string(++n));
      crate.transform().SetPosition(p);
      // Yaws of 20, 40 and 60 degrees: a piece put back unturned, or with another piece's
      // rotation, fails the rotation check.
      crate.transform().SetEulerAngles({0, 20.0f * static_cast<float>(n), 0});
      crate.AddComponent<BoxCollider>().size = Vector3::one() * 0.4f;
      auto& body = crate.AddComponent<Rigidbody>();
      body.SetMass(0.3f);
      body.pacesSubSteps = false;  // scenery, as the boards' pieces are
      crate.AddComponent<ReturnToOGPosition>();
      // The crates are created as objects of their own, not under the heap, so this list is what
      // ties them to the prop.
      prop->pieceRbs.push_back(&body);
      crates.push_back(&body);
      starts.push_back(crate.transform().position());
      turns.push_back(crate.transform().rotation());
    }
    die->transform().SetPosition({0, 4.0f, -0.6f});
    die->AddComponent<BoxCollider>();
    dieBody = &die->AddComponent<Rigidbody>();
    // Kinematic keeps gravity off the die, so a test can look at the untouched heap for as long as
    // it likes before calling Drop.
    dieBody->SetKinematic(true);
    h.Frames(2);
  }
  void Drop() { dieBody->SetKinematic(false); }
};

// Whether a piece is in the physics world: its body and collider enabled.
bool Simulated(const Rigidbody& piece) {
  // One enabled part is enough for true, so EXPECT_FALSE on this demands that both are off. The
  // collider is used unchecked: a piece without a BoxCollider must not be passed in.
  return piece.enabled() || piece.GetComponent<BoxCollider>()->enabled();
}

// Follows one knock in time from the moment the sensor goes off: loose at 1.0 s, asleep with the
// sensor back at 2.2 s, home again at 6.2 s.
TEST(TargetBreaking, PiecesStayPutUntilTheDieEntersThenFlyAndReassembleExactly) {
  CrateHeap f;
  for (Rigidbody* c : f.crates) {
    EXPECT_TRUE(c->isKinematic());
    EXPECT_FALSE(Simulated(*c)) << "a reassembled piece costs the simulation nothing";
  }
  f.h.Seconds(0.5f);
  // Compared exactly, with no tolerance: pieces outside the simulation must not settle or drift at
  // all while the die hangs above.
  for (size_t i = 0; i < f.crates.size(); ++i) EXPECT_EQ(f.crates[i]->transform().position(), f.starts[i]);
  f.Drop();
  // The prop turning its own sensor off is the sign of the hit, and time is counted from there.
  // Without a hit the later checks mean nothing, hence the assert.
  ASSERT_TRUE(f.h.StepUntil([&] { return !f.sensor->enabled(); }, 2.0f)) << "the die never set the heap off";
  f.h.Seconds(1.0f);
  float moved = 0.0f;
  for (size_t i = 0; i < f.crates.size(); ++i) {
    EXPECT_FALSE(f.crates[i]->isKinematic());
    // Keeps the largest distance only. One crate past 0.3 is enough, as the others may be blocked
    // or barely pushed.
    moved = std::max(moved, Vector3::Distance(f.crates[i]->transform().position(), f.starts[i]));
  }
  EXPECT_GT(moved, 0.3f) << "the knock scatters the pieces";
  // Adds up to 2.2 s since the hit, a margin of 0.2 s past the sensor's two seconds.
  f.h.Seconds(1.2f);
  EXPECT_TRUE(f.sensor->enabled()) << "the sensor is back two seconds after the hit";
  for (size_t i = 0; i < f.crates.size(); ++i)
    EXPECT_FALSE(Simulated(*f.crates[i])) << "piece " << i << " lies asleep where it landed, out of the world";
  f.h.Seconds(4.0f);
  for (size_t i = 0; i < f.crates.size(); ++i) {
    EXPECT_TRUE(f.crates[i]->isKinematic());
    EXPECT_FALSE(Simulated(*f.crates[i]));
    EXPECT_LT(Vector3::Distance(f.crates[i]->transform().position(), f.starts[i]), 1e-4f) << "piece " << i;
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped. A value above 0.99999 allows about half a degree of error.
    EXPECT_GT(std::abs(Quaternion::Dot(f.crates[i]->transform().rotation(), f.turns[i])), 0.99999f) << "piece " << i;
  }
}

// With piecesFly off the sensor must still go off and come back, and the reaction must still be
// reported; only the pieces stay out of it.
TEST(TargetBreaking, PiecesThatDoNotFlyKeepTheirPlacesAndTheKnockIsReportedAsEver) {
  CrateHeap f;
  f.prop->piecesFly = false;
  std::vector<std::string> reactions;
  GameEventLog::Of(f.runtime()).AddListener([&](const GameEvent& e) {
    // Other kinds of event are left out, so the comparison below counts the prop's own reports
    // alone.
    if (e.kind == GameEvent::Kind::Prop) reactions.push_back(e.reaction);
  });
  f.Drop();
  ASSERT_TRUE(f.h.StepUntil([&] { return !f.sensor->enabled(); }, 2.0f)) << "the die never set the heap off";
  f.h.Seconds(1.0f);
  for (size_t i = 0; i < f.crates.size(); ++i) {
    EXPECT_FALSE(Simulated(*f.crates[i]));
    EXPECT_EQ(f.crates[i]->transform().position(), f.starts[i]) << "piece " << i;
  }
  // Compares the whole list: a second report during the die's fall through the sensor would fail
  // as surely as a missing one.
  EXPECT_EQ(reactions, std::vector<std::string>{"break"});
  // Seven seconds after the hit, beyond the time a scattered heap needs to reassemble, so a late
  // move of the pieces would show as well.
  f.h.Seconds(6.0f);
  EXPECT_TRUE(f.sensor->enabled());
  for (size_t i = 0; i < f.crates.size(); ++i) EXPECT_EQ(f.crates[i]->transform().position(), f.starts[i]);
}

// What a plain collision and a trigger entry do, by type.
struct Case {
  target::Type type;
  bool viaTrigger;
  // False lets the fixture's stone make the contact instead of the die.
  bool dieTouches;
  // Expected alike for the cool-down flag, the sound and the animator's trigger: they come
  // together or not at all.
  bool reacts;
};

class TargetContacts : public ::testing::TestWithParam<Case> {};

// Calls the contact handlers directly, so the outcome depends on the prop's type and the toucher,
// not on how the physics steps.
TEST_P(TargetContacts, OnlyAnimatedPropsReactToPlainCollisionsAndOnlyTheDieSetsAPropOff) {
  const Case c = GetParam();
  PropFixture f;
  GameObject& object = f.runtime().CreateObject("Parrot");
  auto& prop = object.AddComponent<target>();
  prop.type = c.type;
  prop.animator = &PropFixture::TriggeredAnimator(object, "popup");
  auto& source = object.AddComponent<AudioSource>();
  // Otherwise the source could start by itself, and isPlaying would no longer prove a reaction.
  source.playOnAwake = false;
  source.clip = PropFixture::LongClip("Squawk");
  prop.makeSounds = true;
  prop.audioSource = &source;
  GameObject& toucher = c.dieTouches ? *f.die : *f.stone;
  auto& collider = toucher.AddComponent<BoxCollider>();
  if (c.viaTrigger)
    prop.OnTriggerEnter(collider);
  else
    prop.OnCollisionEnter(PropFixture::HitBy(toucher));
  EXPECT_EQ(prop.cooldown, c.reacts);
  EXPECT_EQ(source.isPlaying(), c.reacts) << "with no clips listed the source's own clip plays";
  EXPECT_EQ(prop.animator->IsTriggerSet("popup"), c.reacts);
  // Waits by the prop's own timer, so the check holds for whatever default it has. Where nothing
  // reacted the flag was never up.
  f.h.Seconds(prop.cooldownTimer + 0.1f);
  EXPECT_FALSE(prop.cooldown) << "the cool-down clears";
}

// The same physicsProp ignores the die's plain hit but reacts to its trigger entry, while the
// stone leaves even an animated prop alone by either route.
INSTANTIATE_TEST_SUITE_P(
    ByType, TargetContacts,
    ::testing::Values(Case{target::Type::animated, false, true, true}, Case{target::Type::physicsProp, false, true, false},
                      Case{target::Type::physicsTrigger, false, true, false},
                      Case{target::Type::physicsProp, true, true, true}, Case{target::Type::animated, true, false, false},
                      Case{target::Type::animated, false, false, false}));

TEST(TargetSounds, ATriggerEntryReactsDuringTheCoolDownButItsSoundWaits) {
  PropFixture f;
  GameObject& object = f.runtime().CreateObject("Lantern");
  auto& prop = object.AddComponent<target>();
  prop.animator = &PropFixture::TriggeredAnimator(object, "popup");
  auto& source = object.AddComponent<AudioSource>();
  source.playOnAwake = false;
  prop.makeSounds = true;
  prop.audioSource = &source;
  prop.audioClips = {PropFixture::LongClip("Clink")};
  // Long against the five frames between the two entries, so the second one surely falls within
  // the cool-down.
  prop.cooldownTimer = 3.0f;
  auto& dieCollider = f.die->AddComponent<BoxCollider>();
  prop.OnTriggerEnter(dieCollider);
  EXPECT_TRUE(source.isPlaying()) << "a listed clip plays on the source";
  // The sound and the trigger of the first entry are both cleared before the second; left as they
  // were, they would be taken for its effects.
  source.Stop();
  f.h.Frames(5);
  prop.animator->ResetTrigger("popup");
  prop.OnTriggerEnter(dieCollider);
  EXPECT_TRUE(prop.animator->IsTriggerSet("popup")) << "trigger entry ignores the cool-down";
  EXPECT_FALSE(source.isPlaying()) << "but the sound waits it out";
  // A source still playing makes no new sound either.
  f.h.Seconds(3.5f);
  // The 3.5 s outlast the 3 s cool-down even when counted from the second entry. So the running
  // source alone holds PlaySounds back, and the flag staying down shows that no new sound began.
  source.Play();
  prop.PlaySounds();
  EXPECT_FALSE(prop.cooldown);
}

}  // namespace

namespace {

TEST(PropReport, APropsReactionIsTracedButIsNoMoveOfTheGame) {
  PropFixture f;
  std::vector<GameEvent> seen;
  GameEventLog::Of(f.runtime()).AddListener([&](const GameEvent& e) { seen.push_back(e); });
  f.h.Seconds(1.0f);
  // The turn is the one real move, at about 1 s, and the prop reacts a second later. If props
  // counted as moves, lastEventTime would visibly jump.
  GameEventLog::Of(f.runtime()).Turn(1);
  const double lastMove = GameEventLog::Of(f.runtime()).lastEventTime();
  f.h.Seconds(1.0f);
  GameObject& object = f.runtime().CreateObject("Parrot");
  auto& prop = object.AddComponent<target>();
  prop.type = target::Type::animated;
  prop.OnCollisionEnter(PropFixture::HitBy(*f.die));
  // The turn is seen[0] and the prop's report seen[1]; the assert guards the indexing below.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].kind, GameEvent::Kind::Prop);
  EXPECT_EQ(seen[1].name, "Parrot");
  EXPECT_EQ(seen[1].reaction, "popup");
  EXPECT_EQ(GameEventLog::Of(f.runtime()).lastEventTime(), lastMove) << "props cannot hide a stalled game";
}

}  // namespace
