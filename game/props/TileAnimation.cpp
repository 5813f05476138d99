#include "game/props/TileAnimation.h"

#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/board/movementManager.h"
#include "game/board/tile.h"
#include "game/die/AddRandomForce.h"

namespace {

void PlaceAtHeight(pb::Transform& t, float y) {
  pb::Vector3 p = t.position();
  p.y = y;
  t.SetPosition(p);
}

void PlaceAtLocalZ(pb::GameObject* object, float z) {
  if (!object) return;
  pb::Vector3 p = object->transform().localPosition();
  p.z = z;
  object->transform().SetLocalPosition(p);
}

}  // namespace

void TileAnimation::Start() {
  SetUp();
  if (riseAtStart) TriggerTiles();
}

void TileAnimation::SetUp() {
  if (die) {
    dieRB = die->GetComponent<pb::Rigidbody>();
    if (dieRB) dieRB->SetKinematic(true);
    PlaceAtHeight(die->transform(), dieStartY);
  }
  if (!_movementManager) {
    for (const auto& t : visualTiles)
      if (t) PlaceAtHeight(t->transform(), _startYPos);
    return;
  }
  for (const auto& t : _movementManager->tiles)
    if (t) PlaceAtHeight(t->transform(), _startYPos);
  PlaceAtLocalZ(diceBlockPart01.get(), diceBlockOpenZ);
  PlaceAtLocalZ(diceBlockPart02.get(), diceBlockOpenZ);
  if (players) PlaceAtHeight(players->transform(), playersStartY);
}

void TileAnimation::TriggerTiles() {
  if (triggered_) return;
  triggered_ = true;
  rise_ = pb::Tweens::Sequence(runtime());
  rise_.SetTarget(this);
  if (!_movementManager) {
    RiseVisualTiles();
    return;
  }
  RiseBoard();
}

void TileAnimation::RiseVisualTiles() {
  for (const auto& t : visualTiles) {
    if (!t) continue;
    const float at = rise_.Duration();
    rise_.AppendInterval(individualTileDelays);
    rise_.Insert(at, pb::DOMoveY(t->transform(), _finalYPos, Speed));
  }
}

void TileAnimation::RiseBoard() {
  // Tile i starts at i x individualTileDelays; the sequence's end is the later of the last
  // pause and the last tile's arrival.
  for (const auto& t : _movementManager->tiles) {
    if (!t) continue;
    const float at = rise_.Duration();
    rise_.AppendInterval(individualTileDelays);
    rise_.Insert(at, pb::DOMoveY(t->transform(), _finalYPos, Speed * 0.125f));
  }
  rise_.AppendInterval(centerDelay);
  pb::Ref<TileAnimation> self(this);
  if (die) {
    rise_.Append(pb::DOMoveY(die->transform(), dieRiseY, Speed).OnComplete([self] {
      if (self) self->ArmDie();
    }));
  } else {
    dieRisen_ = true;
  }
  for (pb::GameObject* half : {diceBlockPart01.get(), diceBlockPart02.get()})
    if (half) rise_.Join(pb::DOLocalMoveZ(half->transform(), 0.0f, Speed));

  if (players) {
    pb::Ref<movementManager> board = _movementManager;
    pb::DOMoveY(players->transform(), playersRiseY, Speed).SetTarget(this).OnComplete([board] {
      if (!board || board->tiles.empty() || !board->tiles[0]) return;
      board->tiles[0]->SubPlayers(board->players);
    });
  }
}

void TileAnimation::ArmDie() {
  dieRisen_ = true;
  if (dieRB) dieRB->SetKinematic(false);
  if (dieForce) dieForce->waitingForClick = true;
}
