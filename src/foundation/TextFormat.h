#pragma once
// Composite formatting with "{0}"-style placeholders, as the game's log and screen texts use.
#include <charconv>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace game {

// Fills "{0}", "{1}", ... from args with the engine's composite formatting: "{{" and "}}" give
// single braces, "{0,4}" aligns, and an argument that reads as a number takes a number format
// ("{0:D2}" of "7" is "07"). A placeholder without its argument, or a lone brace, is kept as
// written and the call reports false, so a bad format never loses the rest of the text.
bool FormatComposite(std::string_view format, const std::vector<std::string>& args,
                     std::string& out);
std::string FormatComposite(std::string_view format, const std::vector<std::string>& args);

inline std::string ToText(std::string_view s) { return std::string(s); }
inline std::string ToText(const std::string& s) { return s; }
inline std::string ToText(const char* s) { return s ? std::string(s) : std::string(); }
inline std::string ToText(bool b) { return b ? "True" : "False"; }
inline std::string ToText(char c) { return std::string(1, c); }
template <std::integral T>
requires(!std::same_as<T, bool> && !std::same_as<T, char>) std::string ToText(T v) {
  return std::to_string(v);
}
template <std::floating_point T>
std::string ToText(T v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}
template <class E>
requires std::is_enum_v<E> std::string ToText(E v) {
  return std::to_string(static_cast<std::underlying_type_t<E>>(v));
}

template <class... Args>
std::vector<std::string> ToTexts(const Args&... args) {
  return std::vector<std::string>{ToText(args)...};
}

}  // namespace game
