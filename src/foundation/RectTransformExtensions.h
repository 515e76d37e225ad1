#pragma once
// UI rect helpers.
#include "engine/core/Math.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class Camera;
}

namespace game {

class RectTransformExtensions {
 public:
  // The point in the local space of the panel manager's root canvas under a screen position
  // (z ignored; the result has z = 0). The canvases are screen overlays, so the camera does
  // not change the result. Zero when there is no root canvas.
  static engine::Vector3 WorldToGuiPos(engine::Vector3 screenPosition,
                                       const engine::Camera* camera);
  // A screen point as an offset from the screen centre, scaled from a screen of w x h pixels
  // to a rect of that size. Zero for an empty screen.
  static engine::Vector2 ScreenOffsetInRect(engine::Vector2 screenPoint, int w, int h,
                                            const engine::Rect& rect);
  // The transform as a UI rect transform, or null.
  static engine::RectTransform* RectTf(engine::Transform* t) {
    return dynamic_cast<engine::RectTransform*>(t);
  }
};

}  // namespace game
