#pragma once
// Splitters for the item parameters of the configuration tables.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class StringExt {
 public:
  // The trimmed text split at every "|", empty parts kept.
  static std::vector<std::string> Convert2IntArrayOne(std::string_view text);
  // The trimmed text split at ";", "；", ":" and "：" (empty parts kept), each part read as a
  // decimal 32-bit integer, -1 for a part that is not one. The empty text gives (0).
  static std::vector<std::int32_t> Convert2IntArrayTwo(std::string_view text);

  // Whitespace trimmed from both ends (ASCII white space, no-break and ideographic spaces).
  static std::string_view Trim(std::string_view text);
  // A decimal 32-bit integer with an optional sign and surrounding white space.
  static bool TryParseInt32(std::string_view text, std::int32_t& out);
};

}  // namespace game
