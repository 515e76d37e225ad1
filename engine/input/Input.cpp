/*
 * Answers polling questions from the FrameState that InputModule fills. Nothing is stored or
 * changed here, so answers hold until the next ProcessFrame or Reset.
 */
#include "engine/input/Input.h"

#include "engine/input/InputModule.h"

namespace engine {

namespace {
const InputModule::FrameState& S() { return InputModule::state(); }
}  // namespace

bool Input::GetMouseButtonDown(int button) { return button == 0 && S().down; }
// `down` is included because a press and release within one frame leave `held` false.
bool Input::GetMouseButton(int button) { return button == 0 && (S().held || S().down); }
bool Input::GetMouseButtonUp(int button) { return button == 0 && S().up; }
Vector2 Input::mouseScrollDelta() { return S().scroll; }
Vector3 Input::mousePosition() { return {S().position.x, S().position.y, 0.f}; }

// Counting `up` keeps the touch visible in the frame it ends.
int Input::touchCount() { return (S().held || S().down || S().up) ? 1 : 0; }

Touch Input::GetTouch(int index) {
  Touch t;
  if (index != 0 || touchCount() == 0) return t;
  const auto& s = S();
  t.position = s.position;
  t.deltaPosition = s.position - s.framePrevPosition;
  // The order sets the priority: a tap within one frame reports Began, and a release with movement
  // reports Ended.
  if (s.down)
    t.phase = TouchPhase::Began;
  else if (s.up)
    t.phase = TouchPhase::Ended;
  else if (s.moved)
    t.phase = TouchPhase::Moved;
  else
    t.phase = TouchPhase::Stationary;
  return t;
}

bool Input::GetKeyDown(KeyCode key) { return S().keysDown.count(static_cast<int>(key)) > 0; }
bool Input::GetKey(KeyCode key) {
  int k = static_cast<int>(key);
  // As with the pointer, a key pressed and released in one frame still reads as held for that
  // frame.
  return S().keysHeld.count(k) > 0 || S().keysDown.count(k) > 0;
}
bool Input::GetKeyUp(KeyCode key) { return S().keysUp.count(static_cast<int>(key)) > 0; }
bool Input::anyKey() { return !S().keysHeld.empty() || S().held; }
bool Input::anyKeyDown() { return !S().keysDown.empty() || S().down; }
const std::string& Input::inputString() { return S().text; }

}  // namespace engine
