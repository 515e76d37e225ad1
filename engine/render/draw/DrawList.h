#pragma once
// What one frame draws, as plain data: the scene and UI painters fill it, a backend (the SDL
// window, or the same renderer on an off-screen surface) executes it. Coordinates are screen
// pixels from the bottom left, as everywhere in the engine; the backend flips them.
//
//   Frame frame;
//   DrawList& list = frame.Screen(Screen::width(), Screen::height());
//   list.FillRect({10, 10, 100, 40}, Color::red());
//   list.Text({10, 10, 100, 40}, "Fight", {.size = 28, .color = Color::white()});
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderTexture.h"

namespace engine {

struct DrawVertex {
  Vector2 position;  // screen pixels, bottom left origin
  Color color;
};

// Horizontal and vertical placement of a text in its box.
enum class DrawAlign { Begin = 0, Center = 1, End = 2 };

struct DrawTextStyle {
  int size = 24;  // pixels
  Color color = Color::white();
  bool bold = false;
  bool italic = false;
  DrawAlign horizontal = DrawAlign::Begin;
  DrawAlign vertical = DrawAlign::End;  // End = top (bottom left origin)
  bool wrap = true;                     // wrap at the box's width; else one line per '\n'
  float lineSpacing = 1.f;
};

struct DrawCommand {
  enum class Kind { Triangles, Text, Texture, PushClip, PopClip };
  Kind kind = Kind::Triangles;
  std::vector<DrawVertex> vertices;  // Triangles: 3 per triangle
  Rect rect;                          // Text box, Texture destination, clip rectangle
  std::string text;                   // Text (UTF-8)
  DrawTextStyle style;                // Text
  RenderTexturePtr texture;           // Texture: a target drawn earlier in the frame
  Color tint = Color::white();        // Texture
};

class DrawList {
 public:
  void Triangle(DrawVertex a, DrawVertex b, DrawVertex c);
  void Quad(Vector2 a, Vector2 b, Vector2 c, Vector2 d, Color color);  // a b c d around
  void FillRect(Rect rect, Color color);
  void Text(Rect box, std::string utf8, const DrawTextStyle& style);
  void Texture(Rect destination, RenderTexturePtr texture, Color tint = Color::white());
  // Clips what follows to `rect` intersected with the current clip, until the matching PopClip.
  void PushClip(Rect rect);
  void PopClip();

  const std::vector<DrawCommand>& commands() const { return commands_; }
  bool empty() const { return commands_.empty(); }
  void Clear() { commands_.clear(); }

 private:
  std::vector<DrawCommand> commands_;
};

// One target of the frame: a render texture (drawn first, in order) or the screen (last).
struct DrawPass {
  RenderTexturePtr target;  // null: the screen
  int width = 0, height = 0;
  bool clear = true;
  Color clearColor = Color::black();
  DrawList list;
};

struct Frame {
  std::vector<DrawPass> passes;
  // A list returned here stays valid until the next pass is made: ask again after that.
  // The pass of a render texture (made on first use, before the screen's).
  DrawList& Target(const RenderTexturePtr& texture, Color clearColor);
  DrawList& Screen(int width, int height, Color clearColor = Color::black());
};

}  // namespace engine
