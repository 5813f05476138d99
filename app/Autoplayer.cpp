#include "app/Autoplayer.h"

#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/board/movementManager.h"
#include "game/board/piece.h"
#include "game/board/tile.h"
#include "game/die/DiceReader.h"
#include "game/die/DieManager.h"

using namespace pb;

Vector2 Autoplayer::ToScreen(Vector3 world) const {
  Camera* camera = Camera::main(runtime_);
  if (!camera) return {-1.0f, -1.0f};
  Vector3 screen = camera->WorldToScreenPoint(world);
  if (screen.z <= 0.0f) return {-1.0f, -1.0f};
  return {screen.x, screen.y};
}

bool Autoplayer::OnScreen(Vector2 p) const {
  const Screen& s = runtime_.screen();
  return p.x >= 2 && p.y >= 2 && p.x <= static_cast<float>(s.width) - 2 && p.y <= static_cast<float>(s.height) - 2;
}

void Autoplayer::Wait(float minSeconds, float maxSeconds) {
  readyAt_ = runtime_.time().timeAsDouble() + runtime_.random().Range(minSeconds, maxSeconds);
}

bool Autoplayer::TapIfFree(Vector2 p) {
  const Screen& s = runtime_.screen();
  if (p.x < 2 || p.y < 2 || p.x > static_cast<float>(s.width) - 2 || p.y > static_cast<float>(s.height) - 2) return false;
  if (!runtime_.GetService<EventSystem>().RaycastAll(p).empty()) return false;  // the interface is in the way
  runtime_.input().script().Tap(p, PointerKind::Touch);
  ++taps_;
  return true;
}

bool Autoplayer::TryThrow() {
  // The board's die manager, found once: a search walks every object of the scene.
  if (!dice_ || !dice_->gameObject().activeInHierarchy()) dice_ = runtime_.FindObjectOfType<DieManager>();
  DieManager* dice = dice_.get();
  if (!dice || !dice->waitingForClick || !dice->dieReaderScript || !dice->dieReaderScript->isAvailable()) {
    thinking_ = false;
    return false;
  }
  if (!thinking_) {
    // The next player takes the phone and lines up the throw before tapping.
    thinking_ = true;
    Wait(1.0f, 3.0f);
    return true;
  }
  Camera* camera = Camera::main(runtime_);
  movementManager* board = movementManager::Instance(runtime_);
  if (!camera || !board || !dice->die) return false;
  // Now and then the player taps the die itself, which throws it straight up.
  std::vector<Vector3> targets;
  if (runtime_.random().Chance(0.2f)) targets.push_back(dice->die->transform().position());
  for (int attempt = 0; attempt < 6; ++attempt) {
    if (board->tiles.empty()) break;
    const auto& t = board->tiles[static_cast<size_t>(runtime_.random().Range(0, static_cast<int>(board->tiles.size())))];
    if (t) targets.push_back(t->transform().position());
  }
  for (const Vector3& world : targets) {
    Vector3 screen = camera->WorldToScreenPoint(world);
    if (screen.z <= 0.0f) continue;
    if (TapIfFree({screen.x, screen.y})) {
      thinking_ = false;
      Wait(0.3f, 0.6f);
      return true;
    }
  }
  return false;
}

std::vector<Vector2> Autoplayer::Offered() {
  std::vector<Vector2> points;
  // Buttons the board shows when it asks the current player to choose carry this tag; so do
  // things on the board that take a tap (the lava button), which have a collider instead.
  for (GameObject* o : runtime_.FindGameObjectsWithTag("AutoplayChoice")) {
    if (Button* b = o->GetComponent<Button>()) {
      if (!b->IsInteractable()) continue;
      if (auto* rect = b->GetComponent<RectTransform>()) points.push_back(rect->screenRect().center());
      continue;
    }
    if (Collider* c = o->GetComponent<Collider>(); c && c->enabled()) points.push_back(ToScreen(o->transform().position()));
  }
  // Tile markers: only where the interface does not cover them.
  for (GameObject* o : runtime_.FindGameObjectsWithTag("Selection Tile")) {
    Vector2 p = ToScreen(o->transform().position());
    if (OnScreen(p) && runtime_.GetService<EventSystem>().RaycastAll(p).empty()) points.push_back(p);
  }
  std::erase_if(points, [this](Vector2 p) { return !OnScreen(p); });
  return points;
}

bool Autoplayer::TryAnswer() {
  std::vector<Vector2> offered = Offered();
  if (offered.empty()) {
    pondering_ = false;
    return false;
  }
  if (!pondering_) {
    // The player reads what the board asks before tapping.
    pondering_ = true;
    Wait(0.6f, 1.6f);
    return true;
  }
  pondering_ = false;
  Vector2 pick;
  if (!SideOfTheMost(pick)) pick = offered[static_cast<size_t>(runtime_.random().Range(0, static_cast<int>(offered.size())))];
  runtime_.input().script().Tap(pick, PointerKind::Touch);
  ++taps_;
  return true;
}

bool Autoplayer::SideOfTheMost(Vector2& pick) {
  movementManager* board = movementManager::Instance(runtime_);
  if (!board || board->ruleset != movementManager::Ruleset::lostmermaid) return false;
  piece* current = board->GetCurrentPiece();
  int mermaids = 0, humans = 0;
  for (const auto& p : board->players) {
    if (!p || p.get() == current) continue;
    if (p->playerTeam == Team::mermaid) ++mermaids;
    if (p->playerTeam == Team::human) ++humans;
  }
  if (mermaids == humans) return false;
  GameObject* side = runtime_.Find(mermaids > humans ? kMermaidSnack : kHumanSnack);
  Button* button = side && side->CompareTag("AutoplayChoice") ? side->GetComponent<Button>() : nullptr;
  auto* rect = button ? button->GetComponent<RectTransform>() : nullptr;
  if (!rect || !button->IsInteractable() || !side->activeInHierarchy()) return false;
  pick = rect->screenRect().center();
  return OnScreen(pick);
}

bool Autoplayer::TryLeave() {
  // After a win the players look at the result for a moment, then take the way out.
  movementManager* board = movementManager::Instance(runtime_);
  if (!board || !board->gameOver) return false;
  const double now = runtime_.time().timeAsDouble();
  if (finishedBoard_.get() != board) {
    finishedBoard_ = board;
    gameOverSeenAt_ = now;
  }
  if (now - gameOverSeenAt_ < kResultSeconds) return true;
  GameObject* way = runtime_.Find("MenuButton");
  Button* button = way ? way->GetComponent<Button>() : nullptr;
  auto* rect = way ? way->GetComponent<RectTransform>() : nullptr;
  if (!button || !rect || !button->IsInteractable()) return true;
  runtime_.input().script().Tap(rect->screenRect().center(), PointerKind::Touch);
  ++taps_;
  return true;
}

void Autoplayer::Tick() {
  if (menu_.Tick()) return;
  if (!runtime_.input().script().idle()) return;
  if (runtime_.time().timeAsDouble() < readyAt_) return;
  if (TryLeave()) {
    Wait(2.0f, 4.0f);
    return;
  }
  if (TryAnswer()) {
    Wait(0.5f, 1.5f);
    return;
  }
  if (TryThrow()) return;
  Wait(0.1f, 0.3f);  // look again shortly
}
