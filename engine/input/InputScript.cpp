/*
 * Turns gestures into press, move and release steps stamped with frame numbers, then hands the due
 * ones to Input as raw events. Each gesture method takes its start from Horizon, so gestures
 * requested together play one after another. Emit compares the stamps with frame_ and then
 * advances it, so the timing holds only if it runs once per frame.
 */
#include "engine/input/InputScript.h"

#include <algorithm>

#include "engine/input/Input.h"

namespace pb {

namespace {
using K = InputEvent::Kind;
int DownKind(PointerKind k) { return static_cast<int>(k == PointerKind::Touch ? K::TouchDown : K::MouseDown); }
int MoveKind(PointerKind k) { return static_cast<int>(k == PointerKind::Touch ? K::TouchMove : K::MouseMove); }
int UpKind(PointerKind k) { return static_cast<int>(k == PointerKind::Touch ? K::TouchUp : K::MouseUp); }
}  // namespace

std::int64_t InputScript::Horizon() const {
  // A new gesture starts after every queued one has finished, so gestures never overlap.
  std::int64_t h = frame_;
  // With a tap stamped for frames 5 and 6, the next gesture starts at 7.
  for (const Step& s : steps_) h = std::max(h, s.frame + 1);
  return h;
}

void InputScript::Add(std::int64_t frame, int kind, int id, Vector2 p, KeyCode key) {
  steps_.push_back({frame, kind, id, p, key});
}

void InputScript::Tap(Vector2 point, PointerKind kind) { Hold(point, 1, kind); }

void InputScript::Hold(Vector2 point, int frames, PointerKind kind) {
  std::int64_t start = Horizon();
  int id = kind == PointerKind::Touch ? nextFinger_++ : 0;
  Add(start, DownKind(kind), id, point);
  // The release comes at least one frame after the press, even when frames is zero or negative.
  Add(start + std::max(1, frames), UpKind(kind), id, point);
}

void InputScript::Drag(const std::vector<Vector2>& path, int frames, PointerKind kind) {
  if (path.empty()) return;
  std::int64_t start = Horizon();
  int id = kind == PointerKind::Touch ? nextFinger_++ : 0;
  frames = std::max(1, frames);
  Add(start, DownKind(kind), id, path.front());
  for (int f = 1; f <= frames; ++f) {
    // Position along the polyline at fraction f / frames.
    float t = static_cast<float>(f) / static_cast<float>(frames) * static_cast<float>(path.size() - 1);
    auto i = static_cast<size_t>(t);
    // Three points over 4 frames give t = 0.5, 1, 1.5 and 2. At t = 2 there is no next point to
    // blend with, so the last point is used; a one-point path takes that branch in each frame.
    Vector2 p = i + 1 < path.size() ? Vector2::LerpUnclamped(path[i], path[i + 1], t - static_cast<float>(i))
                                    : path.back();
    Add(start + f, MoveKind(kind), id, p);
  }
  Add(start + frames + 1, UpKind(kind), id, path.back());
}

void InputScript::Key(KeyCode key) {
  std::int64_t start = Horizon();
  Add(start, static_cast<int>(K::KeyDown), 0, {}, key);
  Add(start + 1, static_cast<int>(K::KeyUp), 0, {}, key);
}

void InputScript::Emit(Input& input) {
  // Moves the due steps to the back while keeping their queued order, so a press can't end up
  // behind its own release.
  auto it = std::stable_partition(steps_.begin(), steps_.end(), [&](const Step& s) { return s.frame > frame_; });
  std::vector<Step> now(it, steps_.end());
  steps_.erase(it, steps_.end());
  for (const Step& s : now) {
    InputEvent e;
    e.kind = static_cast<InputEvent::Kind>(s.kind);
    e.id = s.id;
    e.position = s.position;
    e.key = s.key;
    input.Push(e);
  }
  ++frame_;
}

}  // namespace pb
