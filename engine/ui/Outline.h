#pragma once
// An outline around the text on the same object while the component is enabled: the window
// draws the text in effectColor at the four diagonal offsets of effectDistance (screen pixels)
// under the text itself.
#include "engine/core/Math.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Outline : public Cloneable<Outline, UIBehaviour> {
 public:
  Color effectColor{0.f, 0.f, 0.f, 0.5f};
  Vector2 effectDistance{1.f, -1.f};
};

}  // namespace engine
