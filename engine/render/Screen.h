#pragma once
// The screen the cameras project onto, in pixels. Headless it is 1080 x 1920 (portrait) until a
// window or a test sets another size; an engine reset brings the default back.
namespace engine {

class Screen {
 public:
  static constexpr int kDefaultWidth = 1080;
  static constexpr int kDefaultHeight = 1920;

  static int width();
  static int height();
  // Sizes below 1 are refused with an error (false) and keep the current size.
  static bool SetResolution(int width, int height);
};

}  // namespace engine
