#pragma once
// Short number texts, weighted picks and random orders.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class NumberUtil {
 public:
  // The unit suffixes, one per factor of 1000 ("AR", "AS", "AT" are skipped).
  static const std::array<std::string_view, 30> UNIT;

  // "12345" stays; "100000" -> "100.0k", "1234567" -> "1234k", "12345678" -> "12.34m".
  // Digits are cut, never rounded; a text that is not a number (or "null") gives "0".
  static std::string UnitFormat(std::string_view number);
  static std::string UnitFormat(std::int64_t number);

  // Optional sign, digits, optional "." followed by digits (ASCII digits only).
  static bool IsNumeric(std::string_view text);

  // Draws r in 1..sum of the weights and returns the item at the first position whose running
  // sum reaches r; the first item when none does (all weights 0). Empty when there is no item
  // to return (no items, or the chosen position has no item).
  template <class T>
  static std::optional<T> GetObjectByWeight(const std::vector<std::int32_t>& weights,
                                            const std::vector<T>& items) {
    if (items.empty()) return std::nullopt;
    size_t index = PickWeightedIndex(weights);
    if (index >= items.size()) return std::nullopt;
    return items[index];
  }
  // The position GetObjectByWeight picks (0 for an empty or all-zero list).
  static size_t PickWeightedIndex(const std::vector<std::int32_t>& weights);

  // The indices 0..n-1 in a uniformly random order (n of 0 or 1: in order; n < 0: empty).
  static std::vector<int> GetRandomIndexArray(int n);
};

}  // namespace game
