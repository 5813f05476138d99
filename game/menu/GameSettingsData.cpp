#include "game/menu/GameSettingsData.h"

#include "engine/core/Runtime.h"
#include "game/board/BoardRules.h"

GameSettingsData::GameSettingsData() : playerColors(DefaultPlayerColors()) {}

GameSettingsData* GameSettingsData::Instance(pb::Runtime& runtime) {
  return runtime.InstanceSlot<GameSettingsData>().get();
}

std::string GameSettingsData::MapEnum(Scenes scene) { return MapEnum(static_cast<std::int32_t>(scene)); }

std::string GameSettingsData::MapEnum(std::int32_t scene) {
  for (const BoardRule& board : BoardRules::Standard().boards)
    if (static_cast<std::int32_t>(board.scene) == scene) return board.sceneName;
  return "Menu";
}

std::vector<pb::Color> GameSettingsData::DefaultPlayerColors() {
  return {
      pb::Color::Hex(0xE69F00),  // orange
      pb::Color::Hex(0x56B4E9),  // sky blue
      pb::Color::Hex(0x009E73),  // bluish green
      pb::Color::Hex(0xF0E442),  // yellow
      pb::Color::Hex(0x0072B2),  // blue
      pb::Color::Hex(0xCC79A7),  // reddish purple
  };
}

std::vector<Scenes> GameSettingsData::MenuModeScenes() {
  return {Scenes::PirateIsland, Scenes::FloorIsLava, Scenes::LostMermaid, Scenes::HairSalon, Scenes::StickerPox};
}

std::string GameSettingsData::PortLabel(std::int32_t playerIndex) {
  return "P" + std::to_string(playerIndex + 1);
}

void GameSettingsData::Awake() {
  auto& slot = runtime().InstanceSlot<GameSettingsData>();
  // Marked in both cases; for a copy that destroys itself it has no lasting effect.
  runtime().DontDestroyOnLoad(gameObject());
  if (slot && slot.get() != this) {
    runtime().Destroy(gameObject());
    return;
  }
  slot = this;
}
