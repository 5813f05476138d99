#pragma once
// A small board scene for the board-play tests: a board manager with its turn sequencer, a
// straight row of tiles (each with formations for 1..6 pieces), six seats of pieces and,
// optionally, an interface that records what the board asks of it and answers at once.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Harness.h"
#include "engine/image/Sprite.h"
#include "game/board/PrefabGroup.h"
#include "game/board/PseudoTurnManager.h"
#include "game/board/movementManager.h"
#include "game/board/piece.h"
#include "game/board/tile.h"
#include "game/die/DieManager.h"
#include "game/menu/GameSettingsData.h"
#include "game/ui/GameplayUI.h"

namespace boardtest {

using Tiles = tile::Tiles;
using Ruleset = movementManager::Ruleset;

class RecordingUI : public GameplayUI {
 public:
  std::vector<std::string> calls;
  // Like the coin boards' interfaces: a count that went down starts a removal animation.
  bool animatesRemovals = false;
  std::vector<int> lastTokens = std::vector<int>(8, -1);

  static std::string Port(const piece& p) { return "P" + std::to_string(p.PlayerPort); }
  void InitalizeDockedPlayers(const std::vector<pb::Ref<piece>>& pieces) override {
    calls.push_back("Dock " + std::to_string(pieces.size()));
    for (const auto& p : pieces) lastTokens[static_cast<std::size_t>(p->PlayerPort)] = p->tokens;
  }
  // Presentations end at once.
  void UpdateTurns(piece& p, bool) override {
    calls.push_back("UpdateTurns " + Port(p));
    if (gameManager) gameManager->IntroAnimationHasFinished();
  }
  void UpdateProgress(piece& p) override {
    calls.push_back("UpdateProgress " + Port(p));
    int& before = lastTokens[static_cast<std::size_t>(p.PlayerPort)];
    if (animatesRemovals && p.tokens < before) isTweening = true;
    before = p.tokens;
  }
  void TriggerRemoveTurn(bool b) override {
    calls.push_back(std::string("TriggerRemoveTurn ") + (b ? "true" : "false"));
    if (gameManager) gameManager->IntroAnimationHasFinished();
  }
  bool PieceTeamHasChanged(std::int32_t port, Team team) override {
    calls.push_back("PieceTeamHasChanged P" + std::to_string(port) + " " + TeamName(team));
    return true;
  }
  void TriggerGameover(piece& winner) override { calls.push_back("TriggerGameover " + Port(winner)); }

  // The calls whose text starts with `prefix`.
  std::vector<std::string> Calls(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& c : calls)
      if (c.rfind(prefix, 0) == 0) out.push_back(c);
    return out;
  }
};

struct BoardOptions {
  Ruleset ruleset = Ruleset::pirateisland;
  std::vector<Tiles> kinds = std::vector<Tiles>(10, Tiles::normal);
  int players = 4;           // from a settings record; 0: no record (the board's fallback)
  bool withInterface = true;
  bool shuffleAtStart = false;
  int jailSlots = 6;
  // Kinds whose skins bring a pop-up animation controller to their tile.
  std::vector<Tiles> popupKinds;
};

// A controller whose only parameter is the trigger a tile's landing sets.
inline std::shared_ptr<pb::AnimatorController> PopupController() {
  auto controller = pb::AnimatorController::Make("TilePopup");
  controller->AddTrigger("popup");
  controller->AddState("Idle");
  return controller;
}

class Board {
 public:
  pb::Harness h;
  movementManager* board = nullptr;
  PseudoTurnManager* turns = nullptr;
  RecordingUI* ui = nullptr;
  DieManager* die = nullptr;
  std::vector<tile*> tiles;
  std::vector<piece*> seats;
  std::vector<pb::GameObject*> jail;
  pb::GameObject* endEffects = nullptr;

  explicit Board(BoardOptions o = {}) : h(7) {
    h.Build("Board", [&](pb::Runtime& r) { Build(r, o); });
    h.Frames(1);  // start steps: board setup
  }

  pb::Runtime& runtime() { return h.runtime(); }
  piece& Player(int port) { return *board->players[static_cast<std::size_t>(port - 1)]; }
  piece& Current() { return *board->GetCurrentPiece(); }

