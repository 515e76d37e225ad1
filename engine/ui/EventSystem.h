#pragma once
// The UI event system: finds the UI element under the pointer and turns the pointer's press,
// moves and release into events for the elements' handlers (EventHandlers.h).
//
// Raycasts: every graphic with raycastTarget on, active, inside its rect and its masks, not
// under a canvas group that stops raycasts, whose nearest canvas has an enabled
// GraphicRaycaster. Hits are ordered topmost first: by the sorting order of the canvas that
// sorts them (higher first), then, for equal orders, later canvases first, then by draw order
// inside that canvas (later in hierarchy order first).
//
// Events, in the familiar order:
//   press    enter/exit for the element under the pointer, pointer down (bubbling to the
//            nearest handler), the click candidate (nearest click handler), the drag
//            candidate (nearest drag handler) with initialize-potential-drag
//   move     enter/exit; while pressed, begin drag once the pointer has moved
//            pixelDragThreshold pixels from the press (the press then loses its up and click
//            unless it is the drag's own element), then a drag event per move
//   release  pointer up on the pressed element, click when released over the element that
//            took the click candidate, drop on the element under the pointer and end drag
//            when a drag ran
// The input module (engine/input) calls PointerPressed / PointerMoved / PointerReleased in the
// order things happened.
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class EventSystem {
 public:
  // The one event system. Never null.
  static EventSystem* current();

  int pixelDragThreshold = 10;

  // Every UI hit under eventData.position, topmost first.
  void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;
  std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
  // The topmost hit, or an invalid result.
  RaycastResult RaycastTop(Vector2 screenPoint) const;

  // The pointer's current position is over a UI element that takes raycasts.
  bool IsPointerOverGameObject() const;
  bool IsPointerOverGameObject(int pointerId) const;

  GameObject* currentSelectedGameObject() const { return selected_.Get(); }
  void SetSelectedGameObject(GameObject* go) { selected_ = go; }

  // The one pointer's data (lives as long as the program).
  PointerEventData& pointerData() { return data_; }
  const PointerEventData& pointerData() const { return data_; }
  bool pointerHeld() const { return held_; }

  void PointerPressed(Vector2 position);
  void PointerMoved(Vector2 position);
  void PointerReleased(Vector2 position);
  // A wheel turn (or two-finger scroll) over the element under the pointer, bubbling to the
  // nearest scroll handler.
  void PointerScrolled(Vector2 scrollDelta);

  // Forgets the pointer (no events are sent). Done at every engine reset.
  void Reset();

 private:
  void UpdatePosition(Vector2 position);
  void HandleEnterExit(GameObject* newEnter);
  void ProcessDrag();

  PointerEventData data_;
  Handle<GameObject> pointerClick_;  // the click candidate of the current press
  Handle<GameObject> selected_;
  bool held_ = false;
  bool hasPosition_ = false;
};

}  // namespace engine
