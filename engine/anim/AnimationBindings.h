#pragma once
#include <functional>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Color.h"

namespace pb {

// The animatable float and colour properties of component types that live outside this
// module (UI images, canvas groups, sprite renderers, materials...). A module registers
// its types once per runtime, typically from its service's constructor or a component's
// Awake (registering again replaces the setter):
//
//   auto& bindings = runtime.GetService<AnimationBindings>();
//   bindings.BindFloat<CanvasGroup>("alpha", [](CanvasGroup& g, float a) { g.alpha = a; });
//   bindings.BindColor<Image>("color", [](Image& i, Color c) { i.color = c; });
//   bindings.BindFloat<Image>("alpha", [](Image& i, float a) { i.color.a = a; });
//
// Names are shared conventions: "color" is the whole colour, "alpha" its alpha alone.
// A clip curve on a property writes every component of the target object whose type (or a
// base of it) has that property bound; when several bound types match one component, the
// binding registered last wins. Header-only, so registering modules need not link pb_anim.
class AnimationBindings : public Service {
 public:
  explicit AnimationBindings(Runtime&) {}

  template <class T>
  void BindFloat(const std::string& property, std::function<void(T&, float)> set) {
    Bind<T>(floats_[property], [set = std::move(set)](Component& c, float v) {
      auto* t = dynamic_cast<T*>(&c);
      if (t) set(*t, v);
      return t != nullptr;
    });
  }
  template <class T>
  void BindColor(const std::string& property, std::function<void(T&, Color)> set) {
    Bind<T>(colors_[property], [set = std::move(set)](Component& c, Color v) {
      auto* t = dynamic_cast<T*>(&c);
      if (t) set(*t, v);
      return t != nullptr;
    });
  }

  // False when no component of `object` has the property.
  bool SetFloat(GameObject& object, const std::string& property, float value) const {
    auto it = floats_.find(property);
    return it != floats_.end() && Apply(it->second, object, value);
  }
  bool SetColor(GameObject& object, const std::string& property, Color value) const {
    auto it = colors_.find(property);
    return it != colors_.end() && Apply(it->second, object, value);
  }

 private:
  template <class V>
  struct Binding {
    const std::type_info* type;
    std::function<bool(Component&, V)> set;  // false when the component is not of the type
  };
  template <class V>
  using Bindings = std::vector<Binding<V>>;

  template <class T, class V, class F>
  static void Bind(Bindings<V>& list, F&& set) {
    for (auto it = list.begin(); it != list.end(); ++it)
      if (*it->type == typeid(T)) {
        list.erase(it);
        break;
      }
    list.push_back({&typeid(T), std::forward<F>(set)});
  }
  template <class V>
  static bool Apply(const Bindings<V>& list, GameObject& object, V value) {
    bool any = false;
    for (const auto& component : object.components())
      for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (it->set(*component, value)) {
          any = true;
          break;
        }
    return any;
  }

  std::unordered_map<std::string, Bindings<float>> floats_;
  std::unordered_map<std::string, Bindings<Color>> colors_;
};

}  // namespace pb
