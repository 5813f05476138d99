#pragma once
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace pb {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace pb
class DiceReader;

// The die's fairness at a glance, on every board: a small button opens a panel with this
// game's throws per face as bars against the count a fair die would give, the number of
// throws and a one-line verdict. The game goes on underneath (nothing pauses); a tap anywhere
// on the panel closes it, and while it is open the panel catches taps, so none throws the die.
class DieFairnessPanel : public pb::Behaviour {
 public:
  // The die's reader, whose tally is shown; looked up by the tag "die" at the start step when
  // the scene did not set it.
  pb::Ref<DiceReader> dieReader;
  pb::Ref<pb::Button> openButton;
  // The panel's root, inactive while closed: the dimmed screen, which is its close button,
  // with the window over it.
  pb::Ref<pb::GameObject> panel;
  pb::Ref<pb::Image> dim;
  pb::Ref<pb::Button> closeButton;
  // Per face (index = face - 1): the bar, growing up from its bottom edge, and its count.
  std::array<pb::Ref<pb::RectTransform>, 6> bars;
  std::array<pb::Ref<pb::Text>, 6> barCounts;
  // The mark across the bars at the fair count, its bottom edge at the bars' bottom.
  pb::Ref<pb::RectTransform> expectedLine;
  pb::Ref<pb::Text> expectedLabel;
  pb::Ref<pb::Text> throwCount;
  pb::Ref<pb::Text> verdict;
  // The panel's window and the open button, drawn larger on screens that need it.
  pb::Ref<pb::RectTransform> window;
  pb::Ref<pb::RectTransform> buttonRect;
  // Canvas units of the bars' full height, and their width.
  float barsHeight = 300.0f;
  float barWidth = 70.0f;

  void Open();
  // Hides the panel at once. Its dimmed screen, turned clear, stays under the finger until it
  // lifts: the die manager throws for a finger resting on the screen, and the tap that closed
  // the panel must not throw the die.
  void Close();
  bool isOpen() const;

 protected:
  void Start() override;
  // While open, follows the throws made meanwhile; sizes the window and the button for the
  // screen's shape.
  void Update() override;

 private:
  bool closing_ = false;  // hidden, waiting for the closing finger to lift
  float dimAlpha_ = 0.0f;  // the dimmed screen's alpha while open
  void Refresh();
  void FitToScreen();
  void LetGoOfButtons();
};
