// The boards' ambient animations: the barrel's route, the cannon, the monster's nap, objects
// that mirror others, the magazine, the rocks, the spinning prop and the game-over stickers.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Harness.h"
#include "engine/image/Sprite.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "game/services/Barrel.h"
#include "game/services/CannonAnimation.h"
#include "game/services/EyeballFollow.h"
#include "game/services/GameOverRandomizer.h"
#include "game/services/MagazineAnimation.h"
#include "game/services/MirroredObject.h"
#include "game/services/MonsterController.h"
#include "game/services/RockRotation.h"
#include "game/services/rotateSmoothly.h"
#include "tests/game/props/PropFixture.h"

using namespace pb;

namespace {

// The barrel walks three waypoints while the test notes each change of its index, so the list
// records the order of travel and not only the final place.
TEST(Barrel, FollowsItsWaypointsInOrderAndRoundAgainSwitchingWithinOneUnit) {
  PropFixture f;
  Runtime& r = f.runtime();
  GameObject& object = r.CreateObject("Barrel");
  auto& barrel = object.AddComponent<Barrel>();
  barrel.speed = 4.0f;
  const Vector3 path[] = {{5, 0, 0}, {5, 0, 5}, {0, 0, 5}};
  for (Vector3 p : path) {
    GameObject& w = r.CreateObject("Waypoint");
    w.transform().SetPosition(p);
    barrel.waypoints.push_back(&w);
  }
  // Seeding the list with the starting index means the loop only has to add changes, and its last
  // entry is always the waypoint being approached.
  std::vector<int> visited{barrel.current};
  // The limit of 1200 frames ends the loop if the barrel stops making progress; the list is then
  // too short and the final comparison fails instead of the test hanging.
  for (int step = 0; step < 1200 && visited.size() < 5; ++step) {
    f.h.Frames(1);
    if (barrel.current != visited.back()) {
      // The last entry still names the waypoint just left behind, so this must be read before the
      // new index is appended.
      const Vector3 reached = path[visited.back()];
      // It switched within one unit, then moved one step toward the next waypoint.
      EXPECT_LT(Vector3::Distance(object.transform().position(), reached),
                Barrel::WPradius + barrel.speed * r.time().fixedDeltaTime + 1e-4f);
      visited.push_back(barrel.current);
    }
  }
  // Five entries are needed to show the wrap: 0, 1, 2 is one pass, and the second 0, 1 proves that
  // the route starts over and keeps its order.
  EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 0, 1}));
}

// Builds the two-state machine the cannon test needs: the trigger leads from rest to firing, and
// firing ends by itself. With a one-second clip and an exit time of 1.0, the cannon is idle again
// about a second after it fires.
std::shared_ptr<AnimatorController> CannonController() {
  auto c = AnimatorController::Make("Cannon");
  c->AddTrigger("Spray");
  c->AddState("Base_anim");
  c->AddState("Fire", AnimationClip::Make("Fire", 1.0f)).loop = false;
  c->AddTransition("Base_anim", "Fire").When("Spray");
  c->AddTransition("Fire", "Base_anim").AfterExitTime(1.0f);
  return c;
}

// The test calls the trigger handler directly, without moving the die, and uses the sound as
// evidence that the cannon accepted the entry.
TEST(Cannon, SpraysWhenTheDieLandsInItOnlyWhileIdle) {
  PropFixture f;
  GameObject& object = f.runtime().CreateObject("Cannon");
  auto& cannon = object.AddComponent<CannonAnimation>();
  auto& animator = object.AddComponent<Animator>();
  animator.controller = CannonController();
  cannon.animator = &animator;
  auto& sound = object.AddComponent<AudioSource>();
  // The source must stay silent on its own, or the first check would pass without the cannon
  // having done anything.
  sound.playOnAwake = false;
  sound.clip = PropFixture::LongClip("Boom");
  cannon.SprayAudio = &sound;
  auto& dieCollider = f.die->AddComponent<BoxCollider>();
  f.h.Frames(2);
  cannon.OnTriggerEnter(dieCollider);
  EXPECT_TRUE(sound.isPlaying());
  // The trigger is only acted on when the animator updates, so frames must pass before the state
  // can read as firing. The rest of the test depends on that state, hence the assertion that stops
  // it.
  f.h.Frames(2);
  ASSERT_EQ(animator.GetCurrentStateName(), "Fire");
  // Without this stop, the sound of the first entry could still be playing and hide whether the
  // second entry started one.
  sound.Stop();
  cannon.OnTriggerEnter(dieCollider);
  EXPECT_FALSE(sound.isPlaying()) << "a firing cannon ignores the die";
  // 1.2 seconds outlasts the one-second firing state, so the next entry meets an idle cannon.
  f.h.Seconds(1.2f);
  cannon.OnTriggerEnter(dieCollider);
  EXPECT_TRUE(sound.isPlaying());
}

