/*
 * Builds a board and its interface in memory and gives tests the pointers to drive and measure
 * them. The constructor creates the scene through the harness and runs one frame, so a test begins
 * after the start steps. HandOver takes a turn change through board and interface, with the
 * board's introAnimationIsPlaying flag telling when it is over. QueueNames and RowNames then read
 * the result from two sides: the interface's queue of cards, and the order in which the cards
 * stand in the row.
 */
#pragma once
// A small board scene for the interface tests: a real board manager with up to six seats of
// pieces (no tiles: nothing moves), and a Viduzi Zovizu interface built by hand with exactly
// the parts the interface animates, at known positions.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Harness.h"
#include "engine/image/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/movementManager.h"
#include "game/board/piece.h"
#include "game/services/AudioManager.h"
#include "game/ui/NextPlayerPopUp.h"
#include "game/ui/PirateIslandUI.h"

namespace uitest {

// One name per seat: Build indexes this with 0 to 5, so it needs at least six entries. The names
// go onto the character sprites, which is how QueueNames and RowNames tell portraits apart.
inline const char* kCharacterNames[] = {"Parrot", "Crab", "Octopus", "Shark", "Turtle", "Whale"};

inline pb::AudioClipPtr Tone(const std::string& name, float seconds) {
  std::vector<float> samples(static_cast<std::size_t>(seconds * 48000.0f), 0.1f);
  return pb::AudioClip::FromSamples(name, std::move(samples), 1);
}

// The card count is separate from the player count: the defaults give 5 cards to 3 players.
// Turning winnerImage or particles off leaves the matching interface pointer unassigned.
struct InterfaceOptions {
  int players = 3;
  int cards = 5;
  bool winnerImage = true;
  bool particles = true;
};

class PirateBoard {
 public:
  pb::Harness h;
  movementManager* board = nullptr;
  PirateIslandUI* ui = nullptr;
  std::vector<pb::RectTransform*> cardRoots;  // in the order the scene made them
  pb::AudioSource* intro = nullptr;
  pb::AudioSource* loop = nullptr;
  pb::GameObject* particles = nullptr;
  pb::RectTransform* cardRow = nullptr;

  // Anchored height of the portrait within its card, not of the card itself, which the layout
  // group places.
  static constexpr float kCardRestY = 20.0f;
  static constexpr pb::Vector2 kCoinRest[3] = {{-80, 0}, {0, 0}, {80, 0}};

  explicit PirateBoard(InterfaceOptions o = {}) : h(11) {
    h.Build("PirateIsland", [&](pb::Runtime& r) { Build(r, o); });
    h.Frames(1);  // start steps: board setup docks the players
  }

  pb::Runtime& runtime() { return h.runtime(); }
  // Ports count from 1 and the list from 0, so port 1 is players[0]. Nothing checks the range: the
  // port must lie between 1 and the number of players.
  piece& Player(int port) { return *board->players[static_cast<std::size_t>(port - 1)]; }

  // The hand-over as the turn sequencer makes it: next player, gate up, the interface's turn
  // change. Returns when the gate is down again, or false after `maxSeconds`.
  bool HandOver(float maxSeconds = 10.0f) {
    // The turn must change first, since GetCurrentPiece below has to return the new player. The
    // flag goes up before UpdateTurns, because the wait ends as soon as it finds the flag down.
    board->ChangePlayerTurn();
    board->introAnimationIsPlaying = true;
    ui->UpdateTurns(*board->GetCurrentPiece(), false);
    return h.StepUntil([&] { return !board->introAnimationIsPlaying; }, maxSeconds);
  }

  // Names of the portraits on the queued cards, front first.
  std::vector<std::string> QueueNames() const {
    // A card with no sprite gives a dash instead of being left out, so the result keeps one entry
    // for each queued card and its indexes match the queue's.
    std::vector<std::string> names;
    for (const auto& card : ui->waitingPlayers)
      names.push_back(card.playerImage->sprite ? card.playerImage->sprite->name : "-");
    return names;
  }
  // Names on the cards in the row's sibling order (left to right), shown cards only.
  std::vector<std::string> RowNames() const {
    std::vector<std::string> names;
    // Hidden cards are skipped, so an index here need not match one in QueueNames or cardRoots.
    // Each shown child of the row must have a child named Portrait with an image, as the result of
    // Find is used unchecked.
    for (pb::Transform* child : cardRow->transform().children()) {
      if (!child->gameObject().activeSelf()) continue;
      auto* image = child->Find("Portrait")->gameObject().GetComponent<pb::Image>();
      names.push_back(image->sprite ? image->sprite->name : "-");
    }
    return names;
  }

