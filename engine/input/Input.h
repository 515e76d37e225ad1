#pragma once
// Polling the pointer and the keyboard, as they stand in the current frame. The state changes
// only in the input phase at the start of each frame (see InputDriver).
//
// One pointer: the mouse, or the first touch. Mouse button 0 is the pointer; other buttons
// never go down. The pointer also shows as touch 0 from the frame it is pressed to the frame it
// is released (phase Began, then Moved or Stationary, then Ended).
// Positions are screen pixels, origin bottom left.
#include <string>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
  int tapCount = 1;
};

class Input {
 public:
  // Went down / is held / went up in this frame.
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  static Vector3 mousePosition();
  // Wheel movement this frame.
  static Vector2 mouseScrollDelta();

  static int touchCount();
  // Touch 0 while the pointer is touching; a default Touch for any other index.
  static Touch GetTouch(int index);
  static bool touchSupported() { return true; }

  static bool GetKeyDown(KeyCode key);
  static bool GetKey(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool anyKey();
  static bool anyKeyDown();
  // Text typed in this frame (UTF-8).
  static const std::string& inputString();
};

}  // namespace engine
