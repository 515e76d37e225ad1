#pragma once
// Conversions between world points and UI positions through the main camera.
#include "engine/core/Math.h"
#include "engine/scene/Transform.h"

namespace game {

class CameraUtil {
 public:
  // The main camera's pose stored by InisitalCameraPos.
  static inline engine::Vector3 initialPos;
  static inline engine::Vector3 initialRotation;

  // The offset of a world point's screen point from the screen centre, scaled from screen
  // pixels to the UI element's rect (z = 0). Zero without a main camera or a UI element.
  static engine::Vector3 WorldToScreenPoint(const engine::Transform* uiElement,
                                            engine::Vector3 worldPosition);
  // Unit vector from the point towards the main camera (zero without one).
  static engine::Vector3 ToCamDir(engine::Vector3 position);
  // Stores the main camera's world position and local Euler angles; the camera stays put.
  static void InisitalCameraPos();
};

}  // namespace game
