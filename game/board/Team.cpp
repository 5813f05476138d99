/*
 * Gives a team's lower-case name, or "?" for other values.
 */
#include "game/board/Team.h"

const char* TeamName(Team team) {
  switch (team) {
    case Team::none: return "none";
    case Team::mermaid: return "mermaid";
    case Team::human: return "human";
  }
  return "?";
}
