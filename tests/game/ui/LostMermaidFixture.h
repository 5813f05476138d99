/*
 * Builds a board and its team interface in memory and gives tests the pointers to drive and
 * measure them. The constructor fills the scene and runs one frame, in which the players are
 * docked as tokens modelled on the one TokenTemplate describes. Players are then addressed by
 * port, counted from 1, while dock cells and game-over slots are indexed from 0. HandOver runs a
 * whole turn change, with the board's introAnimationIsPlaying flag telling when the interface is
 * done. The widths declared at the top feed both the scene and the positions that Cell expects.
 */
#pragma once
// A small Zaru Rivoviz board for the interface tests: a board manager with up to six seats
// (no tiles), and the team interface built by hand: a 1200-unit dock of 150-unit tokens, a
// 600-unit tracking bar, the pop-up message and the game-over panel's team part.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Harness.h"
#include "engine/core/Prefab.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/movementManager.h"
#include "game/board/piece.h"
#include "game/services/AudioManager.h"
#include "game/ui/LMUIGameOver.h"
#include "game/ui/LMUIOutlineParts.h"
#include "game/ui/LMUIPlayerPortrait.h"
#include "game/ui/LMUIPlayerToken.h"
#include "game/ui/LMUIPlayerTokenPortraitImage.h"
#include "game/ui/LMUIPlayerTokenTag.h"
#include "game/ui/LMUIPlayerTokenTagLabel.h"
#include "game/ui/LMUIPopUpMessage.h"
#include "game/ui/LMUITeamTrackingBar.h"
#include "game/ui/LMUITeamTrackingBarTeamBar.h"
#include "game/ui/LMUI_Outlines.h"
#include "game/ui/LM_PlayerDock.h"
#include "game/ui/LostMermaidUI.h"

namespace lmtest {

// Entry i names seat i's icon, and with the word portrait added it names that seat's portrait, so
// the two sprites never share a name.
inline const char* kCharacters[] = {"Mermaid", "Sailor", "Octopus", "Diver", "Crab", "Pirate"};
inline const pb::Color kOutlineColor{1.0f, 0.85f, 0.2f, 1.0f};
inline const pb::Color kDefaultTint{0.95f, 0.95f, 1.0f, 1.0f};

// The scene and Cell both work from these widths, so a change here moves the tokens and the
// expected positions together. Six players leave cells of 200 units, 50 more than a token needs.
constexpr float kDockWidth = 1200.0f;
constexpr float kTokenWidth = 150.0f;
constexpr float kBarWidth = 600.0f;
// Where a moved token comes to rest relative to its cell: 45 units up, which lets a test tell it
// from the tokens that only slid.
constexpr pb::Vector2 kLandingOffset{0.0f, 45.0f};

struct Options {
  int players = 4;
  bool portraits = true;  // the dock knows every character's portrait
};

inline std::shared_ptr<const pb::Prefab> TokenTemplate() {
  auto prefab = std::make_shared<pb::Prefab>();
  prefab->name = "PlayerToken";
  prefab->build = [](pb::GameObject& root) {
    pb::Runtime& r = root.runtime();
    auto& rect = pb::RectTransform::Of(root);
    // The anchor set below lies at 150 / 2400 = 0.0625 of the dock's width, which is 75 units or
    // half a token. A token at anchored x 0 therefore has its left edge on the dock's left edge,
    // and one at 225 has its middle at 300.
    rect.SetSizeDelta({kTokenWidth, kTokenWidth});
    // Tokens stand with their middles on their cells' middles (see the dock's cell rule).
    rect.SetAnchors({kTokenWidth / (2.0f * kDockWidth), 0.5f}, {kTokenWidth / (2.0f * kDockWidth), 0.5f});
    auto& token = root.AddComponent<LMUIPlayerToken>();
    token.currentPlayerScale = 1.3f;
    token.scaleChangeTransitionTime = 0.3f;
    auto child = [&](const std::string& name) -> pb::GameObject& {
      return pb::RectTransform::Create(r, name, &root.transform()).gameObject();
    };
    pb::GameObject& backing = child("Backing");
    backing.AddComponent<pb::Image>();
    backing.AddComponent<LMUIPlayerPortrait>();
    pb::GameObject& portrait = child("Portrait");
    portrait.AddComponent<pb::Image>();
    // The default colour is what the portrait shows while its player has the turn; the waiting
    // tokens are tinted with their player's own colour.
    portrait.AddComponent<LMUIPlayerTokenPortraitImage>().defaultColor = kDefaultTint;
    pb::GameObject& tag = child("Tag");
    tag.AddComponent<pb::Image>();
    tag.AddComponent<LMUIPlayerTokenTag>();
    pb::GameObject& label = child("Label");
    label.AddComponent<pb::Text>();
    label.AddComponent<LMUIPlayerTokenTagLabel>();
    pb::GameObject& outline = child("Outline");
    outline.AddComponent<LMUI_Outlines>().OverrideOutlineColor = kOutlineColor;
    // Two strokes give the token two outline parts. Their images start with alpha 0, so no outline
    // shows until a part fades in.
    for (const char* side : {"Top", "Bottom"}) {
      auto& stroke = pb::RectTransform::Create(r, side, &outline.transform()).gameObject();
      stroke.AddComponent<pb::Image>().color = {1, 1, 1, 0};
      stroke.AddComponent<LMUIOutlineParts>().fadeTransitionLength = 0.25f;
    }
  };
  return prefab;
}

class MermaidBoard {
 public:
  pb::Harness h;
  movementManager* board = nullptr;
  LostMermaidUI* ui = nullptr;
  LM_PlayerDock* dock = nullptr;
  LMUITeamTrackingBar* bar = nullptr;
  LMUIPopUpMessage* message = nullptr;
  LMUIGameOver* gameOver = nullptr;
  AudioManager* audio = nullptr;
  // Both lists follow the seats, so the sprites of port p are at index p - 1.
  std::vector<std::shared_ptr<pb::Sprite>> icons, portraits;
  std::vector<pb::Image*> frames, pictures, backings;

