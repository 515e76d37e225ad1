#include "engine/render/draw/UiPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_set>

#include "engine/input/GUI.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMetrics.h"

namespace engine {

namespace {

// The default tint of a widget that is not interactable.
constexpr Color kDisabledTint{0.784f, 0.784f, 0.784f, 0.5f};

Color Tinted(Color c, Color tint) {
  return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
}

// A canvas that sorts on its own (a root, or a nested one overriding sorting).
struct SortingCanvas {
  Canvas* canvas;
  int order;
};

// What the event system's walk sees: the first Canvas component of an object decides, a
// switched-off one hides its branch.
Canvas* CanvasOn(GameObject* go, bool& hidden) {
  hidden = false;
  for (Canvas* c : go->GetComponents<Canvas>()) {
    if (!c->enabled()) hidden = true;
    return c;
  }
  return nullptr;
}

void Collect(GameObject* go, bool inCanvas, std::vector<SortingCanvas>& canvases,
             std::unordered_set<const Graphic*>& dimmed) {
  if (!go->activeInHierarchy()) return;
  bool hidden;
  if (Canvas* c = CanvasOn(go, hidden)) {
    if (hidden) return;
    if (!inCanvas || c->overrideSorting) canvases.push_back({c, c->sortingOrder});
    inCanvas = true;
  }
  if (inCanvas)
    for (Selectable* s : go->GetComponents<Selectable>())
      if (s->isActiveAndEnabled() && !s->IsInteractable())
        if (const Graphic* g = s->targetGraphic.Get()) dimmed.insert(g);
  for (Transform* child : go->transform()->children())
    Collect(child->gameObject(), inCanvas, canvases, dimmed);
}

// Corners on screen (world space on an overlay canvas): bottom left, top left, top right,
// bottom right.
struct Corners {
  Vector2 p[4];
  // The point at fractions (u, v) of the rect.
  Vector2 At(float u, float v) const { return p[0] + (p[3] - p[0]) * u + (p[1] - p[0]) * v; }
  Rect Bounds() const {
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vector2& q : p) {
      x0 = std::min(x0, q.x);
      x1 = std::max(x1, q.x);
      y0 = std::min(y0, q.y);
      y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
  }
};

Corners CornersOf(const RectTransform* rt) {
  Vector3 w[4];
  rt->GetWorldCorners(w);
  Corners c;
  for (int i = 0; i < 4; ++i) c.p[i] = w[i].xy();
  return c;
}

void Panel(DrawList& list, const Corners& c, float u0, float v0, float u1, float v1, Color color) {
  if (u1 <= u0 || v1 <= v0 || color.a <= 0.f) return;
  list.Quad(c.At(u0, v0), c.At(u1, v0), c.At(u1, v1), c.At(u0, v1), color);
}

// Where a ray from `from` (inside the unit square or on its edge) along `dir` leaves it.
Vector2 ExitPoint(Vector2 from, Vector2 dir) {
  float t = Mathf::Infinity;
  if (dir.x > 1e-6f) t = std::min(t, (1.f - from.x) / dir.x);
  if (dir.x < -1e-6f) t = std::min(t, -from.x / dir.x);
  if (dir.y > 1e-6f) t = std::min(t, (1.f - from.y) / dir.y);
  if (dir.y < -1e-6f) t = std::min(t, -from.y / dir.y);
  if (!std::isfinite(t)) t = 0.f;
  return from + dir * t;
}

// A radial fill: a fan from the centre of the fill over `amount` of its sweep.
void RadialFill(DrawList& list, const Corners& c, const Image& image, Color color) {
  constexpr float kPi = 3.14159265f;
  Vector2 centre;
  float startAngle = 0.f, sweep = 0.f;
  const bool cw = image.fillClockwise;
  const int origin = image.fillOrigin;
  switch (image.fillMethod) {
    case Image::FillMethod::Radial360: {
      // The fill starts pointing at the origin edge: bottom, right, top, left.
      static const float starts[4] = {-kPi / 2, 0.f, kPi / 2, kPi};
      centre = {0.5f, 0.5f};
      startAngle = starts[((origin % 4) + 4) % 4];
      sweep = 2 * kPi;
      break;
    }
    case Image::FillMethod::Radial180: {
      // Centred on the origin edge, sweeping over the half facing into the rect.
      static const Vector2 centres[4] = {{0.5f, 0.f}, {1.f, 0.5f}, {0.5f, 1.f}, {0.f, 0.5f}};
      static const float inward[4] = {kPi / 2, kPi, -kPi / 2, 0.f};
      int o = ((origin % 4) + 4) % 4;
      centre = centres[o];
      startAngle = inward[o] + (cw ? kPi / 2 : -kPi / 2);
      sweep = kPi;
      break;
    }
    default: {  // Radial90, from a corner: bottom left, top left, top right, bottom right
      static const Vector2 centres[4] = {{0.f, 0.f}, {0.f, 1.f}, {1.f, 1.f}, {1.f, 0.f}};
      static const float inward[4] = {kPi / 4, -kPi / 4, -3 * kPi / 4, 3 * kPi / 4};
      int o = ((origin % 4) + 4) % 4;
      centre = centres[o];
      startAngle = inward[o] + (cw ? kPi / 4 : -kPi / 4);
      sweep = kPi / 2;
      break;
    }
  }
  const float total = sweep * image.fillAmount();
  if (total <= 0.f) return;
  const float dirSign = cw ? -1.f : 1.f;
  // Points along the sweep: its ends and every corner of the rect strictly between them, so
  // that consecutive points lie on one edge and the fan covers the fill exactly.
  std::vector<float> offsets{0.f, total};
  const Vector2 square[4] = {{0.f, 0.f}, {0.f, 1.f}, {1.f, 1.f}, {1.f, 0.f}};
  for (const Vector2& q : square) {
    Vector2 d = q - centre;
    if (d.sqrMagnitude() < 1e-8f) continue;
    float off = (std::atan2(d.y, d.x) - startAngle) * dirSign;
    off = std::fmod(off, 2 * kPi);
    if (off < 0.f) off += 2 * kPi;
    if (off > 1e-4f && off < total - 1e-4f) offsets.push_back(off);
  }
  std::sort(offsets.begin(), offsets.end());
  auto point = [&](float off) {
    float a = startAngle + dirSign * off;
    Vector2 p = ExitPoint(centre, {std::cos(a), std::sin(a)});
    return c.At(p.x, p.y);
  };
  const Vector2 mid = c.At(centre.x, centre.y);
  for (size_t i = 0; i + 1 < offsets.size(); ++i)
    list.Triangle({mid, color}, {point(offsets[i]), color}, {point(offsets[i + 1]), color});
}

// A colour of its own for every sprite name (a tile stands in for art there is none of).
Color TileColor(const std::string& name) {
  std::uint32_t h = 2166136261u;
  for (unsigned char ch : name) h = (h ^ ch) * 16777619u;
  float hue = (h % 360) / 60.f, s = 0.45f, v = 0.85f;
  float f = hue - std::floor(hue);
  float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (static_cast<int>(hue) % 6) {
    case 0:
      return {v, t, p, 1.f};
    case 1:
      return {q, v, p, 1.f};
    case 2:
      return {p, v, t, 1.f};
    case 3:
      return {p, q, v, 1.f};
    case 4:
      return {t, p, v, 1.f};
    default:
      return {v, p, q, 1.f};
  }
}

// A tile for a picture without art: its colour from the name, the name written on it.
void Tile(DrawList& list, const Corners& c, const std::string& name, Color color) {
  Color fill = Tinted(TileColor(name), color);
  Panel(list, c, 0.f, 0.f, 1.f, 1.f, fill);
  Rect box = c.Bounds();
  constexpr float kMinWidth = 24.f, kMinHeight = 12.f;
  constexpr float kMinNameSize = 10.f, kMaxNameSize = 28.f;
  if (box.width < kMinWidth || box.height < kMinHeight || fill.a <= 0.f) return;
  // The name as large as one line of it fits (up to a third of the tile's height), white on a
  // dark strip across the middle so that it reads on any tile colour.
  const TextMetrics& metrics = TextMetrics::current();
  int size = static_cast<int>(std::clamp(box.height / 3.f, kMinNameSize, kMaxNameSize));
  const float width = metrics.LineWidth(name, size, true);
  if (width > box.width * 0.92f)
    size = std::max(static_cast<int>(kMinNameSize),
                    static_cast<int>(static_cast<float>(size) * box.width * 0.92f / width));
  const float strip = std::min(box.height, metrics.LineHeight(size, 1.f) * 1.2f);
  list.PushClip(box);
  list.FillRect({box.x, box.center().y - strip * 0.5f, box.width, strip},
                Color(0.f, 0.f, 0.f, 0.55f * fill.a));
  DrawTextStyle style;
  style.size = size;
  style.bold = true;
  style.wrap = false;
  style.color = Color(1.f, 1.f, 1.f, fill.a);
  style.horizontal = DrawAlign::Center;
  style.vertical = DrawAlign::Center;
  list.Text(box, name, style);
  list.PopClip();
}

void PaintImage(DrawList& list, const Image& image, const Corners& c, Color color) {
  if (image.hasSprite()) {
    // A filled sprite still shows as a tile, only over its filled part.
    if (image.type != Image::Type::Filled || image.fillAmount() >= 1.f) {
      Tile(list, c, image.sprite().name, color);
      return;
    }
    color = Tinted(TileColor(image.sprite().name), color);
  }
  if (image.type != Image::Type::Filled) {
    Panel(list, c, 0.f, 0.f, 1.f, 1.f, color);
    return;
  }
  const float amount = image.fillAmount();
  switch (image.fillMethod) {
    case Image::FillMethod::Horizontal:
      if (image.fillOrigin == 1)
        Panel(list, c, 1.f - amount, 0.f, 1.f, 1.f, color);
      else
        Panel(list, c, 0.f, 0.f, amount, 1.f, color);
      break;
    case Image::FillMethod::Vertical:
      if (image.fillOrigin == 1)
        Panel(list, c, 0.f, 1.f - amount, 1.f, 1.f, color);
      else
        Panel(list, c, 0.f, 0.f, 1.f, amount, color);
      break;
    default:
      RadialFill(list, c, image, color);
      break;
  }
}

DrawAlign Column(TextAnchor a) { return static_cast<DrawAlign>(static_cast<int>(a) % 3); }
// Rows run upper, middle, lower; the draw list's vertical End is the top.
DrawAlign Row(TextAnchor a) {
  static const DrawAlign rows[3] = {DrawAlign::End, DrawAlign::Center, DrawAlign::Begin};
  return rows[static_cast<int>(a) / 3];
}

void PaintText(DrawList& list, const Text& text, const RectTransform& rt, const Corners& c,
               Color color) {
  const Rect local = rt.rect();
  if (local.width <= 0.f || local.height <= 0.f) return;
  // Texts lay out in canvas units; the canvas scale takes them to pixels.
  const float scale = (c.p[3] - c.p[0]).magnitude() / local.width;
  if (!(scale > 0.f)) return;
  const Vector2 origin = c.p[0];
  const int size = text.fontSizeUsedForBestFit();
  const bool bold = text.bold();
  const bool italic =
      text.fontStyle == FontStyle::Italic || text.fontStyle == FontStyle::BoldAndItalic;
  const TextMetrics& metrics = TextMetrics::current();
  const float lineHeight = metrics.LineHeight(size, text.lineSpacing);
  std::vector<std::string> lines = text.lines();
  if (text.verticalOverflow == VerticalWrapMode::Truncate && lineHeight > 0.f) {
    // Whole lines that fit, but never none: a text a little taller than its rect still shows.
    size_t fit = static_cast<size_t>(std::floor((local.height + 0.001f) / lineHeight));
    lines.resize(std::min(lines.size(), std::max<size_t>(fit, 1)));
  }
  const float block = lines.size() * lineHeight;
  const DrawAlign row = Row(text.alignment), column = Column(text.alignment);
  float top = row == DrawAlign::End      ? local.height
              : row == DrawAlign::Center ? (local.height + block) / 2.f
                                         : block;

  // Which run each byte of the plain text belongs to.
  const std::vector<TextRun> runs = text.runs();
  std::string plain;
  std::vector<size_t> runOf;
  for (size_t r = 0; r < runs.size(); ++r) {
    plain += runs[r].text;
    runOf.resize(plain.size(), r);
  }
  auto styleOf = [&](const TextRun& run) {
    DrawTextStyle s;
    s.size = run.size > 0 ? run.size : size;
    s.bold = bold || run.bold;
    s.italic = italic || run.italic;
    s.color =
        run.hasColor ? Color(run.color.r, run.color.g, run.color.b, run.color.a * color.a) : color;
    s.vertical = DrawAlign::Center;
    s.wrap = false;
    return s;
  };
  auto toScreen = [&](DrawTextStyle s) {
    s.size = std::max(1, static_cast<int>(std::lround(s.size * scale)));
    return s;
  };

  size_t cursor = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const float y = top - (i + 1) * lineHeight;  // the line's bottom, local from the rect's
    size_t at = line.empty() ? std::string::npos : plain.find(line, cursor);
    if (at == std::string::npos) at = std::min(cursor, plain.size());
    // The line's pieces of one run each.
    struct Piece {
      std::string text;
      size_t run;
      float width;
    };
    std::vector<Piece> pieces;
    for (size_t k = 0; k < line.size(); ++k) {
      size_t run = at + k < runOf.size() ? runOf[at + k] : (runs.empty() ? 0 : runs.size() - 1);
      if (pieces.empty() || pieces.back().run != run) pieces.push_back({"", run, 0.f});
      pieces.back().text += line[k];
    }
    if (!line.empty()) cursor = at + line.size();
    if (pieces.empty() || runs.empty()) continue;
    auto box = [&](float x, float width) {
      return Rect{origin.x + x * scale, origin.y + y * scale, width * scale, lineHeight * scale};
    };
    if (pieces.size() == 1) {
      // One style: the backend aligns it in the line's box with the widths it draws with.
      DrawTextStyle s = styleOf(runs[pieces[0].run]);
      s.horizontal = column;
      list.Text(box(0.f, local.width), pieces[0].text, toScreen(s));
      continue;
    }
    float width = 0.f;
    for (Piece& p : pieces) {
      DrawTextStyle s = styleOf(runs[p.run]);
      p.width = metrics.LineWidth(p.text, s.size, s.bold);
      width += p.width;
    }
    float x = column == DrawAlign::Begin    ? 0.f
              : column == DrawAlign::Center ? (local.width - width) / 2.f
                                            : local.width - width;
    for (const Piece& p : pieces) {
      list.Text(box(x, p.width), p.text, toScreen(styleOf(runs[p.run])));
      x += p.width;
    }
  }
}

void PaintGraphic(DrawList& list, const Graphic& g,
                  const std::unordered_set<const Graphic*>& dimmed) {
  const RectTransform* rt = g.rectTransform();
  if (!rt) return;
  Color color = g.displayedColor();
  if (dimmed.count(&g)) color = Tinted(color, kDisabledTint);
  if (color.a <= 0.f) return;
  const Corners c = CornersOf(rt);
  if (const auto* image = dynamic_cast<const Image*>(&g)) {
    PaintImage(list, *image, c, color);
  } else if (const auto* raw = dynamic_cast<const RawImage*>(&g)) {
    if (raw->renderTexture())
      list.Texture(c.Bounds(), raw->renderTexture(), color);
    else if (raw->texture().valid())
      Tile(list, c, raw->texture().name, color);
    else
      Panel(list, c, 0.f, 0.f, 1.f, 1.f, color);
  } else if (const auto* text = dynamic_cast<const Text*>(&g)) {
    // An outline: the text in the outline's colour at the four diagonal offsets, under it.
    if (const auto* outline = text->gameObject()->GetComponent<Outline>();
        outline && outline->isActiveAndEnabled()) {
      const Vector2 d = outline->effectDistance;
      Color around = outline->effectColor;
      around.a *= color.a;
      for (const Vector2 off :
           {Vector2{d.x, d.y}, Vector2{-d.x, d.y}, Vector2{d.x, -d.y}, Vector2{-d.x, -d.y}}) {
        Corners shifted = c;
        for (Vector2& q : shifted.p) q = q + off;
        PaintText(list, *text, *rt, shifted, around);
      }
    }
    PaintText(list, *text, *rt, c, color);
  } else {
    Panel(list, c, 0.f, 0.f, 1.f, 1.f, color);
  }
}

// One sorting canvas's branch in hierarchy order; nested canvases that sort on their own are
// left to their own turn.
void PaintBranch(DrawList& list, GameObject* go, bool isRoot,
                 const std::unordered_set<const Graphic*>& dimmed) {
  if (!go->activeInHierarchy()) return;
  if (!isRoot) {
    bool hidden;
    if (Canvas* c = CanvasOn(go, hidden); c && (hidden || c->overrideSorting)) return;
  }
  bool clips = false, showGraphic = true;
  for (Mask* m : go->GetComponents<Mask>())
    if (m->isActiveAndEnabled()) {
      clips = true;
      showGraphic = showGraphic && m->showMaskGraphic;
    }
  for (RectMask2D* m : go->GetComponents<RectMask2D>())
    if (m->isActiveAndEnabled()) clips = true;
  if (showGraphic)
    for (Graphic* g : go->GetComponents<Graphic>())
      if (g->isActiveAndEnabled()) PaintGraphic(list, *g, dimmed);
  const RectTransform* rt = dynamic_cast<const RectTransform*>(go->transform());
  clips = clips && rt;
  if (clips) list.PushClip(CornersOf(rt).Bounds());
  for (Transform* child : go->transform()->children())
    PaintBranch(list, child->gameObject(), false, dimmed);
  if (clips) list.PopClip();
}

}  // namespace

