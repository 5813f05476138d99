#pragma once
#include <memory>
#include <string>

#include "engine/image/Sprite.h"

namespace pb {

class FontFace;

// A colour emoji from the system's Noto Color Emoji font, rasterized on the CPU at once into
// a size x size texture (the picture centred, transparent around it), as a sprite named
// `name`. The game shows a character sprite's name as the player's name, so a character's
// sprite carries the character's name. Works headless.
//
// The text is one emoji: variation selectors and anything after a zero-width joiner are
// ignored (the font's ligated sequences need a shaper). A code point the font lacks, or a
// missing font file, gives a grey disc with the same name, so a scene still shows something.
std::shared_ptr<Sprite> EmojiSprite(const std::u32string& codepoints, std::string name, int size = 128);
std::shared_ptr<Sprite> EmojiSprite(const std::string& utf8, std::string name, int size = 128);
// The same with an emoji face opened by the caller, for scenes that make many sprites.
std::shared_ptr<Sprite> EmojiSprite(FontFace& emojiFont, const std::u32string& codepoints, std::string name,
                                    int size = 128);

// The code point EmojiSprite draws for `codepoints` (0 when there is none).
char32_t EmojiBaseCodepoint(const std::u32string& codepoints);

}  // namespace pb
