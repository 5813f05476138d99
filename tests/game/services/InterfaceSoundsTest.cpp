#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "content/sound/InterfaceSounds.h"
#include "engine/audio/AudioClip.h"

namespace {

float Peak(const pb::AudioClip& clip) {
  float peak = 0.0f;
  for (float s : clip.samples()) peak = std::max(peak, std::fabs(s));
  return peak;
}

// Every sound is audible, never clips, and lasts what its use allows: effects are short
// enough not to pile up in the pool; loops join end to start without a jump.
TEST(InterfaceSounds, EffectsAreShortAndLoudEnoughAndLoopsJoinSmoothly) {
  struct Case {
    const char* name;
    std::function<pb::AudioClipPtr()> make;
    float longestSeconds;
    bool loop;
  };
  const Case cases[] = {
      {"click", [] { return InterfaceSounds::Click(1); }, 0.2f, false},
      {"pop", [] { return InterfaceSounds::Pop(2); }, 0.3f, false},
      {"whoosh", InterfaceSounds::Whoosh, 1.0f, false},
      {"coin", InterfaceSounds::Coin, 0.8f, false},
      {"turn chime", InterfaceSounds::TurnChime, 1.0f, false},
      {"skipped turn", InterfaceSounds::SkippedTurn, 1.0f, false},
      {"fanfare intro", InterfaceSounds::FanfareIntro, 4.0f, false},
      {"fanfare loop", InterfaceSounds::FanfareLoop, 10.0f, true},
      {"island music", InterfaceSounds::PirateMusicLoop, 30.0f, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    pb::AudioClipPtr clip = c.make();
    ASSERT_TRUE(clip);
    EXPECT_GT(clip->length(), 0.01f);
    EXPECT_LE(clip->length(), c.longestSeconds);
    float peak = Peak(*clip);
    EXPECT_GT(peak, 0.2f);
    EXPECT_LE(peak, 1.0f);
    if (c.loop) {
      const auto& s = clip->samples();
      // The last sample leads into the first as smoothly as neighbouring samples do.
      EXPECT_LT(std::fabs(s.front() - s.back()), 0.1f);
    }
  }
  // Variants differ, so repeated taps do not sound mechanical.
  EXPECT_NE(InterfaceSounds::Click(0)->samples(), InterfaceSounds::Click(1)->samples());
}

}  // namespace
