#include "foundation/TextFormat.h"

#include <charconv>

#include "engine/i18n/Format.h"

namespace game {

namespace {

// An argument that reads as a number is passed as that number, so that "{0:D2}" or "{0:N0}"
// apply; only when its plain text is the same text, so that "{0}" writes it exactly as given.
engine::FormatArg ArgFromText(const std::string& s) {
  const char* first = s.data();
  const char* last = s.data() + s.size();
  if (s.empty()) return engine::FormatArg(s);
  std::int64_t i = 0;
  if (auto r = std::from_chars(first, last, i); r.ec == std::errc() && r.ptr == last) {
    engine::FormatArg a(i);
    if (engine::ToString(a) == s) return a;
    return engine::FormatArg(s);
  }
  std::uint64_t u = 0;
  if (auto r = std::from_chars(first, last, u); r.ec == std::errc() && r.ptr == last) {
    engine::FormatArg a(u);
    if (engine::ToString(a) == s) return a;
    return engine::FormatArg(s);
  }
  double d = 0;
  if (auto r = std::from_chars(first, last, d); r.ec == std::errc() && r.ptr == last) {
    engine::FormatArg a(d);
    if (engine::ToString(a) == s) return a;
  }
  return engine::FormatArg(s);
}

bool HasFormatPart(std::string_view format) { return format.find(':') != std::string_view::npos; }

}  // namespace

bool FormatComposite(std::string_view format, const std::vector<std::string>& args,
                     std::string& out) {
  std::vector<engine::FormatArg> list;
  list.reserve(args.size());
  // Without a number format anywhere, every argument is written as its text.
  const bool numbers = HasFormatPart(format);
  for (const std::string& a : args) list.push_back(numbers ? ArgFromText(a) : engine::FormatArg(a));
  return engine::TryFormat(format, list, out, engine::FormatMode::Lenient);
}

std::string FormatComposite(std::string_view format, const std::vector<std::string>& args) {
  std::string out;
  FormatComposite(format, args, out);
  return out;
}

}  // namespace game
