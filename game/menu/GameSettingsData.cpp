/*
 * Carries the choices made in the menu over to the board load. Awake claims the runtime's single
 * slot, Start takes the menu's loader and subscribes to scene changes, and ConnectMenu hooks the
 * controls so that the carousels write the mode index and player count and play reads the mode.
 * The character slots fill playerCharacters from outside, and PlayersReady checks that map against
 * the count. On a return to the menu, CheckNewScene empties the map and hooks up the new loader's
 * controls.
 */
#include "game/menu/GameSettingsData.h"

#include "engine/core/Runtime.h"
#include "engine/math/ColorMetrics.h"
#include "engine/ui/Button.h"
#include "game/board/BoardRules.h"
#include "game/menu/SceneLoader.h"
#include "game/menu/VerticalCarouselSelect.h"

GameSettingsData::GameSettingsData() : playerColors(DefaultPlayerColors()) {}

GameSettingsData* GameSettingsData::Instance(pb::Runtime& runtime) {
  return runtime.InstanceSlot<GameSettingsData>().get();
}

std::string GameSettingsData::MapEnum(Scenes scene) { return MapEnum(static_cast<std::int32_t>(scene)); }

// Looks the number up in the standard board rules, so a value that no board there carries comes
// out as "Menu".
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

pb::Color GameSettingsData::LabelColorOn(pb::Color background) {
  const pb::Color ink = pb::Color::Hex(0x1A1C22);
  const pb::Color white = pb::Color::white();
  // A translucent player colour is judged as if it were solid; an exact tie goes to the dark ink.
  background.a = 1.0f;
  return pb::ColorMetrics::ContrastRatio(ink, background) >= pb::ColorMetrics::ContrastRatio(white, background) ? ink
                                                                                                                 : white;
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

bool GameSettingsData::PlayersReady() const {
  // Once the size equals the count, finding every index from 0 up leaves no room for an extra key.
  // With count 3 and keys 0, 1 and 3, the size passes but index 2 is missing, so the answer is
  // false.
  if (playerCount < 2 || static_cast<std::int32_t>(playerCharacters.size()) != playerCount) return false;
  for (std::int32_t p = 0; p < playerCount; ++p)
    if (!playerCharacters.count(p)) return false;
  return true;
}

void GameSettingsData::Start() {
  // Should a copy that lost in Awake still get here, it must not hook the controls a second time.
  if (runtime().InstanceSlot<GameSettingsData>().get() != this) return;
  sceneLoader = SceneLoader::Instance(runtime());
  ConnectMenu();
  // Callbacks hold this handle instead of a bare this, so one that fires after the record is gone
  // does nothing.
  pb::Ref<GameSettingsData> self(this);
  sceneListener_ = runtime().scenes().AddActiveSceneChanged([self](const pb::Scene& previous, const pb::Scene& next) {
    if (self) self->CheckNewScene(previous, next);
  });
}

void GameSettingsData::OnDestroy() {
  // Zero means that no listener was registered, as for a copy that stopped early in Start.
  if (sceneListener_) runtime().scenes().RemoveActiveSceneChanged(sceneListener_);
  sceneListener_ = 0;
}

void GameSettingsData::StartSelectedMode() {
  if (modeSceneIndex < 0 || static_cast<std::size_t>(modeSceneIndex) >= modeScenes.size()) return;
  const std::string name = MapEnum(modeScenes[static_cast<std::size_t>(modeSceneIndex)]);
  if (sceneLoader) sceneLoader->LoadScene(name, pb::LoadSceneMode::Single);
}

void GameSettingsData::CheckNewScene(const pb::Scene&, const pb::Scene& next) {
  if (next.name != "Menu") return;
  playerCharacters.clear();
  // The earlier loader belonged to the menu that was left, so the controls have to be reached
  // through the new one.
  sceneLoader = SceneLoader::Instance(runtime());
  ConnectMenu();
}

void GameSettingsData::ConnectMenu() {
  if (!sceneLoader) return;
  pb::Ref<GameSettingsData> self(this);
  if (sceneLoader->playBtn)
    sceneLoader->playBtn->onClick.AddListener([self] {
      if (self) self->StartSelectedMode();
    });
  if (sceneLoader->modeSelect)
    sceneLoader->modeSelect->selectionChanged.AddListener([self](std::int32_t index) {
      if (self) self->UpdateModeSceneIndex(index);
    });
  if (sceneLoader->playerCountSelect)
    sceneLoader->playerCountSelect->selectionChanged.AddListener([self](std::int32_t index) {
      if (self) self->UpdatePlayerCount(index);
    });
}
