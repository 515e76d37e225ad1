/*
 * Both hit tests accept screen points inside the element's own rect, edges included; a disabled or
 * inactive mask restricts nothing and accepts every point.
 */
#include "engine/ui/Mask.h"

namespace engine {

bool Mask::IsRaycastLocationValid(Vector2 screenPoint) const {
  if (!isActiveAndEnabled()) return true;
  return RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), screenPoint);
}

bool RectMask2D::IsRaycastLocationValid(Vector2 screenPoint) const {
  if (!isActiveAndEnabled()) return true;
  return RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), screenPoint);
}

}  // namespace engine
