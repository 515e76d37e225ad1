/*
 * Turns composite format texts and single values into strings. TryFormat walks the text and hands
 * each opening brace that is not doubled to Placeholder, which parses index, alignment and format
 * and calls ToString for the value. ToString sends one-letter formats to the integer, hex, fixed
 * or general writer and other number formats to Custom. Apart from hex and plain integer text,
 * finite numbers pass through Digits, a string of decimal digits, so rounding to places and
 * grouping work on characters.
 */
#include "engine/i18n/Format.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

// A non-negative decimal: value = 0.d x 10^scale; d has no trailing zeros ("" is zero).
struct Digits {
  // 12.5 is "125" with scale 2, and 0.05 is "5" with scale -1.
  std::string d;
  int scale = 0;
  // Stays set for a floating -0.0 and for a negative that rounds to zero, so writing a minus needs
  // an IsZero test as well.
  bool neg = false;
  bool IsZero() const { return d.empty(); }
};

void StripZeros(Digits& n) {
  while (!n.d.empty() && n.d.back() == '0') n.d.pop_back();
  std::size_t lead = 0;
  while (lead < n.d.size() && n.d[lead] == '0') ++lead;
  if (lead) {
    n.d.erase(0, lead);
    // Each leading zero dropped lowers the scale to keep the value: "05" at scale 2 becomes "5" at
    // scale 1, both 5.
    n.scale -= static_cast<int>(lead);
  }
  if (n.d.empty()) n.scale = 0;
}

// `sig` significant digits of a finite double, correctly rounded.
Digits FromDouble(double v, int sig) {
  Digits r;
  r.neg = std::signbit(v);
  double a = std::fabs(v);
  if (a == 0) return r;
  char buf[128];
  // 12.5 with 7 digits prints as "1.250000e+01": the loop gathers "1250000", the exponent 1 gives
  // scale 2, and stripping leaves "125". Taking digits only also skips the decimal point,
  // whichever character the locale uses. Precision has at most two digits, so sig stays below 100
  // and the text fits the buffer.
  std::snprintf(buf, sizeof buf, "%.*e", sig - 1, a);
  const char* p = buf;
  for (; *p && *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9') r.d.push_back(*p);
  }
  int exp = (*p == 'e') ? std::atoi(p + 1) : 0;
  r.scale = exp + 1;
  StripZeros(r);
  return r;
}

Digits FromUnsigned(std::uint64_t v, bool neg) {
  Digits r;
  r.neg = neg;
  r.d = std::to_string(v);
  r.scale = static_cast<int>(r.d.size());
  StripZeros(r);
  return r;
}

std::uint64_t Magnitude(std::int64_t v) {
  // Negating the lowest int64 would overflow, so v + 1 is negated and the missing 1 is added back
  // as unsigned.
  return v < 0 ? static_cast<std::uint64_t>(-(v + 1)) + 1 : static_cast<std::uint64_t>(v);
}

// Rounds half away from zero so that at most `count` digits remain in d.
void RoundToCount(Digits& n, int count) {
  // A negative count means that even the first digit lies more than one place below the last one
  // kept, so the value is zero.
  if (count < 0) {
    n.d.clear();
    n.scale = 0;
    return;
  }
  if (static_cast<std::size_t>(count) >= n.d.size()) return;
  bool up = n.d[static_cast<std::size_t>(count)] >= '5';
  n.d.resize(static_cast<std::size_t>(count));
  if (up) {
    // The carry turns trailing nines into zeros. If it runs off the front, a 1 goes there and the
    // scale grows: "996" cut to 2 digits becomes "00", then "100" at scale + 1, and is stripped to
    // "1".
    int i = count - 1;
    while (i >= 0 && n.d[static_cast<std::size_t>(i)] == '9') {
      n.d[static_cast<std::size_t>(i)] = '0';
      --i;
    }
    if (i < 0) {
      n.d.insert(n.d.begin(), '1');
      ++n.scale;
    } else {
      ++n.d[static_cast<std::size_t>(i)];
    }
  }
  StripZeros(n);
}

