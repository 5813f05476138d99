#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace pb {

struct TextureLevels;

// An RGBA8 image in memory (rows bottom to top, straight alpha). The renderer uploads it on
// first use and again whenever `version` changes. Textures are shared by shared_ptr; nothing
// here needs a GPU, so headless runs make and inspect them too.
struct Texture {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 4
  unsigned version = 0;
  bool filterLinear = true;
  bool repeat = false;
  // What goes to the GPU, made ahead of the upload off the GL thread (see
  // PrepareSceneTextures); used only while it still matches the pixels, dropped once uploaded.
  std::shared_ptr<const TextureLevels> prepared;

  static std::shared_ptr<Texture> Make(std::string name, int width, int height);
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color c);
};

}  // namespace pb
