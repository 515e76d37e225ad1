/*
 * Drives a window from outside, over an X connection separate from SDL's own. XTest input lands
 * wherever the pointer or keyboard focus is, so callers move or focus first, while resize and
 * close address the X window behind the SDL handle. XSync makes the server process the requests
 * before a call returns, but the program sees the result only once it next handles its events.
 */
#include "window/XPointer.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
// Hides allocations from the leak checker until the enclosing block ends.
#define XPOINTER_LSAN_SCOPE __lsan::ScopedDisabler no_leak_check
#else
#define XPOINTER_LSAN_SCOPE
#endif

namespace window_test {
namespace {

Window XWindowOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL reads this version to learn the struct's layout, so it must be set before the query.
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return 0;
  return info.info.x11.window;
}

}  // namespace

// Xlib keeps caches of its own for the process's life.
XPointer::XPointer(const std::string& display) {
  XPOINTER_LSAN_SCOPE;
  display_ = XOpenDisplay(display.c_str());
}

XPointer::~XPointer() {
  XPOINTER_LSAN_SCOPE;
  if (display_) XCloseDisplay(static_cast<Display*>(display_));
}

void XPointer::MoveTo(int x, int y) {
  if (!display_) return;
  // Screen -1 means the one the pointer is on.
  XTestFakeMotionEvent(static_cast<Display*>(display_), -1, x, y, 0);
  XSync(static_cast<Display*>(display_), False);
}

void XPointer::LeftButton(bool down) {
  if (!display_) return;
  XTestFakeButtonEvent(static_cast<Display*>(display_), 1, down ? True : False, 0);
  XSync(static_cast<Display*>(display_), False);
}

void XPointer::Wheel(int clicks) {
  if (!display_) return;
  auto* d = static_cast<Display*>(display_);
  // X reports the wheel as buttons 4 (up) and 5 (down), a press and release per notch: -3 sends
  // three pairs of button 5.
  const unsigned button = clicks > 0 ? 4 : 5;
  for (int i = 0; i < (clicks > 0 ? clicks : -clicks); ++i) {
    XTestFakeButtonEvent(d, button, True, 0);
    XTestFakeButtonEvent(d, button, False, 0);
  }
  XSync(d, False);
}

bool XPointer::TypeKey(const std::string& keyName) {
  if (!display_) return false;
  XPOINTER_LSAN_SCOPE;
  auto* d = static_cast<Display*>(display_);
  const KeySym sym = XStringToKeysym(keyName.c_str());
  // Keycode 0 means no key. No modifier is pressed, so "A" types as "a".
  const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(d, sym);
  if (code == 0) return false;
  XTestFakeKeyEvent(d, code, True, 0);
  XTestFakeKeyEvent(d, code, False, 0);
  XSync(d, False);
  return true;
}

void XPointer::Focus(SDL_Window* window) {
  const Window w = XWindowOf(window);
  if (!display_ || !w) return;
  // The server rejects focus on a window that isn't viewable yet.
  XSetInputFocus(static_cast<Display*>(display_), w, RevertToParent, CurrentTime);
  XSync(static_cast<Display*>(display_), False);
}

void XPointer::Resize(SDL_Window* window, int width, int height) {
  const Window w = XWindowOf(window);
  if (!display_ || !w) return;
  XResizeWindow(static_cast<Display*>(display_), w, width, height);
  XSync(static_cast<Display*>(display_), False);
}

void XPointer::RequestClose(SDL_Window* window) {
  const Window w = XWindowOf(window);
  if (!display_ || !w) return;
  XPOINTER_LSAN_SCOPE;
  auto* d = static_cast<Display*>(display_);
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the event goes to the client that created the window.
  XSendEvent(d, w, False, NoEventMask, &e);
  XSync(d, False);
}

}  // namespace window_test
