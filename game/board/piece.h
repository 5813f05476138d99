#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/image/Sprite.h"
#include "game/board/Team.h"

namespace pb {
class AudioSource;
class ParticleSystem;
class SpriteRenderer;
}  // namespace pb
class GameplayUI;

// One player's figure on the board and the record of that player's game state. It keeps its
// counters in range and plays its own effects; the board manager and the interfaces change it.
class piece : public pb::Behaviour {
 public:
  static constexpr int kMaxTokens = 3;
  static constexpr int kMaxLives = 3;
  // Height of shown turkey feet and how long they take to grow or shrink.
  static constexpr float kTurkeyFeetScale = 0.18734f;
  static constexpr float kTurkeyFeetSeconds = 0.3f;

  // Index into the board manager's tiles of the tile the piece stands on.
  std::int32_t currentTile = 0;
  // The flat character cut-out standing on the piece; jail moves and turns it.
  pb::Ref<pb::GameObject> paperStandee;
  // Added to a tile's (or jail slot's) position wherever the piece is placed or jumps.
  pb::Vector3 offset;
  pb::Ref<pb::ParticleSystem> eatChocolateEffect;
  pb::Ref<pb::ParticleSystem> eatSeaweedEffect;
  pb::Ref<pb::ParticleSystem> mermaidTransformationEffect;
  pb::Ref<pb::ParticleSystem> humanTransformationEffect;
  // Scene sets the starting values; afterwards only Add/Remove change them (kept in 0..3).
  // Viduzi Zovizu: coins collected; Dudadez Aze: pox stickers still on the player.
  std::int32_t tokens = 0;
  // Vudid Od Udid: extra lives.
  std::int32_t lives = 0;
  bool skipNextTurn = false;
  // Rado Vuzuv: the interface told about every look change.
  pb::Ref<GameplayUI> hairsalonUI;
  bool hasAccessory = false;
  bool hasHairColor = false;
  bool hasHairStyle = false;
  // Rado Vuzuv: style, colour and accessory names, kept by the interface.
  std::array<std::optional<std::string>, 3> characteristics;
  // "style", "color" or "accessory": the part of the look that changed last.
  std::optional<std::string> category;
  // Option 1..4 of the last change; 0 for a removal.
  std::int32_t selection = 0;
  pb::Ref<pb::ParticleSystem> hairFire;
  Team playerTeam = Team::none;
  bool isMermaid = false;
  bool isHuman = false;
  // Dudadez Aze: the pox sticker pictures, as many as tokens (kept by the interface).
  std::vector<std::shared_ptr<pb::Sprite>> stickers;
  // Dudadez Aze: feet shown while in jail; may be absent.
  pb::Ref<pb::GameObject> turkeyFeet;
  pb::Ref<pb::AudioSource> FairySaveEffect;
  pb::Ref<pb::ParticleSystem> fairyTrail;
  std::shared_ptr<const pb::Prefab> smokeTrail;
  // Written by board setup.
  std::string PlayerName;
  pb::Color PlayerColor = pb::Color::white();
  // Seat number, 1-based.
  std::int32_t PlayerPort = 0;
  // Found at first activation: shows the chosen character.
  pb::Ref<pb::SpriteRenderer> PlayerIcon;

 protected:
  // First activation: finds the sprite display before any start step.
  void Awake() override;
  // Hides the turkey feet and colours body and trim from PlayerColor.
  void Start() override;

 public:
  bool IsAvailable() const { return isAlive && !skipNextTurn; }
  bool GetsTurnIntro() const { return isAlive; }
  pb::Vector3 GetOffset() const { return offset; }
  bool GetSkipStatus() const { return skipNextTurn; }
  void ChangeSkipStatus(bool skip) { skipNextTurn = skip; }
  std::int32_t GetTokenAmount() const { return tokens; }
  void AddTokens(std::int32_t amount);
  void RemoveTokens(std::int32_t amount);
  void AddLives(std::int32_t amount);
  void RemoveLives(std::int32_t amount);
  // A choice of option `pick` (choice true) or a removal (false, pick 0); tells the interface.
  void ChangeHairStyle(bool choice, std::int32_t pick);
  void ChangeHairColor(bool choice, std::int32_t pick);
  void ChangeAccessory(bool choice, std::int32_t pick);
  const std::optional<std::string>& CheckCategory() const { return category; }
  void ResetCategory() { category.reset(); }
  std::int32_t CheckSelection() const { return selection; }
  void ResetSelection() { selection = 0; }
  // Takes one part of the look away, in one of three random orders.
  void WhippedCream();
  // Joins mermaid or human (true); any other value is refused with a log line (false).
  bool ChangeTeam(Team newTeam);
  // The flag changes and effects of a team change, leaving playerTeam as it is.
  void Mermaid();
  void Human();
  void KillPlayer() { isAlive = false; }
  bool CheckIsAlive() const { return isAlive; }
  bool AllComplete() const { return hasAccessory && hasHairColor && hasHairStyle; }
  // Shows or hides the turkey feet with a scale animation; nothing without feet.
  void changeTurkeyFeetState(bool state);
  std::shared_ptr<pb::Sprite> GetPlayerIcon() const;
  // Puts a character sprite on the icon display (board setup).
  void SetPlayerIcon(std::shared_ptr<pb::Sprite> sprite);

 private:
  bool ChangeTeamToMermaid();
  bool ChangeTeamToHuman();
  void AfterLookChange(const char* changedCategory, std::int32_t pick);

  bool isAlive = true;
  // The sprite last put on the icon, for pieces without a sprite display (headless fixtures).
  std::shared_ptr<pb::Sprite> iconSprite;
};
