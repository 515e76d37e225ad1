#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/input/GUI.h"
#include "engine/render/draw/UiPainter.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"

using namespace engine;

namespace {

// A draw list flattened to one row per panel, text and clip: triangles come in quads of six
// vertices from panels (the bounds and colour of each quad).
struct Op {
  std::string what;  // "panel", "text <string>", "push", "pop", "texture"
  Rect rect;
  Color color;
};

Rect Bounds(const DrawVertex* v, int n) {
  float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
  for (int i = 1; i < n; ++i) {
    x0 = std::min(x0, v[i].position.x);
    x1 = std::max(x1, v[i].position.x);
    y0 = std::min(y0, v[i].position.y);
    y1 = std::max(y1, v[i].position.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

std::vector<Op> Flatten(const DrawList& list) {
  std::vector<Op> ops;
  for (const DrawCommand& c : list.commands()) {
    switch (c.kind) {
      case DrawCommand::Kind::Triangles:
        for (size_t i = 0; i + 6 <= c.vertices.size(); i += 6)
          ops.push_back({"panel", Bounds(&c.vertices[i], 6), c.vertices[i].color});
        break;
      case DrawCommand::Kind::Text:
        ops.push_back({"text " + c.text, c.rect, c.style.color});
        break;
      case DrawCommand::Kind::Texture:
        ops.push_back({"texture", c.rect, c.tint});
        break;
      case DrawCommand::Kind::PushClip:
        ops.push_back({"push", c.rect, {}});
        break;
      case DrawCommand::Kind::PopClip:
        ops.push_back({"pop", {}, {}});
        break;
    }
  }
  return ops;
}

void ExpectRect(const Rect& a, const Rect& b, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, 0.01f) << what;
  EXPECT_NEAR(a.y, b.y, 0.01f) << what;
  EXPECT_NEAR(a.width, b.width, 0.01f) << what;
  EXPECT_NEAR(a.height, b.height, 0.01f) << what;
}

class UiPainterTest : public UiTest {
 protected:
  Image* Panel(const char* name, Transform* parent, Vector2 pos, Vector2 size, Color color) {
    auto* image = Element(name, parent, pos, size)->gameObject()->AddComponent<Image>();
    image->SetColor(color);
    return image;
  }
  static DrawList PaintList() {
    DrawList list;
    UiPainter::Paint(list);
    return list;
  }
  static std::vector<Op> Paint() { return Flatten(PaintList()); }
};

// Screen rect of an element placed at `pos` from the centre of the 1000 x 2000 screen.
Rect At(Vector2 pos, Vector2 size) {
  return {500 + pos.x - size.x / 2, 1000 + pos.y - size.y / 2, size.x, size.y};
}

TEST_F(UiPainterTest, CanvasesInSortingOrderWithMasksGroupsAndSkippedGraphics) {
  const Color red = Color::red(), green{0, 1, 0, 1}, blue = Color::blue();
  // Drawn last although made first: a higher sorting order.
  Canvas* top = UI::CreateCanvas("Top", 5);
  Panel("over", top->transform(), {0, 0}, {50, 50}, red);

  Panel("back", root, {0, 0}, {400, 400}, green);
  // A scroll view: its viewport clips the content; the mask's own graphic is hidden.
  Image* viewport = Panel("viewport", root, {0, 300}, {200, 100}, red);
  viewport->gameObject()->AddComponent<Mask>()->showMaskGraphic = false;
  Panel("content", viewport->transform(), {0, -50}, {200, 300}, blue);
  // A group at half alpha inside a group at half alpha.
  RectTransform* outer = Element("outer", root, {0, -300}, {300, 100});
  outer->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
  RectTransform* inner = Element("inner", outer, {}, {300, 100});
  inner->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
  Panel("faded", inner, {}, {100, 50}, Color::white());
  // Not drawn: an inactive object, a disabled image, a transparent one, a switched-off
  // nested canvas.
  Panel("inactive", root, {}, {10, 10}, red)->gameObject()->SetActive(false);
  Panel("disabled", root, {}, {10, 10}, red)->SetEnabled(false);
  Panel("clear", root, {}, {10, 10}, Color::clear());
  RectTransform* off = Element("off", root, {}, {10, 10});
  off->gameObject()->AddComponent<Canvas>()->SetEnabled(false);
  Panel("underOff", off, {}, {10, 10}, red);
  // A nested canvas overriding sorting goes among the root canvases by its own order.
  RectTransform* popup = Element("popup", root, {100, 0}, {60, 60});
  auto* popupCanvas = popup->gameObject()->AddComponent<Canvas>();
  popupCanvas->overrideSorting = true;
  popupCanvas->sortingOrder = 10;
  Panel("popupPanel", popup, {}, {60, 60}, blue);
  // A sprite without art: a tile with its name.
  Image* icon = Panel("icon", root, {-300, 0}, {100, 100}, Color::white());
  icon->SetSprite(Sprite{"icon_gold", 64, 64, {}});

  struct Row {
    std::string what;
    Rect rect;
    float alpha;
  };
  const Row expected[] = {
      {"panel", At({0, 0}, {400, 400}), 1.f},         // back
      {"push", At({0, 300}, {200, 100}), 0.f},        // viewport clip, no viewport graphic
      {"panel", At({0, 250}, {200, 300}), 1.f},       // content
      {"pop", {}, 0.f},                               //
      {"panel", At({0, -300}, {100, 50}), 0.25f},     // faded: 0.5 * 0.5
      {"panel", At({-300, 0}, {100, 100}), 1.f},      // the tile
      {"push", At({-300, 0}, {100, 100}), 0.f},       // its name, clipped to it
      {"panel", At({-300, 0}, {100, 28.8f}), 0.55f},  // on a strip: 1.2 lines of size 20
      {"text icon_gold", At({-300, 0}, {100, 100}), 1.f},
      {"pop", {}, 0.f},
      {"panel", At({0, 0}, {50, 50}), 1.f},    // the canvas of order 5
      {"panel", At({100, 0}, {60, 60}), 1.f},  // the popup, order 10
  };
  auto ops = Paint();
  ASSERT_EQ(ops.size(), std::size(expected));
  for (size_t i = 0; i < ops.size(); ++i) {
    SCOPED_TRACE("row " + std::to_string(i));
    EXPECT_EQ(ops[i].what, expected[i].what);
    if (expected[i].what != "pop") {
      ExpectRect(ops[i].rect, expected[i].rect, ops[i].what);
    }
    if (expected[i].what != "push" && expected[i].what != "pop") {
      EXPECT_NEAR(ops[i].color.a, expected[i].alpha, 1e-4f);
    }
  }
  EXPECT_EQ(ops[0].color.g, 1.f);
  EXPECT_EQ(ops[2].color.b, 1.f);
  EXPECT_EQ(ops[10].color.r, 1.f);

  // Lowering the top canvas's order below the root canvas's moves it first.
  top->sortingOrder = -1;
  ops = Paint();
  ASSERT_FALSE(ops.empty());
  ExpectRect(ops[0].rect, At({0, 0}, {50, 50}), "top first");
}

TEST_F(UiPainterTest, TextsLineByLineWithAlignmentRunsAndTheCanvasScale) {
  // Estimated metrics: a glyph is half the size wide, a line 1.2 sizes high.
  auto* text = Element("t", root, {0, 0}, {100, 100})->gameObject()->AddComponent<Text>();
  text->fontSize = 20;
  text->SetColor({1, 1, 1, 0.5f});
  text->SetText("aaaa bbbb cccc");
  const Rect box = At({0, 0}, {100, 100});

  struct Case {
    TextAnchor alignment;
    float firstLineTop;  // from the box's bottom
  };
  const Case cases[] = {
      {TextAnchor::UpperLeft, 100.f},
      {TextAnchor::MiddleCenter, 50.f + 24.f},  // two lines of 24 centred
      {TextAnchor::LowerRight, 48.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.alignment));
    text->alignment = c.alignment;
    DrawList list = PaintList();
    const auto& cmds = list.commands();
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_EQ(cmds[0].text, "aaaa bbbb");
    EXPECT_EQ(cmds[1].text, "cccc");
    for (int i = 0; i < 2; ++i) {
      // Each line's box spans the text's width; the backend aligns inside it.
      ExpectRect(cmds[i].rect, {box.x, box.y + c.firstLineTop - 24.f * (i + 1), 100, 24}, "line");
      EXPECT_FALSE(cmds[i].style.wrap);
      EXPECT_EQ(cmds[i].style.size, 20);
      EXPECT_FLOAT_EQ(cmds[i].style.color.a, 0.5f);
      EXPECT_EQ(cmds[i].style.horizontal,
                static_cast<DrawAlign>(static_cast<int>(c.alignment) % 3));
    }
  }

  // Truncated to the lines that fit (one of 24 in 30), never to none.
  text->rectTransform()->SetSizeDelta({100, 30});
  text->alignment = TextAnchor::UpperLeft;
  DrawList truncated = PaintList();
  ASSERT_EQ(truncated.commands().size(), 1u);
  text->rectTransform()->SetSizeDelta({100, 10});
  DrawList tiny = PaintList();
  EXPECT_EQ(tiny.commands().size(), 1u);

  // Runs of one line: placed one after the other, centred as a whole, each in its style.
  text->rectTransform()->SetSizeDelta({100, 100});
  text->alignment = TextAnchor::UpperCenter;
  text->SetText("ab<color=#FF0000><b>cd</b></color>");
  DrawList runs = PaintList();
  const auto& rc = runs.commands();
  ASSERT_EQ(rc.size(), 2u);
  EXPECT_EQ(rc[0].text, "ab");
  EXPECT_EQ(rc[1].text, "cd");
  ExpectRect(rc[0].rect, {box.x + 30, box.y + 76, 20, 24}, "ab");
  ExpectRect(rc[1].rect, {box.x + 50, box.y + 76, 20, 24}, "cd");
  EXPECT_FALSE(rc[0].style.bold);
  EXPECT_TRUE(rc[1].style.bold);
  EXPECT_EQ(rc[1].style.color.r, 1.f);
  EXPECT_EQ(rc[1].style.color.g, 0.f);
  EXPECT_FLOAT_EQ(rc[1].style.color.a, 0.5f);

  // A canvas scale of 2 draws the same layout twice as large in pixels.
  canvas->GetComponent<CanvasScaler>()->scaleFactor = 2.f;
  Canvas::ForceUpdateCanvases();
  text->SetText("ab");
  DrawList scaled = PaintList();
  ASSERT_EQ(scaled.commands().size(), 1u);
  EXPECT_EQ(scaled.commands()[0].style.size, 40);
  ExpectRect(scaled.commands()[0].rect, {400, 1000 + 100 - 48, 200, 48}, "scaled");
}

// The area covered by a list's triangles and where its middle lies, relative to a rect.
struct Coverage {
  float area = 0.f;
  Vector2 centroid;
};
Coverage Cover(const DrawList& list) {
  Coverage c;
  Vector2 sum;
  for (const DrawCommand& cmd : list.commands())
    for (size_t i = 0; i + 3 <= cmd.vertices.size(); i += 3) {
      Vector2 a = cmd.vertices[i].position, b = cmd.vertices[i + 1].position,
              d = cmd.vertices[i + 2].position;
      float area = std::fabs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) / 2.f;
      c.area += area;
      sum = sum + (a + b + d) * (area / 3.f);
    }
  if (c.area > 0.f) c.centroid = sum * (1.f / c.area);
  return c;
}

TEST_F(UiPainterTest, AnOutlinedTextDrawsItsOutlineUnderItWhileTheOutlineIsOn) {
  auto* text = Element("t", root, {0, 0}, {100, 30})->gameObject()->AddComponent<Text>();
  text->fontSize = 20;
  text->SetColor({1, 1, 1, 0.5f});
  text->SetText("7");
  auto* outline = text->gameObject()->AddComponent<Outline>();
  outline->effectColor = {0, 0, 0, 0.8f};
  outline->effectDistance = {2, -3};
  DrawList list = PaintList();
  const auto& cmds = list.commands();
  ASSERT_EQ(cmds.size(), 5u);
  const Rect main = cmds[4].rect;
  EXPECT_EQ(cmds[4].style.color, (Color{1, 1, 1, 0.5f}));
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(cmds[i].text, "7");
    // The outline's colour under the text's alpha, offset by the distance either way.
    EXPECT_FLOAT_EQ(cmds[i].style.color.a, 0.4f);
    EXPECT_FLOAT_EQ(std::abs(cmds[i].rect.x - main.x), 2.f);
    EXPECT_FLOAT_EQ(std::abs(cmds[i].rect.y - main.y), 3.f);
  }
  outline->SetEnabled(false);
  EXPECT_EQ(PaintList().commands().size(), 1u);
}