  explicit MermaidBoard(Options o = {}, std::uint64_t seed = 5) : h(seed) {
    h.Build("LostMermaid", [&](pb::Runtime& r) { Build(r, o); });
    h.Frames(1);  // start steps: board setup docks the players
  }

  pb::Runtime& runtime() { return h.runtime(); }
  // Port 1 is players[0]. The port is not checked and must lie between 1 and the number of
  // players.
  piece& Player(int port) { return *board->players[static_cast<std::size_t>(port - 1)]; }

  // Ports in dock order.
  std::vector<int> DockOrder() const {
    std::vector<int> ports;
    for (const auto& token : dock->playerTokens) ports.push_back(token->parentPlayer->PlayerPort);
    return ports;
  }
  // Searches by port because a token's place in the dock changes with the moves. The reference
  // belongs to the token, not to the cell, so a test can keep it across a change of order. A port
  // without a token throws.
  LMUIPlayerToken& Token(int port) const {
    for (const auto& token : dock->playerTokens)
      if (token->parentPlayer->PlayerPort == port) return *token;
    throw std::runtime_error("no token for port " + std::to_string(port));
  }
  pb::Vector2 TokenAt(int port) const { return Token(port).tokenRectTransform->anchoredPosition(); }
  float Cell(int index) const {
    // Left edge of a token centred in its cell. With two players a cell is 600 wide and the
    // results are 225 and 825; with six it is 200 wide and index 5 gives 25 + 1000 = 1025.
    const float cell = kDockWidth / static_cast<float>(board->players.size());
    return (cell - kTokenWidth) * 0.5f + cell * static_cast<float>(index);
  }
  float MermaidBarX() const { return bar->team1Bar->rectTransform->anchoredPosition().x; }
  float HumanBarX() const { return bar->team2Bar->rectTransform->anchoredPosition().x; }

  // A hand-over as the turn sequencer makes it; true once the interface has let the board go on.
  bool HandOver(float maxSeconds = 10.0f) {
    // The turn changes first so that GetCurrentPiece returns the new player. The flag is raised by
    // hand before UpdateTurns, because the wait below ends as soon as it finds the flag down.
    board->ChangePlayerTurn();
    board->introAnimationIsPlaying = true;
    ui->UpdateTurns(*board->GetCurrentPiece(), false);
    return h.StepUntil([&] { return !board->introAnimationIsPlaying; }, maxSeconds);
  }

