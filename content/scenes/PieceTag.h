#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace pb {
class SpriteRenderer;
struct Sprite;
}
class piece;

// The "P<n>" badge over a piece: shows the seat number and takes the player's colour once
// board setup has given the piece both (the pieces wait inactive until then, so the start
// step always sees the final values).
class PieceTag : public pb::Behaviour {
 public:
  pb::Ref<piece> owner;
  pb::Ref<pb::SpriteRenderer> badge;
  // Drawn this many pixels tall, so the number stays sharp on a badge seen up close.
  static constexpr int kBadgePixels = 96;
  // The badge of seat `port` in the player's `colour` (its alpha ignored).
  static std::shared_ptr<pb::Sprite> BadgeFor(int port, pb::Color colour);

 protected:
  void Start() override;
};