TEST_F(UiPainterTest, FilledImagesCoverTheirFillAmountFromTheirOrigin) {
  // A 200 x 100 image centred on the screen: x 400..600, y 950..1050.
  Image* image = Panel("fill", root, {}, {200, 100}, Color::white());
  image->type = Image::Type::Filled;
  using M = Image::FillMethod;
  struct Case {
    M method;
    int origin;
    bool clockwise;
    float amount;
    float area;  // fraction of the rect
    int side;    // where the fill's middle lies: -1 left/below of the centre, 1 right/above
    bool horizontalSide;
  };
  const Case cases[] = {
      {M::Horizontal, 0, true, 0.25f, 0.25f, -1, true},
      {M::Horizontal, 1, true, 0.25f, 0.25f, 1, true},
      {M::Vertical, 1, true, 0.5f, 0.5f, 1, false},
      {M::Radial360, 0, true, 0.25f, 0.25f, -1, true},  // from the bottom towards the left
      {M::Radial360, 0, false, 0.25f, 0.25f, 1, true},  // ... towards the right
      {M::Radial360, 2, true, 0.5f, 0.5f, 1, true},     // from the top over the right half
      {M::Radial360, 0, true, 1.f, 1.f, 0, true},
      {M::Radial180, 0, true, 0.5f, 0.5f, -1, true},  // from the left over the bottom edge
      {M::Radial90, 0, true, 1.f, 1.f, 0, true},
      {M::Radial90, 0, true, 0.5f, 0.5f, 1, false},  // clockwise from straight up: upper left
      {M::Radial360, 0, true, 0.f, 0.f, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.method)) + " origin " +
                 std::to_string(c.origin) + " amount " + std::to_string(c.amount));
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->fillClockwise = c.clockwise;
    image->SetFillAmount(c.amount);
    DrawList list = PaintList();
    Coverage cov = Cover(list);
    EXPECT_NEAR(cov.area, c.area * 200 * 100, 1.f);
    if (c.area <= 0.f || c.side == 0) continue;
    float off = c.horizontalSide ? cov.centroid.x - 500 : cov.centroid.y - 1000;
    EXPECT_GT(off * c.side, 1.f);
  }
}

