/*
 * Compares the owner's side with the one last shown and touches the badge only when they differ.
 */
#include "content/scenes/TeamBadge.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "game/board/piece.h"

void TeamBadge::LateUpdate() {
  if (!owner || !badge) return;
  const Team team = owner->playerTeam;
  // Without first_, a piece starting at Team::none would match shown_ at once and its badge would
  // never be hidden.
  if (!first_ && team == shown_) return;
  first_ = false;
  shown_ = team;
  pb::GameObject& object = badge->gameObject();
  object.SetActive(team != Team::none);
  if (team == Team::none) return;
  badge->sprite = team == Team::mermaid ? mermaidSprite : humanSprite;
  // A little pop so the change is seen.
  object.transform().SetLocalScale({0.2f, 0.2f, 0.2f});
  pb::DOScale(object.transform(), 1.0f, 0.4f).SetEase(pb::Ease::OutBack);
}
