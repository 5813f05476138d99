/*
 * Checks the record that carries the menu's choices into a board: scene names, player count, the
 * cutscene flag, colours and labels. The lifetime test loads scenes back and forth, because the
 * record has to outlive the scene that created it.
 */
#include <gtest/gtest.h>

#include "engine/core/Harness.h"
#include "game/menu/GameSettingsData.h"

namespace {

TEST(GameSettings, SceneNamesAndTheirFallback) {
  struct Row {
    int value;
    const char* name;
  };
  // Values 0 to 4 are boards; anything outside, negative ones included, falls back to the menu.
  for (const Row& r : {Row{0, "PirateIsland"}, Row{1, "HairSalon"}, Row{2, "LostMermaid"}, Row{3, "StickerPox"},
                       Row{4, "FloorIsLava"}, Row{5, "Menu"}, Row{6, "Menu"}, Row{-1, "Menu"}})
    EXPECT_EQ(GameSettingsData::MapEnum(r.value), r.name) << r.value;
}

TEST(GameSettings, ChoicesAsTheMenuWritesThem) {
  pb::Harness h;
  auto& record = h->CreateObject("Settings").AddComponent<GameSettingsData>();
  EXPECT_EQ(record.modeSceneIndex, 3);
  EXPECT_EQ(record.playerCount, 0);
  // The argument is the menu's option number, not a head count: option 0 stores 2 players and
  // option 4 stores 6.
  record.UpdatePlayerCount(0);
  EXPECT_EQ(record.playerCount, 2);
  record.UpdatePlayerCount(4);
  EXPECT_EQ(record.playerCount, 6);
  EXPECT_TRUE(record.ShouldPlayCutscene());
  record.SetCutscenePlayed();
  EXPECT_FALSE(record.ShouldPlayCutscene());
}

// One record per run: it survives scene loads, and a later menu's copy removes itself.
TEST(GameSettings, OneRecordSurvivesSceneLoads) {
  pb::Harness h;
  h->scenes().Register("Menu", [](pb::Runtime& r) { r.CreateObject("Settings").AddComponent<GameSettingsData>(); });
  h->scenes().Register("Board", [](pb::Runtime& r) { r.CreateObject("BoardRoot"); });
  h->scenes().LoadNow("Menu");
  GameSettingsData* first = GameSettingsData::Instance(h.runtime());
  ASSERT_NE(first, nullptr);
  // Marks this record. A fresh one starts at 0, so reading 5 after the reload proves which of the
  // two survived.
  first->playerCount = 5;
  h->scenes().LoadScene("Board");
  h.Frames(1);
  ASSERT_EQ(GameSettingsData::Instance(h.runtime()), first);
  h->scenes().LoadScene("Menu");
  // The reload creates a second record; the frames let the load happen and the extra copy go.
  h.Frames(2);
  EXPECT_EQ(h->FindObjectsOfType<GameSettingsData>().size(), 1u);
  EXPECT_EQ(GameSettingsData::Instance(h.runtime())->playerCount, 5);
}

TEST(GameSettings, SixPlayerColoursThatDifferAndAreLabelled) {
  auto colours = GameSettingsData::DefaultPlayerColors();
  ASSERT_EQ(colours.size(), 6u);
  // Compares each pair once, 15 for six colours.
  for (std::size_t i = 0; i < colours.size(); ++i)
    for (std::size_t j = i + 1; j < colours.size(); ++j) EXPECT_NE(colours[i], colours[j]);
  EXPECT_EQ(GameSettingsData::PortLabel(0), "P1");
  EXPECT_EQ(GameSettingsData::PortLabel(5), "P6");
}

}  // namespace
