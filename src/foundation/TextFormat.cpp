#include "foundation/TextFormat.h"

namespace game {

bool FormatComposite(std::string_view format, const std::vector<std::string>& args,
                     std::string& out) {
  out.clear();
  out.reserve(format.size() + 16);
  bool ok = true;
  size_t i = 0;
  while (i < format.size()) {
    char c = format[i];
    if (c == '{') {
      if (i + 1 < format.size() && format[i + 1] == '{') {
        out += '{';
        i += 2;
        continue;
      }
      size_t close = format.find('}', i + 1);
      if (close == std::string_view::npos) {
        out.append(format.substr(i));
        return false;
      }
      std::string_view inner = format.substr(i + 1, close - i - 1);
      size_t colon = inner.find_first_of(":,");
      std::string_view digits = inner.substr(0, colon);
      size_t index = 0;
      auto r = std::from_chars(digits.data(), digits.data() + digits.size(), index);
      if (digits.empty() || r.ec != std::errc() || r.ptr != digits.data() + digits.size() ||
          index >= args.size()) {
        out.append(format.substr(i, close - i + 1));
        ok = false;
      } else {
        out += args[index];
      }
      i = close + 1;
    } else if (c == '}') {
      if (i + 1 < format.size() && format[i + 1] == '}') {
        out += '}';
        i += 2;
      } else {
        out += '}';
        ok = false;
        ++i;
      }
    } else {
      out += c;
      ++i;
    }
  }
  return ok;
}

std::string FormatComposite(std::string_view format, const std::vector<std::string>& args) {
  std::string out;
  FormatComposite(format, args, out);
  return out;
}

}  // namespace game
