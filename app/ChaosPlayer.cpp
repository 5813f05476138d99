/*
 * Turns random draws into input. Tick first releases the queued raw touches that are due; then,
 * once nothing is queued, the input script is idle and the pause has passed, it picks one action
 * and the length of the next pause. The draws come from Uniform, directly or through Below and
 * RandomPoint, so adding, removing or reordering a draw changes the rest of a seed's run.
 */
#include "app/ChaosPlayer.h"

#include <vector>

#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

using namespace pb;

// The odd multiplier keeps different seeds on different states, and the offset moves seed 0 away
// from zero.
ChaosPlayer::ChaosPlayer(Runtime& runtime, std::uint64_t seed)
    : runtime_(runtime), state_(seed * 0x9E3779B97F4A7C15ull + 0xD1B54A32D192ED03ull), menu_(runtime) {}

// A stream of its own (splitmix64), never the game's.
float ChaosPlayer::Uniform(float lo, float hi) {
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // The top 53 bits over 2^53 give a double in [0, 1), but the cast to float can round up to 1, so
  // hi itself can come back.
  return lo + (hi - lo) * static_cast<float>(static_cast<double>(z >> 11) / 9007199254740992.0);
}

int ChaosPlayer::Below(int n) { return n <= 1 ? 0 : std::min(n - 1, static_cast<int>(Uniform(0.0f, static_cast<float>(n)))); }

Vector2 ChaosPlayer::RandomPoint() {
  // Mostly on the screen, sometimes just off its edges.
  const Screen& s = runtime_.screen();
  return {Uniform(-20.0f, static_cast<float>(s.width) + 20.0f), Uniform(-20.0f, static_cast<float>(s.height) + 20.0f)};
}

bool ChaosPlayer::TapNamed(const std::string& name) {
  GameObject* o = runtime_.Find(name);
  auto* rect = o ? o->GetComponent<RectTransform>() : nullptr;
  if (!rect) return false;
  runtime_.input().script().Tap(rect->screenRect().center());
  return true;
}

bool ChaosPlayer::TapAnyButton() {
  std::vector<Button*> buttons;
  for (Button* b : runtime_.FindObjectsOfType<Button>())
    if (b->IsInteractable()) buttons.push_back(b);
  if (buttons.empty()) return false;
  auto* rect = buttons[static_cast<std::size_t>(Below(static_cast<int>(buttons.size())))]->GetComponent<RectTransform>();
  if (!rect) return false;
  runtime_.input().script().Tap(rect->screenRect().center());
  return true;
}

void ChaosPlayer::TwoFingers() {
  const std::int64_t now = runtime_.time().frameCount();
  const int hold = 1 + Below(40);
  for (int finger : {7, 8}) {
    const Vector2 p = RandomPoint();
    InputEvent down{InputEvent::Kind::TouchDown, finger, p};
    InputEvent move{InputEvent::Kind::TouchMove, finger, p + Vector2{Uniform(-80, 80), Uniform(-80, 80)}};
    InputEvent up{InputEvent::Kind::TouchUp, finger, move.position};
    pending_.push_back({now + 1, down});
    pending_.push_back({now + 1 + hold / 2, move});
    pending_.push_back({now + 1 + hold, up});
  }
}

void ChaosPlayer::Tick() {
  const std::int64_t frame = runtime_.time().frameCount();
  while (!pending_.empty() && pending_.front().first <= frame) {
    runtime_.input().Push(pending_.front().second);
    pending_.pop_front();
  }
  if (!pending_.empty() || !runtime_.input().script().idle()) return;
  if (runtime_.time().timeAsDouble() < readyAt_) return;
  readyAt_ = runtime_.time().timeAsDouble() + Uniform(0.05f, 0.8f);
  ++actions_;
  // On the menu, half the time it plays properly so that it gets back to a board.
  if (runtime_.scenes().GetActiveScene().name == "Menu" && Uniform(0, 1) < 0.5f) {
    menu_.Tick();
    return;
  }
  // One roll picks the action by cumulative bounds: 0.52 lies between 0.45 and 0.60, so it drags.
  // The pointer kind is drawn next, even for branches that do not use it.
  const float roll = Uniform(0.0f, 1.0f);
  auto& script = runtime_.input().script();
  const PointerKind kind = Uniform(0, 1) < 0.8f ? PointerKind::Touch : PointerKind::Mouse;
  if (roll < 0.30f) {
    script.Tap(RandomPoint(), kind);
  } else if (roll < 0.45f) {
    if (!TapAnyButton()) script.Tap(RandomPoint(), kind);
  } else if (roll < 0.60f) {
    std::vector<Vector2> path;
    for (int i = 0, n = 2 + Below(4); i < n; ++i) path.push_back(RandomPoint());
    script.Drag(path, 2 + Below(60), kind);
  } else if (roll < 0.70f) {
    script.Hold(RandomPoint(), 1 + Below(90), kind);
  } else if (roll < 0.77f) {
    TwoFingers();
  } else if (roll < 0.87f) {
    // Gives 1 to Count - 1, leaving out the value 0 and Count itself.
    script.Key(static_cast<KeyCode>(1 + Below(static_cast<int>(KeyCode::Count) - 1)));
  } else if (roll < 0.95f) {
    TapNamed("PauseButton");
  } else if (roll < 0.98f) {
    // Away to the menu in the middle of whatever is going on.
    if (!TapNamed("Home")) TapNamed("MenuButton");
  } else {
    TapNamed("Resume");
  }
}
