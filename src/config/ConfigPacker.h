#pragma once
// Packs the CSV files of the configuration tables into the binary data file: every file is
// checked against its record's field list (missing or unknown columns, cells that do not
// parse as their kind, rows with the wrong number of cells) and nothing is written unless
// every table is sound.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct ConfigTableInfo;

class ConfigPacker {
 public:
  // The CSV file of a table inside the content folder: config/<Table>.csv.
  static std::filesystem::path TableFile(const std::filesystem::path& contentDir,
                                         std::string_view table);

  // One table's CSV text appended to payload as its record count and records. Errors and
  // warnings are "<label>:<line>: column <name>: <what>".
  static bool PackTable(const ConfigTableInfo& table, std::string_view csvText,
                        std::string_view label, std::vector<std::uint8_t>& payload,
                        std::vector<std::string>& errors, std::vector<std::string>& warnings);

  // All 33 tables: the file's bytes (4-byte little-endian count, then the payload).
  static bool Build(const std::filesystem::path& contentDir, std::vector<std::uint8_t>& fileBytes,
                    std::vector<std::string>& errors, std::vector<std::string>& warnings);

  // Build, then write outFile through a temporary file and a rename; on any error the
  // existing outFile is left as it was.
  static bool Pack(const std::filesystem::path& contentDir, const std::filesystem::path& outFile,
                   std::vector<std::string>& errors, std::vector<std::string>& warnings);
};

}  // namespace game
