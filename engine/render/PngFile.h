#pragma once
#include <memory>
#include <string>

#include "engine/image/Texture.h"

namespace pb {

// PNG files through libpng. Textures keep rows bottom to top; files are top to bottom.
struct PngFile {
  // Writes RGBA (or RGB when `opaque`, dropping alpha). False with a message on failure.
  static bool Write(const std::string& path, const Texture& image, bool opaque, std::string* error = nullptr);
  // Null with a message when the file cannot be read as a PNG.
  static std::shared_ptr<Texture> Read(const std::string& path, std::string* error = nullptr);
};

}  // namespace pb
