/*
 * Turns the text of one table cell into a number, a list or a map. The list methods cut the cell
 * with Split and parse each part, while the six map methods share ParseDict, which reaches
 * ParseInt and ParseFloat through the ParseInto overloads. The first bad part ends the work with
 * nullopt, so a caller does not get a half-filled container. For lists and maps an empty cell is
 * no failure and gives an empty container.
 */
#include "config/SheetGenCommonFunc.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace game {
namespace {

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Tests the raw cell, untrimmed and case-sensitive: a single space or "null" is not empty and goes
// on to the parsers.
bool IsEmptyCell(std::string_view s) { return s.empty() || s == "NULL"; }

void SetError(std::string* error, std::string message) {
  if (error) *error = std::move(message);
}

std::string Quote(std::string_view s) {
  constexpr std::size_t kMax = 40;
  std::string q = "'";
  q += s.size() > kMax ? std::string(s.substr(0, kMax)) + "..." : std::string(s);
  q += "'";
  return q;
}

// The parts are views into s. Empty ones are kept: "1,,2" gives "1", "" and "2", and an empty text
// gives one empty part, so ParseDict may read parts[0] unchecked.
std::vector<std::string_view> Split(std::string_view s, char sep) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = s.find(sep, start);
    if (at == std::string_view::npos) {
      parts.push_back(s.substr(start));
      return parts;
    }
    parts.push_back(s.substr(start, at - start));
    start = at + 1;
  }
}

// Key and value parsers for the maps, one per stored type.
bool ParseInto(std::string_view s, std::int32_t& out, std::string* error) {
  auto v = SheetGenCommonFunc::ParseInt(s, error);
  if (!v) return false;
  out = *v;
  return true;
}
bool ParseInto(std::string_view s, float& out, std::string* error) {
  auto v = SheetGenCommonFunc::ParseFloat(s, error);
  if (!v) return false;
  out = *v;
  return true;
}
bool ParseInto(std::string_view s, std::string& out, std::string*) {
  out = std::string(s);
  return true;
}

template <class K>
std::string KeyText(const K& k) {
  if constexpr (std::is_same_v<K, std::string>) {
    return Quote(k);
  } else {
    return std::to_string(k);
  }
}

// Cuts the cell into entries at split1 and each entry at split2. With '|' and ':' the cell
// "1:10|2:20" maps 1 to 10 and 2 to 20. Parts after the second are ignored.
template <class K, class V>
std::optional<OrderedDict<K, V>> ParseDict(std::string_view str, char split1, char split2,
                                           std::string* error) {
  OrderedDict<K, V> dict;
  if (IsEmptyCell(str)) return dict;
  for (std::string_view entry : Split(str, split1)) {
    const auto parts = Split(entry, split2);
    // An empty numeric key stays 0 instead of failing, so the empty entry after a trailing split1
    // adds key 0 with a default value, and a second such entry is refused as a repeated key.
    K key{};
    if constexpr (std::is_same_v<K, std::string>) {
      key = std::string(parts[0]);
    } else if (!parts[0].empty()) {
      if (!ParseInto(parts[0], key, error)) return std::nullopt;
    }
    // An entry without split2 keeps the default value, 0 or the empty string. With split2 but
    // nothing after it, as in "5:", a numeric value fails.
    V value{};
    if (parts.size() > 1 && !ParseInto(parts[1], value, error)) return std::nullopt;
    if (!dict.Add(key, std::move(value))) {
      SetError(error, "repeated key " + KeyText(key) + " in map " + Quote(str));
      return std::nullopt;
    }
  }
  return dict;
}

}  // namespace

std::optional<std::int32_t> SheetGenCommonFunc::ParseInt(std::string_view text,
                                                         std::string* error) {
  std::string_view s = TrimBlanks(text);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) {
    SetError(error, "not an integer: " + Quote(text));
    return std::nullopt;
  }
  for (char c : s) {
    if (!IsDigit(c)) {
      SetError(error, "not an integer: " + Quote(text));
      return std::nullopt;
    }
  }
  while (s.size() > 1 && s.front() == '0') s.remove_prefix(1);
  std::uint64_t magnitude = 0;
  // Leading zeros are gone by now, so more than 10 digits must be out of range, while up to 10
  // digits fit the 64-bit magnitude. The conversion below therefore needs no check of its own.
  if (s.size() > 10) {
    SetError(error, "integer out of range: " + Quote(text));
    return std::nullopt;
  }
  std::from_chars(s.data(), s.data() + s.size(), magnitude);
  // The sign is applied in 64 bits so that -2147483648 passes, though its magnitude alone is
  // beyond the 32-bit maximum.
  const std::int64_t value =
      negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
  if (value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::int32_t>::max()) {
    SetError(error, "integer out of range: " + Quote(text));
    return std::nullopt;
  }
  return static_cast<std::int32_t>(value);
}