void RoundToDecimals(Digits& n, int decimals) {
  if (n.IsZero()) return;
  // The scale is the number of digits before the point, so this sum is how many digits to keep.
  // For 0.006 at 2 decimals it is -2 + 2 = 0: the 6 rounds up into a new "1" at scale -1, which is
  // 0.01.
  RoundToCount(n, n.scale + decimals);
}

// Integer digits ("" when below one) and fraction digits (exact, no padding).
void SplitFixed(const Digits& n, std::string& ip, std::string& fp) {
  ip.clear();
  fp.clear();
  if (n.IsZero()) return;
  // The value is below one, and the negative scale counts the zeros after the point: 0.05 has
  // scale -1 and gives the fraction "05".
  if (n.scale <= 0) {
    fp.assign(static_cast<std::size_t>(-n.scale), '0');
    fp += n.d;
    return;
  }
  auto s = static_cast<std::size_t>(n.scale);
  // Stripped zeros come back here: "12" at scale 4 is 1200.
  if (n.d.size() <= s) {
    ip = n.d + std::string(s - n.d.size(), '0');
  } else {
    ip = n.d.substr(0, s);
    fp = n.d.substr(s);
  }
}

std::string Group(const std::string& ip) {
  std::string out;
  int len = static_cast<int>(ip.size());
  for (int i = 0; i < len; ++i) {
    // A comma goes in wherever a multiple of three digits is left: for "1234567" before i = 1 and
    // i = 4. The i > 0 test keeps "123" from starting with one.
    if (i > 0 && (len - i) % 3 == 0) out.push_back(',');
    out.push_back(ip[static_cast<std::size_t>(i)]);
  }
  return out;
}

bool IsIntegral(const FormatArg& a) {
  return a.kind() == FormatArg::Kind::Int || a.kind() == FormatArg::Kind::UInt;
}

Digits ToDigits(const FormatArg& a, int floatSig) {
  switch (a.kind()) {
    case FormatArg::Kind::Int:
      return FromUnsigned(Magnitude(a.asInt()), a.asInt() < 0);
    case FormatArg::Kind::UInt:
      return FromUnsigned(a.asUInt(), false);
    default:
      return FromDouble(a.asDouble(), floatSig);
  }
}

int DefaultSig(const FormatArg& a) { return a.kind() == FormatArg::Kind::Float ? 7 : 15; }

std::string NonFinite(double v) {
  if (std::isnan(v)) return "NaN";
  return v < 0 ? "-Infinity" : "Infinity";
}

std::string General(const FormatArg& a, int precision, bool lower) {
  Digits n;
  int p = precision;
  if (IsIntegral(a)) {
    n = ToDigits(a, 0);
    // Without a precision an integer keeps all its digits, so it is neither rounded nor written
    // with an exponent. Zero has scale 0, hence the lower bound of 1.
    if (p <= 0) p = std::max(1, n.scale);
    RoundToCount(n, p);
  } else {
    if (p <= 0) p = DefaultSig(a);
    n = FromDouble(a.asDouble(), p);
  }
  if (n.IsZero()) return "0";
  std::string out = n.neg ? "-" : "";
  // The scale is tested after rounding: 999 with G2 becomes "1" at scale 4, which exceeds 2, and
  // is written "1E+03". At the small end 0.0001 has scale -3 and stays fixed, while 0.00001 has
  // scale -4 and gives "1E-05".
  if (n.scale > p || n.scale < -3) {
    out.push_back(n.d[0]);
    if (n.d.size() > 1) out += "." + n.d.substr(1);
    int e = n.scale - 1;
    out.push_back(lower ? 'e' : 'E');
    out.push_back(e < 0 ? '-' : '+');
    std::string ed = std::to_string(std::abs(e));
    if (ed.size() < 2) ed.insert(ed.begin(), '0');
    out += ed;
    return out;
  }
  std::string ip, fp;
  SplitFixed(n, ip, fp);
  out += ip.empty() ? "0" : ip;
  if (!fp.empty()) out += "." + fp;
  return out;
}

