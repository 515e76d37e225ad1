#pragma once
// Clips the pointer (and, when drawn, the pixels) of every element below to this element's
// rect. showMaskGraphic is kept for the layout's sake; clipping does not depend on it.
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Mask : public Cloneable<Mask, UIBehaviour> {
 public:
  bool showMaskGraphic = true;
  // True when the screen point lies inside the rect (or the mask is off).
  bool IsRaycastLocationValid(Vector2 screenPoint) const;
};

// A rectangular clip without a graphic (scroll view viewports).
class RectMask2D : public Cloneable<RectMask2D, UIBehaviour> {
 public:
  bool IsRaycastLocationValid(Vector2 screenPoint) const;
};

}  // namespace engine
