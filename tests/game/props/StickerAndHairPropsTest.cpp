// The markers, the turkey, the height gauge, the hair spray and the hand mirror: what the die
// sets off, and each cool-down.
#include <gtest/gtest.h>

#include "content/scenes/MirrorCrack.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "game/props/HairSprayTrigger.h"
#include "game/props/HandMirrorBreak.h"
#include "game/props/HeightInteraction.h"
#include "game/props/Markers.h"
#include "game/props/TurkeyStickerInteraction.h"
#include "tests/game/props/PropFixture.h"

using namespace pb;

namespace {

// The object is inactive while the component is added, so the seed and the play-on-awake setting
// are in place before it wakes; otherwise the particles could start with the defaults. The fixed
// seed makes their pattern repeatable.
ParticleSystem& QuietParticles(Runtime& r, const std::string& name, Transform* parent) {
  GameObject& object = r.CreateObject(name, parent);
  object.SetActive(false);
  auto& p = object.AddComponent<ParticleSystem>();
  p.randomSeed = 3;
  p.main.playOnAwake = false;
  object.SetActive(true);
  return p;
}

TEST(Markers, LogEveryHitAndWakeOneMarkerAndItsDrawingForTheDieOnly) {
  PropFixture f;
  Runtime& r = f.runtime();
  GameObject& object = r.CreateObject("Markers");
  auto& markers = object.AddComponent<Markers>();
  std::vector<Animator*> animators;
  std::vector<ParticleSystem*> scribbles;
  // Both tables list the colours in the same order, so one index selects a marker and its own part
  // of the drawing.
  Ref<GameObject> Markers::*slots[] = {&Markers::blueMarker,  &Markers::greenMarker, &Markers::orangeMarker,
                                       &Markers::purpleMarker, &Markers::redMarker,   &Markers::yellowMarker};
  Ref<GameObject> Markers::*images[] = {&Markers::blueImage,  &Markers::greenImage, &Markers::orangeImage,
                                        &Markers::purpleImage, &Markers::redImage,   &Markers::yellowImage};
  for (int i = 0; i < 6; ++i) {
    GameObject& marker = r.CreateObject("Marker " + std::to_string(i));
    animators.push_back(&PropFixture::TriggeredAnimator(marker, "Wake"));
    scribbles.push_back(&QuietParticles(r, "Scribble", &marker.transform()));
    markers.*slots[i] = &marker;
    GameObject& image = r.CreateObject("Image " + std::to_string(i));
    PropFixture::TriggeredAnimator(image, "Wake");
    markers.*images[i] = &image;
  }
  // The stone must produce the log line without starting the cool-down, which keeps the next hit
  // free for the die.
  markers.OnCollisionEnter(PropFixture::HitBy(*f.stone));
  EXPECT_TRUE(f.h.Logged("Something hit me"));
  EXPECT_FALSE(markers.recentlyHit);
  markers.OnCollisionEnter(PropFixture::HitBy(*f.die));
  EXPECT_TRUE(markers.recentlyHit);
  // Which marker wakes is not known in advance, so the test searches for it. It looks before any
  // frame runs, because an animator step would use up the trigger.
  int woken = -1;
  for (int i = 0; i < 6; ++i)
    if (animators[static_cast<size_t>(i)]->IsTriggerSet("Wake")) woken = i;
  ASSERT_GE(woken, 0);
  const Animator* image = (markers.*images[woken])->GetComponent<Animator>();
  EXPECT_TRUE(image->IsTriggerSet("Wake")) << "the marker's part of the drawing wakes with it";
  // The log length is taken just before the second hit: one more line means that the hit was
  // logged and nothing else was reported.
  const size_t lines = f.h.log().size();
  markers.OnCollisionEnter(PropFixture::HitBy(*f.die));
  EXPECT_EQ(f.h.log().size(), lines + 1) << "a hit while colouring is logged and otherwise ignored";
  // The extra 0.05 s keeps the check clear of the exact frame on which colouring ends.
  f.h.Seconds(Markers::kColouringSeconds + 0.05f);
  EXPECT_FALSE(markers.recentlyHit);
  EXPECT_TRUE(scribbles[static_cast<size_t>(woken)]->isPlaying()) << "the marker scribbles after a second";
}

TEST(TurkeyStickers, SpotsGrowStickersOnAHitStayFourSecondsThenShrink) {
  PropFixture f;
  Runtime& r = f.runtime();
  GameObject& object = r.CreateObject("Turkey");
  auto& turkey = object.AddComponent<TurkeyStickerInteraction>();
  auto star = std::make_shared<Sprite>();
  auto heart = std::make_shared<Sprite>();
  turkey.Stickers = {star, heart};
  for (int i = 0; i < 4; ++i) {
    GameObject& spot = r.CreateObject("Spot", &object.transform());
    // The spots get scales of 0.5, 0.6, 0.7 and 0.8, so growing them all to one common size would
    // fail the check.
    spot.transform().SetLocalScale(Vector3::one() * (0.5f + 0.1f * static_cast<float>(i)));
    turkey.stickerPoxSpots.push_back(&spot.AddComponent<SpriteRenderer>());
  }
  turkey.clips = {PropFixture::LongClip("Gobble")};
  // During this frame the turkey records each spot's scale in stickerScale and then hides the spot
  // at zero; the growth check below relies on those recorded values.
  f.h.Frames(1);
  for (auto& spot : turkey.stickerPoxSpots) {
    EXPECT_FALSE(spot->enabled());
    EXPECT_EQ(spot->transform().localScale(), Vector3::zero());
  }
  turkey.OnCollisionEnter(PropFixture::HitBy(*f.stone));
  EXPECT_FALSE(turkey.cooldown);
  turkey.OnCollisionEnter(PropFixture::HitBy(*f.die));
  EXPECT_TRUE(turkey.cooldown);
  EXPECT_EQ(f.SoundsPlaying(), 1);
  // A little longer than the growth, so that each spot has reached its full size.
  f.h.Seconds(turkey.stickerScaleDuration + 0.1f);
  for (size_t i = 0; i < 4; ++i) {
    auto& spot = turkey.stickerPoxSpots[i];
    EXPECT_TRUE(spot->enabled());
    EXPECT_TRUE(spot->sprite == star || spot->sprite == heart);
    EXPECT_NEAR(spot->transform().localScale().x, turkey.stickerScale[i], 1e-4f);
  }
  turkey.OnCollisionEnter(PropFixture::HitBy(*f.die));
  EXPECT_EQ(f.SoundsPlaying(), 1) << "hits while the spots show are ignored";
  // The wait above already used the growth time plus 0.1 s, so this brings the total since the hit
  // to the cool-down time plus 0.1 s.
  f.h.Seconds(turkey.stickerCooldownTime - turkey.stickerScaleDuration);
  EXPECT_FALSE(turkey.cooldown) << "ready again as the spots start to shrink";
  // The shrinking takes as long as the growth, and it began about 0.1 s ago.
  f.h.Seconds(turkey.stickerScaleDuration + 0.1f);
  for (auto& spot : turkey.stickerPoxSpots) EXPECT_NEAR(spot->transform().localScale().x, 0.0f, 1e-4f);
}

TEST(HeightGauge, DrawsGiveTheLevelsAtTheirEdges) {
  const struct {
    float v;
    int level;
  } cases[] = {{0.0f, 0}, {0.3f, 0}, {0.31f, 1}, {0.6f, 1}, {0.61f, 2}, {1.0f, 2}};
  // The upper edges belong to the lower level: 0.3 still gives 0 and 0.31 gives 1, while 0.6 still
  // gives 1 and 0.61 gives 2.
  for (const auto& c : cases) EXPECT_EQ(HeightInteraction::LevelFor(c.v), c.level) << c.v;
}

TEST(HeightGauge, TheDieSendsTheRingToALevelWithItsSoundThenItRestsFourSeconds) {
  PropFixture f;
  GameObject& object = f.runtime().CreateObject("Gauge");
  auto& gauge = object.AddComponent<HeightInteraction>();
  auto& animator = object.AddComponent<Animator>();
  auto controller = AnimatorController::Make("Gauge");
  controller->AddState("Rest");
  // These names must match the states that the gauge asks its animator to play.
  for (const char* s : {"Top", "Mid", "Bottom"}) controller->AddState(s, AnimationClip::Make(s, 1.0f));
  animator.controller = controller;
  gauge.animator = &animator;
  // One clip for each level, each long enough that a sound from the first hit still counts after
  // the second.
  gauge.clips = {PropFixture::LongClip("High"), PropFixture::LongClip("Middle"), PropFixture::LongClip("Low")};
  f.h.Frames(1);
  gauge.OnCollisionEnter(PropFixture::HitBy(*f.die));
  // The animator needs a frame before the requested state becomes the current one.
  f.h.Frames(1);
  const std::string state = animator.GetCurrentStateName();
  // The level is drawn at random, so each of the three states is accepted; what must not remain is
  // the rest state.
  EXPECT_TRUE(state == "Top" || state == "Mid" || state == "Bottom") << state;
  EXPECT_EQ(f.SoundsPlaying(), 1);
  gauge.OnCollisionEnter(PropFixture::HitBy(*f.die));
  // The count stays at one, so the hit during the cool-down added no second sound.
  EXPECT_EQ(f.SoundsPlaying(), 1);
  f.h.Seconds(gauge.cooldownTime + 0.05f);
  EXPECT_FALSE(gauge.cooldown);
}

TEST(HairSpray, SpraysOnTheDieAndRestsItsCoolDown) {
  PropFixture f;
  GameObject& object = f.runtime().CreateObject("Hair Spray");
  auto& spray = object.AddComponent<HairSprayTrigger>();
  // The cool-down is set here so that the wait below does not depend on the component's default.
  spray.cooldownTimer = 2.0f;
  ParticleSystem& mist = QuietParticles(f.runtime(), "Mist", &object.transform());
  // The spray is given the object that holds the particles, not the particle system itself.
  spray.particles = &mist.gameObject();
  // The stone comes first, while the mist is still quiet, so a spray set off by the wrong body
  // would show.
  spray.OnCollisionEnter(PropFixture::HitBy(*f.stone));
  EXPECT_FALSE(mist.isPlaying());
  spray.OnCollisionEnter(PropFixture::HitBy(*f.die));
  EXPECT_TRUE(mist.isPlaying());
  EXPECT_TRUE(spray.cooldown);
  f.h.Seconds(2.05f);
  EXPECT_FALSE(spray.cooldown);
}

TEST(HandMirror, CracksOnTheDieAndMendsToExactlyZeroAfterFiveSeconds) {
  PropFixture f;
  GameObject& object = f.runtime().CreateObject("Hand Mirror");
  auto& mirror = object.AddComponent<HandMirrorBreak>();
  mirror.mirrorMaterial = Material::Make("Mirror");
  // The strength starts above zero on purpose: the check after the first frame then proves that
  // the mirror resets the material to whole glass.
  mirror.mirrorMaterial->SetFloat("normalStrength", 0.4f);
  mirror.restoreDelta = 0.3f;  // 1, 0.7, 0.4, 0.1, then below zero: ends at exactly 0
  mirror.clip = PropFixture::LongClip("Crack");
  // The crack drawn over the glass follows its strength.
  GameObject& crackObject = f.runtime().CreateObject("Crack", &object.transform());
  auto& crack = crackObject.AddComponent<SpriteRenderer>();
  crack.sprite = MirrorCrack::Picture();
  auto& shows = object.AddComponent<MirrorCrack>();
  // The mirror and the crack picture are linked only through this shared material: one writes the
  // strength and the other reads it.
  shows.glass = mirror.mirrorMaterial;
  shows.crack = &crack;
  f.h.Frames(1);
  EXPECT_EQ(mirror.mirrorMaterial->GetFloat("normalStrength"), 0.0f);
  EXPECT_FALSE(crackObject.activeSelf()) << "whole glass shows no crack";
  mirror.OnCollisionEnter(PropFixture::HitBy(*f.die));
  // The hit sets the strength at once, without a frame, while the crack picture follows on the
  // next frame.
  EXPECT_EQ(mirror.mirrorMaterial->GetFloat("normalStrength"), 1.0f);
  EXPECT_TRUE(mirror.recentlyHit);
  f.h.Frames(1);
  EXPECT_TRUE(crackObject.activeSelf());
  EXPECT_EQ(crack.color.a, 1.0f);
  // With the frame before it this stays just under five seconds, so mending must not have begun.
  f.h.Seconds(4.9f);
  EXPECT_EQ(mirror.mirrorMaterial->GetFloat("normalStrength"), 1.0f) << "it stays cracked for five seconds";
  // This hit must neither play a second sound nor restart the five seconds; a restart would make
  // the one-second wait below run out.
  mirror.OnCollisionEnter(PropFixture::HitBy(*f.die));
  EXPECT_EQ(f.SoundsPlaying(), 1);
  // The first mending step takes the strength from 1 to 0.7, which is the first value under 0.9.
  ASSERT_TRUE(f.h.StepUntil([&] { return mirror.mirrorMaterial->GetFloat("normalStrength") < 0.9f; }, 1.0f));
  EXPECT_TRUE(crackObject.activeSelf());
  EXPECT_NEAR(crack.color.a, mirror.mirrorMaterial->GetFloat("normalStrength"), 1e-6f) << "the crack fades as it mends";
  ASSERT_TRUE(f.h.StepUntil([&] { return !mirror.recentlyHit; }, 1.0f));
  // Compared exactly: steps of 0.3 would run from 0.1 to -0.2, so the last one has to be held at
  // zero.
  EXPECT_EQ(mirror.mirrorMaterial->GetFloat("normalStrength"), 0.0f);
  f.h.Frames(1);
  EXPECT_FALSE(crackObject.activeSelf()) << "the mended mirror is whole again";
}

}  // namespace
