#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace pb {
class Text;
}

// A dock token's port label ("P3"). Finds its own text label when enabled.
class LMUIPlayerTokenTagLabel : public pb::Behaviour {
 public:
  pb::Ref<pb::Text> labelText;

 protected:
  void OnEnable() override;

 public:
  bool ChangePlayerTokenLabelText(const std::string& newLabel);
};
