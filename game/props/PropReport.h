#pragma once
#include <string>

namespace pb {
class Component;
}

// Reports that a prop reacted to the die: a `prop` event (the prop's object name and the
// reaction) in the game's event log, for tests and for tuning where props stand.
void ReportPropReaction(const pb::Component& prop, const std::string& reaction);