 private:
  static pb::RectTransform& Rect(pb::Runtime& r, const std::string& name, pb::Transform* parent,
                                 pb::Vector2 position = {}, pb::Vector2 size = {100, 100}) {
    auto& rect = pb::RectTransform::Create(r, name, parent);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
  }
  template <class G>
  static G& Graphic(pb::Runtime& r, const std::string& name, pb::Transform* parent, pb::Vector2 position = {},
                    pb::Vector2 size = {100, 100}) {
    return Rect(r, name, parent, position, size).gameObject().template AddComponent<G>();
  }

  void Build(pb::Runtime& r, const InterfaceOptions& o) {
    auto& audioObject = r.CreateObject("AudioManager");
    auto& audio = audioObject.AddComponent<AudioManager>();
    for (int i = 0; i < 4; ++i) {
      auto& s = r.CreateObject("Effect", &audioObject.transform()).AddComponent<pb::AudioSource>();
      s.playOnAwake = false;
      audio.sources.push_back(&s);
    }

    auto& boardObject = r.CreateObject("Board");
    board = &boardObject.AddComponent<movementManager>();
    auto& seats = r.CreateObject("Players");
    board->PlayersParent = &seats;
    board->fallbackPlayerCount = o.players;
    // All six seats are made whatever the player count, and they start inactive;
    // fallbackPlayerCount alone carries the number asked for. Sprite i is named after
    // kCharacterNames[i].
    for (int i = 0; i < 6; ++i) {
      auto& seat = r.CreateObject(std::string("Seat") + std::to_string(i), &seats.transform());
      seat.AddComponent<piece>();
      seat.SetActive(false);
      auto sprite = std::make_shared<pb::Sprite>();
      sprite->name = kCharacterNames[i];
      board->characterSprites.push_back(sprite);
    }

    auto& canvasRect = pb::RectTransform::Create(r, "Canvas", nullptr);
    canvasRect.gameObject().AddComponent<pb::Canvas>();
    pb::Transform* canvas = &canvasRect.transform();
    auto& uiObject = r.CreateObject("GameplayUI", canvas);
    ui = &uiObject.AddComponent<PirateIslandUI>();
    uiObject.AddComponent<pb::AudioSource>().playOnAwake = false;
    ui->gameManager = board;
    board->gameplayUI = ui;
    ui->nextTurn_Clip = Tone("next turn", 0.2f);

    auto& window = Rect(r, "Window", canvas);
    ui->gameplayWindow = &window;
    ui->gameplayCanvasGroup = &window.gameObject().AddComponent<pb::CanvasGroup>();
    auto& leftBar = Rect(r, "LeftBar", &window.transform(), {-500, 0}, {300, 700});
    ui->leftBarFallback = &leftBar;
    ui->currentPlayer = &Graphic<pb::Image>(r, "CurrentPlayer", &leftBar.transform(), {0, 200}, {180, 180});
    ui->currentPlayerName = &Graphic<pb::Text>(r, "Name", &leftBar.transform(), {0, 80});
    auto& port = Graphic<pb::Text>(r, "Port", &leftBar.transform(), {0, 40});
    port.text = "P1";
    ui->currentPlayerPort = &port;
    ui->currentPlayerColor = &Graphic<pb::Image>(r, "Swatch", &leftBar.transform(), {0, 0});

    for (int i = 0; i < 3; ++i) {
      auto& coin = Graphic<pb::Image>(r, "Coin" + std::to_string(i), &leftBar.transform(), kCoinRest[i], {60, 60});
      ui->coins.push_back(coin.rectTransform());
    }
    ui->coinAnimationDuration = 1.0f;
    ui->coinJumpTarget = {300, 400};
    ui->coinJumpForce = 150.0f;

    auto& popUp = Rect(r, "NextPlayerPopUp", canvas, {}, {300, 300});
    popUp.transform().SetLocalScale({0, 0, 0});
    auto& badge = popUp.gameObject().AddComponent<NextPlayerPopUp>();
    badge.rectTransform = &popUp;
    badge.background = &Graphic<pb::Image>(r, "Background", &popUp.transform());
    badge.portrait = &Graphic<pb::Image>(r, "Portrait", &popUp.transform());
    ui->nextPlayerPopUp = &badge;

    cardRow = &Rect(r, "Cards", &window.transform(), {0, -300}, {1000, 200});
    cardRow->gameObject().AddComponent<pb::HorizontalLayoutGroup>();
    for (int i = 0; i < o.cards; ++i) {
      auto& root = Rect(r, "Card" + std::to_string(i), &cardRow->transform(), {}, {180, 200});
      cardRoots.push_back(&root);
      // A fresh card for each pass. It joins the queue only at the end of the pass, because
      // push_back copies it and pointers set later would not reach the queue.
      playerCard card;
      card.parent = &root.gameObject();
      card.playerImage = &Graphic<pb::Image>(r, "Portrait", &root.transform(), {0, kCardRestY});
      card.playerScore = &Graphic<pb::Text>(r, "Score", &root.transform());
      card.playerColor = &Graphic<pb::Image>(r, "Swatch", &root.transform());
      card.playerPort = &Graphic<pb::Text>(r, "Port", &root.transform());
      // Icon c stands for c coins, so four icons cover scores 0 to 3. Only icon 0 starts active,
      // which matches a player without coins.
      for (int c = 0; c <= 3; ++c) {
        auto& icon = Rect(r, "Coins" + std::to_string(c), &root.transform());
        icon.gameObject().SetActive(c == 0);
        card.scoreIcons.push_back(&icon.gameObject());
      }
      auto& skip = Rect(r, "Skip", &root.transform());
      skip.gameObject().SetActive(false);
      card.RemoveTurnIcon = &skip;
      ui->waitingPlayers.push_back(card);
    }

    auto& banner = Rect(r, "RoundCounter", canvas, {GameplayUI::kRoundBannerRestX, 300}, {600, 120});
    ui->RoundCounter = &banner;
    auto& roundText = Graphic<pb::Text>(r, "RoundText", &banner.transform());
    roundText.text = "Round 1";
    ui->roundText = &roundText;
    ui->enterDuration = 0.75f;

    auto& skipped = Rect(r, "SkippedTurn", canvas);
    skipped.transform().SetLocalScale({0, 0, 0});
    ui->SkippedTurnText = &skipped;

    auto& gameOver = Rect(r, "GameOver", canvas);
    auto& gameOverGroup = gameOver.gameObject().AddComponent<pb::CanvasGroup>();
    gameOverGroup.alpha = 0.0f;
    gameOverGroup.interactable = false;
    gameOverGroup.blocksRaycasts = false;
    ui->gameoverCanvas = &gameOverGroup;
    ui->gameoverWindow = &Rect(r, "GameOverWindow", &gameOver.transform(), {0, 900}, {800, 600});
    if (o.winnerImage) ui->Winner = &Graphic<pb::Image>(r, "Winner", &ui->gameoverWindow->transform());
    if (o.particles) {
      particles = &r.CreateObject("Confetti", canvas);
      particles->SetActive(false);
      ui->GameOverParticles = particles;
    }
    // Both sources wait to be played, and only the second repeats. The clip lengths, 1.5 s and 2
    // s, fix how long a test has to wait for each.
    intro = &r.CreateObject("FanfareIntro").AddComponent<pb::AudioSource>();
    intro->playOnAwake = false;
    intro->clip = Tone("fanfare intro", 1.5f);
    loop = &r.CreateObject("FanfareLoop").AddComponent<pb::AudioSource>();
    loop->playOnAwake = false;
    loop->loop = true;
    loop->clip = Tone("fanfare loop", 2.0f);
    ui->fanfairIntro = intro;
    ui->fanfairLoop = loop;
  }
};

}  // namespace uitest
