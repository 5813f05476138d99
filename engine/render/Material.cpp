/*
 * Creates and copies materials and resolves properties by name, sending the two built-in colours
 * to public fields and the rest to separate float and colour maps.
 */
#include "engine/render/Material.h"

namespace pb {

std::shared_ptr<Material> Material::Make(std::string materialName, Color c) {
  auto m = std::make_shared<Material>();
  m->name = std::move(materialName);
  m->color = c;
  return m;
}

std::shared_ptr<Material> Material::Clone() const {
  // The copy gets its own property maps but points to the same texture object, so changing that
  // texture's contents shows in both materials.
  auto m = std::make_shared<Material>(*this);
  m->name = name + " (Instance)";
  return m;
}

void Material::SetColor(const std::string& property, Color value) {
  if (property == "_Color") {
    color = value;
  } else if (property == "_EmissionColor") {
    emissionColor = value;
  } else {
    colors_[property] = value;
  }
}

Color Material::GetColor(const std::string& property) const {
  if (property == "_Color") return color;
  if (property == "_EmissionColor") return emissionColor;
  // Looked up with find, since indexing would insert the name and make HasProperty report it.
  auto it = colors_.find(property);
  return it == colors_.end() ? Color::clear() : it->second;
}

float Material::GetFloat(const std::string& property, float fallback) const {
  auto it = floats_.find(property);
  return it == floats_.end() ? fallback : it->second;
}

bool Material::HasProperty(const std::string& property) const {
  return property == "_Color" || property == "_EmissionColor" || floats_.count(property) > 0 ||
         colors_.count(property) > 0;
}

}  // namespace pb
