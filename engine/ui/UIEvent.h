#pragma once
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace pb {

// A list of typed listeners, the controls' events (a button's onClick, a toggle's
// onValueChanged, a scroll view's onValueChanged). Invoke calls the listeners in the order
// they were added. A listener may add or remove listeners while it runs: one added runs from
// the next Invoke on, one removed is not called again, not even later in the same Invoke.
// Listeners that keep objects must hold Refs, since they may outlive them.
template <class... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;

  // The id is for RemoveListener.
  int AddListener(Listener listener) {
    listeners_.push_back({nextId_, std::move(listener)});
    return nextId_++;
  }
  void RemoveListener(int id) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [id](const Entry& e) { return e.id == id; }),
                     listeners_.end());
  }
  void RemoveAllListeners() { listeners_.clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }

  void Invoke(Args... args) {
    if (listeners_.empty()) return;
    auto snapshot = listeners_;
    for (const Entry& e : snapshot) {
      if (!Has(e.id) || !e.call) continue;
      e.call(args...);
    }
  }

 private:
  struct Entry {
    int id;
    Listener call;
  };
  bool Has(int id) const {
    return std::any_of(listeners_.begin(), listeners_.end(), [id](const Entry& e) { return e.id == id; });
  }
  std::vector<Entry> listeners_;
  int nextId_ = 1;
};

}  // namespace pb
