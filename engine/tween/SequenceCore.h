#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace pb {

// The timeline behind a Sequence handle (see Sequence.h for the placement rules). Items
// are kept sorted by time (then by the order they were added); moving forward visits them in
// that order and backwards in the reverse one, so a tween placed after another on the same
// value takes its start value after the earlier one rendered its end, even when one long
// frame passes both.
class SequenceCore : public TweenCore {
 public:
  explicit SequenceCore(TweenManager& manager);

  // False (and a warning in the log) when the item cannot be added: the sequence started,
  // or the tween is gone, already nested, or this sequence itself.
  bool Append(const std::shared_ptr<TweenCore>& tween);
  bool Join(const std::shared_ptr<TweenCore>& tween);
  bool Insert(float atSeconds, const std::shared_ptr<TweenCore>& tween);
  bool AppendInterval(float seconds);
  bool PrependInterval(float seconds);
  bool AppendCallback(std::function<void()> callback);
  bool InsertCallback(float atSeconds, std::function<void()> callback);

  float CycleDuration() const override { return duration_; }

 protected:
  void Capture() override;
  void Render(int cycle, float from, float to, bool fresh) override;
  void OnRestart() override { RewindChildren(); }
  void RewindContent() override { RewindChildren(); }

 private:
  struct Item {
    float time;
    std::uint32_t order;
    std::shared_ptr<TweenCore> tween;  // a tween, or else
    std::function<void()> callback;    // a callback
  };
  bool CanAdd(const char* what);
  bool Place(float time, const std::shared_ptr<TweenCore>& tween);
  void AddItem(Item item);
  float TimelineAt(int cycle, float cycleTime) const;
  void MoveTimeline(float from, float to, bool fresh);
  void RewindChildren();

  std::vector<Item> items_;
  float duration_ = 0.0f;
  float lastPlacedTime_ = 0.0f;  // where Join places
  std::uint32_t nextOrder_ = 0;
};

}  // namespace pb
