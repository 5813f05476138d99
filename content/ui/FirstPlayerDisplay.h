#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class GameplayUI;

// Shows the first player's colour and port label on the left bar once the board has made its
// players (their colours may be drawn at random then). The interface itself only swaps those
// two with the cards at each turn change, so until the first one the scene must show them.
// Runs once, after the frame in which the board was set up, then switches itself off.
class FirstPlayerDisplay : public pb::Behaviour {
 public:
  pb::Ref<GameplayUI> gameplayUI;

 protected:
  void LateUpdate() override;
};
