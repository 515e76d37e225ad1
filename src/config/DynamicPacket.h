#pragma once
// Little-endian read cursor over a copy of a byte array. Reading never throws: the first
// failure (end of data, a bad text count) is kept with its offset, and every later read
// returns a zero value without moving.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace game {

class DynamicPacket {
 public:
  explicit DynamicPacket(std::span<const std::uint8_t> bytes);

  std::int32_t PackReadInt32();
  float PackReadFloat();
  bool PackReadBoolean();
  // Byte count, then UTF-8; invalid sequences become U+FFFD and leading and trailing double
  // quotes are removed. A negative or oversized count fails before anything is allocated.
  std::string PackReadString();
  // Exactly count bytes; a negative or oversized count fails and gives an empty array.
  std::vector<std::uint8_t> PackReadBytes(std::int32_t count);

  std::size_t Position() const { return pos_; }
  std::size_t Size() const { return bytes_.size(); }
  std::size_t Remaining() const { return bytes_.size() - pos_; }

  bool HasError() const { return failed_; }
  const std::string& Error() const { return error_; }
  // Offset of the value whose reading failed.
  std::size_t ErrorOffset() const { return errorOffset_; }
  // Records a failure found by a caller (a cell that does not parse); the first one stays.
  void Fail(std::string message, std::size_t offset);

 private:
  bool Need(std::size_t n, const char* what);
  // Four little-endian bytes; 0 (and the packet failed) when fewer are left.
  std::uint32_t ReadU32(const char* what);

  std::vector<std::uint8_t> bytes_;
  std::size_t pos_ = 0;
  bool failed_ = false;
  std::string error_;
  std::size_t errorOffset_ = 0;
};

// Valid UTF-8 unchanged; each maximal invalid subsequence replaced by U+FFFD.
std::string SanitizeUtf8(std::string_view bytes);
bool IsValidUtf8(std::string_view bytes);

}  // namespace game
