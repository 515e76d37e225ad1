/*
 * Supplies the metrics that text is measured with, and breaks text into lines. One shared slot
 * holds the installed metrics, and current() falls back to the built-in estimates while it is
 * empty. WrapLines and LineWidth both step through UTF-8 with NextCodePoint and add up Advance for
 * each code point.
 */
#include "engine/ui/TextMetrics.h"

namespace engine {

namespace {
std::shared_ptr<const TextMetrics>& Installed() {
  static std::shared_ptr<const TextMetrics> metrics;
  return metrics;
}
const EstimatedTextMetrics& Estimates() {
  static const EstimatedTextMetrics estimates;
  return estimates;
}
}  // namespace

float TextMetrics::LineWidth(std::string_view utf8, int size, bool bold) const {
  float w = 0.f;
  for (size_t i = 0; i < utf8.size();) w += Advance(NextCodePoint(utf8, i), size, bold);
  return w;
}

float TextMetrics::LineHeight(int size, float lineSpacing) const {
  return size * 1.2f * lineSpacing;
}

// The reference is good only while its metrics stay installed or are owned elsewhere, so fetch it
// again after Install.
const TextMetrics& TextMetrics::current() {
  const auto& m = Installed();
  return m ? *m : static_cast<const TextMetrics&>(Estimates());
}

void TextMetrics::Install(std::shared_ptr<const TextMetrics> metrics) {
  Installed() = std::move(metrics);
}

bool TextMetrics::usingEstimates() { return !Installed(); }

float EstimatedTextMetrics::Advance(std::uint32_t codePoint, int size, bool) const {
  return (IsWideCodePoint(codePoint) ? 1.f : 0.5f) * size;
}

// Needs i < s.size(). It moves i by at least one byte, so loops over malformed text still end.
std::uint32_t NextCodePoint(std::string_view s, size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  // The lead byte's top bits give the length; a stray continuation byte counts as 1.
  int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
  if (i + len > s.size()) len = 1;
  // Masks off the length bits, then each further byte adds six: E4 B8 AD gives 4, 0x138, 0x4E2D.
  std::uint32_t cp = len == 1 ? c : c & (0x7F >> len);
  for (int k = 1; k < len; ++k) {
    unsigned char n = static_cast<unsigned char>(s[i + k]);
    if ((n & 0xC0) != 0x80) {
      len = 1;
      cp = c;
      break;
    }
    cp = (cp << 6) | (n & 0x3F);
  }
  i += len;
  return cp;
}

bool IsWideCodePoint(std::uint32_t cp) {
  return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) ||
         (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
         (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
         (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x1F300 && cp <= 0x1FAFF) ||
         (cp >= 0x20000 && cp <= 0x3FFFD);
}

std::vector<std::string> WrapLines(const TextMetrics& metrics, const std::string& plain, int size,
                                   bool bold, float maxWidth, bool wrap) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    size_t nl = plain.find('\n', start);
    std::string para =
        plain.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    // An empty text gives one empty line, and a trailing '\n' adds an empty last line.
    if (!wrap || metrics.LineWidth(para, size, bold) <= maxWidth) {
      lines.push_back(para);
    } else {
      std::string line;
      float width = 0.f;
      size_t lastBreak = std::string::npos;  // byte in `line` after which it may break
      for (size_t i = 0; i < para.size();) {
        size_t at = i;
        std::uint32_t cp = NextCodePoint(para, i);
        std::string glyph = para.substr(at, i - at);
        float adv = metrics.Advance(cp, size, bold);
        // The test for an empty line lets a glyph wider than maxWidth stand alone instead of
        // producing empty lines.
        if (width + adv > maxWidth && !line.empty()) {
          if (cp == ' ') {
            lines.push_back(line);
            line.clear();
            width = 0.f;
            lastBreak = std::string::npos;
            continue;
          }
          // Carries the unfinished word over. With glyphs 5 wide and a maxWidth of 30, "ab cdefg"
          // overflows at 'f': "ab" is pushed and "cde" goes on at width 15. A wide glyph may start
          // a line itself, so nothing is carried.
          if (lastBreak != std::string::npos && !IsWideCodePoint(cp)) {
            std::string rest = line.substr(lastBreak);
            std::string head = line.substr(0, lastBreak);
            while (!head.empty() && head.back() == ' ') head.pop_back();
            lines.push_back(head);
            line = rest;
            width = metrics.LineWidth(line, size, bold);
          } else {
            lines.push_back(line);
            line.clear();
            width = 0.f;
          }
          // The old offset pointed into the line just pushed.
          lastBreak = std::string::npos;
        }
        line += glyph;
        width += adv;
        if (cp == ' ' || IsWideCodePoint(cp)) lastBreak = line.size();
      }
      lines.push_back(line);
    }
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return lines;
}

}  // namespace engine
