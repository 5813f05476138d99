#include "engine/core/Object.h"

#include <atomic>

namespace pb {

namespace {
// Only an identity for logs and ordering; it carries no game state between runtimes.
std::atomic<std::uint64_t> nextInstanceId{1};
}  // namespace

Object::Object() : life_(std::make_shared<ObjectLife>()), instanceId_(nextInstanceId++) {
  life_->object = this;
}

Object::~Object() { life_->object = nullptr; }

}  // namespace pb
