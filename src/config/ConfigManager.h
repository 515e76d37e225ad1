#pragma once
// Loader of the configuration data: fills the 33 record tables in their fixed order.
// A load either succeeds whole or changes nothing: the tables are read into fresh
// dictionaries and swapped in only when every table has been read.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace game {

class DynamicPacket;

// Where and why a load failed.
struct ConfigLoadError {
  std::string table;         // table being read
  std::int32_t record = -1;  // 0-based record index; -1 while reading the record count
  std::string field;         // field being read, empty for the record count
  std::size_t offset = 0;    // payload byte offset of the value that failed
  std::string message;

  std::string ToString() const;
};

class ConfigManager {
 public:
  // bytes is the payload: the data file without its first 4 bytes. Bytes after the last
  // table are ignored. On failure the tables keep what they held before and error (if
  // given) says where reading stopped.
  static bool DeserializeData(std::span<const std::uint8_t> bytes,
                              ConfigLoadError* error = nullptr);
  static bool Deserialize(DynamicPacket& packet, ConfigLoadError* error = nullptr);
  // The whole data file: drops the 4-byte count in front and loads the rest.
  static bool DeserializeFile(std::span<const std::uint8_t> fileBytes,
                              ConfigLoadError* error = nullptr);

  // Records of a loaded table by its name, or -1 for an unknown name.
  static std::int64_t RecordCount(std::string_view table);
  // Empties every table (tests and tools).
  static void Clear();
};

}  // namespace game
