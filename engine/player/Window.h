#pragma once
// The windowed player: an SDL window showing what the painters put in each frame, with the
// mouse as touch 0 and the keyboard as keys and typed text, all through InputDriver (the same
// path the headless runs and the tests use). The game does not know which of the two it runs
// in.
//
//   std::string error;
//   if (!Window::Open({}, &error)) { /* headless, say why */ }
//   Window::SetPainter([](Frame& f) { ScenePainter...; UiPainter...; });
//   while (Window::RunFrame()) {}
//   Window::Close();
#include <functional>
#include <string>

#include "engine/render/draw/DrawList.h"
#include "engine/render/draw/SdlBackend.h"
#include "engine/render/draw/TextRenderer.h"

struct SDL_Window;

namespace engine {

// Fills one frame's draw lists for a screen of Screen::width() x Screen::height().
using FramePainter = std::function<void(Frame& frame)>;

struct WindowOptions {
  std::string title = "convoy";
  // Frames per second when Time::targetFrameRate() is -1 (the engine's default).
  float fps = 30.f;
  // The window's size in pixels; 0: a phone's portrait aspect (9:19.5) scaled to fit the
  // desktop's usable area.
  int width = 0, height = 0;
  // True: do not wait between frames (benchmarks).
  bool unpaced = false;
};

class Window {
 public:
  // Opens the window and its renderer (accelerated, else software) and sets Screen to its
  // size. False with `error` when there is no display or no renderer; nothing stays open.
  static bool Open(const WindowOptions& options, std::string* error = nullptr);
  static bool isOpen();
  static void Close();
  // The SDL window (null when closed), for tests that send it real desktop events.
  static SDL_Window* handle();
  // A screen pixel (bottom left origin) as a point of the window (top left origin).
  static Vector2 ToWindowPoint(Vector2 screen);

  static void SetPainter(FramePainter painter);
  // Texts go through `text` (not owned; null: none are drawn).
  static void SetTextRenderer(TextRenderer* text);

  // One frame: SDL events into InputDriver (closing the window calls Application::Quit), the
  // engine stepped by the frame's time, the frame painted and shown, then a wait to the
  // target frame rate. False, without stepping, once the engine quit.
  static bool RunFrame();
  // Of the last frame: seconds spent painting and drawing, and the whole frame.
  static double lastDrawSeconds();
  static double lastFrameSeconds();

  // The last frame drawn (ARGB8888), null before the first.
  static SurfacePtr LastFrame(std::string* error = nullptr);
};

// The game's frame: the scene through its cameras, the UI over it, then the debug GUI (only
// in a developer build).
void PaintGame(Frame& frame);

// Paints a frame of the current Screen size with `painter` and draws it with SDL's software
// renderer off screen; the image, or null with `error`. Needs no display.
SurfacePtr DrawOffscreen(const FramePainter& painter, TextRenderer* text = nullptr,
                         std::string* error = nullptr);

}  // namespace engine
