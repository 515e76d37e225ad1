#pragma once
// Feeds the input: tests, scripted runs and the window call these the same way. Events are
// queued and take effect, in the order given, in the input phase (PlayerLoop EarlyUpdate) of
// the next frame that runs: the polling state (Input), the UI events (EventSystem) and the
// mouse callbacks of 3D colliders (MouseEvents3D) all see them there.
//
//   InputDriver::Press(540, 960);  engine::Player::Step(1 / 30.f);
//   InputDriver::Release(540, 960); engine::Player::Step(1 / 30.f);   // a click
//
// A Press while the pointer is already down only moves it; a Release while it is up is ignored;
// a KeyDown of a held key and a KeyUp of a released key are ignored. TypeText adds characters
// to Input::inputString (KeyDown adds none). Screen pixels, origin bottom left.
#include <string>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/GameObject.h"

namespace engine {

class InputDriver {
 public:
  static void Press(float x, float y);
  static void Move(float x, float y);
  static void Release(float x, float y);
  // Releases where the pointer is.
  static void Release();
  // Press and release at one point (both in the same frame).
  static void Tap(float x, float y);
  // A tap at the centre of a UI element (what a player does to press a button); false when the
  // object is null or not a UI element. Whatever lies on top there takes the tap.
  static bool TapElement(const GameObject* element);
  static void KeyDown(KeyCode key);
  static void KeyUp(KeyCode key);
  // KeyDown and KeyUp.
  static void KeyPress(KeyCode key);
  static void TypeText(const std::string& utf8);
  // The mouse wheel (y: up is positive) at the pointer's position.
  static void Scroll(float dx, float dy);

  // Events not applied yet.
  static int pendingCount();
  // Forgets queued events and the pointer and key state (also done at every engine reset).
  static void Reset();
};

}  // namespace engine
