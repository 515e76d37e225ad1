#pragma once
// Sets the scale factor of its root canvas from the screen size.
//   ConstantPixelSize      scaleFactor as given
//   ScaleWithScreenSize    the screen is matched to referenceResolution: the factor is blended
//                          (in log space) between width ratio and height ratio by
//                          matchWidthOrHeight (0 = width, 1 = height)
#include "engine/core/Math.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class CanvasScaler : public Cloneable<CanvasScaler, UIBehaviour> {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  float scaleFactor = 1.f;
  Vector2 referenceResolution{800.f, 600.f};
  float matchWidthOrHeight = 0.f;

  // The factor for the current screen.
  float ComputeScaleFactor() const;
  // Applies it to the canvas on the same object.
  void Apply();

  void OnEnable() override { Apply(); }
  void Update() override { Apply(); }
};

}  // namespace engine
