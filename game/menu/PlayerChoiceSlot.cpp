/*
 * Shows a placed token on a character portrait and mirrors the placement in the settings record.
 * SetPlayer and Free are opposites: one colours, labels and records, the other restores and
 * erases. Both call TakeParts first, because the colours to restore must be read before a player's
 * colour covers them.
 */
#include "game/menu/PlayerChoiceSlot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menu/CharacterSelectDrag.h"
#include "game/menu/GameSettingsData.h"
#include "game/services/AudioManager.h"

void PlayerChoiceSlot::TakeParts() {
  if (started_) return;
  // Runs once only; a second pass after a placement would remember the player's colour as the
  // original.
  started_ = true;
  if (!image) image = GetComponent<pb::Image>();
  if (!textMesh) textMesh = GetComponentInChildren<pb::Text>(true);
  if (image) startColor = image->color;
  if (characterBackgroundImage) backgroundStartColor = characterBackgroundImage->color;
}

void PlayerChoiceSlot::Start() { TakeParts(); }

void PlayerChoiceSlot::SetPlayer(std::int32_t player, pb::Color color, pb::GameObject& token) {
  // A token may be placed before this slot's first frame (the autoplayer, a test).
  TakeParts();
  // The old token must leave before the new colours go on, since Free resets colours and label.
  if (IsPicked()) UnSetPlayer();
  if (image) image->color = color;
  if (characterBackgroundImage) characterBackgroundImage->color = color;
  if (textMesh) textMesh->text = GameSettingsData::PortLabel(player);
  playerSelectObject = &token;
  if (GameSettingsData* record = GameSettingsData::Instance(runtime())) record->playerCharacters[player] = character;
}

void PlayerChoiceSlot::Free(bool showToken) {
  if (!IsPicked()) return;
  TakeParts();
  if (image) image->color = startColor;
  if (characterBackgroundImage) characterBackgroundImage->color = backgroundStartColor;
  if (textMesh) textMesh->text.clear();
  // Kept locally because the slot is emptied before the token is told to show itself.
  pb::GameObject* token = playerSelectObject.get();
  playerSelectObject = nullptr;
  if (auto* drag = token->GetComponent<CharacterSelectDrag>()) {
    // The key comes from the token itself, as the slot does not store the player index.
    if (GameSettingsData* record = GameSettingsData::Instance(runtime())) record->playerCharacters.erase(drag->player);
    if (showToken) drag->ShowToken();
  }
  if (showToken)
    if (AudioManager* audio = AudioManager::Instance(runtime())) audio->PlayUIPopClip();
}

void PlayerChoiceSlot::UnSetPlayer() { Free(true); }

void PlayerChoiceSlot::ResetSlot() { Free(false); }