// Checks the form while copying the number into clean without its sign and commas, then converts
// that copy: "-1,234.5" becomes "1234.5", and the sign is put back at the end.
std::optional<float> SheetGenCommonFunc::ParseFloat(std::string_view text, std::string* error) {
  const std::string_view s = TrimBlanks(text);
  std::string clean;
  clean.reserve(s.size());
  std::size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  std::size_t digits = 0;
  // Whole part, with "," allowed between digits.
  while (i < s.size()) {
    if (IsDigit(s[i])) {
      clean += s[i++];
      ++digits;
    } else if (s[i] == ',' && digits > 0 && i + 1 < s.size() && IsDigit(s[i + 1])) {
      // A comma is dropped only between two digits. Groups need not be of three, so "1,2" reads as
      // 12, while "1,,2" leaves the loop and is refused.
      ++i;
    } else {
      break;
    }
  }
  if (i < s.size() && s[i] == '.') {
    clean += s[i++];
    while (i < s.size() && IsDigit(s[i])) {
      clean += s[i++];
      ++digits;
    }
  }
  if (digits > 0 && i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    clean += 'e';
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) clean += s[i++];
    std::size_t expDigits = 0;
    while (i < s.size() && IsDigit(s[i])) {
      clean += s[i++];
      ++expDigits;
    }
    // An exponent mark without digits, as in "1e", voids the whole number through the test below.
    if (expDigits == 0) digits = 0;
  }
  if (digits == 0 || i != s.size()) {
    SetError(error, "not a number: " + Quote(text));
    return std::nullopt;
  }
  // Parsed as double first, so that 1e39 can be compared with the float maximum and refused before
  // the cast.
  double value = 0.0;
  const auto res = std::from_chars(clean.data(), clean.data() + clean.size(), value);
  if (res.ec != std::errc() || res.ptr != clean.data() + clean.size() || !std::isfinite(value) ||
      std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) {
    SetError(error, "number out of range: " + Quote(text));
    return std::nullopt;
  }
  return static_cast<float>(negative ? -value : value);
}

// Empty parts are skipped: "1,,2," gives 1 and 2. A part made only of blanks is not empty and
// fails in ParseInt.
std::optional<std::vector<std::int32_t>> SheetGenCommonFunc::GetListInt(std::string_view str,
                                                                        char split,
                                                                        std::string* error) {
  std::vector<std::int32_t> list;
  if (IsEmptyCell(str)) return list;
  if (str.find(split) == std::string_view::npos) {
    auto v = ParseInt(str, error);
    if (!v) return std::nullopt;
    list.push_back(*v);
    return list;
  }
  for (std::string_view part : Split(str, split)) {
    if (part.empty()) continue;
    auto v = ParseInt(part, error);
    if (!v) return std::nullopt;
    list.push_back(*v);
  }
  return list;
}

// Unlike in GetListInt, an empty part is an error here, so a trailing separator refuses the cell.
// With ',' as the separator, "1,234" gives 1 and 234, because the split comes first.
std::optional<std::vector<float>> SheetGenCommonFunc::GetListFloat(std::string_view str, char split,
                                                                   std::string* error) {
  std::vector<float> list;
  if (IsEmptyCell(str)) return list;
  for (std::string_view part : Split(str, split)) {
    auto v = ParseFloat(part, error);
    if (!v) return std::nullopt;
    list.push_back(*v);
  }
  return list;
}

// Keeps empty parts and blanks, so "a,,b" gives three strings. No input makes it return nullopt.
std::optional<std::vector<std::string>> SheetGenCommonFunc::GetListString(std::string_view str,
                                                                          char split,
                                                                          std::string*) {
  std::vector<std::string> list;
  if (IsEmptyCell(str)) return list;
  for (std::string_view part : Split(str, split)) list.emplace_back(part);
  return list;
}

std::optional<OrderedDict<std::int32_t, std::int32_t>> SheetGenCommonFunc::GetDictIntInt(
    std::string_view str, char split1, char split2, std::string* error) {
  return ParseDict<std::int32_t, std::int32_t>(str, split1, split2, error);
}
std::optional<OrderedDict<std::int32_t, float>> SheetGenCommonFunc::GetDictIntFloat(
    std::string_view str, char split1, char split2, std::string* error) {
  return ParseDict<std::int32_t, float>(str, split1, split2, error);
}
std::optional<OrderedDict<std::int32_t, std::string>> SheetGenCommonFunc::GetDictIntString(
    std::string_view str, char split1, char split2, std::string* error) {
  return ParseDict<std::int32_t, std::string>(str, split1, split2, error);
}
std::optional<OrderedDict<std::string, std::int32_t>> SheetGenCommonFunc::GetDictStringInt(
    std::string_view str, char split1, char split2, std::string* error) {
  return ParseDict<std::string, std::int32_t>(str, split1, split2, error);
}
std::optional<OrderedDict<std::string, float>> SheetGenCommonFunc::GetDictStringFloat(
    std::string_view str, char split1, char split2, std::string* error) {
  return ParseDict<std::string, float>(str, split1, split2, error);
}
std::optional<OrderedDict<std::string, std::string>> SheetGenCommonFunc::GetDictStringString(
    std::string_view str, char split1, char split2, std::string* error) {
  return ParseDict<std::string, std::string>(str, split1, split2, error);
}

}  // namespace game
