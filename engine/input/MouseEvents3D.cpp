/*
 * Turns pointer events into mouse callbacks on the behaviours of the object a raycast hits. Two
 * handles, the pressed and the hovered object, carry the state between calls: a press sets the
 * first, and the drag calls and the release read it. Each pointer event brings the hover up to
 * date before its own work, and EndOfInput comes after the frame's events.
 */
#include "engine/input/MouseEvents3D.h"

#include <vector>

#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/script/MonoBehaviour.h"

namespace engine {

namespace {
MouseEvents3D::Raycaster& CustomRaycaster() {
  static MouseEvents3D::Raycaster r;
  return r;
}
Handle<GameObject>& Pressed() {
  static Handle<GameObject> h;
  return h;
}
Handle<GameObject>& Hovered() {
  static Handle<GameObject> h;
  return h;
}

GameObject* DefaultRaycast(Vector2 screenPoint);

template <class Fn>
void Send(GameObject* go, Fn&& fn) {
  if (!go || !go->activeInHierarchy()) return;
  // A callback may destroy or disable other behaviours, so handles are collected first and each
  // target is checked again just before its call.
  std::vector<Handle<MonoBehaviour>> targets;
  for (MonoBehaviour* b : go->GetComponents<MonoBehaviour>())
    if (b->isActiveAndEnabled()) targets.emplace_back(b);
  for (auto& t : targets)
    if (MonoBehaviour* b = t.Get(); b && b->isActiveAndEnabled()) fn(*b);
}

void UpdateHover(Vector2 position, bool overUI) {
  GameObject* now = overUI ? nullptr : MouseEvents3D::Raycast(position);
  GameObject* old = Hovered().Get();
  if (now == old) return;
  // The exit callback may destroy the new object, so it is held by handle and looked up again for
  // the enter call.
  Handle<GameObject> nowH(now);
  Hovered() = nowH;
  Send(old, [](MonoBehaviour& b) { b.OnMouseExit(); });
  Send(nowH.Get(), [](MonoBehaviour& b) { b.OnMouseEnter(); });
}
}  // namespace

void MouseEvents3D::SetRaycaster(Raycaster raycaster) { CustomRaycaster() = std::move(raycaster); }

GameObject* MouseEvents3D::Raycast(Vector2 screenPoint) {
  if (const auto& r = CustomRaycaster()) return r(screenPoint);
  return DefaultRaycast(screenPoint);
}

GameObject* MouseEvents3D::pressedObject() { return Pressed().Get(); }

void MouseEvents3D::PointerPressed(Vector2 position, bool overUI) {
  UpdateHover(position, overUI);
  Pressed().Reset();
  if (overUI) return;
  // Cast again instead of reusing the hover's hit, since the hover callbacks may have changed the
  // scene.
  GameObject* hit = Raycast(position);
  if (!hit) return;
  Pressed() = hit;
  Send(hit, [](MonoBehaviour& b) { b.OnMouseDown(); });
}

void MouseEvents3D::PointerMoved(Vector2 position, bool overUI) { UpdateHover(position, overUI); }

void MouseEvents3D::PointerReleased(Vector2 position, bool overUI) {
  UpdateHover(position, overUI);
  // Pressed is cleared before the callbacks, so pressedObject() is already null inside them. The
  // copy is looked up again for OnMouseUp because OnMouseUpAsButton may destroy the object.
  Handle<GameObject> down = Pressed();
  Pressed().Reset();
  GameObject* go = down.Get();
  if (!go) return;
  GameObject* over = overUI ? nullptr : Raycast(position);
  if (over == go) Send(down.Get(), [](MonoBehaviour& b) { b.OnMouseUpAsButton(); });
  Send(down.Get(), [](MonoBehaviour& b) { b.OnMouseUp(); });
}

void MouseEvents3D::EndOfInput(bool pressedThisFrame) {
  if (pressedThisFrame) return;
  Handle<GameObject> down = Pressed();
  Send(down.Get(), [](MonoBehaviour& b) { b.OnMouseDrag(); });
}

void MouseEvents3D::Reset() {
  Pressed().Reset();
  Hovered().Reset();
}

namespace {
// The nearest collider on the main camera's ray through the point.
GameObject* DefaultRaycast(Vector2 screenPoint) {
  Camera* cam = Camera::main();
  if (!cam) return nullptr;
  RaycastHit hit;
  if (!Physics::Raycast(cam->ScreenPointToRay({screenPoint.x, screenPoint.y, 0.f}), hit))
    return nullptr;
  return hit.gameObject();
}
}  // namespace

}  // namespace engine
