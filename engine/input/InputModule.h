#pragma once
// The input phase: applies the queued driver events at the start of every frame (PlayerLoop
// EarlyUpdate), in order, to the polling state, the UI event system and the 3D mouse callbacks,
// then runs the immediate-mode GUI pass at the end of the frame. Installed on first use of the
// driver (or by Install); it stays installed across engine resets, which clear its state.
#include <set>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace engine {

class InputModule {
 public:
  static void Install();

  // What the current frame saw (read by Input and GUI).
  struct FrameState {
    bool held = false;
    bool down = false;  // a press happened this frame
    bool up = false;    // a release happened this frame
    bool moved = false;
    Vector2 position;
    Vector2 framePrevPosition;  // at the start of the frame
    Vector2 pressPosition;      // of this frame's press
    Vector2 releasePosition;    // of this frame's release
    bool everPositioned = false;
    std::set<int> keysHeld, keysDown, keysUp;
    int backspaces = 0;  // Backspace presses this frame
    Vector2 scroll;      // wheel turned this frame
    std::string text;
  };
  static const FrameState& state();

  // Applies the queued events now (the input phase calls it).
  static void ProcessFrame();

  struct Event {
    enum class Kind { Press, Move, Release, ReleaseHere, KeyDown, KeyUp, Text, Scroll } kind;
    Vector2 position;
    KeyCode key = KeyCode::None;
    std::string text;
  };
  static void Enqueue(Event e);
  static int pendingCount();
  static void Reset();
};

}  // namespace engine
