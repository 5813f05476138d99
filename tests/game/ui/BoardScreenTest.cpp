// The in-game screen as a player sees it, on every board scene that exists: colours that
// never clash (the players' colours as the screen draws them stay far apart, every label
// reads on its badge, the die stands out from its tray), a hand-over that never shows two
// players in one place, and a screen that says what to do next.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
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
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/die/DieManager.h"
#include "game/services/GameEventLog.h"
#include "game/ui/PlayerGuide.h"
#include "game/board/movementManager.h"
#include "game/board/piece.h"
#include "game/menu/GameSettingsData.h"
#include "game/ui/GameplayUI.h"
#include "game/ui/LMUIPlayerToken.h"
#include "game/ui/LMUIPlayerTokenTag.h"
#include "game/ui/LMUIPlayerTokenTagLabel.h"
#include "game/ui/LM_PlayerDock.h"
#include "game/ui/LostMermaidUI.h"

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

      // The interface's chips: the left bar's and one per waiting player; on the team board,
      // whose dock shows every player, one per token (the left bar's label must read too).
      std::vector<Badge> chips;
      if (auto* team = dynamic_cast<LostMermaidUI*>(&ui); team && team->playerDockUI) {
        EXPECT_GE(ContrastRatio(ui.currentPlayerPort->color, ui.currentPlayerColor->color), kMinLabelContrast);
        for (const pb::Ref<LMUIPlayerToken>& token : team->playerDockUI->playerTokens) {
          const pb::Text& label = *token->tokenTagLabel->labelText;
          chips.push_back({"token " + label.text, token->tokenTagBacking->tagBacking->color, label.color});
        }
      } else {
        chips.push_back({"the left bar", ui.currentPlayerColor->color, ui.currentPlayerPort->color});
        for (const playerCard& card : ui.waitingPlayers)
          chips.push_back({"card " + card.playerPort->text, card.playerColor->color, card.playerPort->color});
      }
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

namespace {

bool Inside(const pb::Rect& r, pb::Vector2 p) { return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height; }

// The middle of what is really drawn of an item: its bounds, cut by its clip. Far away when
// nothing of it shows.
pb::Vector2 Centre(const pb::UIDrawItem& item) {
  float x0 = item.corners[0].x, x1 = x0, y0 = item.corners[0].y, y1 = y0;
  for (const pb::Vector2& c : item.corners) {
    x0 = std::min(x0, c.x), x1 = std::max(x1, c.x), y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
  }
  if (item.clipped) {
    x0 = std::max(x0, item.clip.x), x1 = std::min(x1, item.clip.x + item.clip.width);
    y0 = std::max(y0, item.clip.y), y1 = std::min(y1, item.clip.y + item.clip.height);
    if (x1 <= x0 || y1 <= y0) return {-1e9f, -1e9f};
  }
  return {(x0 + x1) / 2, (y0 + y1) / 2};
}

// Which players a part of the screen shows, read from the interface's draw list: names,
// "P<n>" labels, portraits and swatches whose middle lies in `area`.
std::set<int> PlayersShownIn(const pb::UIDrawList& list, const pb::Rect& area, const std::vector<pb::Ref<piece>>& players) {
  std::set<int> shown;
  for (const pb::UIDrawItem& item : list.items) {
    if (!Inside(area, Centre(item)) || item.color.a <= 0.01f) continue;
    for (const pb::Ref<piece>& p : players) {
      const bool matches = item.kind == pb::UIDrawItem::Kind::Text
                               ? item.text == p->PlayerName || item.text == "P" + std::to_string(p->PlayerPort)
                               : (item.sprite && item.sprite == p->GetPlayerIcon()) ||
                                     (!item.sprite && item.color == p->PlayerColor);
      if (matches) shown.insert(p->PlayerPort);
    }
  }
  return shown;
}

}  // namespace

