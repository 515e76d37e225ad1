#pragma once
// A text on a canvas. text() is the raw content as set; with supportRichText the tags
//   <b>..</b>  <i>..</i>  <color=#RRGGBB>..</color> (also #RRGGBBAA, #RGB and colour names)
//   <size=N>..</size>
// style runs of it and plainText() is the content without them. A tag that is malformed or
// not closed in order is ordinary text, as are tags when supportRichText is off.
//
// Measured through TextMetrics::current(): headless the estimates (a glyph advances half the
// font size, a wide CJK or full-width glyph the whole size; a line is 1.2 font sizes times
// lineSpacing high), in a window the font's own metrics. Words wrap at spaces (wide glyphs
// anywhere) when horizontalOverflow is Wrap. With resizeTextForBestFit the font size used is the
// largest between resizeTextMinSize and resizeTextMaxSize at which the text fits its rect.
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"

namespace engine {

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

// One styled stretch of a rich text.
struct TextRun {
  std::string text;
  bool bold = false;
  bool italic = false;
  bool hasColor = false;
  Color color;
  int size = 0;  // 0: the text's own size
};

class Text : public Cloneable<Text, Graphic> {
 public:
  std::string font = "Arial";
  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool supportRichText = true;
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;
  float lineSpacing = 1.f;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;

  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  // Without the rich-text tags (the raw text when rich text is off).
  std::string plainText() const;
  std::vector<TextRun> runs() const;

  // The size the text is drawn with (best fit applied).
  int fontSizeUsedForBestFit() const;
  // Lines as laid out in the current rect at the drawn size.
  std::vector<std::string> lines() const;

  float preferredWidth() const override;
  float preferredHeight() const override;

  bool bold() const;

  // Measures with the metrics in use: width of one line of plain text, and the wrapped lines
  // of a text.
  static float LineWidth(const std::string& plain, int size, bool bold = false);
  static float LineHeight(int size, float lineSpacing);
  static std::vector<std::string> Wrap(const std::string& plain, int size, float maxWidth,
                                       bool wrap, bool bold = false);
  // The rich-text runs of a raw text.
  static std::vector<TextRun> ParseRichText(const std::string& raw);

 private:
  bool Fits(int size, Vector2 area) const;
  std::string text_;
};

}  // namespace engine
