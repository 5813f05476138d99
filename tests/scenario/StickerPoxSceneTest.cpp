// The backyard board as built for play: the turkey shuffle's timing with its video, the music
// while it plays, and what the figures wear.
#include <gtest/gtest.h>

#include <string>

#include "app/GameRunner.h"
#include "content/scenes/PieceStickers.h"
#include "content/scenes/Scenes.h"
#include "content/scenes/StickerPoxScene.h"
#include "content/ui/VideoScreen.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Harness.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/video/VideoPlayer.h"
#include "game/board/PseudoTurnManager.h"
#include "game/board/movementManager.h"
#include "game/board/piece.h"
#include "game/board/tile.h"
#include "game/services/GameEventLog.h"

namespace {

// Loads the sticker board in a stepped harness and checks it against game time: how long a turkey
// landing lasts, what the video and the music do meanwhile, and how the figures' stickers and feet
// follow the state of their pieces. The landing tests start the three phases by hand through
// TurkeyLanding, then step frame by frame to chosen moments and compare the times it noted. Scenes
// must be registered and the settings record made before the board loads, and two frames run
// before a test looks at it.
void StartYard(pb::Harness& h, int players) {
  RegisterGameScenes(h.runtime());
  GameRunner::MakeSettingsRecord(h.runtime(), players);
  h->scenes().LoadNow(StickerPoxScene::kName);
  h.Frames(2);
}

// The starting 1.0 matches neither level the tests expect (0 or -80), so a read that left it
// untouched would fail the comparison.
float MusicLevel(pb::Harness& h) {
  float level = 1.0f;
  h->GetService<pb::AudioMixer>().GetFloat("MusicVolume", level);
  return level;
}

// The current player lands on the turkey: the three phases as the turn sequencer starts them.
struct TurkeyLanding {
  pb::Harness& h;
  movementManager& board;
  PseudoTurnManager& turns;
  // landedAt and redealtAt are readings of the game clock, while the two ended times count from
  // the landing. A negative value means it has not happened yet.
  double landedAt = 0.0;
  double redealtAt = -1.0;
  double logicEndedAt = -1.0;
  double animationEndedAt = -1.0;

