#pragma once
// Circular progress: sets the radial fill of its image.
#include "engine/scene/Handle.h"
#include "engine/script/MonoBehaviour.h"
#include "engine/ui/Image.h"

namespace game {

class CircleProgressBar : public engine::Cloneable<CircleProgressBar, engine::MonoBehaviour> {
 public:
  engine::Handle<engine::Image> progressImg;

  // 0 to 1 (clamped).
  void setValue(float value);
};

}  // namespace game
