/*
 * Runs the engine in an SDL window and also paints single frames off screen. Open creates the
 * window, renderer and backend in one shared state; each RunFrame then turns SDL events into
 * InputDriver calls, steps the engine, lets the painter fill a Frame, draws and presents it, and
 * sleeps to the frame rate. The drawn Frame is kept so that LastFrame can draw it again for
 * reading back. Close releases everything in reverse order of dependence. DrawOffscreen uses a
 * backend of its own and needs none of this state.
 */
#include "engine/player/Window.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputDriver.h"
#include "engine/player/Player.h"
#include "engine/render/Screen.h"
#include "engine/render/draw/ScenePainter.h"
#include "engine/render/draw/SystemAllocations.h"
#include "engine/render/draw/UiPainter.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

// A phone held upright: 9 wide to 19.5 high.
constexpr float kAspect = 9.f / 19.5f;

// The one window's state. The painter and text renderer survive Close, so they can be set before
// Open and still apply after reopening.
struct State {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<SdlBackend> backend;
  WindowOptions options;
  FramePainter painter;
  TextRenderer* text = nullptr;
  Frame last;
  bool drawn = false;
  bool mouseDown = false;
  bool moved = false;
  Vector2 pointer;
  // When the current frame should end; RunFrame advances it by one period a frame.
  Clock::time_point deadline;
  double drawSeconds = 0, frameSeconds = 0;
};
State& S() {
  static State s;
  return s;
}

// Letters, digits and F1 to F12 are mapped by offset, which relies on both enumerations being
// consecutive there: SDLK_d is 3 past SDLK_a and so becomes A + 3. Keys without a mapping give
// None, which PumpEvents drops.
KeyCode MapKey(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_RETURN:
      return KeyCode::Return;
    case SDLK_ESCAPE:
      return KeyCode::Escape;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_COMMA:
      return KeyCode::Comma;
    case SDLK_MINUS:
      return KeyCode::Minus;
    case SDLK_PERIOD:
      return KeyCode::Period;
    case SDLK_SLASH:
      return KeyCode::Slash;
    case SDLK_EQUALS:
      return KeyCode::Equals;
    case SDLK_DELETE:
      return KeyCode::Delete;
    case SDLK_KP_ENTER:
      return KeyCode::KeypadEnter;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_RSHIFT:
      return KeyCode::RightShift;
    case SDLK_LSHIFT:
      return KeyCode::LeftShift;
    case SDLK_RCTRL:
      return KeyCode::RightControl;
    case SDLK_LCTRL:
      return KeyCode::LeftControl;
    case SDLK_RALT:
      return KeyCode::RightAlt;
    case SDLK_LALT:
      return KeyCode::LeftAlt;
    default:
      return KeyCode::None;
  }
}

// Screen follows the renderer's output (pixels, which differ from window points on a high
// density display).
void FollowWindowSize() {
  int w = 0, h = 0;
  // A failed query or an empty output leaves the old resolution in place, so Screen does not take
  // a zero size from here.
  if (SDL_GetRendererOutputSize(S().renderer, &w, &h) == 0 && w > 0 && h > 0 &&
      (w != Screen::width() || h != Screen::height()))
    Screen::SetResolution(w, h);
}

// Window points (top left) -> screen pixels (bottom left).
Vector2 ToScreen(int x, int y) {
  int ww = 1, wh = 1;
  SDL_GetWindowSize(S().window, &ww, &wh);
  const float sx = static_cast<float>(Screen::width()) / std::max(1, ww);
  const float sy = static_cast<float>(Screen::height()) / std::max(1, wh);
  // The half aims at the middle of the window point, and y is flipped. With a 360x780 window on a
  // 720x1560 output the scale is 2, so point (0, 0) becomes (1, 1559).
  return {(x + 0.5f) * sx, Screen::height() - (y + 0.5f) * sy};
}