void UiPainter::Paint(DrawList& list) {
  std::vector<SortingCanvas> canvases;
  std::unordered_set<const Graphic*> dimmed;
  for (int i = 0; i < SceneManager::sceneCount(); ++i)
    for (GameObject* root : SceneManager::GetSceneAt(i).GetRootGameObjects())
      Collect(root, false, canvases, dimmed);
  std::stable_sort(
      canvases.begin(), canvases.end(),
      [](const SortingCanvas& a, const SortingCanvas& b) { return a.order < b.order; });
  for (const SortingCanvas& s : canvases) PaintBranch(list, s.canvas->gameObject(), true, dimmed);
}

bool UiPainter::debugGuiEnabled() {
#ifdef NDEBUG
  return false;
#else
  return true;
#endif
}

void UiPainter::PaintDebugGui(DrawList& list) {
  if (!debugGuiEnabled()) return;
  const float screenHeight = Canvas::ScreenSize().y;
  for (const GUI::Item& item : GUI::drawn()) {
    // GUI rectangles have their origin at the top left.
    Rect r{item.rect.x, screenHeight - item.rect.y - item.rect.height, item.rect.width,
           item.rect.height};
    DrawTextStyle style;
    style.size = static_cast<int>(std::clamp(r.height * 0.5f, 10.f, 32.f));
    style.vertical = DrawAlign::Center;
    switch (item.kind) {
      case GUI::Item::Kind::Label:
        style.wrap = true;
        style.vertical = DrawAlign::End;
        break;
      case GUI::Item::Kind::Button:
        list.FillRect(r, {0.25f, 0.25f, 0.3f, 0.9f});
        style.horizontal = DrawAlign::Center;
        break;
      case GUI::Item::Kind::TextField:
        if (item.hasKeyboard) list.FillRect(r, {0.55f, 0.6f, 0.8f, 0.95f});
        list.FillRect({r.x + 2, r.y + 2, r.width - 4, r.height - 4}, {0.08f, 0.08f, 0.1f, 0.95f});
        style.wrap = false;
        break;
    }
    list.PushClip(r);
    list.Text(
        r,
        item.kind == GUI::Item::Kind::TextField && item.hasKeyboard ? item.text + "|" : item.text,
        style);
    list.PopClip();
  }
}

}  // namespace engine
