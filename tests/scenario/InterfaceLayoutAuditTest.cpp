// The interface is laid out only when a change was noted. Here every pass skipped as unchanged
// is run anyway, and must move nothing, while the autoplayer plays: through the menu (taps,
// the character drags, the carousels) into a game, and on every board directly.
#include <gtest/gtest.h>

#include <string>

#include "app/Autoplayer.h"
#include "app/GameRunner.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UISystem.h"
#include "game/services/GameEventLog.h"

namespace {

struct Audit {
  std::uint64_t passes = 0;
  int failures = 0;
  int frames = 0;
};

// Steps `runtime` with the autoplayer for up to `seconds` of game time, or until `wins` games
// were won, auditing every frame.
Audit Play(pb::Runtime& runtime, double seconds, int wins) {
  Autoplayer autoplayer(runtime);
  GameEventLog& events = GameEventLog::Of(runtime);
  int won = 0;
  events.AddListener([&](const GameEvent& e) {
    if (e.kind == GameEvent::Kind::Win) ++won;
  });
  Audit audit;
  std::uint64_t passesBefore = 0;
  pb::UISystem* seen = nullptr;
  while (runtime.time().timeAsDouble() < seconds && won < wins) {
    if (auto* ui = runtime.FindService<pb::UISystem>()) {
      if (ui != seen) passesBefore = ui->layoutPasses();
      seen = ui;
      ui->auditSkippedPasses = true;
    }
    autoplayer.Tick();
    runtime.Step(1.0f / 60.0f);
    ++audit.frames;
  }
  if (seen) {
    audit.failures = seen->auditFailures();
    audit.passes = seen->layoutPasses() - passesBefore;
  }
  return audit;
}

pb::RuntimeOptions Quiet(std::uint64_t seed) {
  pb::RuntimeOptions ro;
  ro.seed = seed;
  ro.echoLog = false;
  ro.preferencesInMemory = true;
  return ro;
}

TEST(InterfaceLayoutAudit, NoPassSkippedThroughTheMenuIntoAGameWouldHaveMovedAnything) {
  pb::Runtime runtime(Quiet(5));
  GameRunner::RegisterScenes(runtime);
  runtime.scenes().LoadNow("Menu");
  Audit audit = Play(runtime, 1500.0, 1);
  EXPECT_EQ(audit.failures, 0);
  // Laid out when things change, far from every frame.
  EXPECT_GT(audit.passes, 0u);
  EXPECT_LT(audit.passes, static_cast<std::uint64_t>(audit.frames));
}

class InterfaceLayoutAuditOnBoard : public ::testing::TestWithParam<const char*> {};

TEST_P(InterfaceLayoutAuditOnBoard, NoPassSkippedDuringPlayWouldHaveMovedAnything) {
  pb::Runtime runtime(Quiet(2));
  GameRunner::RegisterScenes(runtime);
  if (!runtime.scenes().IsRegistered(GetParam())) GTEST_SKIP() << GetParam() << " is not built";
  GameRunner::MakeSettingsRecord(runtime, 5);
  runtime.scenes().LoadNow(GetParam());
  Audit audit = Play(runtime, 240.0, 1);
  EXPECT_EQ(audit.failures, 0) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Boards, InterfaceLayoutAuditOnBoard,
                         ::testing::Values("PirateIsland", "StickerPox", "FloorIsLava", "LostMermaid", "HairSalon"));

}  // namespace
