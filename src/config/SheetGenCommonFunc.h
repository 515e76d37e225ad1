#pragma once
// Parsers of the list and map cells of the configuration tables, and of the numbers inside
// them. Every parser returns nothing on a malformed cell and, when asked, says why.
// Numbers always use "." as the decimal point, whatever the process locale.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/OrderedDict.h"

namespace game {

class SheetGenCommonFunc {
 public:
  // Optionally signed decimal integer in the 32-bit range, blanks around it allowed.
  static std::optional<std::int32_t> ParseInt(std::string_view text, std::string* error = nullptr);
  // Decimal number with optional sign, "." point and exponent, blanks around it allowed; a ","
  // between digits before the point is ignored. Values beyond the float range are refused.
  static std::optional<float> ParseFloat(std::string_view text, std::string* error = nullptr);

  static std::optional<std::vector<std::int32_t>> GetListInt(std::string_view str, char split,
                                                             std::string* error = nullptr);
  static std::optional<std::vector<float>> GetListFloat(std::string_view str, char split,
                                                        std::string* error = nullptr);
  static std::optional<std::vector<std::string>> GetListString(std::string_view str, char split,
                                                               std::string* error = nullptr);

  static std::optional<OrderedDict<std::int32_t, std::int32_t>> GetDictIntInt(
      std::string_view str, char split1, char split2, std::string* error = nullptr);
  static std::optional<OrderedDict<std::int32_t, float>> GetDictIntFloat(
      std::string_view str, char split1, char split2, std::string* error = nullptr);
  static std::optional<OrderedDict<std::int32_t, std::string>> GetDictIntString(
      std::string_view str, char split1, char split2, std::string* error = nullptr);
  static std::optional<OrderedDict<std::string, std::int32_t>> GetDictStringInt(
      std::string_view str, char split1, char split2, std::string* error = nullptr);
  static std::optional<OrderedDict<std::string, float>> GetDictStringFloat(
      std::string_view str, char split1, char split2, std::string* error = nullptr);
  static std::optional<OrderedDict<std::string, std::string>> GetDictStringString(
      std::string_view str, char split1, char split2, std::string* error = nullptr);
};

}  // namespace game
