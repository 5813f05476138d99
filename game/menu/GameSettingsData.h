#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Color.h"
#include "game/menu/Scenes.h"

namespace pb {
class Runtime;
}
class SceneLoader;

// The players' choices, carried from the menu to a board. One per run: the first menu makes
// it, it survives every scene load, and a later menu's copy destroys itself at creation.
class GameSettingsData : public pb::Behaviour {
 public:
  static constexpr int kMaxPlayers = 6;

  // Scene-supplied: entry k is the board scene of the board carousel's mode k.
  std::vector<Scenes> modeScenes;
  // 2..6 once the player-count carousel has reported; 0 before.
  std::int32_t playerCount = 0;
  // 0-based player index -> character index in the chosen board's character list.
  std::map<std::int32_t, std::int32_t> playerCharacters;
  std::int32_t modeSceneIndex = 3;
  pb::Ref<SceneLoader> sceneLoader;
  bool cutscenePlayed = false;
  // Entry p is player p's colour. Defaults to DefaultPlayerColors(); a scene may replace it.
  std::vector<pb::Color> playerColors;

  GameSettingsData();

  // The live record of this runtime, or null (a board started on its own has none).
  static GameSettingsData* Instance(pb::Runtime& runtime);
  // Scene name of a Scenes value; anything outside the enumeration is "Menu".
  static std::string MapEnum(Scenes scene);
  static std::string MapEnum(std::int32_t scene);
  // Six colours that stay apart for the common forms of colour blindness (after Okabe and
  // Ito). Colour never stands alone: every token and card also shows its player's port label
  // (PortLabel). Every board and every way of starting one uses these.
  static std::vector<pb::Color> DefaultPlayerColors();
  // The colour of a label drawn on a player's colour (badges, chips): dark ink or white,
  // whichever stands out more; on every default colour that is a WCAG contrast of 4.5 or more.
  static pb::Color LabelColorOn(pb::Color background);
  // The board scenes in the board carousel's order (Viduzi Zovizu, Vudid Od Udid, Zaru
  // Rivoviz, Rado Vuzuv, Dudadez Aze): what a menu scene puts in modeScenes.
  static std::vector<Scenes> MenuModeScenes();
  // "P" followed by the 1-based seat number of a 0-based player index.
  static std::string PortLabel(std::int32_t playerIndex);

  void UpdateModeSceneIndex(std::int32_t index) { modeSceneIndex = index; }
  // Every player 0 .. playerCount - 1 has a character, and nobody beyond: what play needs.
  // (A bare count is not enough: after 4 -> 3 players with player 4 placed and player 1 taken
  // back, the count matches while player 1 has no character.)
  bool PlayersReady() const;
  // Index 0 of the player-count carousel means two players.
  void UpdatePlayerCount(std::int32_t index) { playerCount = index + 2; }
  void SetCutscenePlayed() { cutscenePlayed = true; }
  bool ShouldPlayCutscene() const { return !cutscenePlayed; }

  // Loads the board of the chosen mode through the menu's loader; an index outside modeScenes
  // loads nothing.
  void StartSelectedMode();
  // Active-scene listener: a new menu empties the character assignments and is connected.
  void CheckNewScene(const pb::Scene& previous, const pb::Scene& next);
  // Connects play and the two carousels of the current menu (its loader) to this record. The
  // first menu of a run is connected at the record's start step, later ones by CheckNewScene.
  void ConnectMenu();

 protected:
  // Single-instance rule; marks the object to survive scene loads.
  void Awake() override;
  // Takes the menu's loader, connects it and listens for later menus.
  void Start() override;
  void OnDestroy() override;

 private:
  int sceneListener_ = 0;
};
