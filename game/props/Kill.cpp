/*
 * Schedules the removal once, so time must be set before the start step.
 */
#include "game/props/Kill.h"

#include "engine/core/Runtime.h"

void Kill::Start() { runtime().Destroy(gameObject(), time); }
