/*
 * Splits configuration text into strings or integers, working on UTF-8 bytes through string views.
 * Trim strips one white-space sequence at a time from each end, and both the splitters and the
 * integer parser start from its result. The integer splitter passes each part to the parser, so
 * spaces around a single number are accepted too.
 */
#include "foundation/StringExt.h"

#include <charconv>
#include <cstring>

namespace game {
namespace {
// Length of the white-space sequence at the front of s (0 when none).
size_t LeadingSpace(std::string_view s) {
  if (s.empty()) return 0;
  unsigned char c = static_cast<unsigned char>(s[0]);
  // The range from tab to carriage return also takes in line feed, vertical tab and form feed. The
  // two checks below match the UTF-8 bytes of the no-break space (two bytes) and the ideographic
  // space (three), so the whole character is removed at once.
  if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
  if (s.substr(0, 2) == "\xC2\xA0") return 2;
  if (s.substr(0, 3) == "\xE3\x80\x80") return 3;
  return 0;
}
size_t TrailingSpace(std::string_view s) {
  if (s.empty()) return 0;
  unsigned char c = static_cast<unsigned char>(s.back());
  if (c == ' ' || (c >= '\t' && c <= '\r')) return 1;
  if (s.size() >= 2 && s.substr(s.size() - 2) == "\xC2\xA0") return 2;
  if (s.size() >= 3 && s.substr(s.size() - 3) == "\xE3\x80\x80") return 3;
  return 0;
}
}  // namespace

std::string_view StringExt::Trim(std::string_view s) {
  while (size_t n = LeadingSpace(s)) s.remove_prefix(n);
  while (size_t n = TrailingSpace(s)) s.remove_suffix(n);
  return s;
}

bool StringExt::TryParseInt32(std::string_view text, std::int32_t& out) {
  std::string_view s = Trim(text);
  // from_chars accepts a minus but no plus, so the plus is removed by hand. The check after it
  // rejects "+-5", which would otherwise be read as -5.
  if (!s.empty() && s[0] == '+') {
    s.remove_prefix(1);
    if (!s.empty() && s[0] == '-') return false;
  }
  if (s.empty()) return false;
  std::int32_t v = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v, 10);
  // Both tests are needed: ec catches text without digits and values beyond 32 bits, ptr catches
  // leftovers as in "12a". On failure out keeps its old value.
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return false;
  out = v;
  return true;
}

std::vector<std::string> StringExt::Convert2IntArrayOne(std::string_view text) {
  std::string_view s = Trim(text);
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    size_t bar = s.find('|', start);
    if (bar == std::string_view::npos) {
      // The rest after the last bar is also a part, so "a||" gives "a", "", "" and an empty text
      // gives one empty string.
      parts.emplace_back(s.substr(start));
      break;
    }
    parts.emplace_back(s.substr(start, bar - start));
    start = bar + 1;
  }
  return parts;
}

std::vector<std::int32_t> StringExt::Convert2IntArrayTwo(std::string_view text) {
  // Tested before trimming: an empty text gives 0, while a text of spaces only trims to nothing
  // and gives -1 through the final flush.
  if (text.empty()) return {0};
  std::string_view s = Trim(text);
  static constexpr std::string_view kSeparators[] = {";", "\xEF\xBC\x9B", ":", "\xEF\xBC\x9A"};
  std::vector<std::int32_t> values;
  size_t start = 0;
  size_t i = 0;
  auto flush = [&](size_t end) {
    std::int32_t v = -1;
    if (!TryParseInt32(s.substr(start, end - start), v)) v = -1;
    values.push_back(v);
  };
  while (i < s.size()) {
    size_t matched = 0;
    // Full-width separators take three bytes, so the scan skips the length of the one matched.
    // "1;x:3" gives 1, -1, 3.
    for (std::string_view sep : kSeparators) {
      if (s.substr(i, sep.size()) == sep) {
        matched = sep.size();
        break;
      }
    }
    if (matched) {
      flush(i);
      i += matched;
      start = i;
    } else {
      ++i;
    }
  }
  // The last part has no separator behind it; "5;" therefore ends with an empty part and gives 5,
  // -1.
  flush(s.size());
  return values;
}

}  // namespace game
