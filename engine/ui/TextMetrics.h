#pragma once
// How texts measure. Text lays out through TextMetrics::current(): the headless estimates
// unless a window installed the metrics of a real font, so tests and scripted runs measure the
// same on every machine.
//
//   TextMetrics::Install(std::make_shared<TtfText>(...));  // the window, after its font loaded
//   float w = TextMetrics::current().LineWidth("Fight", 28, false);
//   TextMetrics::Install(nullptr);                         // the estimates again
//
// Estimates: a glyph advances half the size, a wide (CJK, full-width) glyph the whole size; a
// line is 1.2 sizes times the line spacing high.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class TextMetrics {
 public:
  virtual ~TextMetrics() = default;

  // How far the pen moves after one code point at `size` pixels.
  virtual float Advance(std::uint32_t codePoint, int size, bool bold) const = 0;
  // Width of one line of text (UTF-8, no line breaks): the sum of its advances by default.
  virtual float LineWidth(std::string_view utf8, int size, bool bold) const;
  // Distance from one line's top to the next one's.
  virtual float LineHeight(int size, float lineSpacing) const;

  // The metrics in use (the estimates unless others are installed).
  static const TextMetrics& current();
  // Null puts the estimates back. Kept across engine resets: whoever installs, uninstalls.
  static void Install(std::shared_ptr<const TextMetrics> metrics);
  static bool usingEstimates();
};

// The headless estimates.
class EstimatedTextMetrics : public TextMetrics {
 public:
  float Advance(std::uint32_t codePoint, int size, bool bold) const override;
};

// Lines of a plain text at `size` within `maxWidth`: one per '\n'; with `wrap` a line that is
// too wide breaks at its last space (the space dropped) or before a wide glyph, and a word
// wider than the line breaks where it must.
std::vector<std::string> WrapLines(const TextMetrics& metrics, const std::string& plain, int size,
                                   bool bold, float maxWidth, bool wrap);

// The code point at s[i], advancing i past it; a malformed byte counts as one code point of
// its own value.
std::uint32_t NextCodePoint(std::string_view s, size_t& i);
// CJK and other full-width code points.
bool IsWideCodePoint(std::uint32_t codePoint);

}  // namespace engine
