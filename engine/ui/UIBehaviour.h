#pragma once
// Base of the UI components: a behaviour with the rect transform of its object at hand.
#include "engine/script/MonoBehaviour.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class UIBehaviour : public MonoBehaviour {
 public:
  // Null when the object has a plain Transform.
  RectTransform* rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }
  // Enabled and its object active in the hierarchy.
  bool IsActive() const { return isActiveAndEnabled(); }

 protected:
  UIBehaviour() = default;
  UIBehaviour(const UIBehaviour&) = default;
};

}  // namespace engine
