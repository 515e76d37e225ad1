#pragma once
// Pointer handler interfaces. A UI component implements the ones it wants:
//   class CardView : public engine::MonoBehaviour, public engine::IPointerClickHandler {
//     void OnPointerClick(engine::PointerEventData& e) override;
//   };
// Events go to the element under the pointer; when it has no handler of that kind, to the
// nearest ancestor that has one (see ExecuteEvents). Only active and enabled behaviours get
// events.
#include "engine/ui/PointerEventData.h"

namespace engine {

struct IEventSystemHandler {
  virtual ~IEventSystemHandler() = default;
};
struct IPointerEnterHandler : virtual IEventSystemHandler {
  virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
struct IPointerExitHandler : virtual IEventSystemHandler {
  virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
struct IPointerDownHandler : virtual IEventSystemHandler {
  virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
struct IPointerUpHandler : virtual IEventSystemHandler {
  virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
// Released over the element that took the press, before any drag began.
struct IPointerClickHandler : virtual IEventSystemHandler {
  virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
// At the press, on the element that would take a drag.
struct IInitializePotentialDragHandler : virtual IEventSystemHandler {
  virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
struct IBeginDragHandler : virtual IEventSystemHandler {
  virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
struct IDragHandler : virtual IEventSystemHandler {
  virtual void OnDrag(PointerEventData& eventData) = 0;
};
struct IEndDragHandler : virtual IEventSystemHandler {
  virtual void OnEndDrag(PointerEventData& eventData) = 0;
};
// Released over this element while something was being dragged.
struct IDropHandler : virtual IEventSystemHandler {
  virtual void OnDrop(PointerEventData& eventData) = 0;
};
struct IScrollHandler : virtual IEventSystemHandler {
  virtual void OnScroll(PointerEventData& eventData) = 0;
};

}  // namespace engine
