/*
 * Polls the pointer once per frame and turns a press on the named object into a callback. The
 * checks run from cheap to costly, with the physics ray last.
 */
#include "foundation/Click3DObject.h"

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"

namespace game {

void Click3DObject::Update() {
  if (!clickAction) return;
  if (!engine::Input::GetMouseButtonDown(0)) return;
  engine::Vector3 mouse = engine::Input::mousePosition();
  if (engine::EventSystem* es = engine::EventSystem::current()) {
    // Any UI element under the pointer swallows the press, so buttons do not click through to the
    // scene.
    if (!es->RaycastAll(engine::Vector2{mouse.x, mouse.y}).empty()) return;
  }
  engine::Camera* cam = engine::Camera::main();
  if (!cam || !cam->isActiveAndEnabled()) return;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(cam->ScreenPointToRay(mouse), hit)) return;
  // Only the one hit reported by the ray is compared; other objects along it are not tried.
  if (!hit.collider || hit.collider->gameObject()->name() != name) return;
  auto action = clickAction;  // the action may replace or clear the listener
  action();
}

}  // namespace game
