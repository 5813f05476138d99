#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class GameplayUI;

// Sits on the skipped-turn notice; the notice's animation calls AnimationEnded from an event
// at its end to tell the interface.
class SkippedTurnAnimationTracker : public pb::Behaviour {
 public:
  pb::Ref<GameplayUI> gameplayUI;

  void AnimationEnded();
};
