#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace pb {
class RectTransform;
}

// Arranges the Zaru Rivoviz screen for the screen's shape, at the start and whenever the
// screen's size changes: in landscape the team bar sits at the top in the middle and the dock
// along the bottom; in portrait, where the left bar fills the top-left corner, the team bar
// sits just above the dock, and both stand above the bottom corner's button. On a tall screen the 1920-unit-wide canvas is drawn small, so
// there the dock, the bar and the panels in the middle are drawn larger.
class LostMermaidLayout : public pb::Behaviour {
 public:
  pb::Ref<pb::RectTransform> dock;
  pb::Ref<pb::RectTransform> dockTray;
  pb::Ref<pb::RectTransform> teamBar;
  pb::Ref<pb::RectTransform> popUpMessage;
  pb::Ref<pb::RectTransform> snackPanel;
  // The shared tap-to-throw prompt, which the shared layout puts at the top centre in
  // landscape: there it goes just under the team bar instead.
  pb::Ref<pb::RectTransform> prompt;
  float promptGap = 10.0f;
  float margin = 16.0f;
  float topMargin = 18.0f;
  // The dock with the current token raised above its tray.
  float dockHeight = 262.0f;
  float portraitScale = 1.4f;
  // On a tall screen the dock stands clear of the corner button below it (the fairness panel's).
  float portraitLift = 200.0f;
  float portraitPanelScale = 1.45f;

  bool portrait() const { return portrait_; }

 protected:
  void Start() override;
  // After the frame's moves, so a turned screen is laid out before it is drawn.
  void LateUpdate() override;

 private:
  void Apply();
  void PlacePrompt();
  bool portrait_ = false;
  int appliedWidth_ = -1;
  int appliedHeight_ = -1;
};
