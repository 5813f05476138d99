#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/board/Team.h"

namespace pb {
class SpriteRenderer;
struct Sprite;
}  // namespace pb
class piece;

// The side a piece is on, shown beside its seat badge on the board: a mermaid or a person,
// nothing while the player has joined no side. It follows the piece after the frame's moves,
// so it changes in the frame the side does.
class TeamBadge : public pb::Behaviour {
 public:
  pb::Ref<piece> owner;
  pb::Ref<pb::SpriteRenderer> badge;
  std::shared_ptr<pb::Sprite> mermaidSprite;
  std::shared_ptr<pb::Sprite> humanSprite;

 protected:
  void LateUpdate() override;

 private:
  Team shown_ = Team::none;
  bool first_ = true;
};
