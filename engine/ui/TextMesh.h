#pragma once
// A text label in the 3D world (a truck's number plate): drawn at its object's place, facing
// along the object's forward axis, sized by characterSize and fontSize.
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/LayoutElement.h"

namespace engine {

class TextMesh : public Cloneable<TextMesh, Behaviour> {
 public:
  std::string text;
  int fontSize = 0;  // 0: the font's default size
  float characterSize = 1.f;
  Color color = Color(1.f, 1.f, 1.f, 1.f);
  TextAnchor anchor = TextAnchor::MiddleCenter;
};

}  // namespace engine
