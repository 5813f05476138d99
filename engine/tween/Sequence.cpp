/*
 * Forwards the calls of a sequence handle to its SequenceCore, where items are checked and placed.
 * On an empty handle each adder does nothing. The adders return the handle itself so that calls
 * chain, and they drop the core's bool result, so a refused item does not break the chain.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/SequenceCore.h"

namespace pb {

Sequence::Sequence(const std::shared_ptr<SequenceCore>& core) : Tween(core) {}

std::shared_ptr<SequenceCore> Sequence::sequence() const {
  // The downcast holds because the only constructor that takes a core takes a SequenceCore; null
  // stays null.
  return std::static_pointer_cast<SequenceCore>(core());
}

Sequence& Sequence::Append(const Tween& tween) {
  if (auto s = sequence()) s->Append(tween.core());
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  if (auto s = sequence()) s->Join(tween.core());
  return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
  if (auto s = sequence()) s->Insert(atSeconds, tween.core());
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (auto s = sequence()) s->AppendInterval(seconds);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (auto s = sequence()) s->PrependInterval(seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (auto s = sequence()) s->AppendCallback(std::move(callback));
  return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
  if (auto s = sequence()) s->InsertCallback(atSeconds, std::move(callback));
  return *this;
}

}  // namespace pb
