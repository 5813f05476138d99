#pragma once
// GL only in engine/render: this header is for the renderer's own .cpp files.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/render/GlProgram.h"

namespace pb {

// What every lit draw of a frame shares. Colours are linear.
struct LitFrame {
  Matrix4x4 viewProjection;
  Matrix4x4 lightViewProjection;
  float shadowNormalOffset = 0.0f;
  float shadowStrength = 0.0f;
  Vector3 towardsLight{0, 1, 0};
  Vector3 lightColor;
  Vector3 ambientSky, ambientEquator, ambientGround;
  Vector3 eye;
  Vector3 fogColor;
  float fogStart = 0.0f;
  float fogInverseSpan = 0.0f;
};

// The mesh programs, one per combination of features, each built on first use. Features
// are compiled in rather than switched by uniforms: software GL runs both sides of every
// branch, so a switched-off feature would still cost its full price per pixel.
class LitPrograms {
 public:
  // Soft and hard shadows are one program: a single bilinear comparison serves both.
  enum Flag { kTextured = 1, kShadows = 2, kUnlit = 8, kFog = 16 };

  // The program for `flags` in use, with `frame`'s uniforms set once per frame number.
  // Null when it does not compile (`error` says why; the draw is skipped).
  GlProgram* Use(int flags, const LitFrame& frame, std::int64_t frameNumber, std::string& error);
  int built() const { return static_cast<int>(variants_.size()); }

 private:
  struct Variant {
    GlProgram program;
    std::int64_t frame = -1;
    bool failed = false;
  };
  Variant* Get(int flags, std::string& error);
  std::unordered_map<int, std::unique_ptr<Variant>> variants_;
};

}  // namespace pb