 private:
  static pb::RectTransform& Rect(pb::Runtime& r, const std::string& name, pb::Transform* parent, pb::Vector2 size,
                                 pb::Vector2 anchor = {0.5f, 0.5f}, pb::Vector2 pivot = {0.5f, 0.5f}) {
    auto& rect = pb::RectTransform::Create(r, name, parent);
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(size);
    return rect;
  }

  void Build(pb::Runtime& r, const Options& o) {
    auto& audioObject = r.CreateObject("AudioManager");
    audio = &audioObject.AddComponent<AudioManager>();
    for (int i = 0; i < 4; ++i) {
      auto& s = r.CreateObject("Effect", &audioObject.transform()).AddComponent<pb::AudioSource>();
      s.playOnAwake = false;
      audio->sources.push_back(&s);
    }

    auto& boardObject = r.CreateObject("Board");
    board = &boardObject.AddComponent<movementManager>();
    board->ruleset = movementManager::Ruleset::lostmermaid;
    auto& seats = r.CreateObject("Players");
    board->PlayersParent = &seats;
    board->fallbackPlayerCount = o.players;
    // Six seats exist for any player count and start inactive; fallbackPlayerCount alone carries
    // the number asked for.
    for (int i = 0; i < 6; ++i) {
      auto& seat = r.CreateObject(std::string("Seat") + std::to_string(i), &seats.transform());
      seat.AddComponent<piece>();
      seat.SetActive(false);
      auto icon = std::make_shared<pb::Sprite>();
      icon->name = kCharacters[i];
      icons.push_back(icon);
      auto portrait = std::make_shared<pb::Sprite>();
      portrait->name = std::string(kCharacters[i]) + " portrait";
      portraits.push_back(portrait);
      // The board gets only the icon. The dock has to find the portrait from it, through the pairs
      // set further down.
      board->characterSprites.push_back(icon);
    }

    auto& canvasRect = pb::RectTransform::Create(r, "Canvas", nullptr);
    canvasRect.gameObject().AddComponent<pb::Canvas>();
    pb::Transform* canvas = &canvasRect.transform();
    auto& uiObject = r.CreateObject("GameplayUI", canvas);
    ui = &uiObject.AddComponent<LostMermaidUI>();
    ui->gameManager = board;
    ui->moveManager = board;
    board->gameplayUI = ui;
    ui->currentPlayerName = &Rect(r, "Name", canvas, {200, 50}).gameObject().AddComponent<pb::Text>();
    auto& port = Rect(r, "Port", canvas, {100, 50}).gameObject().AddComponent<pb::Text>();
    port.text = "P1";
    ui->currentPlayerPort = &port;
    ui->currentPlayerColor = &Rect(r, "Swatch", canvas, {100, 50}).gameObject().AddComponent<pb::Image>();
    ui->MermaidAudioClips = {pb::AudioClip::FromSamples("splash", std::vector<float>(4800, 0.1f), 1)};
    ui->HumanAudioClips = {pb::AudioClip::FromSamples("stomp", std::vector<float>(4800, 0.1f), 1)};

    auto& dockRect = Rect(r, "PlayerDock", canvas, {kDockWidth, 200});
    // The template hangs in the dock but is switched off, so it does not show as a token of its
    // own.
    auto& templateObject = r.Instantiate(TokenTemplate(), &dockRect.transform());
    templateObject.SetActive(false);
    dock = &dockRect.gameObject().AddComponent<LM_PlayerDock>();
    dock->playerToken_Template = &templateObject;
    dock->tokenShiftJumpLandingOffset = kLandingOffset;
    if (o.portraits) {
      // Pointers to the dock's twelve separate fields let one loop fill them in pairs: icon i goes
      // with portrait i. When this block is skipped the fields stay empty and the dock logs that
      // it found no match.
      std::shared_ptr<pb::Sprite>* iconFields[] = {&dock->playerIcon1, &dock->playerIcon2, &dock->playerIcon3,
                                                   &dock->playerIcon4, &dock->playerIcon5, &dock->playerIcon6};
      std::shared_ptr<pb::Sprite>* portraitFields[] = {&dock->playerPortrait1, &dock->playerPortrait2,
                                                       &dock->playerPortrait3, &dock->playerPortrait4,
                                                       &dock->playerPortrait5, &dock->playerPortrait6};
      for (int i = 0; i < 6; ++i) {
        *iconFields[i] = icons[static_cast<std::size_t>(i)];
        *portraitFields[i] = portraits[static_cast<std::size_t>(i)];
      }
    }
    ui->playerDockUI = dock;

    auto& frame = Rect(r, "TeamBar", canvas, {kBarWidth, 40});
    bar = &frame.gameObject().AddComponent<LMUITeamTrackingBar>();
    bar->lengthOfAnimation = 0.5f;
    // The mermaids' bar hangs off the frame's left edge by its right end, the humans' off the
    // right edge by its left end; the frame clips them.
    auto& mermaids = Rect(r, "MermaidBar", &frame.transform(), {kBarWidth, 40}, {0.0f, 0.5f}, {1.0f, 0.5f});
    bar->team1Bar = &mermaids.gameObject().AddComponent<LMUITeamTrackingBarTeamBar>();
    // Both bars are anchored at the frame's left edge, so MermaidBarX and HumanBarX count from the
    // same point. The mermaids start at 0 and the humans at 600, which puts both bars just outside
    // the frame.
    auto& humans = Rect(r, "HumanBar", &frame.transform(), {kBarWidth, 40}, {0.0f, 0.5f}, {0.0f, 0.5f});
    humans.SetAnchoredPosition({kBarWidth, 0});
    bar->team2Bar = &humans.gameObject().AddComponent<LMUITeamTrackingBarTeamBar>();
    ui->teamTrackingBar = bar;

    auto& popUp = Rect(r, "PopUpMessage", canvas, {600, 150});
    // The label sits on the message's own object here, not on a child.
    popUp.gameObject().AddComponent<pb::Text>();
    message = &popUp.gameObject().AddComponent<LMUIPopUpMessage>();
    message->hiddenScale = 0.0f;
    message->shownScale = 1.0f;
    message->messageMoveInTime = 0.5f;
    message->messageStayTime = 1.0f;
    ui->popUpMessage = message;

    auto& panel = Rect(r, "GameOver", canvas, {900, 700});
    auto& group = panel.gameObject().AddComponent<pb::CanvasGroup>();
    group.alpha = 0.0f;
    ui->gameoverCanvas = &group;
    gameOver = &panel.gameObject().AddComponent<LMUIGameOver>();
    gameOver->LM_PlayerDock = dock;
    gameOver->movementManager = board;
    gameOver->winningText = &Rect(r, "Title", &panel.transform(), {800, 80}).gameObject().AddComponent<pb::Text>();
    gameOver->winningText->text = "Game Over";
    // Colour and portrait are children of the slot, so switching the slot on or off shows or hides
    // all three. Slot i fills index i of each of the panel's three arrays, although the objects
    // are named from 1.
    for (int i = 0; i < 6; ++i) {
      auto& slot = Rect(r, "Slot" + std::to_string(i + 1), &panel.transform(), {120, 120});
      auto& frameImage = slot.gameObject().AddComponent<pb::Image>();
      slot.gameObject().SetActive(false);
      auto& colour = Rect(r, "Colour", &slot.transform(), {110, 110}).gameObject().AddComponent<pb::Image>();
      auto& picture = Rect(r, "Portrait", &slot.transform(), {100, 100}).gameObject().AddComponent<pb::Image>();
      frames.push_back(&frameImage);
      backings.push_back(&colour);
      pictures.push_back(&picture);
      gameOver->playerImagePositions[static_cast<std::size_t>(i)] = &frameImage;
      gameOver->playerImageSprites[static_cast<std::size_t>(i)] = &picture;
      gameOver->playerImageColors[static_cast<std::size_t>(i)] = &colour;
    }
    ui->LostMermaidGameOver = gameOver;
  }
};

}  // namespace lmtest