// The two waits bracket the seven-second limit: after 6.9 seconds the monster is still awake, and
// 0.2 seconds later, at 7.1, it has gone back to sleep.
TEST(Monster, WakesOnAnyEntrySleepsAfterSevenSecondsAndCanBeWokenAgain) {
  PropFixture f;
  GameObject& object = f.runtime().CreateObject("Monster");
  auto& monster = object.AddComponent<MonsterController>();
  auto& animator = object.AddComponent<Animator>();
  auto c = AnimatorController::Make("Monster");
  c->AddBool("Roar");
  c->AddBool("Stretch");
  // One state is enough, because the test reads the bools and never the state the animator is in.
  c->AddState("Sleep");
  animator.controller = c;
  monster.animator = &animator;
  monster.animatorBools = {"Roar", "Stretch"};
  // The entering collider belongs to the stone, not the die, which shows that waking does not
  // depend on the die.
  auto& stoneCollider = f.stone->AddComponent<BoxCollider>();
  f.h.Frames(1);
  monster.OnTriggerEnter(stoneCollider);
  EXPECT_TRUE(monster.recentlyAwoken);
  // Either bool is accepted, so the test holds whichever reaction the monster picks.
  EXPECT_TRUE(animator.GetBool("Roar") || animator.GetBool("Stretch"));
  f.h.Seconds(6.9f);
  EXPECT_TRUE(monster.recentlyAwoken);
  f.h.Seconds(0.2f);
  EXPECT_FALSE(monster.recentlyAwoken);
  // Both bools must be cleared on falling asleep, whichever one was set.
  EXPECT_FALSE(animator.GetBool("Roar") || animator.GetBool("Stretch"));
  monster.OnTriggerEnter(stoneCollider);
  EXPECT_TRUE(monster.recentlyAwoken);
}

// A leader moved to x = 1 puts the follower at x = -1 by default and at x = 1 with the axis
// inverted. Each setting gets its own fixture, so no position carries over.
TEST(MirroredObject, MovesOppositeOnEachAxisUnlessThatAxisIsInverted) {
  for (bool invertX : {false, true}) {
    PropFixture f;
    GameObject& leader = f.runtime().CreateObject("Leader");
    GameObject& follower = f.runtime().CreateObject("Reflection");
    auto& mirror = follower.AddComponent<MirroredObject>();
    mirror.objectToMirror = &leader;
    mirror.invertX = invertX;
    // This frame runs with the leader still at its starting place, so the move that follows is a
    // change made after the mirror began running.
    f.h.Frames(1);
    leader.transform().SetPosition({1, 0, 0});
    f.h.Frames(1);
    EXPECT_EQ(follower.transform().position(), (Vector3{invertX ? 1.0f : -1.0f, 0, 0}));
  }
}

TEST(Magazine, OpensOnlyTheFirstTime) {
  PropFixture f;
  GameObject& object = f.runtime().CreateObject("Magazine");
  auto& magazine = object.AddComponent<MagazineAnimation>();
  auto& animator = object.AddComponent<Animator>();
  auto c = AnimatorController::Make("Magazine");
  c->AddState("Closed");
  c->AddState("Open", AnimationClip::Make("Open", 2.0f));
  animator.controller = c;
  magazine.animator = &animator;
  f.h.Frames(1);
  magazine.PlayAnimation();
  f.h.Seconds(0.5f);
  // Half a second into a two-second clip gives a normalized time of about 0.25. A restart would
  // drop it close to 0 and fail the comparison below, whereas an ignored call lets it grow.
  const float firstTime = animator.GetCurrentAnimatorStateInfo().normalizedTime;
  magazine.PlayAnimation();
  f.h.Frames(1);
  EXPECT_EQ(animator.GetCurrentStateName(), "Open");
  EXPECT_GT(animator.GetCurrentAnimatorStateInfo().normalizedTime, firstTime) << "the second call does not restart it";
}

TEST(RockRotation, DrawsPickRightAngles) {
  // The values on the edges show that each quarter includes its upper end: 0.25 still gives 0,
  // while 0.3 gives 90; 0.5 gives 90 and 0.75 gives -90.
  const struct {
    float v, angle;
  } cases[] = {{0.1f, 0.0f}, {0.25f, 0.0f}, {0.3f, 90.0f}, {0.5f, 90.0f}, {0.75f, -90.0f}, {0.9f, 180.0f}};
  for (const auto& c : cases) EXPECT_EQ(RockRotation::AngleFor(c.v), c.angle) << c.v;
}

