// The die's colour in make-up dust and its fade back; its hit noises and their cool-down.
#include <gtest/gtest.h>

#include "engine/fx/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "game/die/CollisionSound.h"
#include "game/die/DieColorChange.h"
#include "game/die/OnDieHit.h"
#include "tests/game/props/PropFixture.h"

using namespace pb;

namespace {

// Allows each channel, alpha included, to be off by just under 1e-4, so rounding in a fade does
// not fail a comparison.
bool Near(Color a, Color b) {
  return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f && std::abs(a.a - b.a) < 1e-4f;
}

// A powder puff whose dust colours the fixture's die. The test keeps its own handle on the
// material, so it can read the colours without going through the die.
struct MakeupDust : PropFixture {
  DieColorChange* dust = nullptr;
  std::shared_ptr<Material> dieMaterial = Material::Make("Die", Color::white());
  const Color pink{1.0f, 0.4f, 0.7f, 1.0f};

  MakeupDust() {
    GameObject& prop = runtime().CreateObject("Powder Puff");
    dust = &prop.AddComponent<DieColorChange>();
    dust->dieBasicColor = Color::white();
    // With a single entry the outcome is pink however the dust picks from the list.
    dust->dieColors = {pink};
    dust->dieMaterial = dieMaterial;
    dust->clip = LongClip("Puff");
    dust->animator = &TriggeredAnimator(prop, "popup");
    GameObject& cloud = runtime().CreateObject("Dust", &prop.transform());
    // Kept inactive until playOnAwake is off, so activating the cloud does not start it and a
    // playing system later proves that the die's entry did.
    cloud.SetActive(false);
    auto& particles = cloud.AddComponent<ParticleSystem>();
    particles.randomSeed = 7;
    particles.main.playOnAwake = false;
    cloud.SetActive(true);
    dust->MakeupDustParticleSystem = &particles;
    // Neither pink nor grey, so a test can tell an untouched emission from a coloured one and from
    // a reset one.
    dieMaterial->SetColor("_EmissionColor", Color{0.1f, 0.2f, 0.3f, 1.0f});
    die->AddComponent<BoxCollider>();
  }
  // Calls the handler directly, without physics. The collider is dereferenced unchecked, so the
  // object must already have a BoxCollider; the die gets one above, the stone in its own test.
  void Enter(GameObject& who) { dust->OnTriggerEnter(*who.GetComponent<BoxCollider>()); }
};

// The die is looked at 0.6 s and 4.5 s after the entry and is pink both times. The last wait adds
// 0.6 s plus the fade time, so the way back must begin after 4.5 s and be over by 5.1 s plus
// kFadeSeconds.
TEST(DieColorChange, TheDieTakesTheDustsColourAndFadesBackToItsOwnWithMidGreyEmission) {
  MakeupDust f;
  f.Enter(*f.die);
  EXPECT_TRUE(f.dust->cooldown);
  EXPECT_TRUE(Near(f.dieMaterial->GetColor("_EmissionColor"), f.pink)) << "the emission changes at once";
  EXPECT_TRUE(f.dust->MakeupDustParticleSystem->isPlaying());
  EXPECT_TRUE(Near(f.dust->MakeupDustParticleSystem->main.startColor, f.pink));
  EXPECT_EQ(f.SoundsPlaying(), 1);
  f.h.Seconds(0.6f);
  EXPECT_TRUE(Near(f.dieMaterial->GetColor("_Color"), f.pink)) << "the main colour fades in over half a second";
  f.h.Seconds(3.9f);
  EXPECT_TRUE(Near(f.dieMaterial->GetColor("_Color"), f.pink)) << "the die keeps its colour for resetDelay";
  f.h.Seconds(0.5f + DieColorChange::kFadeSeconds + 0.1f);
  EXPECT_FALSE(f.dust->cooldown);
  EXPECT_TRUE(Near(f.dieMaterial->GetColor("_Color"), Color::white()));
  EXPECT_TRUE(Near(f.dieMaterial->GetColor("_EmissionColor"), DieColorChange::kResetEmission));
}

TEST(DieColorChange, IgnoresEntriesDuringItsCoolDownAndAnythingButTheDie) {
  MakeupDust f;
  f.stone->AddComponent<BoxCollider>();
  f.Enter(*f.stone);
  EXPECT_FALSE(f.dust->cooldown);
  EXPECT_TRUE(Near(f.dieMaterial->GetColor("_EmissionColor"), Color{0.1f, 0.2f, 0.3f, 1.0f}));
  f.Enter(*f.die);
  f.h.Seconds(3.0f);
  const int sounds = f.SoundsPlaying();
  // Green makes an entry that slips through visible: the emission would leave pink.
  f.dust->dieColors = {Color{0, 1, 0, 1}};
  f.Enter(*f.die);
  EXPECT_EQ(f.SoundsPlaying(), sounds);
  EXPECT_TRUE(Near(f.dieMaterial->GetColor("_EmissionColor"), f.pink));
  // Once the colour is reset the dust works again.
  f.h.Seconds(2.6f);
  // 5.6 s after the first entry. Green now shows that the entry was accepted and that the list is
  // read afresh.
  f.Enter(*f.die);
  EXPECT_TRUE(Near(f.dieMaterial->GetColor("_EmissionColor"), Color{0, 1, 0, 1}));
}

TEST(CollisionSound, AnyCollisionPlaysButAtMostOnceEveryFourSeconds) {
  PropFixture f;
  auto& sound = f.stone->AddComponent<CollisionSound>();
  sound.clip = {PropFixture::LongClip("Clonk")};
  sound.OnCollisionEnter(PropFixture::HitBy(*f.stone));  // not the die: it sounds all the same
  EXPECT_EQ(f.SoundsPlaying(), 1);
  // Hits at 0.7, 1.4, 2.1, 2.8 and 3.5 s must stay silent and must not restart the cool-down
  // either: it has to be over at 4.1 s, counted from the first sound.
  for (int i = 0; i < 5; ++i) {
    f.h.Seconds(0.7f);
    sound.OnCollisionEnter(PropFixture::HitBy(*f.die));
  }
  EXPECT_EQ(f.SoundsPlaying(), 1) << "3.5 s after the first sound";
  f.h.Seconds(0.6f);
  EXPECT_FALSE(sound.cooldown);
  sound.OnCollisionEnter(PropFixture::HitBy(*f.die));
  // Two, because the long first clip is still sounding when the second starts.
  EXPECT_EQ(f.SoundsPlaying(), 2);
}

TEST(OnDieHit, OnlyTheDieMakesTheNoise) {
  PropFixture f;
  auto& source = f.stone->AddComponent<AudioSource>();
  source.playOnAwake = false;
  source.clip = PropFixture::LongClip("Bonk");
  auto& hit = f.stone->AddComponent<OnDieHit>();
  hit.collisionNoise = &source;
  GameObject& pebble = f.runtime().CreateObject("Pebble");
  // The pebble goes first: after a hit by the die the source would already be playing and its
  // silence could not be tested.
  hit.OnCollisionEnter(PropFixture::HitBy(pebble));
  EXPECT_FALSE(source.isPlaying());
  hit.OnCollisionEnter(PropFixture::HitBy(*f.die));
  EXPECT_TRUE(source.isPlaying());
}

}  // namespace