TEST(HandOver, EveryFrameShowsOnePlayerInTheLeftBarAndInEachCard) {
  for (const char* name : kBoards) {
    for (int players : {2, 4, 6}) {
      SCOPED_TRACE(std::string(name) + ", " + std::to_string(players) + " players");
      pb::Harness h(3);
      if (!StartBoard(h, name, players)) break;
      movementManager* board = movementManager::Instance(h.runtime());
      GameplayUI& ui = *board->gameplayUI;
      auto& screen = h->GetService<pb::UISystem>();
      int frames = 0;
      // Two hand-overs as the turn sequencer makes them: next player, gate up, turn change.
      for (int handOver = 0; handOver < 2; ++handOver) {
        const int incoming = board->players[static_cast<std::size_t>((handOver + 1) % players)]->PlayerPort;
        board->ChangePlayerTurn();
        board->introAnimationIsPlaying = true;
        ui.UpdateTurns(*board->GetCurrentPiece(), false);
        while (board->introAnimationIsPlaying && frames < 60 * 20) {
          h.Frames(1);
          ++frames;
          const pb::UIDrawList& list = screen.BuildDrawList();
          const std::set<int> bar = PlayersShownIn(list, ui.leftBarFallback->screenRect(), board->players);
          ASSERT_EQ(bar.size(), 1u) << "the left bar shows parts of two players in frame " << frames;
          for (const playerCard& card : ui.waitingPlayers) {
            const std::set<int> shown =
                PlayersShownIn(list, card.parent->GetComponent<pb::RectTransform>()->screenRect(), board->players);
            ASSERT_EQ(shown.size(), 1u) << "a card shows parts of " << shown.size() << " players in frame " << frames;
          }
          // The portrait stays inside its round frame.
          for (const pb::UIDrawItem& item : list.items) {
            if (item.sprite && item.sprite == ui.currentPlayer->sprite && Inside(ui.leftBarFallback->screenRect(), Centre(item))) {
              ASSERT_TRUE(item.clipped) << "the left bar's portrait is drawn unclipped";
            }
          }
        }
        ASSERT_FALSE(board->introAnimationIsPlaying);
        const std::set<int> bar = PlayersShownIn(screen.BuildDrawList(), ui.leftBarFallback->screenRect(), board->players);
        EXPECT_EQ(bar, std::set<int>{incoming}) << "after the hand-over the left bar shows the incoming player";
      }
    }
  }
}

TEST(PlayerGuide, PromptsTheThrowExplainsTheTilesAndNotesARedeal) {
  for (const char* name : kBoards) {
    SCOPED_TRACE(name);
    pb::Harness h(3);
    if (!StartBoard(h, name, 3)) continue;
    movementManager* board = movementManager::Instance(h.runtime());
    auto* guide = h->FindObjectOfType<PlayerGuide>();
    auto* die = h->FindObjectOfType<DieManager>();
    ASSERT_TRUE(guide && die);
    h.Seconds(1.0f);
    ASSERT_TRUE(die->GetWaitingForClick()) << "the die waits for the first throw";
    piece& first = *board->players.front();
    EXPECT_EQ(guide->promptText->text, "P1 " + first.PlayerName + " \u2014 tap to throw");
    EXPECT_FLOAT_EQ(guide->promptGroup->alpha, 1.0f);
    EXPECT_FALSE(guide->promptGroup->blocksRaycasts) << "the prompt never catches the tap that throws";

    // The "?" opens the legend, which takes the pointer without throwing the die; a tap on it
    // closes it again.
    auto* help = h->Find("Help");
    ASSERT_NE(help, nullptr);
    h->GetService<pb::UISystem>().UpdateLayout();
    const pb::Rect helpRect = help->GetComponent<pb::RectTransform>()->screenRect();
    h->input().script().Tap({helpRect.x + helpRect.width / 2, helpRect.y + helpRect.height / 2});
    h.Seconds(0.5f);
    EXPECT_TRUE(guide->legendOpen());
    EXPECT_TRUE(die->GetWaitingForClick()) << "the tap on ? did not throw the die";
    EXPECT_LT(guide->promptGroup->alpha, 0.01f) << "the legend hides the prompt";
    h->input().script().Tap({static_cast<float>(h->screen().width) * 0.6f, static_cast<float>(h->screen().height) * 0.5f});
    h.Seconds(0.5f);
    EXPECT_FALSE(guide->legendOpen());
    EXPECT_TRUE(die->GetWaitingForClick()) << "the tap that closed the legend did not throw the die";

    // A re-deal is explained while it happens.
    board->ShuffleTiles();
    h.Seconds(0.5f);
    EXPECT_EQ(guide->noteText->text, "The tiles are being re-dealt!");
    EXPECT_FLOAT_EQ(guide->noteGroup->alpha, 1.0f);
    h.Seconds(4.0f);
    EXPECT_FLOAT_EQ(guide->noteGroup->alpha, 0.0f);

    // Once the die is thrown the prompt fades.
    die->SetWaitingForClick(false);
    h.Seconds(0.5f);
    EXPECT_FLOAT_EQ(guide->promptGroup->alpha, 0.0f);
  }
}
