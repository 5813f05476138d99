#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/image/Texture.h"

namespace pb {

// How a surface looks: colour, emission, an optional texture and named properties. Shared
// by shared_ptr; a renderer's material() makes its own copy on first access, so tinting one
// piece never tints the others that share the original.
//
// Properties the renderer reads: "_Color" and "_EmissionColor" (the colour fields),
// "_Glossiness" (0..1, size and strength of the highlight, default 0.3), "_Rim" (0..1, the
// sky-coloured edge light, default 0.25). Any other name is kept for game code
// (e.g. a crack strength that a prop animates).
class Material {
 public:
  std::string name;
  Color color = Color::white();
  Color emissionColor = Color::black();
  std::shared_ptr<Texture> mainTexture;
  Vector2 textureScale{1, 1};
  Vector2 textureOffset{0, 0};
  // Drawn after opaque things, back to front, blended by the colour's alpha.
  bool transparent = false;
  // Both sides are drawn (thin cards, flags, leaves).
  bool doubleSided = false;
  // Colour and texture as they are, no lighting or shadows (glows, sky decor).
  bool unlit = false;

  static std::shared_ptr<Material> Make(std::string name, Color color = Color::white());
  // A copy named "<name> (Instance)".
  std::shared_ptr<Material> Clone() const;

  // "_Color" and "_EmissionColor" are the fields above; other names are stored.
  void SetColor(const std::string& property, Color value);
  // A colour never set reads as transparent black.
  Color GetColor(const std::string& property) const;
  void SetFloat(const std::string& property, float value) { floats_[property] = value; }
  // A float never set reads as `fallback`.
  float GetFloat(const std::string& property, float fallback = 0.0f) const;
  void SetInt(const std::string& property, int value) { SetFloat(property, static_cast<float>(value)); }
  int GetInt(const std::string& property) const { return static_cast<int>(GetFloat(property)); }
  bool HasProperty(const std::string& property) const;

 private:
  std::map<std::string, float> floats_;
  std::map<std::string, Color> colors_;
};

}  // namespace pb
