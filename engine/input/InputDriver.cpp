/*
 * Turns each driver call into an Event and queues it with InputModule. Nothing is applied here:
 * ProcessFrame later works through the queue in call order. Combined actions such as Tap and
 * KeyPress are simply two events queued back to back.
 */
#include "engine/input/InputDriver.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/input/InputModule.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {
using Kind = InputModule::Event::Kind;
// One NaN or infinite coordinate would remain in the stored pointer position and spread into
// deltas, so the event is dropped before it is queued.
bool Finite(float x, float y) {
  if (std::isfinite(x) && std::isfinite(y)) return true;
  Log::Warning("Input: ignored a pointer event at a point that is not a number");
  return false;
}
void Pointer(Kind k, float x, float y) {
  if (!Finite(x, y)) return;
  InputModule::Enqueue({k, {x, y}, KeyCode::None, {}});
}
}  // namespace

void InputDriver::Press(float x, float y) { Pointer(Kind::Press, x, y); }
void InputDriver::Move(float x, float y) { Pointer(Kind::Move, x, y); }
void InputDriver::Release(float x, float y) { Pointer(Kind::Release, x, y); }
void InputDriver::Release() { InputModule::Enqueue({Kind::ReleaseHere, {}, KeyCode::None, {}}); }
void InputDriver::Tap(float x, float y) {
  Press(x, y);
  Release(x, y);
}
bool InputDriver::TapElement(const GameObject* element) {
  // The cast yields null for an object whose transform is not a RectTransform, so a null element
  // and a non-UI one share the same exit.
  const auto* rt = element ? dynamic_cast<const RectTransform*>(element->transform()) : nullptr;
  if (!rt) return false;
  Vector2 p = UI::ScreenCenter(rt);
  Tap(p.x, p.y);
  return true;
}
void InputDriver::KeyDown(KeyCode key) { InputModule::Enqueue({Kind::KeyDown, {}, key, {}}); }
void InputDriver::KeyUp(KeyCode key) { InputModule::Enqueue({Kind::KeyUp, {}, key, {}}); }
void InputDriver::KeyPress(KeyCode key) {
  KeyDown(key);
  KeyUp(key);
}
void InputDriver::TypeText(const std::string& utf8) {
  if (utf8.empty()) return;
  InputModule::Enqueue({Kind::Text, {}, KeyCode::None, utf8});
}
// The wheel delta travels in the event's position field, and ProcessFrame adds it to `scroll`
// instead of moving the pointer.
void InputDriver::Scroll(float dx, float dy) { Pointer(Kind::Scroll, dx, dy); }
int InputDriver::pendingCount() { return InputModule::pendingCount(); }
void InputDriver::Reset() { InputModule::Reset(); }

}  // namespace engine