// A separate probe object, turned with LookAt from the same spot, supplies the expected rotation,
// so no angles have to be worked out by hand.
TEST(EyeballFollow, FacesTheDieLikeLookAtAlsoAfterItsParentMoves) {
  PropFixture f;
  GameObject& stand = f.runtime().CreateObject("Stand");
  // The turned parent makes the eye's local and world rotations differ, so mixing up the two would
  // show.
  stand.transform().SetEulerAngles({0, 30, 0});
  GameObject& eyeObject = f.runtime().CreateObject("Eye", &stand.transform());
  eyeObject.transform().SetLocalPosition({1, 0.5f, 0});
  auto& eye = eyeObject.AddComponent<EyeballFollow>();
  eye.currentPlayerTransform = f.die;
  f.die->transform().SetPosition({5, 1, 5});
  GameObject& probe = f.runtime().CreateObject("Probe");
  auto facesTheDie = [&] {
    // The probe has to be moved to the eye on every call, because the direction to the die depends
    // on where one looks from.
    probe.transform().SetPosition(eyeObject.transform().position());
    probe.transform().LookAt(f.die->transform().position());
    // A quaternion and its negative describe the same rotation, so the sign of the dot product is
    // dropped. A result above 0.9999 means the two differ by less than about 1.7 degrees.
    return std::abs(Quaternion::Dot(probe.transform().rotation(), eyeObject.transform().rotation()));
  };
  f.h.Frames(2);
  EXPECT_GT(facesTheDie(), 0.9999f);
  // Parent and target both change before a single frame runs, so a direction kept from the earlier
  // pose would be wrong.
  stand.transform().SetPosition({-3, 0, 2});
  stand.transform().SetEulerAngles({0, 120, 0});
  f.die->transform().SetPosition({-1, 2, 6});
  f.h.Frames(1);
  EXPECT_GT(facesTheDie(), 0.9999f) << "the stand's new pose is taken into account";
}

TEST(RotateSmoothly, TurnsThirtyDegreesASecondAboutTheVertical) {
  PropFixture f;
  GameObject& object = f.runtime().CreateObject("Spinner");
  object.AddComponent<rotateSmoothly>();
  f.h.Frames(1);
  // The baseline is taken after the first frame, so that only the measured second counts.
  const Quaternion before = object.transform().rotation();
  f.h.Seconds(1.0f);
  const float degrees = Quaternion::Angle(before, object.transform().rotation());
  // At 30 degrees a second, the tolerance of 0.6 allows for about 0.02 seconds of difference in
  // the time stepped.
  EXPECT_NEAR(degrees, 30.0f, 0.6f);
}

}  // namespace

namespace {

// The stickers one game-over screen shows in a run seeded `seed`, for `games` screens in a row.
std::vector<std::string> GameOverPicks(std::uint64_t seed, int games, bool* catchTaps = nullptr) {
  // Each call has its own harness, so the picks depend on the seed and not on earlier calls.
  pb::Harness h(seed);
  std::vector<std::string> picks;
  std::vector<pb::Image*> all;
  h.Build("GameOver", [&](pb::Runtime& r) {
    for (int g = 0; g < games; ++g) {
      auto& window = r.CreateObject("GameOverWindow");
      auto& stickers = window.AddComponent<GameOverRandomizer>();
      // Six stickers for ten spots means that repeats within one screen are unavoidable.
      for (int i = 0; i < 6; ++i) stickers.Stickers.push_back(std::make_shared<pb::Sprite>(pb::Sprite{"S" + std::to_string(i)}));
      for (int i = 0; i < 10; ++i) {
        auto& spot = r.CreateObject("Spot" + std::to_string(i), &window.transform()).AddComponent<pb::Image>();
        stickers.stickerPoxSpots.push_back(&spot);
        // Spots are collected window by window, so the first ten names returned belong to the
        // first game and the next ten to the second.
        all.push_back(&spot);
      }
    }
  });
  h.Frames(1);
  for (pb::Image* spot : all) {
    picks.push_back(spot->sprite ? spot->sprite->name : "none");
    // The flag is only ever raised here, so the caller must set it to false first.
    if (catchTaps && spot->raycastTarget) *catchTaps = true;
  }
  return picks;
}

}  // namespace

TEST(GameOverRandomizer, PicksAfreshEachGameAndTheStickersLetTapsThrough) {
  bool catchTaps = false;
  const auto first = GameOverPicks(3, 2, &catchTaps);
  EXPECT_FALSE(catchTaps) << "a sticker over the game-over window must not swallow a tap";
  // Two games of ten spots give twenty names, split at the tenth.
  const std::vector<std::string> game1(first.begin(), first.begin() + 10), game2(first.begin() + 10, first.end());
  EXPECT_EQ(std::count(game1.begin(), game1.end(), "none"), 0);
  EXPECT_NE(game1, game2) << "the next game of the same run shows other stickers";
  const auto other = GameOverPicks(4, 1);
  EXPECT_NE(game1, other) << "a game with another seed shows other stickers";
  // A one-screen run must equal the first screen of the two-screen run, so adding a later screen
  // does not disturb the earlier one.
  EXPECT_EQ(GameOverPicks(3, 1), game1) << "the same seed dresses the screen the same way";
}
