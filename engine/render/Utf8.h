#pragma once
#include <string>

namespace pb {

// UTF-8 to code points. Malformed bytes become U+FFFD each, so a bad label shows a box
// instead of cutting off the rest of the text.
std::u32string DecodeUtf8(const std::string& text);
std::string EncodeUtf8(const std::u32string& text);

}  // namespace pb
