#pragma once
#include <functional>

#include "engine/render/StaticBatcher.h"

namespace pb {

class Runtime;

// Builds the arrival batches of the loaded scenes (StaticBatcher::PrepareArrivals) from the
// opaque renderers the main camera may draw, as they stand. No GL: the window build runs it
// on the thread that builds the first scene while the window opens, and the renderer takes
// the result over when it is made, so its first frame only builds the batches of what
// changed since (a piece set on its tile, a skin put on).
// With `worthIt`, stops as soon as it returns false (asked before each batch).
void PrepareSceneBatches(Runtime& runtime, const std::function<bool()>& worthIt = {});

// The batches made by PrepareSceneBatches, handed over once (empty when there are none).
StaticBatcher::Prepared TakePreparedBatches(Runtime& runtime);

}  // namespace pb