std::string Fixed(const FormatArg& a, int decimals, bool grouped) {
  // A floating value is reduced to 7 or 15 significant digits before it is rounded to decimals.
  // The double 2.675 is stored slightly below that, but its 15 digits read "2675", so F2 gives
  // "2.68".
  Digits n = ToDigits(a, IsIntegral(a) ? 0 : DefaultSig(a));
  RoundToDecimals(n, decimals);
  std::string ip, fp;
  SplitFixed(n, ip, fp);
  if (ip.empty()) ip = "0";
  // Tested after rounding, so -0.001 with F2 is "0.00" without a minus.
  std::string out = (n.neg && !n.IsZero()) ? "-" : "";
  out += grouped ? Group(ip) : ip;
  if (decimals > 0) {
    // The rounded fraction has at most `decimals` digits, so this only pads: 2.5 with F2 gets
    // "50".
    fp.resize(static_cast<std::size_t>(decimals), '0');
    out += "." + fp;
  }
  return out;
}

std::string DefaultText(const FormatArg& a) {
  switch (a.kind()) {
    case FormatArg::Kind::Int:
      return std::to_string(a.asInt());
    case FormatArg::Kind::UInt:
      return std::to_string(a.asUInt());
    case FormatArg::Kind::Bool:
      return a.asInt() ? "True" : "False";
    case FormatArg::Kind::Text:
      return a.asText();
    default:
      if (!std::isfinite(a.asDouble())) return NonFinite(a.asDouble());
      return General(a, 0, false);
  }
}

// Standard format: one letter and up to two digits of precision.
bool ParseStandard(std::string_view f, char& letter, int& precision) {
  if (f.empty() || f.size() > 3 || !std::isalpha(static_cast<unsigned char>(f[0]))) return false;
  // -1 tells "no precision given" from an explicit 0, so "F" can default to 2 decimals while "F0"
  // gives none.
  precision = -1;
  if (f.size() > 1) {
    precision = 0;
    for (std::size_t i = 1; i < f.size(); ++i) {
      if (!std::isdigit(static_cast<unsigned char>(f[i]))) return false;
      precision = precision * 10 + (f[i] - '0');
    }
  }
  letter = f[0];
  return true;
}

std::string Hex(const FormatArg& a, int precision, bool lower) {
  std::uint64_t v;
  if (a.kind() == FormatArg::Kind::Int) {
    v = static_cast<std::uint64_t>(a.asInt());
    // Sign extension filled the upper bits, so they are masked to the argument's own width: an
    // 8-bit -1 gives "FF". A 64-bit value skips this, because a shift by 64 is undefined.
    if (a.bits() < 64) v &= (std::uint64_t{1} << a.bits()) - 1;
  } else {
    v = a.asUInt();
  }
  const char* digits = lower ? "0123456789abcdef" : "0123456789ABCDEF";
  std::string out;
  // The body runs at least once, so zero gives "0".
  do {
    out.insert(out.begin(), digits[v & 15]);
    v >>= 4;
  } while (v);
  if (precision > 0 && static_cast<int>(out.size()) < precision) {
    out.insert(0, static_cast<std::size_t>(precision) - out.size(), '0');
  }
  return out;
}

// Walks a custom format: fn(index, c, literal) for each character; quoted text and escaped
// characters come as literals, the quotes and backslashes themselves are dropped.
template <class Fn>
void Walk(std::string_view f, Fn fn) {
  char quote = 0;
  for (std::size_t i = 0; i < f.size(); ++i) {
    char c = f[i];
    // Inside quotes a backslash and the other quote mark are plain text. A quote that is never
    // closed makes the rest of the format literal.
    if (quote) {
      if (c == quote) {
        quote = 0;
      } else {
        fn(i, c, true);
      }
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == '\\') {
      // A backslash at the very end has nothing to escape and is dropped.
      if (i + 1 < f.size()) {
        ++i;
        fn(i, f[i], true);
      }
    } else {
      fn(i, c, false);
    }
  }
}

