/*
 * Makes zero-filled images and converts single pixels between bytes and Color; outside the image,
 * reads give clear and writes are ignored.
 */
#include "engine/image/Texture.h"

#include <algorithm>

namespace pb {

std::shared_ptr<Texture> Texture::Make(std::string name, int width, int height) {
  auto t = std::make_shared<Texture>();
  t->name = std::move(name);
  t->width = width;
  t->height = height;
  t->pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
  return t;
}

Color Texture::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return Color::clear();
  const std::uint8_t* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

// Leaves `version` as it is, so a caller that wants its writes uploaded again changes that
// afterwards.
void Texture::SetPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  std::uint8_t* p = &pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
  // Adding 0.5 rounds to nearest: 0.5 becomes 128, where truncation would give 127.
  auto b = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  p[0] = b(c.r);
  p[1] = b(c.g);
  p[2] = b(c.b);
  p[3] = b(c.a);
}

}  // namespace pb
