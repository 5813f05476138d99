#pragma once
#include <functional>
#include <string>

namespace pb {

class GameObject;

// An object template: a name and a function that fills in a freshly made root object
// (components, children). Runtime::Instantiate makes "<name>(Clone)" from it.
struct Prefab {
  std::string name;
  std::function<void(GameObject& root)> build;
};

}  // namespace pb
