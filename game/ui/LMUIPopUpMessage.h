#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"

namespace pb {
class RectTransform;
class Text;
}  // namespace pb

// A short message in the middle of the screen ("Changed to Mermaid!", "Skip a turn!") that
// scales in, stays a moment and scales out again. It rests at hiddenScale, which it takes
// each time its object is enabled.
//
// There is no queue: a new message replaces the text at once and starts its own scale tweens,
// which run alongside any still running on the same rectangle (the later ones win each frame
// they overlap, so a quick second message simply restarts the pop from where the first was).
class LMUIPopUpMessage : public pb::Behaviour {
 public:
  // Scene-supplied.
  float hiddenScale = 0.0f;
  float shownScale = 1.0f;
  // The scale-in, and again the scale-out, seconds.
  float messageMoveInTime = 0.35f;
  // How long the message stays shown, seconds.
  float messageStayTime = 1.2f;

  // Its own rectangle and label, looked up each time the object is enabled. The label may be
  // on the message's object or on a child (a backing with its text on top).
  pb::Ref<pb::RectTransform> rectTransform;
  pb::Ref<pb::Text> textMenu;

 protected:
  void OnEnable() override;

 public:
  // Sets the text at once and plays the pop: scale to shownScale over messageMoveInTime, hold
  // messageStayTime, scale to hiddenScale over messageMoveInTime. The sequence plays by
  // itself; a caller may also place it in a sequence of its own.
  pb::Sequence ShowMessage(const std::string& message);
  // 2 x messageMoveInTime + messageStayTime.
  float MessageSeconds() const { return 2.0f * messageMoveInTime + messageStayTime; }
};
