#pragma once
#include <functional>
#include <memory>

namespace pb {

class Runtime;
class TextRenderer;

// Lays out the text of the interface of the loaded scenes as the next frame would draw it
// (the interface placed at the runtime's screen size), in a TextRenderer of its own: the
// fonts opened, every glyph rasterized into its atlas, every advance measured. No GL: the
// window build runs it on the thread that builds the first scene while the window opens,
// and the renderer takes the result over when it is made, so its first frame finds the
// glyphs ready. Text changed in the meantime is laid out then as always.
// With `worthIt`, stops as soon as it returns false (asked before each label).
void PrepareSceneText(Runtime& runtime, const std::function<bool()>& worthIt = {});

// The text laid out by PrepareSceneText, handed over once (null when there is none).
std::unique_ptr<TextRenderer> TakePreparedText(Runtime& runtime);

}  // namespace pb
