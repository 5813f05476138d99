#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

class LMUIOutlineParts;

// The outline round the current player's dock token, made of several strokes
// (LMUIOutlineParts on this object and its active descendants, collected when enabled).
class LMUI_Outlines : public pb::Behaviour {
 public:
  std::vector<pb::Ref<LMUIOutlineParts>> outlines;
  // Scene-supplied: the colour every stroke takes when the outline is switched on.
  pb::Color OverrideOutlineColor = pb::Color::white();

 protected:
  void OnEnable() override;

 public:
  bool TurnOnOutlines();
  bool TurnOffOutlines();
};
