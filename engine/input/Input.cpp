/*
 * Turns queued input events into the touch, mouse and key state of one frame. BeginFrame runs
 * script_ first, so that whatever it queues counts in this frame, then clears the state that lasts
 * a single frame and applies the queue in order. A release that would hide a press begun in the
 * same frame is held back with everything behind it, and these events become the next frame's
 * queue.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace pb {

void Input::BeginFrame() {
  script_.Emit(*this);
  // Touches that ended last frame leave; the rest are still until an event says otherwise.
  touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                [](const Touch& t) {
                                  return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                }),
                 touches_.end());
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  // Only the edge flags are cleared; held_ and keysHeld_ carry over until a release.
  for (int b = 0; b < 3; ++b) down_[b] = up_[b] = false;
  keysDown_.reset();
  keysUp_.reset();
  // Read before the queue is drained. The last line adds touches and held buttons, so a resting
  // finger also keeps the frame active.
  active_ = !queue_.empty();

  std::deque<InputEvent> later;
  std::vector<int> beganThisFrame;
  bool mouseDownThisFrame[3] = {};
  auto findTouch = [&](int id) {
    return std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == id; });
  };
  using K = InputEvent::Kind;
  while (!queue_.empty()) {
    InputEvent e = queue_.front();
    queue_.pop_front();
    // Read only by the touch release cases; for mouse events the id is a button number.
    bool deferTouch = std::find(beganThisFrame.begin(), beganThisFrame.end(), e.id) != beganThisFrame.end();
    switch (e.kind) {
      case K::TouchDown: {
        auto it = findTouch(e.id);
        if (it != touches_.end()) {  // a second down for a held finger: treat as a move
          it->deltaPosition += e.position - it->position;
          it->position = e.position;
          break;
        }
        touches_.push_back({e.id, e.position, {}, TouchPhase::Began});
        beganThisFrame.push_back(e.id);
        break;
      }
      case K::TouchMove: {
        auto it = findTouch(e.id);
        if (it == touches_.end()) break;
        // Deltas add up over the frame: moves from 10 to 13 to 18 leave a delta of 8.
        it->deltaPosition += e.position - it->position;
        it->position = e.position;
        // A touch that began this frame stays Began even if it moved; only its delta shows the
        // motion.
        if (it->phase == TouchPhase::Stationary) it->phase = TouchPhase::Moved;
        break;
      }
      case K::TouchUp:
      case K::TouchCancel: {
        // A quick tap thus reads Began in one frame and Ended in the next, and is gone in the
        // third.
        if (deferTouch) {
          later.push_back(e);
          break;
        }
        auto it = findTouch(e.id);
        if (it == touches_.end()) break;
        it->deltaPosition += e.position - it->position;
        it->position = e.position;
        it->phase = e.kind == K::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
        break;
      }
      case K::MouseDown:
        mousePresent_ = true;
        if (!Valid(e.id)) break;
        if (mouseDownThisFrame[e.id] && !held_[e.id]) {
          later.push_back(e);
          break;
        }
        mousePosition_ = e.position;
        down_[e.id] = held_[e.id] = true;
        mouseDownThisFrame[e.id] = true;
        break;
      case K::MouseUp:
        mousePresent_ = true;
        if (!Valid(e.id)) break;
        if (mouseDownThisFrame[e.id]) {  // keep the press visible for one whole frame
          later.push_back(e);
          break;
        }
        mousePosition_ = e.position;
        up_[e.id] = true;
        held_[e.id] = false;
        break;
      case K::MouseMove:
        mousePresent_ = true;
        mousePosition_ = e.position;
        break;
      case K::KeyDown:
        // Keys are not deferred: a press and release in one frame set both edge flags and leave
        // the key not held.
        keysDown_.set(static_cast<size_t>(e.key));
        keysHeld_.set(static_cast<size_t>(e.key));
        break;
      case K::KeyUp:
        keysUp_.set(static_cast<size_t>(e.key));
        keysHeld_.reset(static_cast<size_t>(e.key));
        break;
    }
    // Once one event of a gesture is deferred, everything after it waits too, in order.
    if (!later.empty()) {
      // Emptying the queue also ends the outer loop. A double click queued at once takes three
      // frames: press, release with the second press, release.
      while (!queue_.empty()) {
        later.push_back(queue_.front());
        queue_.pop_front();
      }
    }
  }
  queue_ = std::move(later);
  if (!touches_.empty() || held_[0] || held_[1] || held_[2]) active_ = true;
}

}  // namespace pb
