/*
 * Pops a text in and out by scaling its rectangle. Enabling the object finds the parts and hides
 * it; ShowMessage then builds the timed sequence and returns it to the caller.
 */
#include "game/ui/LMUIPopUpMessage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void LMUIPopUpMessage::OnEnable() {
  rectTransform = GetComponent<pb::RectTransform>();
  pb::Text* label = GetComponent<pb::Text>();
  textMenu = label ? label : GetComponentInChildren<pb::Text>();
  transform().SetLocalScale({hiddenScale, hiddenScale, hiddenScale});
}

pb::Sequence LMUIPopUpMessage::ShowMessage(const std::string& message) {
  pb::Sequence sequence = pb::Tweens::Sequence(runtime());
  if (textMenu) textMenu->text = message;
  // Without a rectangle the caller still gets a valid but empty sequence, and the text has already
  // changed.
  if (!rectTransform) return sequence;
  pb::Transform& body = rectTransform->transform();
  // With the default times this runs 0.35 s in, 1.2 s held and 0.35 s out, 1.9 s in all.
  sequence.Append(pb::DOScale(body, shownScale, messageMoveInTime));
  sequence.AppendInterval(messageStayTime);
  sequence.Append(pb::DOScale(body, hiddenScale, messageMoveInTime));
  return sequence;
}
