#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture.h"

// A small CPU painter for pictures drawn in code: filled discs, ellipses, capsules, rounded
// boxes and triangles with anti-aliased edges, laid over each other with straight alpha.
// Coordinates are pixels with y up (like a Texture's rows); each shape only touches the
// pixels of its own bounds, so redrawing a few shapes per video frame stays cheap.
class PixelCanvas {
 public:
  PixelCanvas(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }

  void Clear(pb::Color colour = pb::Color::clear());
  // `colour` laid over pixel (x, y) with `coverage` 0..1 of its alpha.
  void Blend(int x, int y, pb::Color colour, float coverage);
  pb::Color Pixel(int x, int y) const;

  void Disc(pb::Vector2 centre, float radius, pb::Color colour);
  // An ellipse with half-axes `radii`, turned `degrees` anticlockwise.
  void Ellipse(pb::Vector2 centre, pb::Vector2 radii, float degrees, pb::Color colour);
  // A stroke from a to b with round ends, `radius` thick on each side.
  void Capsule(pb::Vector2 a, pb::Vector2 b, float radius, pb::Color colour);
  // A box with rounded corners, half-size `halfSize`, turned `degrees` anticlockwise.
  void RoundedBox(pb::Vector2 centre, pb::Vector2 halfSize, float cornerRadius, float degrees, pb::Color colour);
  void Triangle(pb::Vector2 a, pb::Vector2 b, pb::Vector2 c, pb::Color colour);
  // Another picture laid over this one with its bottom-left corner at (x, y).
  void Stamp(const pb::Texture& picture, int x, int y, float alpha = 1.0f);

  // The picture grown by `rim` pixels in white, over a soft grey lip: a die-cut sticker.
  PixelCanvas DieCut(float rim) const;

  // Writes the pixels into `target` (same size), bumping its version.
  void CopyTo(pb::Texture& target) const;
  std::shared_ptr<pb::Texture> ToTexture(const std::string& name) const;

 private:
  // Runs `coverage(x, y)` over the pixels of the box [x0, x1] x [y0, y1] (clipped).
  template <class F>
  void Fill(float x0, float y0, float x1, float y1, pb::Color colour, F coverage);

  int width_;
  int height_;
  std::vector<float> pixels_;  // straight-alpha RGBA
};
