/*
 * Forwards the prop's object name and reaction text to the event log of the prop's own runtime.
 */
#include "game/props/PropReport.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/services/GameEventLog.h"

void ReportPropReaction(const pb::Component& prop, const std::string& reaction) {
  GameEventLog::Of(prop.runtime()).Prop(prop.gameObject().name, reaction);
}
