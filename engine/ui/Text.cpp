#include "engine/ui/Text.h"

#include <cctype>
#include <cstdint>

namespace engine {

namespace {

// Code point at s[i] (advancing i); malformed bytes count as one narrow glyph.
std::uint32_t NextCodePoint(const std::string& s, size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
  if (i + len > s.size()) len = 1;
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

bool IsWide(std::uint32_t cp) {
  return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) ||
         (cp >= 0xAC00 && cp <= 0xD7A3) || (cp >= 0xF900 && cp <= 0xFAFF) ||
         (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60) ||
         (cp >= 0xFFE0 && cp <= 0xFFE6) || (cp >= 0x1F300 && cp <= 0x1FAFF) ||
         (cp >= 0x20000 && cp <= 0x3FFFD);
}

float Advance(std::uint32_t cp, int size) { return (IsWide(cp) ? 1.f : 0.5f) * size; }

bool ParseHex(const std::string& h, Color& out) {
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  for (char c : h)
    if (hex(c) < 0) return false;
  auto byte = [&](size_t i) { return (hex(h[i]) * 16 + hex(h[i + 1])) / 255.f; };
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
    if (!open.empty() && all[open.back()].second.kind == all[k].second.kind) {
      keep[open.back()] = keep[k] = true;
      open.pop_back();
    }
  }
  std::vector<std::pair<size_t, Tag>> out;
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
    if (!cur.text.empty()) runs.push_back(cur);
    cur = style();
  };
  cur = style();
  size_t next = 0;
  for (size_t i = 0; i < raw.size();) {
    if (next < tags.size() && tags[next].first == i) {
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
  if (!supportRichText) {
    TextRun r;
    r.text = text_;
    return {r};
  }
  return ParseRichText(text_);
}

float Text::LineWidth(const std::string& plain, int size) {
  float w = 0.f;
  for (size_t i = 0; i < plain.size();) w += Advance(NextCodePoint(plain, i), size);
  return w;
}

float Text::LineHeight(int size, float spacing) { return size * 1.2f * spacing; }

std::vector<std::string> Text::Wrap(const std::string& plain, int size, float maxWidth, bool wrap) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    size_t nl = plain.find('\n', start);
    std::string para =
        plain.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
    if (!wrap || LineWidth(para, size) <= maxWidth) {
      lines.push_back(para);
    } else {
      std::string line;
      float width = 0.f;
      size_t lastBreak = std::string::npos;  // byte in `line` after which it may break
      for (size_t i = 0; i < para.size();) {
        size_t at = i;
        std::uint32_t cp = NextCodePoint(para, i);
        std::string glyph = para.substr(at, i - at);
        float adv = Advance(cp, size);
        if (width + adv > maxWidth && !line.empty()) {
          if (cp == ' ') {
            lines.push_back(line);
            line.clear();
            width = 0.f;
            lastBreak = std::string::npos;
            continue;
          }
          if (lastBreak != std::string::npos && !IsWide(cp)) {
            std::string rest = line.substr(lastBreak);
            std::string head = line.substr(0, lastBreak);
            while (!head.empty() && head.back() == ' ') head.pop_back();
            lines.push_back(head);
            line = rest;
            width = LineWidth(line, size);
          } else {
            lines.push_back(line);
            line.clear();
            width = 0.f;
          }
          lastBreak = std::string::npos;
        }
        line += glyph;
        width += adv;
        if (cp == ' ' || IsWide(cp)) lastBreak = line.size();
      }
      lines.push_back(line);
    }
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return lines;
}

bool Text::Fits(int size, Vector2 area) const {
  std::string plain = plainText();
  bool wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
  auto ls = Wrap(plain, size, area.x, wrap);
  if (!wrap)
    for (const auto& l : ls)
      if (LineWidth(l, size) > area.x) return false;
  return ls.size() * LineHeight(size, lineSpacing) <= area.y + 0.001f;
}

int Text::fontSizeUsedForBestFit() const {
  if (!resizeTextForBestFit) return fontSize;
  RectTransform* rt = rectTransform();
  if (!rt) return fontSize;
  Vector2 area = rt->rect().size();
  int lo = std::max(1, resizeTextMinSize), hi = std::max(lo, resizeTextMaxSize);
  for (int s = hi; s > lo; --s)
    if (Fits(s, area)) return s;
  return lo;
}

std::vector<std::string> Text::lines() const {
  RectTransform* rt = rectTransform();
  float width = rt ? rt->rect().width : Mathf::Infinity;
  return Wrap(plainText(), fontSizeUsedForBestFit(), width,
              horizontalOverflow == HorizontalWrapMode::Wrap);
}

float Text::preferredWidth() const {
  float w = 0.f;
  for (const auto& l : Wrap(plainText(), fontSize, Mathf::Infinity, false))
    w = std::max(w, LineWidth(l, fontSize));
  return w;
}

float Text::preferredHeight() const {
  RectTransform* rt = rectTransform();
  float width = rt ? rt->rect().width : Mathf::Infinity;
  auto ls = Wrap(plainText(), fontSize, width, horizontalOverflow == HorizontalWrapMode::Wrap);
  return ls.size() * LineHeight(fontSize, lineSpacing);
}

}  // namespace engine
