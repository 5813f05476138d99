/*
 * Writes the given text unchanged into its own label; without a label the text is lost and the
 * call still returns true.
 */
#include "game/ui/LMUIPlayerTokenTagLabel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

void LMUIPlayerTokenTagLabel::OnEnable() { labelText = GetComponent<pb::Text>(); }

bool LMUIPlayerTokenTagLabel::ChangePlayerTokenLabelText(const std::string& newLabel) {
  if (labelText) labelText->text = newLabel;
  return true;
}
