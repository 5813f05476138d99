/*
 * Turns member counts into bar positions. Setup divides the frame's width into equal stops and
 * gives each bar its own ordering of them, so UpdateBar can pass a plain count as the stop index
 * for either side.
 */
#include "game/ui/LMUITeamTrackingBar.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/LMUITeamTrackingBarTeamBar.h"

void LMUITeamTrackingBar::OnEnable() { rectTransform = GetComponent<pb::RectTransform>(); }

bool LMUITeamTrackingBar::SetupTeamTackingBar(std::int32_t numberOfplayers) {
  const float width = rectTransform ? rectTransform->rect().width : 0.0f;
  const float step = numberOfplayers > 0 ? width / static_cast<float>(numberOfplayers) : 0.0f;
  // A width of 600 and 4 players give stops at 0, 150, 300, 450 and 600. They are appended, so the
  // n + 1 count relies on the list being empty before setup.
  for (std::int32_t i = 0; i <= numberOfplayers; ++i) barPositions.push_back({step * static_cast<float>(i), 0.0f});

  if (team1Bar)
    team1Bar->SetupTeamBar(barPositions, lengthOfAnimation);
  else
    runtime().log().Warning("No object is assigned to LMUITeamTrackingBar.team1Bar");
  if (team2Bar) {
    // Reversed, index 0 is the right edge: with those stops, one human selects x = 450.
    std::vector<pb::Vector2> reversed(barPositions.rbegin(), barPositions.rend());
    team2Bar->SetupTeamBar(reversed, lengthOfAnimation);
  } else {
    runtime().log().Warning("No object is assigned to LMUITeamTrackingBar.team2Bar");
  }
  return UpdateBar(0, 0);
}

bool LMUITeamTrackingBar::UpdateBar(std::int32_t numOfTeam1, std::int32_t numOfTeam2) {
  if (team1Bar) team1Bar->MoveBarToPosition(numOfTeam1);
  if (team2Bar) team2Bar->MoveBarToPosition(numOfTeam2);
  return true;
}
