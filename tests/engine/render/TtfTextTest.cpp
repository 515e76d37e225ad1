#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/render/draw/SdlBackend.h"
#include "engine/render/draw/TtfText.h"
#include "engine/render/draw/UiPainter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"

using namespace engine;

namespace {

// The fonts of the Debian packages the build installs; the tests skip, saying so, without them.
class TtfTextTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    std::string error;
    text = TtfText::Open(TtfText::DefaultFonts(), &error);
    if (!text) GTEST_SKIP() << "no text font: " << error;
  }
  void TearDown() override {
    TextMetrics::Install(nullptr);
    text.reset();
    UiTest::TearDown();
  }
  static DrawCommand TextCommand(std::string s, Rect box, DrawTextStyle style = {}) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Text;
    c.text = std::move(s);
    c.rect = box;
    c.style = style;
    return c;
  }
  std::shared_ptr<TtfText> text;
};

TEST_F(TtfTextTest, TextMeasuresWithTheInstalledFontAndTheEstimatesOtherwise) {
  auto* label = Element("label", root, {}, {400, 100})->gameObject()->AddComponent<Text>();
  label->fontSize = 20;
  label->SetText("iiii WWWW");
  ASSERT_TRUE(TextMetrics::usingEstimates());
  EXPECT_FLOAT_EQ(label->preferredWidth(), 90.f);  // 9 glyphs of half the size

  TextMetrics::Install(text);
  EXPECT_FALSE(TextMetrics::usingEstimates());
  // A proportional font: narrow and wide letters differ, which the estimates never do.
  const float narrow = Text::LineWidth("iiii", 20), wide = Text::LineWidth("WWWW", 20);
  EXPECT_GT(narrow, 0.f);
  EXPECT_GT(wide, 2.f * narrow);
  EXPECT_NEAR(label->preferredWidth(), Text::LineWidth("iiii WWWW", 20), 0.01f);
  EXPECT_GT(Text::LineWidth("Fight", 40, true), Text::LineWidth("Fight", 40, false));

  // CJK comes from the fallback face at about a whole size a glyph, like the estimate's wide
  // glyph; Latin stays with the Latin face.
  EXPECT_FALSE(text->UsesFallback(U'F'));
  if (text->hasFallback()) {
    EXPECT_TRUE(text->UsesFallback(U'作'));
    const float cjk = Text::LineWidth("作弊", 20);
    EXPECT_GT(cjk, 2 * 0.8f * 20);
    EXPECT_LT(cjk, 2 * 1.2f * 20);
    EXPECT_GT(cjk, Text::LineWidth("ab", 20));
  }
  EXPECT_GT(Text::LineHeight(20, 1.f), 20.f);

  TextMetrics::Install(nullptr);
  EXPECT_FLOAT_EQ(label->preferredWidth(), 90.f);
}

TEST(TtfTextOpen, AMissingFontIsAClearErrorAndAMissingFaceAWarning) {
  std::string error, warning;
  TtfFontFiles none = TtfText::DefaultFonts();
  none.regular = "/nonexistent/Font.ttf";
  EXPECT_EQ(TtfText::Open(none, &error), nullptr);
  EXPECT_NE(error.find("/nonexistent/Font.ttf"), std::string::npos);
  EXPECT_TRUE(TextMetrics::usingEstimates());

  TtfFontFiles partial = TtfText::DefaultFonts();
  partial.bold = "/nonexistent/Bold.ttf";
  auto text = TtfText::Open(partial, &error, &warning);
  if (!text) GTEST_SKIP() << "no text font: " << error;
  EXPECT_NE(warning.find("/nonexistent/Bold.ttf"), std::string::npos);
  // Bold is then made from the regular face: still measured and drawn.
  EXPECT_GT(text->Advance('W', 20, true), 0.f);
  DrawTextStyle bold;
  bold.bold = true;
  DrawCommand c;
  c.kind = DrawCommand::Kind::Text;
  c.text = "Bold";
  c.rect = {0, 0, 200, 40};
  c.style = bold;
  EXPECT_NE(text->Render(c).surface, nullptr);
}

// Rows of the image that have a visible pixel, and the highest alpha.
struct Ink {
  int rows = 0;
  Uint8 maxAlpha = 0;
};
Ink InkOf(SDL_Surface* s) {
  Ink ink;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  for (int y = 0; y < argb->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(argb->pixels) + y * argb->pitch);
    bool any = false;
    for (int x = 0; x < argb->w; ++x) {
      Uint8 a = row[x] >> 24;
      ink.maxAlpha = std::max(ink.maxAlpha, a);
      any = any || a > 0;
    }
    ink.rows += any;
  }
  SDL_FreeSurface(argb);
  return ink;
}