// Splits a custom format into its ';' sections (quotes and escapes respected).
std::vector<std::string> Sections(std::string_view f) {
  std::vector<std::string> out;
  std::size_t start = 0;
  Walk(f, [&](std::size_t i, char c, bool literal) {
    if (literal || c != ';') return;
    // The slice keeps its quotes and backslashes, because Analyse and ApplyCustom walk each
    // section again.
    out.emplace_back(f.substr(start, i - start));
    start = i + 1;
  });
  // The last section is added even when it is empty, so the result has at least one element and
  // sec[0] is valid.
  out.emplace_back(f.substr(start));
  return out;
}

struct CustomLayout {
  int intPlaces = 0;
  int minInt = 0;
  int maxDec = 0;
  int minDec = 0;
  bool grouped = false;
  int percents = 0;
};

// Measures a section before anything is written, since padding and grouping depend on all of its
// placeholders. "#,##0.0#" gives intPlaces 4, minInt 1, maxDec 2, minDec 1 and grouped.
CustomLayout Analyse(std::string_view f) {
  CustomLayout s;
  bool afterPoint = false;
  int firstZero = -1;
  bool sawPlaceholder = false;
  bool pendingComma = false;
  Walk(f, [&](std::size_t, char c, bool literal) {
    if (literal) return;
    switch (c) {
      case '0':
      case '#':
        if (afterPoint) {
          ++s.maxDec;
          if (c == '0') s.minDec = s.maxDec;
        } else {
          // A comma groups only between two integer placeholders; one that leads or ends the
          // integer part has no effect.
          if (pendingComma && sawPlaceholder) s.grouped = true;
          pendingComma = false;
          if (c == '0' && firstZero < 0) firstZero = s.intPlaces;
          ++s.intPlaces;
          sawPlaceholder = true;
        }
        break;
      case '.':
        afterPoint = true;
        break;
      case ',':
        if (!afterPoint) pendingComma = true;
        break;
      case '%':
        ++s.percents;
        break;
      default:
        break;
    }
  });
  // Every place from the first '0' to the point must be filled, later '#' included: "0##" needs 3
  // digits, "##0" one.
  s.minInt = firstZero < 0 ? 0 : s.intPlaces - firstZero;
  return s;
}

std::string ApplyCustom(std::string_view f, const Digits& value, bool writeSign) {
  CustomLayout s = Analyse(f);
  Digits n = value;
  RoundToDecimals(n, s.maxDec);
  std::string ip, fp;
  SplitFixed(n, ip, fp);
  if (static_cast<int>(ip.size()) < s.minInt) ip.insert(0, s.minInt - ip.size(), '0');
  if (static_cast<int>(fp.size()) < s.minDec) fp.resize(static_cast<std::size_t>(s.minDec), '0');
  // Grouping follows the zero padding so that padded digits are separated too: 7 in "0,000"
  // becomes "0007" and then "0,007".
  if (s.grouped) ip = Group(ip);

  std::string out = (writeSign && n.neg && !n.IsZero()) ? "-" : "";
  bool intDone = false;
  bool afterPoint = false;
  std::size_t decIndex = 0;
  Walk(f, [&](std::size_t, char c, bool literal) {
    if (literal) {
      out.push_back(c);
      return;
    }
    switch (c) {
      case '0':
      case '#':
        if (afterPoint) {
          if (decIndex < fp.size()) out.push_back(fp[decIndex]);
          ++decIndex;
        } else if (!intDone) {
          // The whole integer part is written at the first integer placeholder, and later ones add
          // nothing. Its length therefore comes from the value and not from the number of
          // placeholders.
          out += ip;
          intDone = true;
        }
        break;
      case '.':
        if (!afterPoint) {
          // A format such as ".00" has no integer placeholder, so any integer digits are written
          // before the point.
          if (!intDone) {
            out += ip;
            intDone = true;
          }
          afterPoint = true;
          // The point appears only with a fraction behind it: "0.##" writes 12 as "12" and 12.5 as
          // "12.5".
          if (!fp.empty()) out.push_back('.');
        } else {
          out.push_back(c);
        }
        break;
      case ',':
        break;
      default:
        out.push_back(c);
        break;
    }
  });
  return out;
}