  // Starts a turn for the current player as an accepted tap and the die reader do.
  void Throw(int roll) {
    die->SetWaitingForClick(false);
    turns->StartRoutine(turns->PlayTurn(board->GetCurrentPiece(), roll));
  }
  // Plays a turn to its end (die re-armed); false if it is still running after `maxSeconds`.
  bool PlayTurn(int roll, float maxSeconds = 30.0f) {
    Throw(roll);
    return h.StepUntil([&] { return !turns->turnIsRunning; }, maxSeconds);
  }
  // Puts the current player's piece on `index` as if it had walked there.
  void StandOn(piece& p, int index) {
    tiles[static_cast<std::size_t>(p.currentTile)]->UnsubPlayer(p);
    p.currentTile = index;
    tiles[static_cast<std::size_t>(index)]->SubPlayer(p);
  }
  bool OnTileList(const piece& p, int index) const {
    for (const auto& q : tiles[static_cast<std::size_t>(index)]->playersOnTile)
      if (q.get() == &p) return true;
    return false;
  }
  int Count(const std::string& line) { return static_cast<int>(h->log().Count(line)); }
  // Game time of the first log line equal to `line`, or -1.
  double TimeOf(const std::string& line) const {
    for (const auto& l : h.log())
      if (l.message == line) return l.time;
    return -1.0;
  }

 private:
  void Build(pb::Runtime& r, const BoardOptions& o) {
    if (o.players > 0) {
      auto& settings = r.CreateObject("GameSettingsData").AddComponent<GameSettingsData>();
      settings.playerCount = o.players;
      for (int i = 0; i < o.players; ++i) settings.playerCharacters[i] = (i + 2) % 6;
    }
    pb::GameObject& root = r.CreateObject("Board");
    board = &root.AddComponent<movementManager>();
    turns = &root.AddComponent<PseudoTurnManager>();
    board->ruleset = o.ruleset;
    board->pseudoTurnManager = turns;
    board->tileTypes = o.kinds;
    board->shuffleAtStart = o.shuffleAtStart;
    turns->gameManager = board;
    die = &root.AddComponent<DieManager>();
    turns->dieManager = die;
    endEffects = &r.CreateObject("EndEffects");
    endEffects->SetActive(false);
    board->endEffects = endEffects;

    auto skins = std::make_shared<PrefabGroup>();
    for (Tiles kind : o.popupKinds)
      skins->Get(kind)->skin = std::make_shared<pb::Prefab>(pb::Prefab{
          std::string(TileKindName(kind)) + "Skin",
          [](pb::GameObject& root) { root.AddComponent<pb::Animator>().controller = PopupController(); }});
    board->skins = skins;
    for (std::size_t i = 0; i < o.kinds.size(); ++i) {
      pb::GameObject& t = r.CreateObject("Tile" + std::to_string(i));
      t.transform().SetPosition({2.0f * static_cast<float>(i), 0, 0});
      tile& tileComponent = t.AddComponent<tile>();
      tileComponent.MovementManager = board;
      for (int k = 1; k <= 6; ++k) {
        pb::GameObject& formation = r.CreateObject("Formation" + std::to_string(k), &t.transform());
        formation.transform().SetLocalPosition({0, 0, 0});
        for (int s = 0; s < k; ++s) {
          pb::GameObject& slot = r.CreateObject("Slot", &formation.transform());
          slot.transform().SetLocalPosition({0.3f * static_cast<float>(s) - 0.75f, 0, 0});
          slot.transform().SetLocalScale(pb::Vector3::one() * (k > 2 ? 0.8f : 1.0f));
        }
        tileComponent.gridFormations.emplace_back(&formation);
      }
      tiles.push_back(&tileComponent);
      board->tiles.emplace_back(&tileComponent);
    }

    pb::GameObject& parent = r.CreateObject("Players");
    board->PlayersParent = &parent;
    for (int i = 0; i < 6; ++i) {
      pb::GameObject& seat = r.CreateObject("Player" + std::to_string(i + 1), &parent.transform());
      seat.SetActive(false);
      piece& p = seat.AddComponent<piece>();
      p.offset = {0, 0.5f, 0};
      seats.push_back(&p);
      board->characterSprites.push_back(std::make_shared<pb::Sprite>(pb::Sprite{"Character" + std::to_string(i)}));
    }
    for (int i = 0; i < o.jailSlots; ++i) {
      pb::GameObject& slot = r.CreateObject("Jail" + std::to_string(i));
      slot.transform().SetPosition({-10.0f - static_cast<float>(i), 0, 5});
      slot.transform().SetLocalScale(pb::Vector3::one() * 0.5f);
      jail.push_back(&slot);
      board->jailPositions.emplace_back(&slot);
    }
    if (o.withInterface) {
      pb::GameObject& canvas = r.CreateObject("Interface");
      ui = &canvas.AddComponent<RecordingUI>();
      ui->gameManager = board;
      board->gameplayUI = ui;
    }
  }
};

}  // namespace boardtest
