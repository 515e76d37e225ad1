#pragma once
// The configuration check behind "convoy --check-config": loads Config/Config.data from a
// content folder the way start-up does and reports every table's record count, or where
// reading failed.
#include <filesystem>
#include <iosfwd>

namespace game {

class ConfigCheck {
 public:
  // The data file inside a content folder.
  static std::filesystem::path DataFile(const std::filesystem::path& contentDir);
  // 0 when the file loads whole and its draw rows are fit (tables and counts printed to out),
  // 1 otherwise (the table, record and byte offset of a read failure, or each unfit draw row,
  // printed to out).
  static int Run(const std::filesystem::path& contentDir, std::ostream& out);
};

}  // namespace game
