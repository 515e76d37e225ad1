#pragma once
// The layout sizes of an element: the largest value given by its layout sources of the highest
// priority (a LayoutElement over layout groups and graphics). Preferred is never below min.
// Flexible is 0 when nothing gives one.
#include "engine/ui/RectTransform.h"

namespace engine {

struct LayoutUtility {
  static float GetMinSize(const RectTransform* rect, int axis);
  static float GetPreferredSize(const RectTransform* rect, int axis);
  static float GetFlexibleSize(const RectTransform* rect, int axis);
  static float GetMinWidth(const RectTransform* r) { return GetMinSize(r, 0); }
  static float GetMinHeight(const RectTransform* r) { return GetMinSize(r, 1); }
  static float GetPreferredWidth(const RectTransform* r) { return GetPreferredSize(r, 0); }
  static float GetPreferredHeight(const RectTransform* r) { return GetPreferredSize(r, 1); }
  static float GetFlexibleWidth(const RectTransform* r) { return GetFlexibleSize(r, 0); }
  static float GetFlexibleHeight(const RectTransform* r) { return GetFlexibleSize(r, 1); }
};

}  // namespace engine
