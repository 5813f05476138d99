#pragma once
#include <cstdint>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace pb {

struct InputEvent;
class Input;

enum class PointerKind { Touch, Mouse };

// Input injection for tests and the autoplayer: gestures queued now play out over the
// coming frames, one step per frame, starting with the next frame. Positions are screen
// pixels, origin bottom-left.
class InputScript {
 public:
  // Press in the next frame, release in the frame after.
  void Tap(Vector2 point, PointerKind kind = PointerKind::Touch);
  // Press at path[0], move through the path over `frames` frames, release at the end.
  void Drag(const std::vector<Vector2>& path, int frames, PointerKind kind = PointerKind::Touch);
  // Press and keep still for `frames` frames, then release.
  void Hold(Vector2 point, int frames, PointerKind kind = PointerKind::Touch);
  void Key(KeyCode key);

  bool idle() const { return steps_.empty(); }
  void Clear() { steps_.clear(); }

 private:
  friend class Input;
  struct Step {
    std::int64_t frame;  // relative to frames emitted so far
    int kind;            // InputEvent::Kind
    int id;
    Vector2 position;
    KeyCode key;
  };
  void Emit(Input& input);
  void Add(std::int64_t frame, int kind, int id, Vector2 p, KeyCode key = KeyCode::None);
  std::int64_t Horizon() const;

  std::vector<Step> steps_;
  std::int64_t frame_ = 0;
  int nextFinger_ = 100;
};

}  // namespace pb
