#pragma once
// Renders the frame's Text commands for the SDL backend. The SDL_ttf implementation (TtfText)
// lays a text out in its box (wrap, alignment, line spacing, rich-text runs) and hands back one
// image of it; the backend only places and draws that image. Without a text renderer the
// backend skips texts.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/draw/DrawList.h"

struct SDL_Surface;

namespace engine {

struct RenderedText {
  // The laid-out text with straight alpha (any pixel format SDL can convert), in the colours
  // the style (and its runs) give; the backend draws it unmodulated. Null: nothing to draw.
  // The backend keeps the pointer as the key of its texture cache, so a cache of rendered
  // strings should hand back the same surface for the same text.
  std::shared_ptr<SDL_Surface> surface;
  // The image's top left from the box's top left, in pixels, y down (may be negative when the
  // text overflows its box).
  Vector2 offset;
};

class TextRenderer {
 public:
  virtual ~TextRenderer() = default;
  // The image of `command` (kind Text: text, style, rect.size() as the box).
  virtual RenderedText Render(const DrawCommand& command) = 0;
};

}  // namespace engine