// Drains the SDL queue. Motion is only noted in `moved` and sent as one Move at the end, but a
// release or a wheel event sends it earlier so that InputDriver sees the events in their true
// order.
void PumpEvents() {
  auto& s = S();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        Application::Quit();
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) Application::Quit();
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) FollowWindowSize();
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Application::RaiseFocusChanged(true);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Application::RaiseFocusChanged(false);
        break;
      case SDL_MOUSEBUTTONDOWN:
        // SDL also reports touches as mouse events under this id; they are skipped, leaving real
        // mouse input.
        if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) break;
        s.pointer = ToScreen(e.button.x, e.button.y);
        // The press carries its own position, so motion from before it is no longer needed.
        s.moved = false;
        s.mouseDown = true;
        InputDriver::Press(s.pointer.x, s.pointer.y);
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        s.pointer = ToScreen(e.motion.x, e.motion.y);
        s.moved = true;  // one Move a frame, to the last position
        break;
      case SDL_MOUSEBUTTONUP:
        // A release counts only after a press seen here, which keeps presses and releases paired.
        if (e.button.button != SDL_BUTTON_LEFT || !s.mouseDown) break;
        s.pointer = ToScreen(e.button.x, e.button.y);
        // A pending drag is finished at the release position before the button goes up.
        if (s.moved) InputDriver::Move(s.pointer.x, s.pointer.y);
        s.moved = false;
        s.mouseDown = false;
        InputDriver::Release(s.pointer.x, s.pointer.y);
        break;
      case SDL_MOUSEWHEEL: {
        if (s.moved) InputDriver::Move(s.pointer.x, s.pointer.y);
        s.moved = false;
        // With a flipped direction SDL reports the amounts with the opposite sign; this turns them
        // back.
        const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
        InputDriver::Scroll(e.wheel.preciseX * flip, e.wheel.preciseY * flip);
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        // The desktop's auto-repeat is not a new key press. Repeated characters still arrive as
        // text input.
        if (e.key.repeat) break;
        const KeyCode key = MapKey(e.key.keysym.sym);
        if (key == KeyCode::None) break;
        if (e.type == SDL_KEYDOWN)
          InputDriver::KeyDown(key);
        else
          InputDriver::KeyUp(key);
        break;
      }
      case SDL_TEXTINPUT:
        InputDriver::TypeText(e.text.text);
        break;
      default:
        break;
    }
  }
  if (s.moved) InputDriver::Move(s.pointer.x, s.pointer.y);
  s.moved = false;
}

void Paint(Frame& frame) {
  if (S().painter) S().painter(frame);
  frame.Screen(Screen::width(), Screen::height());  // at least a cleared screen
}

}  // namespace

bool Window::Open(const WindowOptions& options, std::string* error) {
  auto& s = S();
  // An open window is kept as it is, and the new options are ignored.
  if (s.window) return true;
  // Shared exit for every failing step: the SDL error is read before the teardown can replace it,
  // and whatever already exists is destroyed, renderer before window.
  const auto fail = [&](const std::string& what) {
    if (error) *error = what + ": " + SDL_GetError();
    if (s.renderer) SDL_DestroyRenderer(s.renderer);
    if (s.window) SDL_DestroyWindow(s.window);
    s.renderer = nullptr;
    s.window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // SDL as a whole is shut down only when no other subsystem is still in use.
    if (SDL_WasInit(0) == 0) SDL_Quit();
    return false;
  };
  const SystemAllocations system;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("no display");
  int w = options.width, h = options.height;
  if (w <= 0 || h <= 0) {
    // These bounds stay in force if the desktop's cannot be read. On a usable area of 1920x1040
    // the height becomes 936 and the width 936 * 9 / 19.5 = 432.
    SDL_Rect usable{0, 0, 720, 1280};
    SDL_GetDisplayUsableBounds(0, &usable);
    // Nine tenths of the usable height, narrower where the desktop is narrow.
    h = static_cast<int>(usable.h * 0.9f);
    w = static_cast<int>(std::lround(h * kAspect));
    // The height-based width does not fit, so the width is fixed first and the height derived from
    // it.
    if (w > usable.w * 0.9f) {
      w = static_cast<int>(usable.w * 0.9f);
      h = static_cast<int>(std::lround(w / kAspect));
    }
    // The smallest size, 90x195, has the same 9:19.5 shape.
    w = std::max(w, 90);
    h = std::max(h, 195);
  }
  s.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              w, h, SDL_WINDOW_RESIZABLE);
  if (!s.window) return fail("cannot open a window");
  s.renderer =
      SDL_CreateRenderer(s.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  if (!s.renderer) s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE);
  if (!s.renderer) return fail("no renderer");
  s.backend = std::make_unique<SdlBackend>(s.renderer);
  // Applies a text renderer that was set while no window was open.
  s.backend->SetTextRenderer(s.text);
  s.options = options;
  s.drawn = false;
  s.mouseDown = false;
  // Pacing starts afresh, not from a deadline left by an earlier window.
  s.deadline = Clock::now();
  FollowWindowSize();
  // SDL sends SDL_TEXTINPUT events only while text input is on.
  SDL_StartTextInput();
  return true;
}

bool Window::isOpen() { return S().window != nullptr; }

