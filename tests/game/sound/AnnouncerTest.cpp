#include <gtest/gtest.h>

#include "content/sound/Announcer.h"
#include "engine/core/Harness.h"

TEST(Announcer, CountsEveryValueWithASpokenClip) {
  pb::Harness h;
  auto clips = AnnouncerCounts(h.runtime());
  ASSERT_EQ(clips.size(), 6u);
  for (const auto& clip : clips) {
    ASSERT_TRUE(clip);
    EXPECT_GT(clip->length(), 0.2f);  // a word, not a click
    EXPECT_LT(clip->length(), 1.5f);  // short enough not to talk over the hops
  }
  EXPECT_TRUE(h.log().empty());  // the recordings were found
}
