/*
 * Lays out the interface's text labels ahead of time and keeps the result in a runtime service
 * until it is taken.
 */
#include "engine/render/TextPreparation.h"

#include "engine/core/Runtime.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/UIPass.h"
#include "engine/ui/UISystem.h"

namespace pb {

namespace {

// Where the prepared text waits for the renderer.
class PreparedText : public Service {
 public:
  explicit PreparedText(Runtime&) {}
  std::unique_ptr<TextRenderer> text;
};

}  // namespace

void PrepareSceneText(Runtime& runtime, const std::function<bool()>& worthIt) {
  auto text = std::make_unique<TextRenderer>();
  for (const UIDrawItem& item : runtime.GetService<UISystem>().BuildDrawList().items) {
    if (item.kind != UIDrawItem::Kind::Text) continue;
    // Stopping early still hands over the labels done so far, since the result is stored after the
    // loop.
    if (worthIt && !worthIt()) break;
    UIPass::PrepareText(*text, item);
  }
  runtime.GetService<PreparedText>().text = std::move(text);
}

std::unique_ptr<TextRenderer> TakePreparedText(Runtime& runtime) {
  PreparedText* prepared = runtime.FindService<PreparedText>();
  // Moving the pointer out empties the service, so a second call returns null.
  return prepared ? std::move(prepared->text) : nullptr;
}

}  // namespace pb
