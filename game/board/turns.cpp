/*
 * Steps a turn index round the player list; an empty list gives 0.
 */
#include "game/board/turns.h"

void turns::startNextTurn() {
  turn = static_cast<std::size_t>(turn) + 1 >= players.size() ? 0 : turn + 1;
}
