/*
 * Keeps one screen size for the whole program, replaced as a pair so that width and height change
 * together.
 */
#include "engine/render/Screen.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/script/PlayerLoop.h"

namespace engine {

namespace {
struct Size {
  int w = Screen::kDefaultWidth;
  int h = Screen::kDefaultHeight;
};
Size& Current() {
  static Size s;
  static bool hooked = false;
  // Registered once, on first access; until then the size cannot differ from the default, so an
  // earlier reset misses nothing.
  if (!hooked) {
    hooked = true;
    PlayerLoop::AddResetHandler([] { s = Size{}; });
  }
  return s;
}
}  // namespace

int Screen::width() { return Current().w; }
int Screen::height() { return Current().h; }

bool Screen::SetResolution(int width, int height) {
  if (width < 1 || height < 1) {
    Log::Error("Screen::SetResolution: bad size " + std::to_string(width) + " x " +
               std::to_string(height));
    return false;
  }
  Current() = Size{width, height};
  return true;
}

}  // namespace engine
