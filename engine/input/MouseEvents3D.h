#pragma once
// Mouse callbacks of 3D colliders: a press that is not over the UI and hits a collider (the
// raycaster's answer) calls OnMouseDown on the active, enabled behaviours of the hit object;
// while the pointer stays down, OnMouseDrag every frame after the press frame, moved or not;
// at the release, OnMouseUpAsButton when the pointer is over that same object (and not over
// the UI), then OnMouseUp. Moves and presses also send OnMouseExit / OnMouseEnter when the
// object under the pointer changes. A press over the UI never reaches a collider.
//
// The raycaster turns a screen point into the object of the nearest collider under it (through
// the main camera's ray and the physics raycast); without one nothing is hit.
#include <functional>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"

namespace engine {

class MouseEvents3D {
 public:
  using Raycaster = std::function<GameObject*(Vector2 screenPoint)>;

  // Replaces the raycaster (null restores the default: main camera and physics).
  static void SetRaycaster(Raycaster raycaster);
  // The object under a screen point, ignoring the UI; null when none.
  static GameObject* Raycast(Vector2 screenPoint);

  // The object that took the current press (null when none or released).
  static GameObject* pressedObject();

  // Called by the input module, in the order things happened.
  static void PointerPressed(Vector2 position, bool overUI);
  static void PointerMoved(Vector2 position, bool overUI);
  static void PointerReleased(Vector2 position, bool overUI);
  // Once per frame after the events: the drag calls.
  static void EndOfInput(bool pressedThisFrame);
  static void Reset();
};

}  // namespace engine
