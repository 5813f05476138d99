// Colours that never clash, on every board scene that exists: the players' colours as the
// screen draws them (swatches, chips and the badges over the pieces) stay far apart, every
// label reads on its badge, and the die stands out from its tray.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/scenes/BoardSceneBuilder.h"
#include "content/scenes/PieceTag.h"
#include "content/scenes/Scenes.h"
#include "engine/core/Harness.h"
#include "engine/math/ColorMetrics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/art/ProceduralTextures.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/movementManager.h"
#include "game/board/piece.h"
#include "game/menu/GameSettingsData.h"
#include "game/ui/GameplayUI.h"

namespace {

using pb::Color;
using pb::ColorMetrics::ContrastRatio;
using pb::ColorMetrics::DeltaE2000;

// Thresholds. CIEDE2000 of 2 is barely noticeable; 15 is another colour at a glance (the
// closest pair of the palette, blue and bluish green, is about 20). Labels: WCAG's 4.5 for
// text. The die against its felt: WCAG's 3 for shapes that must be seen.
constexpr float kMinPlayerDifference = 15.0f;
constexpr float kMinLabelContrast = 4.5f;
constexpr float kMinDieContrast = 3.0f;

const char* const kBoards[] = {"PirateIsland", "StickerPox", "FloorIsLava", "HairSalon", "LostMermaid"};

Color Pixel(const pb::Texture& t, int x, int y) {
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(t.width) + static_cast<std::size_t>(x)) * 4;
  return {t.pixels[i] / 255.0f, t.pixels[i + 1] / 255.0f, t.pixels[i + 2] / 255.0f, 1.0f};
}

// The board as the menu starts it with `players` seats; false when the scene does not exist.
bool StartBoard(pb::Harness& h, const std::string& board, int players) {
  RegisterGameScenes(h.runtime());
  if (!h->scenes().IsRegistered(board)) return false;
  auto& record = h->CreateObject("GameSettingsData").AddComponent<GameSettingsData>();
  record.playerCount = players;
  for (int i = 0; i < players; ++i) record.playerCharacters[i] = i;
  h->DontDestroyOnLoad(record.gameObject());
  h->scenes().LoadNow(board);
  h.Frames(2);
  return true;
}

struct Badge {
  std::string where;
  Color fill;
  Color text;
};

void ExpectApart(const std::vector<Badge>& badges) {
  for (std::size_t i = 0; i < badges.size(); ++i)
    for (std::size_t j = i + 1; j < badges.size(); ++j)
      EXPECT_GE(DeltaE2000(badges[i].fill, badges[j].fill), kMinPlayerDifference)
          << badges[i].where << " and " << badges[j].where;
  for (const Badge& b : badges) EXPECT_GE(ContrastRatio(b.text, b.fill), kMinLabelContrast) << b.where;
}

}  // namespace

TEST(PlayerColours, EveryBoardDrawsSixPlayersApartWithLabelsThatRead) {
  for (const char* name : kBoards) {
    for (int players : {0, 6}) {
      SCOPED_TRACE(std::string(name) + (players ? " with the menu's six players" : " started on its own"));
      pb::Harness h(3);
      if (players == 0) {
        // As `--board` without `--players` starts it: no record, the board's own seats.
        RegisterGameScenes(h.runtime());
        if (!h->scenes().IsRegistered(name)) continue;
        h->scenes().LoadNow(name);
        h.Frames(2);
      } else if (!StartBoard(h, name, players)) {
        continue;
      }
      movementManager* board = movementManager::Instance(h.runtime());
      ASSERT_NE(board, nullptr);
      ASSERT_TRUE(board->gameplayUI);
      GameplayUI& ui = *board->gameplayUI;

      // The interface's chips: the left bar's and one per waiting player.
      std::vector<Badge> chips;
      chips.push_back({"the left bar", ui.currentPlayerColor->color, ui.currentPlayerPort->color});
      for (const playerCard& card : ui.waitingPlayers)
        chips.push_back({"card " + card.playerPort->text, card.playerColor->color, card.playerPort->color});
      EXPECT_EQ(chips.size(), board->players.size());
      ExpectApart(chips);

      // The badges over the pieces, read from their pictures: the fill just inside the rim at
      // the left, the text the pixel of the middle row that differs most from it.
      std::vector<Badge> tags;
      for (const pb::Ref<piece>& p : board->players) {
        auto* tag = p->GetComponent<PieceTag>();
        ASSERT_TRUE(tag && tag->badge && tag->badge->sprite);
        const pb::Texture& picture = *tag->badge->sprite->texture;
        const int middle = picture.height / 2;
        Badge badge{"the badge of P" + std::to_string(p->PlayerPort),
                    Pixel(picture, static_cast<int>(picture.height * 0.16f), middle), Color::clear()};
        float best = 0.0f;
        for (int x = picture.height / 4; x < picture.width - picture.height / 4; ++x) {
          Color c = Pixel(picture, x, middle);
          if (ContrastRatio(c, badge.fill) > best) {
            best = ContrastRatio(c, badge.fill);
            badge.text = c;
          }
        }
        EXPECT_EQ(tag->badge->color, Color::white()) << badge.where << " is drawn untinted";
        tags.push_back(badge);
      }
      ExpectApart(tags);
    }
  }
}

TEST(PlayerColours, TheDieStandsOutFromItsTrayOnEveryBoard) {
  for (const char* name : kBoards) {
    SCOPED_TRACE(name);
    pb::Harness h(3);
    if (!StartBoard(h, name, 2)) continue;
    pb::GameObject* felt = h->Find("Dice Tray/Felt");
    pb::GameObject* die = h->Find("Die");
    ASSERT_TRUE(felt && die);
    const Color feltColour = felt->GetComponent<pb::MeshRenderer>()->sharedMaterial->color;
    auto dieMaterial = die->GetComponent<pb::MeshRenderer>()->sharedMaterial;
    ASSERT_TRUE(dieMaterial->mainTexture);
    // The face's ground, in a corner of the "1" face away from its pip.
    const pb::Rect cell = pb::ProceduralTextures::DieAtlasCell(1);
    const pb::Texture& atlas = *dieMaterial->mainTexture;
    Color face = Pixel(atlas, static_cast<int>(cell.x * atlas.width + 0.2f * cell.width * atlas.width),
                       static_cast<int>(cell.y * atlas.height + 0.5f * cell.height * atlas.height));
    face.r *= dieMaterial->color.r;
    face.g *= dieMaterial->color.g;
    face.b *= dieMaterial->color.b;
    EXPECT_GE(ContrastRatio(face, feltColour), kMinDieContrast);
  }
}
