#pragma once
// Real X events for the window tests: pointer, wheel and keys through the XTest extension, and
// what a window manager would send or do (a resize, a close request). Xlib's macros stay in
// XPointer.cpp.
#include <string>

struct SDL_Window;

namespace window_test {

class XPointer {
 public:
  // Connects to `display`; ok() is false when it cannot.
  explicit XPointer(const std::string& display);
  ~XPointer();
  XPointer(const XPointer&) = delete;
  XPointer& operator=(const XPointer&) = delete;
  bool ok() const { return display_ != nullptr; }

  // Root window coordinates; each call waits until the server has handled the event.
  void MoveTo(int x, int y);
  void LeftButton(bool down);
  // Wheel clicks at the pointer: positive away from the user (scrolls up), negative toward.
  void Wheel(int clicks);
  // Presses and releases the key of an X key name ("a", "BackSpace"); false when the server
  // has no key for it.
  bool TypeKey(const std::string& keyName);

  // As a window manager does: gives `window` the keyboard, resizes it, asks it to close
  // (WM_DELETE_WINDOW).
  void Focus(SDL_Window* window);
  void Resize(SDL_Window* window, int width, int height);
  void RequestClose(SDL_Window* window);

 private:
  void* display_ = nullptr;
};

}  // namespace window_test
