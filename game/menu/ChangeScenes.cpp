/*
 * Loads a scene asynchronously: the mapped menu scene, or the active one again by its name.
 */
#include "game/menu/ChangeScenes.h"

#include "engine/core/Runtime.h"
#include "game/menu/GameSettingsData.h"

void ChangeScenes::GoHome() { runtime().scenes().LoadSceneAsync(GameSettingsData::MapEnum(Scenes::Menu)); }

void ChangeScenes::Restart() { runtime().scenes().LoadSceneAsync(runtime().scenes().GetActiveScene().name); }