  void Land() {
    piece& player = *board.GetCurrentPiece();
    // With several shuffle tiles the last one wins, as the loop does not stop at the first.
    for (std::size_t i = 0; i < board.tiles.size(); ++i)
      if (board.tiles[i]->GetTileType() == tile::Tiles::shuffle) player.currentTile = static_cast<std::int32_t>(i);
    // The listener keeps a pointer to this object, so it must stay in place while events can still
    // arrive. Only the first shuffle is noted.
    GameEventLog::Of(h.runtime()).AddListener([this](const GameEvent& e) {
      if (e.kind == GameEvent::Kind::Shuffle && redealtAt < 0.0) redealtAt = e.time;
    });
    // Raised before the phases start, since RunTo takes a lowered flag as the end of its phase.
    turns.tileLogicIsBeingExecuted = turns.tileAnimationIsPlaying = turns.tileTweenIsPlaying = true;
    landedAt = h->time().timeAsDouble();
    board.ExecuteTileLogicForPiece(player);
    board.ExecuteTileAnimationForPiece(player);
    board.ExecuteTileTweenForPiece(player);
  }
  // Steps to `seconds` after the landing, noting when each phase ended.
  void RunTo(double seconds) {
    // Counted from the landing, not from this call: RunTo(7.6) after RunTo(1.0) steps about 6.6
    // seconds more.
    while (h->time().timeAsDouble() < landedAt + seconds) {
      h.Frames(1);
      const double now = h->time().timeAsDouble() - landedAt;
      if (!turns.tileLogicIsBeingExecuted && logicEndedAt < 0.0) logicEndedAt = now;
      if (!turns.tileAnimationIsPlaying && animationEndedAt < 0.0) animationEndedAt = now;
    }
  }
};

TEST(StickerPoxShuffle, TheVideoPlaysThroughWhileThePhasesKeepTheirOwnEightSecondsAndTheMatIsReDealtFourSecondsIn) {
  pb::Harness h(3);
  StartYard(h, 2);
  movementManager* board = movementManager::Instance(h.runtime());
  auto* turns = h->FindObjectOfType<PseudoTurnManager>();
  auto* screen = h->FindObjectOfType<VideoScreen>();
  ASSERT_TRUE(board && turns && screen && board->turkeyVideo && board->turkeyVideoUiAnimator);
  pb::VideoPlayer& video = *board->turkeyVideo;
  pb::Transform& frame = video.transform();
  EXPECT_FALSE(video.isPlaying());
  EXPECT_FLOAT_EQ(frame.localScale().x, 0.0f);

  TurkeyLanding landing{h, *board, *turns};
  landing.Land();
  landing.RunTo(1.0);
  EXPECT_TRUE(video.isPlaying());
  EXPECT_NEAR(frame.localScale().x, 1.0f, 0.02f);  // popped up
  ASSERT_TRUE(screen->soundtrack);
  EXPECT_TRUE(screen->soundtrack->isPlaying());
  EXPECT_GT(video.frame(), 0);

  // 7.6 falls between the clip's end at 7.5 and the phases' end at 8.0, so the two can be told
  // apart.
  landing.RunTo(7.6);  // the clip (7.5 s) has ended with its own end-of-clip notice
  EXPECT_FALSE(video.isPlaying());
  EXPECT_EQ(screen->clipsEnded(), 1);
  EXPECT_FALSE(screen->soundtrack->isPlaying());
  EXPECT_TRUE(turns->tileLogicIsBeingExecuted) << "the video's end must not end the landing";
  EXPECT_TRUE(turns->tileAnimationIsPlaying);

  landing.RunTo(8.2);
  EXPECT_NEAR(landing.redealtAt - landing.landedAt, 4.0, 0.05);
  EXPECT_NEAR(landing.logicEndedAt, 8.0, 0.05);
  EXPECT_NEAR(landing.animationEndedAt, 8.0, 0.05);
  EXPECT_FALSE(turns->tileTweenIsPlaying);
  EXPECT_FLOAT_EQ(frame.localScale().x, 0.0f);  // closed again
}

TEST(StickerPoxShuffle, TheMusicIsSilentForEightSecondsThenTheStoredSettingHolds) {
  // Stored 0 catches music left muted; stored -80 catches a restore to a fixed audible level.
  for (float stored : {0.0f, -80.0f}) {
    SCOPED_TRACE("stored music level " + std::to_string(stored));
    pb::Harness h(3);
    // Set before the board loads, so the first level check shows that loading applied it.
    h->preferences().SetFloat("MusicVolume", stored);
    StartYard(h, 2);
    movementManager* board = movementManager::Instance(h.runtime());
    auto* turns = h->FindObjectOfType<PseudoTurnManager>();
    ASSERT_TRUE(board && turns);
    EXPECT_FLOAT_EQ(MusicLevel(h), stored);
    TurkeyLanding landing{h, *board, *turns};
    landing.Land();
    landing.RunTo(7.9);
    EXPECT_FLOAT_EQ(MusicLevel(h), -80.0f);
    landing.RunTo(8.2);
    EXPECT_FLOAT_EQ(MusicLevel(h), stored);
    // The silence must not be written into the player's saved setting.
    EXPECT_FLOAT_EQ(h->preferences().GetFloat("MusicVolume"), stored);
  }
}

TEST(StickerPoxFigures, EachFigureWearsItsPlayersStickersAndGrowsTurkeyFeetOnlyInTheTub) {
  pb::Harness h(3);
  StartYard(h, 3);
  movementManager* board = movementManager::Instance(h.runtime());
  ASSERT_TRUE(board);
  piece& first = *board->players[0];
  auto* worn = first.GetComponentInChildren<PieceStickers>();
  ASSERT_TRUE(worn);
  auto shown = [&] {
    int n = 0;
    for (const auto& display : worn->displays) n += display->gameObject().activeSelf() ? 1 : 0;
    return n;
  };
  EXPECT_EQ(shown(), 3);
  EXPECT_EQ(worn->displays[2]->sprite, first.stickers[2]);
  // Only the piece's list changes here; the displays get one frame to follow it.
  first.stickers.pop_back();
  h.Frames(1);
  EXPECT_EQ(shown(), 2);

  ASSERT_TRUE(first.turkeyFeet);
  EXPECT_FALSE(first.turkeyFeet->activeSelf());
  first.changeTurkeyFeetState(true);
  // Long enough for the feet to reach full scale, which the tight tolerance below demands.
  h.Seconds(0.4f);
  EXPECT_TRUE(first.turkeyFeet->activeSelf());
  EXPECT_NEAR(first.turkeyFeet->transform().localScale().x, piece::kTurkeyFeetScale, 1e-4f);
}

}  // namespace
