/*
 * Runs one selection from opening to closing. Open places a panel and a confirm button under the
 * canvas and hands the panel its slot, the board and the button; a click then reaches Confirm,
 * which stops there if the panel's Apply returns false. No pointer to the two copies is kept:
 * later steps find them again by path, so the paths must match the names the copies get.
 */
#include "game/ui/IconRenderer.h"

#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "game/board/movementManager.h"
#include "game/ui/LookOptionPanel.h"

namespace {

constexpr const char* kButtonPath = "Canvas/Button(Clone)";
// Indexed by slot: 0 style, 1 colour, 2 accessory. The same strings are passed to Close by the
// three Destroy methods, so both places must change together.
constexpr const char* kSelectorPaths[3] = {"Canvas/Hairstyles(Clone)", "Canvas/Haircolors(Clone)",
                                           "Canvas/Accessories(Clone)"};

void MakeTransparent(pb::GameObject& object) {
  if (auto* group = object.GetComponent<pb::CanvasGroup>()) group->alpha = 0.0f;
  if (auto* graphic = object.GetComponent<pb::Graphic>()) graphic->color.a = 0.0f;
}

}  // namespace

// Cards are numbered from 1, so three players give Player1Card to Player3Card. Without a board the
// count is 0 and nothing is touched.
void IconRenderer::Start() {
  const int players = movementManager ? static_cast<int>(movementManager->players.size()) : 0;
  for (int n = 1; n <= players; ++n)
    for (const char* part : {"Hair", "Bow", "Marker"})
      if (pb::GameObject* o = runtime().Find("Player" + std::to_string(n) + "Card/" + part)) MakeTransparent(*o);
}

void IconRenderer::Open(const std::shared_ptr<const pb::Prefab>& selector, int slot) {
  if (!selector || !confirm || !canvas) {
    runtime().log().Warning("The look selector cannot open: its templates or canvas are missing");
    return;
  }
  // One panel at a time: a second opening while one is up is ignored.
  if (runtime().Find(kSelectorPaths[slot]) || runtime().Find(kButtonPath)) return;
  pb::GameObject& panel = runtime().Instantiate(selector, &canvas->transform());
  pb::GameObject& button = runtime().Instantiate(confirm, &canvas->transform());
  pb::Button* confirmButton = button.GetComponent<pb::Button>();
  if (auto* options = panel.GetComponent<LookOptionPanel>()) {
    options->slot = slot;
    options->board = movementManager;
    options->confirm = confirmButton;
    // The button starts locked. The panel already holds it through options->confirm, and nothing
    // in this class unlocks it.
    if (confirmButton) confirmButton->interactable = false;
  }
  if (!confirmButton) return;
  // The listener captures a handle instead of a bare this, so a click arriving after this
  // component is gone does nothing.
  pb::Ref<IconRenderer> self(this);
  confirmButton->onClick.AddListener([self, slot] {
    if (self) self->Confirm(slot);
  });
}

void IconRenderer::Confirm(int slot) {
  pb::GameObject* panel = runtime().Find(kSelectorPaths[slot]);
  auto* options = panel ? panel->GetComponent<LookOptionPanel>() : nullptr;
  // A refused pick leaves both copies up for another try. A panel that is gone or has no options
  // component skips this test and still gets closed.
  if (options && !options->Apply()) return;
  if (slot == 0) StyleDestroy();
  if (slot == 1) ColorDestroy();
  if (slot == 2) AccessoryDestroy();
}

void IconRenderer::Close(const std::string& selectorPath) {
  if (pb::GameObject* panel = runtime().Find(selectorPath)) runtime().Destroy(*panel);
  if (pb::GameObject* button = runtime().Find(kButtonPath)) runtime().Destroy(*button);
  if (movementManager) movementManager->CheckForWin();
}