std::string Custom(const FormatArg& a, std::string_view f) {
  std::vector<std::string> sec = Sections(f);
  CustomLayout first = Analyse(sec[0]);
  Digits n;
  // Integers stay exact unless a percent sign calls for scaling, which is done in double. Only the
  // first section's percent signs count, whichever section is used in the end.
  if (IsIntegral(a) && first.percents == 0) {
    n = ToDigits(a, 0);
  } else {
    double v = IsIntegral(a) ? (a.kind() == FormatArg::Kind::Int ? static_cast<double>(a.asInt())
                                                                 : static_cast<double>(a.asUInt()))
                             : a.asDouble();
    for (int i = 0; i < first.percents; ++i) v *= 100;
    // Scaling by 100 can overflow a finite value to infinity, so the check is repeated after it.
    if (!std::isfinite(v)) return NonFinite(v);
    n = FromDouble(v, DefaultSig(a));
  }
  bool negative = n.neg && !n.IsZero();
  // An empty third section makes zero come out as an empty string.
  if (n.IsZero() && sec.size() >= 3) return ApplyCustom(sec[2], n, false);
  // The negative section supplies its own sign, so none is added. If it is empty, the first
  // section is used and the minus is written.
  if (negative && sec.size() >= 2 && !sec[1].empty()) return ApplyCustom(sec[1], n, false);
  // A value that rounds to zero takes the zero section too.
  if (sec.size() >= 3) {
    Digits r = n;
    RoundToDecimals(r, first.maxDec);
    if (r.IsZero()) return ApplyCustom(sec[2], r, false);
  }
  return ApplyCustom(sec[0], n, true);
}

}  // namespace

std::string ToString(const FormatArg& a, std::string_view format) {
  // Text and booleans ignore the format, without a warning.
  if (format.empty() || a.kind() == FormatArg::Kind::Text || a.kind() == FormatArg::Kind::Bool) {
    return DefaultText(a);
  }
  bool integral = IsIntegral(a);
  // Must come before the number writers, because FromDouble expects a finite value.
  if (!integral && !std::isfinite(a.asDouble())) return NonFinite(a.asDouble());
  char letter = 0;
  int precision = -1;
  if (ParseStandard(format, letter, precision)) {
    bool lower = std::islower(static_cast<unsigned char>(letter)) != 0;
    switch (std::toupper(static_cast<unsigned char>(letter))) {
      case 'D':
        if (integral) {
          Digits n = ToDigits(a, 0);
          std::string ip, fp;
          SplitFixed(n, ip, fp);
          if (ip.empty()) ip = "0";
          // The precision counts digits without the sign: -7 with D3 is "-007".
          if (precision > 0 && static_cast<int>(ip.size()) < precision) {
            ip.insert(0, static_cast<std::size_t>(precision) - ip.size(), '0');
          }
          return (n.neg ? "-" : "") + ip;
        }
        break;
      case 'X':
        if (integral) return Hex(a, precision, lower);
        break;
      case 'F':
        return Fixed(a, precision < 0 ? 2 : precision, false);
      case 'N':
        return Fixed(a, precision < 0 ? 2 : precision, true);
      case 'G':
        return General(a, precision < 0 ? 0 : precision, lower);
      default:
        break;
    }
    // Reached by an unknown letter, and by D or X on a floating value.
    Log::Warning("Format: \"" + std::string(format) +
                 "\" does not fit the value; default text used");
    return DefaultText(a);
  }
  return Custom(a, format);
}

