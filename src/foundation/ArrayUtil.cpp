/*
 * Clamps the requested range to the source buffer, then copies it out.
 */
#include "foundation/ArrayUtil.h"

namespace game {

std::vector<std::uint8_t> ArrayUtil::SubByte(const std::uint8_t* source, size_t size, int start,
                                             int length) {
  if (!source) return {};
  size_t from = start < 0 ? 0 : static_cast<size_t>(start);
  if (from >= size) return {};
  size_t remain = size - from;
  // With size 10, start 7 and length 5, remain is 3, so 3 bytes are copied.
  size_t count =
      (length <= 0 || static_cast<size_t>(length) > remain) ? remain : static_cast<size_t>(length);
  return std::vector<std::uint8_t>(source + from, source + from + count);
}

}  // namespace game
