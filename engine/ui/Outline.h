#pragma once
// An outline around the graphic (a text, an image) on the same object while the component is
// enabled. The window does not draw outlines yet: it is the switch and its values.
#include "engine/core/Math.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Outline : public Cloneable<Outline, UIBehaviour> {
 public:
  Color effectColor{0.f, 0.f, 0.f, 0.5f};
  Vector2 effectDistance{1.f, -1.f};
};

}  // namespace engine
