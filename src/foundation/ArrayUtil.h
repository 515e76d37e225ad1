#pragma once
// Byte-array slices.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace game {

class ArrayUtil {
 public:
  // Bytes from `start` on, `length` of them, or all to the end when length is 0 or less or
  // more than remain. A negative start counts as 0; a start at or past the end, or a null
  // source, gives an empty array.
  static std::vector<std::uint8_t> SubByte(const std::uint8_t* source, size_t size, int start,
                                           int length);
  static std::vector<std::uint8_t> SubByte(const std::vector<std::uint8_t>& source, int start,
                                           int length) {
    return SubByte(source.data(), source.size(), start, length);
  }
};

}  // namespace game