class GuiDrawer : public Cloneable<GuiDrawer, GUIBehaviour> {
 public:
  void OnGUI() override { GUI::Button({10, 20, 200, 50}, "Run"); }
};

TEST_F(UiPainterTest, NonInteractableWidgetsDimAndTheDebugGuiDrawsInDeveloperBuilds) {
  Image* face = Panel("button", root, {}, {100, 40}, Color::white());
  auto* button = face->gameObject()->AddComponent<Button>();
  button->targetGraphic = face;
  auto ops = Paint();
  ASSERT_EQ(ops.size(), 1u);
  EXPECT_FLOAT_EQ(ops[0].color.a, 1.f);
  button->SetInteractable(false);
  ops = Paint();
  ASSERT_EQ(ops.size(), 1u);
  EXPECT_LT(ops[0].color.a, 1.f);
  EXPECT_LT(ops[0].color.r, 1.f);

  GameObject::Create("gui")->AddComponent<GuiDrawer>();
  Step();
  ASSERT_EQ(GUI::drawn().size(), 1u);
  DrawList gui;
  UiPainter::PaintDebugGui(gui);
  auto g = Flatten(gui);
#ifdef NDEBUG
  EXPECT_FALSE(UiPainter::debugGuiEnabled());
  EXPECT_TRUE(g.empty());
#else
  EXPECT_TRUE(UiPainter::debugGuiEnabled());
  // Top-left GUI space to the screen's bottom left: y = 2000 - 20 - 50.
  ASSERT_GE(g.size(), 2u);
  EXPECT_EQ(g[0].what, "panel");
  ExpectRect(g[0].rect, {10, 1930, 200, 50}, "button");
  bool label = false;
  for (const Op& op : g) label = label || op.what == "text Run";
  EXPECT_TRUE(label);
#endif
}

}  // namespace