namespace {

// Why a placeholder starting at `i` cannot be filled, or null once `text` holds its value and
// `next` the index after its closing brace.
const char* Placeholder(std::string_view f, std::size_t i, std::span<const FormatArg> args,
                        std::string& text, std::size_t& next) {
  const std::size_t n = f.size();
  std::size_t j = i + 1;
  if (j >= n || !std::isdigit(static_cast<unsigned char>(f[j]))) return "a bad placeholder";
  std::size_t index = 0;
  while (j < n && std::isdigit(static_cast<unsigned char>(f[j]))) {
    index = index * 10 + static_cast<std::size_t>(f[j] - '0');
    // Checked at each digit, so a long run of digits cannot overflow the index.
    if (index > 1000000) return "an index out of range";
    ++j;
  }
  while (j < n && f[j] == ' ') ++j;
  int align = 0;
  if (j < n && f[j] == ',') {
    ++j;
    while (j < n && f[j] == ' ') ++j;
    bool left = false;
    if (j < n && f[j] == '-') {
      left = true;
      ++j;
    }
    if (j >= n || !std::isdigit(static_cast<unsigned char>(f[j]))) return "a bad alignment";
    while (j < n && std::isdigit(static_cast<unsigned char>(f[j]))) {
      align = align * 10 + (f[j] - '0');
      // Bounds the padding one placeholder can ask for and keeps align from overflowing.
      if (align > 1000) return "an alignment too wide";
      ++j;
    }
    while (j < n && f[j] == ' ') ++j;
    if (left) align = -align;
  }
  std::string_view part;
  if (j < n && f[j] == ':') {
    std::size_t start = ++j;
    while (j < n && f[j] != '}' && f[j] != '{') ++j;
    part = f.substr(start, j - start);
  }
  // The format part also stops at '{', so an opening brace inside it ends up here as unclosed.
  if (j >= n || f[j] != '}') return "an unclosed placeholder";
  if (index >= args.size()) return "a placeholder without its argument";
  text = ToString(args[index], part);
  // Positive alignment pads on the left, negative on the right, and 0 not at all. Longer text is
  // never cut, and the width counts bytes.
  std::size_t width = static_cast<std::size_t>(std::abs(align));
  if (text.size() < width) {
    if (align > 0)
      text.insert(0, width - text.size(), ' ');
    else
      text.append(width - text.size(), ' ');
  }
  next = j + 1;
  return nullptr;
}

}  // namespace

bool TryFormat(std::string_view f, std::span<const FormatArg> args, std::string& out,
               FormatMode mode) {
  const bool lenient = mode == FormatMode::Lenient;
  std::string res;
  res.reserve(f.size() + 16);
  bool ok = true;
  std::string text;
  std::size_t i = 0;
  const std::size_t n = f.size();
  while (i < n) {
    char c = f[i];
    if (c == '}') {
      if (i + 1 < n && f[i + 1] == '}') {
        // The doubled brace is consumed as a pair, so its second half is not taken for a lone one.
        res.push_back('}');
        i += 2;
        continue;
      }
      if (!lenient) {
        Log::Warning("Format: a lone '}' in \"" + std::string(f) + "\"");
        out.assign(f);
        return false;
      }
      res.push_back('}');
      ok = false;
      ++i;
      continue;
    }
    if (c != '{') {
      res.push_back(c);
      ++i;
      continue;
    }
    if (i + 1 < n && f[i + 1] == '{') {
      res.push_back('{');
      i += 2;
      continue;
    }
    std::size_t next = 0;
    // On failure `text` and `next` are not set for this placeholder, so both failure branches
    // leave them unread.
    if (const char* why = Placeholder(f, i, args, text, next)) {
      if (!lenient) {
        Log::Warning("Format: " + std::string(why) + " in \"" + std::string(f) + "\"");
        out.assign(f);
        return false;
      }
      // Kept as written up to its closing brace; without one, the rest of the text.
      std::size_t close = f.find('}', i + 1);
      // Copying resumes after the bad placeholder: "{x} {0}" with 5 gives "{x} 5" and returns
      // false.
      std::size_t end = close == std::string_view::npos ? n : close + 1;
      res.append(f.substr(i, end - i));
      ok = false;
      i = end;
      continue;
    }
    res += text;
    i = next;
  }
  // The result is built apart and moved at the end, so earlier contents of `out` are replaced, not
  // appended to.
  out = std::move(res);
  return ok;
}

std::string FormatList(std::string_view format, std::span<const FormatArg> args) {
  std::string out;
  // The return value can be ignored, because strict mode leaves the format text in `out` on
  // failure.
  TryFormat(format, args, out);
  return out;
}

}  // namespace engine
