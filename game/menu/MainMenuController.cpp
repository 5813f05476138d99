/*
 * Keeps the menu's pictures, tokens and play button in step with the chosen mode and player count.
 * Start gathers tokens, portraits and slots from the children of two parent objects; the swap and
 * reset methods then walk those lists, so they have no effect on them until Start has run. Update
 * polls the settings record for readiness instead of being told about each placement.
 * ToggleSettings stands apart from this and runs its own tweens on the sound and the panel.
 */
#include "game/menu/MainMenuController.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/haptics/Haptics.h"
#include "engine/image/Sprite.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "game/menu/CharacterSelectDrag.h"
#include "game/menu/GameSettingsData.h"
#include "game/menu/PlayerChoiceSlot.h"

namespace {
constexpr const char* kCutoffFreq = "CutoffFreq";
// Cutoff targets for the mixer: the sound glides to the lower one as settings open and back to the
// higher one as they close.
constexpr float kMuffledHertz = 500.0f;
constexpr float kOpenHertz = 22000.0f;
}  // namespace

void MainMenuController::Start() {
  if (!musicMixer) musicMixer = &runtime().GetService<pb::AudioMixer>();
  // Position here is the mode index, so this order must match the cases in CharactersOf. The lists
  // are copied, so later changes to the named lists do not reach SwapThematicDecorations.
  decorationThemeLists = {pirateIslandDecorations, floorIsLavaDecorations, lostMermaidDecorations, hairSalonDecorations,
                          stickerPoxDecorations};
  playerTokens.clear();
  if (playerTokensParent)
    for (pb::Transform* child : playerTokensParent->transform().children()) playerTokens.emplace_back(&child->gameObject());
  characterSelectImages.clear();
  playerChoiceSlots.clear();
  if (characterSelectParent) {
    for (pb::Transform* child : characterSelectParent->transform().children()) {
      // A child without a portrait still adds an empty entry, so entry i of both lists belongs to
      // child i and later sprites do not shift.
      pb::Image* portrait = child->childCount() > 0 ? child->GetChild(0)->gameObject().GetComponent<pb::Image>() : nullptr;
      characterSelectImages.emplace_back(portrait);
      playerChoiceSlots.emplace_back(child->gameObject().GetComponentInChildren<PlayerChoiceSlot>(true));
    }
  }
}

void MainMenuController::Update() {
  if (!playBtn) return;
  const GameSettingsData* record = GameSettingsData::Instance(runtime());
  // Without a settings record play stays disabled.
  playBtn->interactable = record && record->PlayersReady();
}

// Index 1 means three players: tokens 0, 1 and 2 are shown, the rest hidden, and the shared count
// becomes 3. GameSettingsData::UpdatePlayerCount adds the same 2 to its own count, so the two
// offsets must change together.
void MainMenuController::SetTokenCount(std::int32_t index) {
  for (std::size_t i = 0; i < playerTokens.size(); ++i)
    if (playerTokens[i]) playerTokens[i]->SetActive(static_cast<std::int32_t>(i) < index + 2);
  CharacterSelectDrag::Shared(runtime()).playerCount = index + 2;
}

void MainMenuController::SwapPreviewImageAndText(std::int32_t mode) {
  if (mode > currentlyPlayableIndex || (isPlayable && !isPlayable(mode))) {
    if (comingSoonPanel) comingSoonPanel->SetActive(true);
    if (modeSelectContinueBtn) modeSelectContinueBtn->interactable = false;
  } else if (comingSoonPanel) {
    comingSoonPanel->SetActive(false);
  }
  // A negative index would turn into a huge one in the cast below.
  if (mode < 0) return;
  const auto m = static_cast<std::size_t>(mode);
  if (m < previewSprites.size()) {
    if (previewImage1) previewImage1->sprite = previewSprites[m];
    if (previewImage2) previewImage2->sprite = previewSprites[m];
  }
  if (previewBlurb && m < previewText.size()) previewBlurb->text = previewText[m];
}

std::shared_ptr<pb::Sprite> MainMenuController::GetCurrentPreviewSprite() const {
  return previewImage1 ? previewImage1->sprite : nullptr;
}

void MainMenuController::SwapThematicDecorations(std::int32_t mode) {
  // A mode without a theme matches no k, so all decorations are hidden.
  for (std::size_t k = 0; k < decorationThemeLists.size(); ++k)
    for (const auto& decoration : decorationThemeLists[k])
      if (decoration) decoration->SetActive(static_cast<std::int32_t>(k) == mode);
}

const MainMenuController::Sprites* MainMenuController::CharactersOf(std::int32_t mode) const {
  switch (mode) {
    case 0: return &pirateIslandCharacters;
    case 1: return &floorIsLavaCharacters;
    case 2: return &lostMermaidCharacters;
    case 3: return &hairSalonCharacters;
    case 4: return &stickerPoxCharacters;
    default: return nullptr;
  }
}

void MainMenuController::SwapCharacterSelectionSprites(std::int32_t mode) {
  const Sprites* characters = CharactersOf(mode);
  if (!characters) return;
  // Stops at the shorter list; portraits beyond the board's characters keep their former sprite.
  for (std::size_t i = 0; i < characters->size() && i < characterSelectImages.size(); ++i)
    if (characterSelectImages[i]) characterSelectImages[i]->sprite = (*characters)[i];
}

void MainMenuController::ResetCharacterSelectTokens() {
  // ResetSlot also removes the placed player's entry from the settings record, so Update disables
  // play again once a token has been taken off.
  for (const auto& slot : playerChoiceSlots)
    if (slot) slot->ResetSlot();
}

void MainMenuController::ToggleSettings() {
  pb::AudioMixer* mixer = musicMixer ? musicMixer : &runtime().GetService<pb::AudioMixer>();
  const bool opening = !isSettingsOn;
  isSettingsOn = opening;
  // The glide starts from the mixer's present cutoff. It is launched before the null check below,
  // so the sound changes even when the panel's parts are not set.
  pb::Tweens::To<float>(
      runtime(), this,
      [mixer] {
        float value = kOpenHertz;
        mixer->GetFloat(kCutoffFreq, value);
        return value;
      },
      [mixer](float value) { mixer->SetFloat(kCutoffFreq, value); }, opening ? kMuffledHertz : kOpenHertz, duration);
  if (!fadeBackground || !sfx || !music) return;
  const float sfxWidth = sfx->rect().width * sfx->transform().localScale().x;
  pb::Ref<pb::Image> fade = fadeBackground;
  auto sequence = pb::Tweens::Sequence(runtime());
  sequence.SetTarget(this);
  // The background starts or stops catching pointer input only when its fade has finished.
  sequence.Append(pb::DOFade(*fadeBackground, opening ? 1.0f : 0.0f, duration).OnComplete([fade, opening] {
    if (fade) fade->raycastTarget = opening;
  }));
  sequence.Join(pb::DOAnchorPosX(*sfx, opening ? -sfxWidth : sfxWidth, duration).SetDelay(buttonDelays));
  // Joined tweens run alongside the fade. With sfx 100 wide at scale 0.5 and music 80 wide,
  // opening moves sfx to -50 and music to 0; closing moves them to 50 and 130.
  sequence.Join(pb::DOAnchorPosX(*music, opening ? 0.0f : sfxWidth + music->rect().width, duration));
}

void MainMenuController::PlayHapticEmphasis(float amplitude) {
  runtime().GetService<pb::Haptics>().PlayEmphasis(amplitude, 0.5f);
}