TEST_F(TtfTextTest, RendersLaidOutImagesPlacedInTheirBoxAndCachesThem) {
  DrawTextStyle style;
  style.size = 24;
  style.horizontal = DrawAlign::Center;
  style.vertical = DrawAlign::Center;
  style.wrap = false;
  const DrawCommand fight = TextCommand("Fight", {0, 0, 300, 60}, style);
  RenderedText image = text->Render(fight);
  ASSERT_NE(image.surface, nullptr);
  const float width = text->LineWidth("Fight", 24, false);
  EXPECT_NEAR(image.surface->w, width, 3.f);
  EXPECT_NEAR(image.offset.x, (300 - image.surface->w) / 2.f, 0.5f);
  EXPECT_NEAR(image.offset.y, (60 - image.surface->h) / 2.f, 0.5f);
  EXPECT_EQ(InkOf(image.surface.get()).maxAlpha, 255);
  // The same command gives the same image.
  EXPECT_EQ(text->Render(fight).surface, image.surface);

  // Wrapped in a narrow box: two lines, from the box's top; half alpha in the pixels.
  style.wrap = true;
  style.horizontal = DrawAlign::Begin;
  style.vertical = DrawAlign::End;
  style.color.a = 0.5f;
  RenderedText two = text->Render(TextCommand("Fight Fight", {0, 0, width * 1.5f, 200}, style));
  ASSERT_NE(two.surface, nullptr);
  EXPECT_NEAR(two.surface->h, 2 * text->LineHeight(24, 1.f), 1.f);
  EXPECT_EQ(two.offset.y, 0.f);
  EXPECT_GT(InkOf(two.surface.get()).rows, InkOf(image.surface.get()).rows * 3 / 2);
  EXPECT_NEAR(InkOf(two.surface.get()).maxAlpha, 128, 2);

  // Chinese texts draw through the fallback face (ink, not nothing).
  if (text->hasFallback()) {
    RenderedText cjk = text->Render(TextCommand("作弊", {0, 0, 200, 40}));
    ASSERT_NE(cjk.surface, nullptr);
    EXPECT_GT(InkOf(cjk.surface.get()).rows, 10);
  }
  // Nothing to draw: no image.
  EXPECT_EQ(text->Render(TextCommand("", {0, 0, 100, 40})).surface, nullptr);

  // The cache is bounded.
  for (int i = 0; i < TtfText::kMaxCachedStrings + 20; ++i)
    text->Render(TextCommand(std::to_string(i), {0, 0, 100, 40}));
  EXPECT_LE(text->cachedStrings(), TtfText::kMaxCachedStrings);
}

}  // namespace

namespace {

// The UI painted and drawn off screen with the font: the text's ink lies in its line, centred.
TEST_F(TtfTextTest, APaintedTextDrawsWhereTheUiLaidItOut) {
  auto* panel = Element("panel", root, {0, 0}, {400, 200})->gameObject()->AddComponent<Image>();
  panel->SetColor({0.f, 0.f, 0.5f, 1.f});
  auto* label =
      Element("label", panel->transform(), {0, 0}, {400, 200})->gameObject()->AddComponent<Text>();
  label->fontSize = 40;
  label->alignment = TextAnchor::MiddleCenter;
  label->SetText("Fight");
  TextMetrics::Install(text);

  Frame frame;
  UiPainter::Paint(frame.Screen(1000, 2000));
  std::string error;
  auto backend = SdlBackend::Offscreen(1000, 2000, &error);
  if (!backend) GTEST_SKIP() << "no software renderer: " << error;
  backend->SetTextRenderer(text.get());
  ASSERT_TRUE(backend->Execute(frame, &error)) << error;
  SurfacePtr shot = backend->ReadPixels(&error);
  ASSERT_NE(shot, nullptr) << error;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(shot.get(), SDL_PIXELFORMAT_ARGB8888, 0);

  // Bright pixels (the white text over the dark blue panel), in image rows from the top.
  int x0 = argb->w, x1 = -1, y0 = argb->h, y1 = -1;
  for (int y = 0; y < argb->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(argb->pixels) + y * argb->pitch);
    for (int x = 0; x < argb->w; ++x)
      if (((row[x] >> 8) & 0xFF) > 128) {
        x0 = std::min(x0, x), x1 = std::max(x1, x);
        y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
  }
  SDL_FreeSurface(argb);
  ASSERT_GE(x1, 0) << "no text drawn";
  // The panel spans x 300..700 and image rows 900..1100; one line of the font's height sits
  // in its middle.
  const float lineHeight = text->LineHeight(40, 1.f);
  EXPECT_NEAR((x0 + x1) / 2.f, 500.f, 4.f) << x0 << " " << x1 << " " << y0 << " " << y1;
  EXPECT_NEAR(x1 - x0, text->LineWidth("Fight", 40, false), 6.f);
  EXPECT_GE(y0, 1000 - lineHeight / 2 - 1);
  EXPECT_LE(y1, 1000 + lineHeight / 2 + 1);
  EXPECT_GT(y1 - y0, 20);
}

}  // namespace
