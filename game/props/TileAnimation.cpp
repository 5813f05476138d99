/*
 * Stages the board's opening in two steps: SetUp puts everything at its waiting place, then
 * TriggerTiles builds the rise as one tween sequence. With a board manager the sequence runs
 * tiles, pause, then die and block halves, and ArmDie hands the die over to physics at the end.
 * Without one, only visualTiles rise.
 */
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
    // A kinematic body is not moved by gravity, so the die holds its waiting height and follows
    // the tween until ArmDie releases it.
    if (dieRB) dieRB->SetKinematic(true);
    PlaceAtHeight(die->transform(), dieStartY);
  }
  if (!_movementManager) {
    for (const auto& t : visualTiles)
      if (t) PlaceAtHeight(t->transform(), _startYPos);
    // Without a board manager the block halves and the pieces' parent stay where the scene put
    // them.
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
  // Never reset, so the sequence is built at most once per component.
  triggered_ = true;
  rise_ = pb::Tweens::Sequence(runtime());
  rise_.SetTarget(this);
  if (!_movementManager) {
    RiseVisualTiles();
    return;
  }
  RiseBoard();
}

void TileAnimation::RiseInTurn(const std::vector<pb::Transform*>& rising, float seconds) {
  // Object i starts at i x individualTileDelays, whether or not the one before has arrived;
  // the wave ends with the later of the last pause and the last arrival.
  float pauses = 0.0f;
  for (pb::Transform* t : rising) {
    rise_.Insert(pauses, pb::DOMoveY(*t, _finalYPos, seconds));
    pauses += individualTileDelays;
  }
  // Pads the wave so that the last tile gets its full pause too. Three tiles with a 0.5 s delay
  // and 0.125 s rises start at 0, 0.5 and 1.0; the last arrives at 1.125, so 0.375 is added to
  // reach 1.5. With a centerDelay of 0.6 the die then starts at 2.1.
  if (rise_.Duration() < pauses) rise_.AppendInterval(pauses - rise_.Duration());
}

void TileAnimation::RiseVisualTiles() {
  std::vector<pb::Transform*> rising;
  for (const auto& t : visualTiles)
    if (t) rising.push_back(&t->transform());
  RiseInTurn(rising, Speed);
}

void TileAnimation::RiseBoard() {
  std::vector<pb::Transform*> rising;
  for (const auto& t : _movementManager->tiles)
    if (t) rising.push_back(&t->transform());
  RiseInTurn(rising, Speed * 0.125f);
  rise_.AppendInterval(centerDelay);
  pb::Ref<TileAnimation> self(this);
  if (die) {
    // The callback holds a Ref and tests it, as the component may be gone when the die arrives.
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
    // This tween stays outside rise_, so it does not wait for the tiles and rise() does not count
    // its length.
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
