#pragma once
// What UI handlers learn about the pointer. There is one pointer; the event system keeps one
// PointerEventData for it for the whole run, so a handler may keep a pointer to the data it was
// given and read the live position later ("the press event, whose position follows the
// pointer"). Handlers may change pointerDrag to hand the coming drag to another object.
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

namespace engine {

class Camera;

struct RaycastResult {
  Handle<GameObject> gameObject;
  float distance = 0.f;
  Vector2 screenPosition;
  int sortingOrder = 0;  // of the canvas that sorts the element
  int depth = 0;         // draw order inside that canvas (higher is over lower)
  int index = 0;         // place in the result list, topmost 0
  bool isValid() const { return gameObject.IsAlive(); }
  void Clear() { *this = RaycastResult{}; }
};

class PointerEventData {
 public:
  enum class InputButton { Left = 0, Right = 1, Middle = 2 };

  int pointerId = -1;
  InputButton button = InputButton::Left;
  Vector2 position;       // screen pixels, origin bottom left
  Vector2 delta;          // movement since the last event
  Vector2 pressPosition;  // where the press began
  Vector2 scrollDelta;

  Handle<GameObject> pointerEnter;     // the element under the pointer that took the enter
  Handle<GameObject> pointerPress;     // the element that took the press (down or click)
  Handle<GameObject> rawPointerPress;  // the element under the pointer at the press
  Handle<GameObject> lastPress;
  Handle<GameObject> pointerDrag;  // the element that takes drag events
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  std::vector<Handle<GameObject>> hovered;  // elements the pointer is inside, innermost first

  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;
  int clickCount = 0;
  float clickTime = 0.f;

  // Overlay canvases only: there is no event camera.
  Camera* pressEventCamera() const { return nullptr; }
  Camera* enterEventCamera() const { return nullptr; }

  bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.f; }
  bool used() const { return used_; }
  void Use() { used_ = true; }
  void Reset() { used_ = false; }

 private:
  bool used_ = false;
};

}  // namespace engine
