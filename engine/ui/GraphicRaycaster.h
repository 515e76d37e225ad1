#pragma once
// Lets the pointer reach the graphics of the canvas on the same object (graphics whose nearest
// canvas is that one). A canvas without an enabled raycaster is seen but not touched: its
// graphics neither take nor block the pointer.
#include <vector>

#include "engine/ui/PointerEventData.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class GraphicRaycaster : public Cloneable<GraphicRaycaster, UIBehaviour> {
 public:
  // The hits of this raycaster's canvas under eventData.position, topmost first.
  void Raycast(const PointerEventData& eventData,
               std::vector<RaycastResult>& resultAppendList) const;
};

}  // namespace engine
