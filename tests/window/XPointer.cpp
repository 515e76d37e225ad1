#include "window/XPointer.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define XPOINTER_LSAN_SCOPE __lsan::ScopedDisabler no_leak_check
#else
#define XPOINTER_LSAN_SCOPE
#endif

namespace window_test {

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
  XTestFakeMotionEvent(static_cast<Display*>(display_), -1, x, y, 0);
  XSync(static_cast<Display*>(display_), False);
}

void XPointer::LeftButton(bool down) {
  if (!display_) return;
  XTestFakeButtonEvent(static_cast<Display*>(display_), 1, down ? True : False, 0);
  XSync(static_cast<Display*>(display_), False);
}

}  // namespace window_test
