#pragma once
// Composite text formatting in the style the game's texts are written in:
//
//   Format("{0}{1}%", "Loading", 33.333336f)   -> "Loading33.33334%"
//   Format("Lv.{0:D2}", 7)                     -> "Lv.07"
//   Format("{0:N0}", 1234567)                  -> "1,234,567"
//   Format("{0:0.##}%", 12.5)                  -> "12.5%"
//   Format("{0,-4}|", 7)                       -> "7   |"
//   ToString(0.25f, "0.0")                     -> "0.3"
//
// Placeholders: "{index[,alignment][:format]}"; "{{" and "}}" give single braces.
// Number formats (invariant culture: "." decimal point, "," group separator):
//   D[n]  integer, at least n digits          N[n]  grouped, n decimals (default 2)
//   F[n]  fixed, n decimals (default 2)       G[n]  general, n significant digits
//   X[n]  hexadecimal                          custom: "0", "#", ".", ",", "%", literals
//         ('quoted' or \escaped), sections "pos;neg;zero"
// Without a format, integers are written in decimal, a float with up to 7 significant digits
// and a double with up to 15 (trailing zeros dropped, "1E+08" style beyond that), and
// booleans as "True"/"False". Rounding is half away from zero.
//
// A malformed format text (an unclosed brace, a bad index, an argument that is missing)
// never throws: a warning is logged and the format text is returned as it stands (or, in the
// lenient mode, only the bad placeholders stay as written).
// A number format that does not fit the value (D of a float) falls back to the default one.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// One argument of a composite format.
class FormatArg {
 public:
  enum class Kind { Int, UInt, Float, Double, Bool, Text };

  FormatArg(bool v) : kind_(Kind::Bool), i_(v ? 1 : 0) {}  // NOLINT
  template <class T>
  requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>)
      FormatArg(T v) {  // NOLINT
    if constexpr (std::is_signed_v<T>) {
      kind_ = Kind::Int;
      i_ = static_cast<std::int64_t>(v);
    } else {
      kind_ = Kind::UInt;
      u_ = static_cast<std::uint64_t>(v);
    }
    bits_ = sizeof(T) * 8;
  }
  FormatArg(char c) : kind_(Kind::Text), text_(1, c) {}               // NOLINT
  FormatArg(float v) : kind_(Kind::Float), d_(v) {}                   // NOLINT
  FormatArg(double v) : kind_(Kind::Double), d_(v) {}                 // NOLINT
  FormatArg(std::string_view s) : kind_(Kind::Text), text_(s) {}      // NOLINT
  FormatArg(const std::string& s) : kind_(Kind::Text), text_(s) {}    // NOLINT
  FormatArg(const char* s) : kind_(Kind::Text), text_(s ? s : "") {}  // NOLINT
  template <class E>
  requires std::is_enum_v<E> FormatArg(E v)
      : FormatArg(static_cast<std::underlying_type_t<E>>(v)) {}  // NOLINT

  Kind kind() const { return kind_; }
  std::int64_t asInt() const { return i_; }
  std::uint64_t asUInt() const { return u_; }
  double asDouble() const { return d_; }
  const std::string& asText() const { return text_; }
  int bits() const { return bits_; }

 private:
  Kind kind_ = Kind::Int;
  std::int64_t i_ = 0;
  std::uint64_t u_ = 0;
  double d_ = 0;
  int bits_ = 32;
  std::string text_;
};

enum class FormatMode {
  Strict,   // a malformed format gives back the format text as it stands, with a warning
  Lenient,  // a bad placeholder or lone brace is kept as written, the rest is still filled
};

// Fills the placeholders of `format`. False when the format is malformed or names a missing
// argument: in strict mode `out` is then the format text as is and a warning is logged; in
// lenient mode `out` holds every placeholder that could be filled and nothing is logged.
bool TryFormat(std::string_view format, std::span<const FormatArg> args, std::string& out,
               FormatMode mode = FormatMode::Strict);
std::string FormatList(std::string_view format, std::span<const FormatArg> args);

template <class... A>
std::string Format(std::string_view format, const A&... args) {
  const std::array<FormatArg, sizeof...(A)> list{FormatArg(args)...};
  return FormatList(format, std::span<const FormatArg>(list.data(), list.size()));
}

// One value with a number format ("D2", "N0", "0.##", "G"); empty: the default text.
std::string ToString(const FormatArg& value, std::string_view format = {});

}  // namespace engine
