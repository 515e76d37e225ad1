#pragma once
// Real X pointer events through the XTest extension (Xlib's macros stay in XPointer.cpp).
#include <string>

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

 private:
  void* display_ = nullptr;
};

}  // namespace window_test
