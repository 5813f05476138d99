/*
 * Runs the audio manager in small scenes and checks the sound levels, the pool of effect sources
 * and the rule that a scene keeps one manager. A level lives in two places under the same key: the
 * mixer holds what is heard now, and the preferences hold what the next scene restores; -80 is
 * silent and 0 is on. Stored values have to be set before the first frame, because the manager
 * applies them when it starts. Most pool checks then let time pass and compare the lists of free
 * and playing sources.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Harness.h"
#include "engine/ui/Toggle.h"
#include "game/services/AudioManager.h"

namespace {

pb::AudioClipPtr Beep(const std::string& name, float seconds) {
  std::vector<float> samples(static_cast<std::size_t>(seconds * 48000.0f), 0.25f);
  return pb::AudioClip::FromSamples(name, std::move(samples), 1);
}

float MixerLevel(pb::Runtime& runtime, const std::string& parameter) {
  // This start value matches no level the tests expect, so a parameter that the mixer leaves
  // unfilled cannot pass for 0.
  float value = 12345.0f;
  runtime.GetService<pb::AudioMixer>().GetFloat(parameter, value);
  return value;
}

// A scene with one audio manager and a pool of `poolSize` effect sources.
pb::SceneBuilder ManagerScene(int poolSize, AudioManager** out = nullptr) {
  // The size and the pointer are captured by value because the builder may run long after this
  // function returns, as when a scene is registered for later. A variable given as `out` must
  // still exist at that time.
  return [poolSize, out](pb::Runtime& runtime) {
    auto& object = runtime.CreateObject("AudioManager");
    auto& manager = object.AddComponent<AudioManager>();
    for (int i = 0; i < poolSize; ++i) {
      auto& sourceObject = runtime.CreateObject("Source" + std::to_string(i), &object.transform());
      auto& source = sourceObject.AddComponent<pb::AudioSource>();
      // Sources that started by themselves would count as busy before any effect was played.
      source.playOnAwake = false;
      // The order of insertion is the order in which the pool hands its sources out, which the
      // pool tests rely on.
      manager.sources.push_back(&source);
    }
    if (out) *out = &manager;
  };
}

TEST(AudioManagerLevels, StartRestoresStoredLevelsAndTreatsAbsentAsOn) {
  struct Case {
    const char* label;
    std::optional<float> storedMusic, storedEffects;
    float music, effects;
  };
  const Case cases[] = {
      {"first run: nothing stored", std::nullopt, std::nullopt, 0.0f, 0.0f},
      {"music off", -80.0f, std::nullopt, -80.0f, 0.0f},
      {"effects off", 0.0f, -80.0f, 0.0f, -80.0f},
      {"a value the game never writes goes through unchanged", -20.0f, 0.0f, -20.0f, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // A new harness for each case keeps one case's stored levels from reaching the next.
    pb::Harness h;
    // Something left the mixer silenced before this scene started.
    h->GetService<pb::AudioMixer>().SetFloat("MusicVolume", -80.0f);
    h->GetService<pb::AudioMixer>().SetFloat("SFXVolume", -80.0f);
    // The key is written only when the case has a value, since an absent key and a stored 0 are
    // separate cases.
    if (c.storedMusic) h->preferences().SetFloat("MusicVolume", *c.storedMusic);
    if (c.storedEffects) h->preferences().SetFloat("SFXVolume", *c.storedEffects);
    h.Build("Board", ManagerScene(1));
    h.Frames(1);
    EXPECT_FLOAT_EQ(MixerLevel(h.runtime(), "MusicVolume"), c.music);
    EXPECT_FLOAT_EQ(MixerLevel(h.runtime(), "SFXVolume"), c.effects);
  }
}

// Setting the switch through its normal path would call the handler, which stores a level. The
// test therefore counts handler calls and also checks that a missing key stays missing.
TEST(AudioManagerLevels, StoredMuteShowsTheSwitchOnWithoutCallingItsHandler) {
  struct Case {
    const char* label;
    std::optional<float> stored;
    bool switchOn;
  };
  const Case cases[] = {
      {"muted", -80.0f, true},
      {"on", 0.0f, false},
      {"nothing stored: as the scene set it", std::nullopt, false},
      {"unknown value: as the scene set it", -30.0f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    pb::Harness h;
    if (c.stored) h->preferences().SetFloat("MusicVolume", *c.stored);
    pb::Toggle* musicSwitch = nullptr;
    int handlerCalls = 0;
    h.Build("Menu", [&](pb::Runtime& runtime) {
      AudioManager* manager = nullptr;
      ManagerScene(1, &manager)(runtime);
      musicSwitch = &runtime.CreateObject("MusicToggle").AddComponent<pb::Toggle>();
      // The manager pointer is local to the builder and so is captured by value; the counter
      // outlives the scene's building and can be captured by reference.
      musicSwitch->onValueChanged.AddListener([&handlerCalls, manager](bool on) {
        ++handlerCalls;
        manager->MuteMusic(on);
      });
      // The link must be made before the first frame, when the manager reads the stored level and
      // sets the switch.
      manager->musicToggle = musicSwitch;
    });
    h.Frames(1);
    EXPECT_EQ(musicSwitch->isOn(), c.switchOn);
    EXPECT_EQ(handlerCalls, 0);
    EXPECT_EQ(h->preferences().HasKey("MusicVolume"), c.stored.has_value());
  }
}

// Follows one setting through its whole life: switched off in the menu, stored, restored by the
// board's manager, then switched on again from there.
TEST(AudioManagerLevels, SwitchesStoreTheirLevelAndTheNextSceneRestoresIt) {
  pb::Harness h;
  AudioManager* manager = nullptr;
  h->scenes().Register("Board", ManagerScene(1));
  h.Build("Menu", ManagerScene(1, &manager));
  h.Frames(1);

  manager->MuteMusic(true);
  manager->MuteSFX(true);
  EXPECT_FLOAT_EQ(MixerLevel(h.runtime(), "MusicVolume"), -80.0f);
  EXPECT_FLOAT_EQ(MixerLevel(h.runtime(), "SFXVolume"), -80.0f);
  // The fallback of 1.0 is neither of the two levels, so a key that was never written fails the
  // check.
  EXPECT_FLOAT_EQ(h->preferences().GetFloat("MusicVolume", 1.0f), -80.0f);
  EXPECT_FLOAT_EQ(h->preferences().GetFloat("SFXVolume", 1.0f), -80.0f);

  // The mixer is reset behind the game's back; the next scene's manager restores it.
  h->GetService<pb::AudioMixer>().ClearFloat("MusicVolume");
  // The menu's manager goes with its scene, so from here on the test asks for the current instance
  // instead of using the old pointer.
  h->scenes().LoadNow("Board");
  h.Frames(1);
  EXPECT_FLOAT_EQ(MixerLevel(h.runtime(), "MusicVolume"), -80.0f);
  ASSERT_NE(AudioManager::Instance(h.runtime()), nullptr);

  AudioManager::Instance(h.runtime())->MuteMusic(false);
  EXPECT_FLOAT_EQ(MixerLevel(h.runtime(), "MusicVolume"), 0.0f);
  EXPECT_FLOAT_EQ(h->preferences().GetFloat("MusicVolume", 1.0f), 0.0f);
}

// Unmuting goes by the stored setting. With 0 stored the music returns to 0, with -80 it stays
// silent, and with nothing stored the mixer keeps the -80 of the temporary mute.
TEST(AudioManagerLevels, TemporaryMuteNeverTouchesTheStoredSetting) {
  struct Case {
    const char* label;
    std::optional<float> stored;
    float afterUnmute;  // the level was -80 from the temporary mute
  };
  const Case cases[] = {
      {"nothing stored: left where it is", std::nullopt, -80.0f},
      {"stored on: opened again", 0.0f, 0.0f},
      {"stored off: stays off", -80.0f, -80.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    pb::Harness h;
    if (c.stored) h->preferences().SetFloat("MusicVolume", *c.stored);
    AudioManager* manager = nullptr;
    h.Build("Menu", ManagerScene(1, &manager));
    h.Frames(1);
    manager->MuteMusicTemporarily(true);
    EXPECT_FLOAT_EQ(MixerLevel(h.runtime(), "MusicVolume"), -80.0f);
    manager->MuteMusicTemporarily(false);
    EXPECT_FLOAT_EQ(MixerLevel(h.runtime(), "MusicVolume"), c.afterUnmute);
    // The key must be neither created nor removed by the mute, so its presence has to match the
    // start of the case.
    EXPECT_EQ(h->preferences().HasKey("MusicVolume"), c.stored.has_value());
    if (c.stored) {
      EXPECT_FLOAT_EQ(h->preferences().GetFloat("MusicVolume"), *c.stored);
    }
  }
}

// A caller of the timed mute, as the board is during its shuffle video.
class MuteCaller : public pb::Behaviour {};

struct TimedMuteCase {
  const char* name;
  std::optional<float> stored;  // "MusicVolume" when the mute starts; none: never set
  std::optional<float> switchedDuring;  // the player's switch during the mute
  float after;
};

// The fixture adds nothing of its own; it only gives the parameterized test a type that carries a
// case.
class TimedMute : public testing::TestWithParam<TimedMuteCase> {};

// The timed mute silences the music for its period and then gives back the player's own
// setting, as stored when it ends; it never writes the store itself.
TEST_P(TimedMute, SilencesForItsPeriodThenRestoresTheStoredSetting) {
  const TimedMuteCase& c = GetParam();
  pb::Harness h;
  if (c.stored) h->preferences().SetFloat("MusicVolume", *c.stored);
  AudioManager* manager = nullptr;
  h.Build("Board", ManagerScene(1, &manager));
  auto& caller = h->CreateObject("Board manager").AddComponent<MuteCaller>();
  h.Frames(1);
  // The float argument selects the overload that returns a routine, which the caller object then
  // runs; the overload taking a bool switches at once.
  caller.StartRoutine(manager->MuteMusic(8.0f));
  h.Seconds(4.0f);
  // The comparison yields a bool and so selects the immediate switch: a level of -80 becomes true,
  // meaning muted.
  if (c.switchedDuring) manager->MuteMusic(*c.switchedDuring < 0.0f);
  // Together the waits reach 7.9 seconds, just inside the eight-second mute; the later 0.2 brings
  // the total to 8.1, just past its end.
  h.Seconds(3.9f);
  if (!c.switchedDuring) {
    EXPECT_FLOAT_EQ(MixerLevel(h.runtime(), "MusicVolume"), -80.0f);
  }
  h.Seconds(0.2f);
  EXPECT_FLOAT_EQ(MixerLevel(h.runtime(), "MusicVolume"), c.after);
  // A switch made during the mute changes the store rightfully, so the stored value is compared
  // only when there was none.
  if (c.stored && !c.switchedDuring) {
    EXPECT_FLOAT_EQ(h->preferences().GetFloat("MusicVolume"), *c.stored);
  }
}

// The last argument names each test after its case. GoogleTest needs these names to be unique and
// free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    AudioManagerLevels, TimedMute,
    testing::Values(TimedMuteCase{"MusicOffStaysOff", -80.0f, std::nullopt, -80.0f},
                    TimedMuteCase{"MusicOnComesBack", 0.0f, std::nullopt, 0.0f},
                    TimedMuteCase{"NothingStoredMeansOn", std::nullopt, std::nullopt, 0.0f},
                    TimedMuteCase{"TurnedOffDuringTheMuteStaysOff", 0.0f, -80.0f, -80.0f}),
    [](const testing::TestParamInfo<TimedMuteCase>& i) { return std::string(i.param.name); });

// The sweep is sampled at 0.25 seconds, where it must lie strictly between its two ends, and again
// at 0.55, when the half second is over. The midpoint check leaves the shape of the curve open.
TEST(AudioManagerLevels, SceneStartOpensTheLowPassOverHalfASecond) {
  pb::Harness h;
  h->GetService<pb::AudioMixer>().SetFloat("CutoffFreq", 500.0f);
  h.Build("Board", ManagerScene(1));
  h.Seconds(0.25f);
  float halfway = MixerLevel(h.runtime(), "CutoffFreq");
  EXPECT_GT(halfway, 500.0f);
  EXPECT_LT(halfway, 22000.0f);
  h.Seconds(0.3f);
  EXPECT_FLOAT_EQ(MixerLevel(h.runtime(), "CutoffFreq"), 22000.0f);
}

TEST(AudioManagerPool, EffectsBeyondThePoolAreDroppedAndFreedSourcesAreReusedInOrder) {
  pb::Harness h;
  AudioManager* manager = nullptr;
  h.Build("Board", ManagerScene(4, &manager));
  h.Frames(1);
  auto shortClip = Beep("short", 0.1f);
  auto longClip = Beep("long", 2.0f);
  // Keeps the original order of the sources, so the checks below do not depend on how the manager
  // rearranges its own lists.
  std::vector<pb::AudioSource*> pool;
  for (auto& s : manager->sources) pool.push_back(s.get());

  // The short clip takes the first source and the three long ones take the others, which leaves no
  // source for a fifth effect.
  manager->PlaySFXClip(shortClip);
  for (int i = 0; i < 3; ++i) manager->PlaySFXClip(longClip);
  EXPECT_TRUE(manager->sourcesAvailable().empty());
  manager->PlaySFXClip(Beep("fifth", 1.0f));
  EXPECT_EQ(manager->sourcesPlaying().size(), 4u);
  for (auto* s : pool) EXPECT_NE(s->clip->name(), "fifth");

  // The short one ends; the next effect plays on that very source.
  h.Seconds(0.3f);
  ASSERT_EQ(manager->sourcesAvailable().size(), 1u);
  EXPECT_EQ(manager->sourcesAvailable().front().get(), pool[0]);
  auto next = Beep("next", 0.5f);
  manager->PlaySFXClip(next);
  EXPECT_EQ(pool[0]->clip, next);
  EXPECT_TRUE(pool[0]->isPlaying());

  // Sources that finish in the same frame come back in the order they were handed out.
  h.Seconds(2.0f);
  // By now 2.3 seconds have passed. The first source finished its half-second clip at about 0.8,
  // and the three two-second clips ended together at about 2.0, so the first source leads the
  // list.
  ASSERT_EQ(manager->sourcesAvailable().size(), 4u);
  EXPECT_EQ(manager->sourcesAvailable()[0].get(), pool[0]);
  EXPECT_EQ(manager->sourcesAvailable()[1].get(), pool[1]);
  EXPECT_EQ(manager->sourcesAvailable()[2].get(), pool[2]);
  EXPECT_EQ(manager->sourcesAvailable()[3].get(), pool[3]);
}

// With a pool of one, an empty free list means that the source is held. The delay of 0.8 plus the
// clip's 0.1 ends at 0.9 seconds, between the checks at 0.5 and 1.1.
TEST(AudioManagerPool, DelayedEffectHoldsItsSourceThroughTheDelay) {
  pb::Harness h;
  AudioManager* manager = nullptr;
  h.Build("Board", ManagerScene(1, &manager));
  h.Frames(1);
  manager->PlaySFXClip(Beep("splash", 0.1f), 0.8f);
  h.Seconds(0.5f);
  EXPECT_TRUE(manager->sourcesAvailable().empty());
  h.Seconds(0.6f);
  EXPECT_EQ(manager->sourcesAvailable().size(), 1u);
}

// With empty clip lists a request must log a warning and take no source; once clips are given, the
// same call plays one.
TEST(AudioManagerPool, PopAndClickWithNoClipsAreRefusedWithAWarning) {
  pb::Harness h;
  AudioManager* manager = nullptr;
  h.Build("Board", ManagerScene(2, &manager));
  h.Frames(1);
  manager->PlayUIPopClip();
  manager->PlayUIClickClip();
  EXPECT_TRUE(h.Logged("AudioManager has no uiPops to play"));
  EXPECT_TRUE(h.Logged("AudioManager has no uiClicks to play"));
  EXPECT_TRUE(manager->sourcesPlaying().empty());

  manager->uiPops = {Beep("pop1", 0.1f), Beep("pop2", 0.1f)};
  manager->PlayUIPopClip();
  ASSERT_EQ(manager->sourcesPlaying().size(), 1u);
  // Either of the two clips may be chosen, so only the part their names share is checked.
  EXPECT_NE(manager->sourcesPlaying().front()->clip->name().find("pop"), std::string::npos);
}

TEST(AudioManagerInstance, SecondManagerInTheSceneRemovesItselfAndAnUnloadedOneReadsAbsent) {
  pb::Harness h;
  AudioManager* first = nullptr;
  h.Build("Menu", [&](pb::Runtime& runtime) {
    ManagerScene(1, &first)(runtime);
    // This manager is added after the first one, and it is the later one that has to go, together
    // with its object.
    runtime.CreateObject("Second").AddComponent<AudioManager>();
  });
  h.Frames(1);
  EXPECT_EQ(AudioManager::Instance(h.runtime()), first);
  EXPECT_EQ(h->Find("Second"), nullptr);

  // Loading a scene without a manager shows that the instance lookup returns null and not a
  // pointer to the unloaded one.
  h->scenes().Register("Empty", [](pb::Runtime&) {});
  h->scenes().LoadNow("Empty");
  h.Frames(1);
  EXPECT_EQ(AudioManager::Instance(h.runtime()), nullptr);
}

}  // namespace
