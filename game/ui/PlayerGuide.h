#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace pb {
class CanvasGroup;
class Text;
}  // namespace pb
class DieManager;
class movementManager;

// What the screen says a player should do next, on every board:
//   the prompt   "P3 Finn — tap to throw" while the die waits for the current player's tap;
//                it fades out once the die is thrown and back in at the next turn
//   the notes    a short line for a surprising effect ("The tiles are being re-dealt!"),
//                shown for a few seconds when the board's event log reports it
//   the legend   the board's tile kinds in plain words, opened and closed by the player
// The scene builds the pictures; this component only shows and hides them. Nothing here
// catches the pointer but the legend and its button, so taps still throw the die.
class PlayerGuide : public pb::Behaviour {
 public:
  // Both found in the scene at the start step when not set.
  pb::Ref<movementManager> board;
  pb::Ref<DieManager> dieManager;
  pb::Ref<pb::CanvasGroup> promptGroup;
  pb::Ref<pb::Text> promptText;
  pb::Ref<pb::CanvasGroup> noteGroup;
  pb::Ref<pb::Text> noteText;
  pb::Ref<pb::CanvasGroup> legendGroup;
  // Said when the board re-deals its tiles; empty: nothing.
  std::string shuffleNote;
  // Seconds for a fade in or out, and how long a note stays.
  float fadeSeconds = 0.3f;
  float noteSeconds = 2.8f;

  static std::string Prompt(int port, const std::string& name) {
    return "P" + std::to_string(port) + " " + name + " \u2014 tap to throw";
  }

  void ShowNote(const std::string& text);
  void SetLegendOpen(bool open);
  bool legendOpen() const { return legendOpen_; }

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool PromptWanted();
  int listener_ = -1;
  bool legendOpen_ = false;
  float noteLeft_ = 0.0f;  // seconds the note still stays
};