void Window::Close() {
  auto& s = S();
  if (!s.window) return;
  const SystemAllocations system;
  // The backend draws through the renderer, so it goes before the renderer, and the renderer
  // before its window.
  s.backend.reset();
  SDL_DestroyRenderer(s.renderer);
  SDL_DestroyWindow(s.window);
  s.renderer = nullptr;
  s.window = nullptr;
  s.last = {};
  s.drawn = false;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (SDL_WasInit(0) == 0) SDL_Quit();  // SDL's own helpers (D-Bus) go too
}

SDL_Window* Window::handle() { return S().window; }

// The reverse of ToScreen's scaling and flip, with fractions kept: in the 360x780 window on
// 720x1560 pixels, (1, 1559) gives (0.5, 0.5), the middle of the first point. While closed, the
// window counts as 1x1.
Vector2 Window::ToWindowPoint(Vector2 screen) {
  int ww = 1, wh = 1;
  if (S().window) SDL_GetWindowSize(S().window, &ww, &wh);
  const float sx = static_cast<float>(ww) / std::max(1, Screen::width());
  const float sy = static_cast<float>(wh) / std::max(1, Screen::height());
  return {screen.x * sx, (Screen::height() - screen.y) * sy};
}

void Window::SetPainter(FramePainter painter) { S().painter = std::move(painter); }

void Window::SetTextRenderer(TextRenderer* text) {
  S().text = text;
  if (S().backend) S().backend->SetTextRenderer(text);
}

// The order matters: input is delivered before the step so the game reacts to it in the same
// frame, and painting follows the step so that it shows the result.
bool Window::RunFrame() {
  auto& s = S();
  if (!s.window || Application::quitRequested()) return false;
  const auto start = Clock::now();
  PumpEvents();
  // An event just handled may have asked to quit; the engine is then not stepped again.
  if (Application::quitRequested()) return false;
  // A positive engine target rate wins, then the window option, then 30.
  const float fps = Time::targetFrameRate() > 0 ? static_cast<float>(Time::targetFrameRate())
                                                : (s.options.fps > 0.f ? s.options.fps : 30.f);
  // The same fixed step as headless runs: --frames and --seconds mean the same in both.
  Player::Step(1.f / fps);

  const auto drawStart = Clock::now();
  Frame frame;
  Paint(frame);
  std::string error;
  // A failed draw is logged and the loop goes on.
  if (!s.backend->Execute(frame, &error)) Log::Warning("Window: " + error);
  {
    const SystemAllocations system;  // the window's surface is made on the first present
    s.backend->Present();
  }
  s.last = std::move(frame);
  s.drawn = true;
  const auto drawEnd = Clock::now();
  s.drawSeconds = std::chrono::duration<double>(drawEnd - drawStart).count();

  if (!s.options.unpaced) {
    const auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    // Adding to the old deadline, not to the current time, keeps the average rate: waking 2 ms
    // late shortens the next wait by 2 ms. A lag of more than one period, about 33 ms at 30 fps,
    // is dropped.
    s.deadline += period;
    const auto now = Clock::now();
    if (s.deadline < now - period) s.deadline = now;  // fell behind: do not rush to catch up
    if (s.deadline > now) std::this_thread::sleep_until(s.deadline);
  }
  // Includes the wait, unlike the draw time.
  s.frameSeconds = std::chrono::duration<double>(Clock::now() - start).count();
  return !Application::quitRequested();
}

double Window::lastDrawSeconds() { return S().drawSeconds; }
double Window::lastFrameSeconds() { return S().frameSeconds; }

SurfacePtr Window::LastFrame(std::string* error) {
  auto& s = S();
  // Close clears the kept frame, so this must be called while the window is open.
  if (!s.window || !s.drawn) {
    if (error) *error = "no frame was drawn in the window";
    return nullptr;
  }
  // The back buffer is undefined once shown: draw the last frame again and read it back.
  if (!s.backend->Execute(s.last, error)) return nullptr;
  return s.backend->ReadPixels(error);
}

// Layers are added back to front, so the UI covers the scene and the debug GUI covers both.
void PaintGame(Frame& frame) {
  static const ScenePainter scene;
  scene.Paint(frame);
  DrawList& screen = frame.Screen(Screen::width(), Screen::height());
  UiPainter::Paint(screen);
  UiPainter::PaintDebugGui(screen);
}

SurfacePtr DrawOffscreen(const FramePainter& painter, TextRenderer* text, std::string* error) {
  auto backend = SdlBackend::Offscreen(Screen::width(), Screen::height(), error);
  if (!backend) return nullptr;
  backend->SetTextRenderer(text);
  Frame frame;
  if (painter) painter(frame);
  // Asked for even without a painter, as in Paint, so that the frame has a screen to draw.
  frame.Screen(Screen::width(), Screen::height());
  if (!backend->Execute(frame, error)) return nullptr;
  return backend->ReadPixels(error);
}

}  // namespace engine
