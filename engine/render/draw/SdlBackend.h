#pragma once
// Executes a Frame on an SDL_Renderer: render-texture passes into SDL target textures, then the
// screen pass into the renderer's own target. Triangles go through SDL_RenderGeometry, clip
// rectangles through SDL_RenderSetClipRect, texts through the installed TextRenderer. Frame
// coordinates are from the bottom left; the backend flips them to SDL's top left.
//
//   SdlBackend backend(renderer);               // a window's renderer, or
//   auto off = SdlBackend::Offscreen(1080, 1920); // a software renderer on a surface
//   off->Execute(frame);
//   SdlBackend::SaveImage(off->ReadPixels().get(), "shot.bmp");
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/draw/DrawList.h"
#include "engine/render/draw/TextRenderer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

using SurfacePtr = std::shared_ptr<SDL_Surface>;

class SdlBackend {
 public:
  // Draws with `renderer` (not owned; it must outlive the backend).
  explicit SdlBackend(SDL_Renderer* renderer);
  ~SdlBackend();
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  // A backend that draws with SDL's software renderer on a surface of its own (ARGB8888);
  // null with `error` when SDL cannot make one. Needs no display.
  static std::unique_ptr<SdlBackend> Offscreen(int width, int height, std::string* error = nullptr);

  // Texts are drawn through `text` (not owned; null: texts are skipped).
  void SetTextRenderer(TextRenderer* text) { text_ = text; }
  TextRenderer* textRenderer() const { return text_; }

  // Draws every pass of the frame in order. The screen pass is drawn to the renderer's output
  // (scaled when the frame's size differs from it); a Texture command draws a render texture
  // filled earlier in the same frame (or in an earlier frame). False with `error` on an SDL
  // failure; what could be drawn is drawn.
  bool Execute(const Frame& frame, std::string* error = nullptr);
  // Shows what Execute drew (a window's renderer).
  void Present();

  // The renderer's output as it stands (ARGB8888); null with `error` when it cannot be read.
  SurfacePtr ReadPixels(std::string* error = nullptr);
  // Writes `surface` as BMP, or as PNG when the path ends in ".png"; false with `error`.
  static bool SaveImage(SDL_Surface* surface, const std::string& path,
                        std::string* error = nullptr);

  SDL_Renderer* renderer() const { return renderer_; }
  // The size the screen pass is drawn to.
  int outputWidth() const;
  int outputHeight() const;

 private:
  SDL_Texture* TargetFor(const DrawPass& pass);
  // SDL_SetRenderTarget; what the graphics driver keeps for the process's life when it first
  // draws into a target is not reported as a leak.
  int SwitchTarget(SDL_Texture* target);
  SDL_Texture* TextTexture(const SurfacePtr& surface);
  void Draw(const DrawList& list, int height, float scaleX, float scaleY, std::string* error);

  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* ownSurface_ = nullptr;  // Offscreen: the surface the renderer draws on
  bool ownRenderer_ = false;
  TextRenderer* text_ = nullptr;
  // Render textures' SDL targets, by texture; dropped when the render texture is gone.
  std::vector<std::pair<std::weak_ptr<RenderTexture>, SDL_Texture*>> targets_;
  // Text images, by surface; dropped when a frame did not use them.
  struct TextEntry {
    SurfacePtr surface;
    SDL_Texture* texture = nullptr;
    bool used = false;
  };
  std::unordered_map<SDL_Surface*, TextEntry> texts_;
};

}  // namespace engine
