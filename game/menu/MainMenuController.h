#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace pb {
class AudioMixer;
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
struct Sprite;
}  // namespace pb
class PlayerChoiceSlot;

// Ties the menu together: keeps play disabled until every player has a character, follows the
// chosen board (preview picture and blurb, themed decorations, character portraits), shows one
// token per player and slides the settings panel in and out, muffling the sound meanwhile.
class MainMenuController : public pb::Behaviour {
 public:
  using Sprites = std::vector<std::shared_ptr<pb::Sprite>>;
  using Objects = std::vector<pb::Ref<pb::GameObject>>;
  static constexpr int kModes = 5;
  // Highest playable mode index: all five boards.
  static constexpr std::int32_t currentlyPlayableIndex = 4;

  pb::Ref<pb::GameObject> playerTokensParent;
  pb::Ref<pb::Button> playBtn;
  pb::Ref<pb::Button> modeSelectContinueBtn;
  pb::Ref<pb::Image> previewImage1;
  pb::Ref<pb::Image> previewImage2;
  pb::Ref<pb::GameObject> comingSoonPanel;
  pb::Ref<pb::Text> previewBlurb;
  // Per mode index.
  Sprites previewSprites;
  std::vector<std::string> previewText;
  // Each board's portraits, in the order of that board's own character list.
  Sprites pirateIslandCharacters, lostMermaidCharacters, hairSalonCharacters, floorIsLavaCharacters,
      stickerPoxCharacters;
  // Each child holds one slot; its first child shows the portrait.
  pb::Ref<pb::GameObject> characterSelectParent;
  Objects pirateIslandDecorations, lostMermaidDecorations, hairSalonDecorations, floorIsLavaDecorations,
      stickerPoxDecorations;
  std::vector<Objects> decorationThemeLists;
  // The settings panel's two rows.
  pb::Ref<pb::RectTransform> sfx;
  pb::Ref<pb::RectTransform> music;
  float duration = 0.35f;
  float buttonDelays = 0.08f;
  pb::Ref<pb::Image> fadeBackground;
  bool isSettingsOn = false;
  // Left null, the runtime's mixer.
  pb::AudioMixer* musicMixer = nullptr;

  // Whether a board can be played yet (its scene exists); unset, every mode up to
  // currentlyPlayableIndex can. Others show the coming-soon panel.
  std::function<bool(std::int32_t)> isPlayable;

  Objects playerTokens;
  std::vector<pb::Ref<PlayerChoiceSlot>> playerChoiceSlots;
  std::vector<pb::Ref<pb::Image>> characterSelectImages;

 protected:
  // Builds the theme lists in mode order and collects tokens, portraits and slots.
  void Start() override;
  // Play is usable exactly while every player has a character.
  void Update() override;

 public:
  void SetTokenCount(std::int32_t index);
  void SwapPreviewImageAndText(std::int32_t mode);
  std::shared_ptr<pb::Sprite> GetCurrentPreviewSprite() const;
  void SwapThematicDecorations(std::int32_t mode);
  void SwapCharacterSelectionSprites(std::int32_t mode);
  void ResetCharacterSelectTokens();
  void ToggleSettings();
  void PlayHapticEmphasis(float amplitude);

 private:
  const Sprites* CharactersOf(std::int32_t mode) const;
};
