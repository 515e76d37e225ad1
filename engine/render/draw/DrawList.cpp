/*
 * Records a frame's drawing as commands in call order. Triangles join the last command while it is
 * of their kind, and any other command ends that run, so batching does not change what covers
 * what. Shapes and texts that would show nothing are dropped here. Frame keeps one pass per
 * target, with texture passes ahead of the screen's.
 */
#include "engine/render/draw/DrawList.h"

#include <utility>

namespace engine {

void DrawList::Triangle(DrawVertex a, DrawVertex b, DrawVertex c) {
  // Two rectangles in a row make one command of 12 vertices; with a text between them there are
  // three commands.
  if (commands_.empty() || commands_.back().kind != DrawCommand::Kind::Triangles)
    commands_.push_back({});
  auto& v = commands_.back().vertices;
  v.push_back(a);
  v.push_back(b);
  v.push_back(c);
}

// Split along the diagonal from a to c, so the corners must be given in order around the shape.
void DrawList::Quad(Vector2 a, Vector2 b, Vector2 c, Vector2 d, Color color) {
  Triangle({a, color}, {b, color}, {c, color});
  Triangle({a, color}, {c, color}, {d, color});
}

void DrawList::FillRect(Rect rect, Color color) {
  if (rect.width == 0.f || rect.height == 0.f || color.a <= 0.f) return;
  const float x0 = rect.xMin(), x1 = rect.xMax(), y0 = rect.yMin(), y1 = rect.yMax();
  Quad({x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, color);
}

void DrawList::Text(Rect box, std::string utf8, const DrawTextStyle& style) {
  if (utf8.empty() || style.color.a <= 0.f || style.size <= 0) return;
  DrawCommand c;
  c.kind = DrawCommand::Kind::Text;
  c.rect = box;
  c.text = std::move(utf8);
  c.style = style;
  commands_.push_back(std::move(c));
}

void DrawList::Texture(Rect destination, RenderTexturePtr texture, Color tint) {
  if (!texture) return;
  DrawCommand c;
  c.kind = DrawCommand::Kind::Texture;
  c.rect = destination;
  c.texture = std::move(texture);
  c.tint = tint;
  commands_.push_back(std::move(c));
}

void DrawList::PushClip(Rect rect) {
  DrawCommand c;
  c.kind = DrawCommand::Kind::PushClip;
  c.rect = rect;
  commands_.push_back(std::move(c));
}

void DrawList::PopClip() {
  DrawCommand c;
  c.kind = DrawCommand::Kind::PopClip;
  commands_.push_back(std::move(c));
}

// The clear colour counts only when the pass is made; later calls for the same texture get the
// existing list and ignore it.
DrawList& Frame::Target(const RenderTexturePtr& texture, Color clearColor) {
  for (auto& p : passes)
    if (p.target == texture) return p.list;
  DrawPass pass;
  pass.target = texture;
  pass.width = texture ? texture->width() : 0;
  pass.height = texture ? texture->height() : 0;
  pass.clearColor = clearColor;
  // Texture passes go before the screen's, so the screen can show them.
  auto at = passes.begin();
  while (at != passes.end() && at->target) ++at;
  // With passes T1, T2 and screen, a new texture goes in at index 2. The insertion can move other
  // passes, which is why earlier list references go stale.
  return passes.insert(at, std::move(pass))->list;
}

// Size and colour likewise come from the first call only.
DrawList& Frame::Screen(int width, int height, Color clearColor) {
  for (auto& p : passes)
    if (!p.target) return p.list;
  DrawPass pass;
  pass.width = width;
  pass.height = height;
  pass.clearColor = clearColor;
  passes.push_back(std::move(pass));
  return passes.back().list;
}

}  // namespace engine
