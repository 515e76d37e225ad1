/*
 * Turns rich text into styled runs and measures text for layout. MatchedTags keeps the properly
 * nested pairs among the tags ReadTag accepts; ParseRichText then walks the raw text and cuts it
 * at those tags. Layout works on plainText with the metrics in use, so bold and size tags do not
 * affect the measured lines, while the component's own style and font size do. Nothing is cached:
 * lines and the preferred sizes parse and wrap afresh on each call.
 */
#include "engine/ui/Text.h"

#include <cctype>
#include <cstdint>

#include "engine/ui/TextMetrics.h"

namespace engine {

namespace {

bool ParseHex(const std::string& h, Color& out) {
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  // Checks all digits first, so the helpers below never compute with the -1 that marks a bad one.
  for (char c : h)
    if (hex(c) < 0) return false;
  auto byte = [&](size_t i) { return (hex(h[i]) * 16 + hex(h[i + 1])) / 255.f; };
  // Times 17 doubles the digit: 8 becomes 136, the same as 88 in the long form.
  auto nib = [&](size_t i) { return hex(h[i]) * 17 / 255.f; };
  switch (h.size()) {
    case 3:
      out = {nib(0), nib(1), nib(2), 1.f};
      return true;
    case 4:
      out = {nib(0), nib(1), nib(2), nib(3)};
      return true;
    case 6:
      out = {byte(0), byte(2), byte(4), 1.f};
      return true;
    case 8:
      out = {byte(0), byte(2), byte(4), byte(6)};
      return true;
    default:
      return false;
  }
}

bool ParseColor(std::string v, Color& out) {
  // Quotes come off only as a matching pair; the size check keeps a lone quote from counting as
  // both ends.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    v = v.substr(1, v.size() - 2);
  if (!v.empty() && v[0] == '#') return ParseHex(v.substr(1), out);
  struct Named {
    const char* name;
    Color c;
  };
  static const Named names[] = {
      {"black", Color::black()},      {"white", Color::white()},
      {"red", Color::red()},          {"green", {0.f, 0.5f, 0.f}},
      {"blue", Color::blue()},        {"yellow", {1.f, 1.f, 0.f}},
      {"cyan", {0.f, 1.f, 1.f}},      {"magenta", {1.f, 0.f, 1.f}},
      {"grey", {0.5f, 0.5f, 0.5f}},   {"gray", {0.5f, 0.5f, 0.5f}},
      {"orange", {1.f, 0.647f, 0.f}}, {"lime", {0.f, 1.f, 0.f}},
      {"purple", {0.5f, 0.f, 0.5f}},  {"brown", {0.647f, 0.165f, 0.165f}},
  };
  for (const auto& n : names)
    if (v == n.name) {
      out = n.c;
      return true;
    }
  return false;
}

struct Tag {
  enum Kind { Bold, Italic, ColorTag, Size } kind;
  bool closing = false;
  Color color;
  int size = 0;
  size_t length = 0;  // bytes of the tag text
};

// A tag starting at raw[i] ('<'), or false.
bool ReadTag(const std::string& raw, size_t i, Tag& tag) {
  // The tag ends at the first '>'. For "<size=20>" at 0, end is 8, the body is "size=20" and
  // length is 9.
  size_t end = raw.find('>', i);
  if (end == std::string::npos) return false;
  std::string body = raw.substr(i + 1, end - i - 1);
  tag.length = end - i + 1;
  tag.closing = !body.empty() && body[0] == '/';
  if (tag.closing) body.erase(0, 1);
  std::string name = body, value;
  if (size_t eq = body.find('='); eq != std::string::npos) {
    name = body.substr(0, eq);
    value = body.substr(eq + 1);
  }
  if (tag.closing && !value.empty()) return false;
  if (name == "b")
    tag.kind = Tag::Bold;
  else if (name == "i")
    tag.kind = Tag::Italic;
  else if (name == "color")
    tag.kind = Tag::ColorTag;
  else if (name == "size")
    tag.kind = Tag::Size;
  else
    return false;
  if (tag.closing) return true;
  if (tag.kind == Tag::Bold || tag.kind == Tag::Italic) return value.empty();
  if (tag.kind == Tag::ColorTag) return ParseColor(value, tag.color);
  // At most four digits, which keeps std::stoi within range. A size of 0 is refused below because
  // 0 in a TextRun means the text's own size.
  if (value.empty() || value.size() > 4) return false;
  for (char c : value)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  tag.size = std::stoi(value);
  return tag.size > 0;
}

// Which tags in `raw` are real: an opening tag counts only with its matching closing tag
// (innermost first), and the other way round.
std::vector<std::pair<size_t, Tag>> MatchedTags(const std::string& raw) {
  std::vector<std::pair<size_t, Tag>> all;
  for (size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] != '<') continue;
    Tag t;
    if (ReadTag(raw, i, t)) all.push_back({i, t});
  }
  std::vector<bool> keep(all.size(), false);
  std::vector<size_t> open;
  for (size_t k = 0; k < all.size(); ++k) {
    if (!all[k].second.closing) {
      open.push_back(k);
      continue;
    }
    // A closing tag that does not match the innermost open one is dropped and the open one stays.
    // In "<b><i>x</b></i>" only the italic pair is kept, so "<b>" and "</b>" show as text.
    if (!open.empty() && all[open.back()].second.kind == all[k].second.kind) {
      keep[open.back()] = keep[k] = true;
      open.pop_back();
    }
  }
  std::vector<std::pair<size_t, Tag>> out;
  // Keeps the order of position, which ParseRichText needs to step through the tags with one
  // index.
  for (size_t k = 0; k < all.size(); ++k)
    if (keep[k]) out.push_back(all[k]);
  return out;
}

}  // namespace

