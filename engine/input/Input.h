#pragma once
#include <bitset>
#include <deque>
#include <vector>

#include "engine/input/InputScript.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace pb {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;       // screen pixels, origin bottom-left
  Vector2 deltaPosition;  // since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

// A raw event from a backend (SDL) or a script. Positions in screen pixels, origin bottom-left.
struct InputEvent {
  enum class Kind { TouchDown, TouchMove, TouchUp, TouchCancel, MouseDown, MouseUp, MouseMove, KeyDown, KeyUp };
  Kind kind = Kind::MouseMove;
  int id = 0;  // finger id, or mouse button (0 primary)
  Vector2 position;
  KeyCode key = KeyCode::None;
};

// This frame's touches, mouse buttons, pointer position and keys. Backends push raw events
// at any time; BeginFrame (the first step of every frame) turns them into the frame's state.
// A touch that ends stays listed with phase Ended for the frame it ended in. A press and a
// release arriving in the same frame are spread over two frames, so no tap is lost.
class Input {
 public:
  void Push(const InputEvent& e) { queue_.push_back(e); }
  void BeginFrame();

  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }
  const std::vector<Touch>& touches() const { return touches_; }

  bool GetMouseButtonDown(int button) const { return Valid(button) && down_[button]; }
  bool GetMouseButton(int button) const { return Valid(button) && held_[button]; }
  bool GetMouseButtonUp(int button) const { return Valid(button) && up_[button]; }
  Vector2 mousePosition() const { return mousePosition_; }
  // True once any mouse event (a move, a press or a release) has come in: a phone, or a
  // headless run whose script only taps, has no mouse pointer to follow.
  bool mousePresent() const { return mousePresent_; }

  bool GetKeyDown(KeyCode key) const { return keysDown_[static_cast<size_t>(key)]; }
  bool GetKey(KeyCode key) const { return keysHeld_[static_cast<size_t>(key)]; }
  bool GetKeyUp(KeyCode key) const { return keysUp_[static_cast<size_t>(key)]; }

  // True when this frame had any event or a finger or button is held.
  bool activeThisFrame() const { return active_; }
  // Scripted input (tests, the autoplayer): its events are pushed at the start of each frame.
  InputScript& script() { return script_; }

 private:
  static bool Valid(int b) { return b >= 0 && b < 3; }
  std::deque<InputEvent> queue_;
  std::vector<Touch> touches_;
  bool down_[3] = {}, held_[3] = {}, up_[3] = {};
  Vector2 mousePosition_;
  bool mousePresent_ = false;
  std::bitset<static_cast<size_t>(KeyCode::Count)> keysDown_, keysHeld_, keysUp_;
  bool active_ = false;
  InputScript script_;
};

}  // namespace pb
