/*
 * Turns the scaling mode and the screen size into a factor and hands it to the canvas on the same
 * object.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/ui/Canvas.h"

namespace engine {

float CanvasScaler::ComputeScaleFactor() const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize)
    return scaleFactor > 0.f && std::isfinite(scaleFactor) ? scaleFactor : 1.f;
  Vector2 screen = Canvas::ScreenSize();
  if (!(referenceResolution.x > 0.f) || !(referenceResolution.y > 0.f)) return 1.f;
  // A 1600 x 600 screen against 800 x 600 gives logs 1 and 0; a match of 0.5 yields 2^0.5, about
  // 1.41.
  float logW = std::log2(screen.x / referenceResolution.x);
  float logH = std::log2(screen.y / referenceResolution.y);
  float m = Mathf::Clamp01(matchWidthOrHeight);
  return std::pow(2.f, logW + (logH - logW) * m);
}

void CanvasScaler::Apply() {
  if (Canvas* c = GetComponent<Canvas>()) c->SetScaleFactor(ComputeScaleFactor());
}

}  // namespace engine