std::vector<TextRun> Text::ParseRichText(const std::string& raw) {
  std::vector<TextRun> runs;
  auto tags = MatchedTags(raw);
  std::vector<Tag> stack;
  TextRun cur;
  auto style = [&]() {
    TextRun r;
    // Goes from the outermost tag to the innermost, so an inner colour or size replaces an outer
    // one while bold and italic add up.
    for (const Tag& t : stack) {
      if (t.kind == Tag::Bold) r.bold = true;
      if (t.kind == Tag::Italic) r.italic = true;
      if (t.kind == Tag::ColorTag) {
        r.hasColor = true;
        r.color = t.color;
      }
      if (t.kind == Tag::Size) r.size = t.size;
    }
    return r;
  };
  auto flush = [&]() {
    // Empty stretches are dropped, so adjacent tags leave no empty runs and an empty text gives no
    // runs at all.
    if (!cur.text.empty()) runs.push_back(cur);
    cur = style();
  };
  cur = style();
  size_t next = 0;
  for (size_t i = 0; i < raw.size();) {
    if (next < tags.size() && tags[next].first == i) {
      // Must come before the stack changes: the text gathered so far belongs to the old style.
      // "a<b>c</b>" gives a plain "a" and a bold "c".
      flush();
      const Tag& t = tags[next].second;
      if (t.closing) {
        if (!stack.empty()) stack.pop_back();
      } else {
        stack.push_back(t);
      }
      cur = style();
      i += t.length;
      ++next;
      continue;
    }
    cur.text += raw[i];
    ++i;
  }
  flush();
  return runs;
}

std::string Text::plainText() const {
  if (!supportRichText) return text_;
  std::string out;
  for (const TextRun& r : ParseRichText(text_)) out += r.text;
  return out;
}

std::vector<TextRun> Text::runs() const {
  // With rich text off there is exactly one run, even for an empty text.
  if (!supportRichText) {
    TextRun r;
    r.text = text_;
    return {r};
  }
  return ParseRichText(text_);
}

float Text::LineWidth(const std::string& plain, int size, bool bold) {
  return TextMetrics::current().LineWidth(plain, size, bold);
}

float Text::LineHeight(int size, float spacing) {
  return TextMetrics::current().LineHeight(size, spacing);
}

std::vector<std::string> Text::Wrap(const std::string& plain, int size, float maxWidth, bool wrap,
                                    bool bold) {
  return WrapLines(TextMetrics::current(), plain, size, bold, maxWidth, wrap);
}

bool Text::bold() const {
  return fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic;
}

bool Text::Fits(int size, Vector2 area) const {
  std::string plain = plainText();
  bool wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
  auto ls = Wrap(plain, size, area.x, wrap, bold());
  // Without wrapping, one line that is too wide is enough to fail. With wrapping, only the height
  // below decides, with a small allowance for float rounding.
  if (!wrap)
    for (const auto& l : ls)
      if (LineWidth(l, size, bold()) > area.x) return false;
  return ls.size() * LineHeight(size, lineSpacing) <= area.y + 0.001f;
}

int Text::fontSizeUsedForBestFit() const {
  if (!resizeTextForBestFit) return fontSize;
  RectTransform* rt = rectTransform();
  if (!rt) return fontSize;
  Vector2 area = rt->rect().size();
  // The minimum is raised to at least 1 and the maximum to at least the minimum, so limits given
  // the wrong way round collapse to the minimum.
  int lo = std::max(1, resizeTextMinSize), hi = std::max(lo, resizeTextMaxSize);
  // Searches downwards, so the first fit is the largest. The minimum is returned untested and may
  // overflow the rect. Each size tried wraps the whole text again, so a wide range costs more.
  for (int s = hi; s > lo; --s)
    if (Fits(s, area)) return s;
  return lo;
}

std::vector<std::string> Text::lines() const {
  RectTransform* rt = rectTransform();
  // Without a rect the width is infinite and only '\n' breaks lines.
  float width = rt ? rt->rect().width : Mathf::Infinity;
  return Wrap(plainText(), fontSizeUsedForBestFit(), width,
              horizontalOverflow == HorizontalWrapMode::Wrap, bold());
}

// The widest line at fontSize, split only at '\n'. It depends on neither the rect nor the best-fit
// size.
float Text::preferredWidth() const {
  float w = 0.f;
  for (const auto& l : Wrap(plainText(), fontSize, Mathf::Infinity, false, bold()))
    w = std::max(w, LineWidth(l, fontSize, bold()));
  return w;
}

// Wraps at the rect's current width, so the width has to be settled before this height is
// meaningful. Like preferredWidth it uses fontSize rather than the best-fit size.
float Text::preferredHeight() const {
  RectTransform* rt = rectTransform();
  float width = rt ? rt->rect().width : Mathf::Infinity;
  auto ls =
      Wrap(plainText(), fontSize, width, horizontalOverflow == HorizontalWrapMode::Wrap, bold());
  return ls.size() * LineHeight(fontSize, lineSpacing);
}

}  // namespace engine
