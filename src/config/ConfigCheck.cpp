/*
 * Loads a content folder's data file into the shared configuration tables and prints what it
 * found. The byte count at the front is compared with the file size first, then ConfigManager
 * loads the tables and the record counts are taken from what it loaded. A failed open, read or
 * load ends the run at once, while a wrong count or a draw problem only turns the result to 1 and
 * lets the report go on.
 */
#include "config/ConfigCheck.h"

#include <cstdint>
#include <fstream>
#include <iomanip>
#include <iterator>
#include <ostream>
#include <vector>

#include "config/ConfigManager.h"
#include "config/ConfigRecords.h"
#include "config/DrawConfigCheck.h"

namespace game {

std::filesystem::path ConfigCheck::DataFile(const std::filesystem::path& contentDir) {
  return contentDir / "Config" / "Config.data";
}

int ConfigCheck::Run(const std::filesystem::path& contentDir, std::ostream& out) {
  const auto path = DataFile(contentDir);
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    out << "error: cannot open " << path.string() << "\n";
    return 1;
  }
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
  if (in.bad()) {
    out << "error: cannot read " << path.string() << "\n";
    return 1;
  }
  out << path.string() << ": " << bytes.size() << " bytes\n";

  int status = 0;
  if (bytes.size() >= 4) {
    // The count is little-endian. The top byte is widened to unsigned before its shift, because a
    // value of 128 or more shifted by 24 does not fit in an int.
    const std::uint32_t count = static_cast<std::uint32_t>(bytes[0]) | bytes[1] << 8 |
                                bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
    // A mismatch has to be caught here, since the loader skips the count and ignores bytes after
    // the last table. A 104-byte file must say 100.
    if (count != bytes.size() - 4) {
      out << "error: the file says " << count << " bytes follow its count, but " << bytes.size() - 4
          << " do\n";
      status = 1;
    }
  }
  ConfigLoadError err;
  if (!ConfigManager::DeserializeFile(bytes, &err)) {
    // Offsets in the error start at the payload, so the 4 count bytes are added: payload offset 10
    // is file offset 14.
    out << "error: " << err.ToString() << " (file offset " << err.offset + 4 << ")\n";
    return 1;
  }
  std::int64_t total = 0;
  for (const auto& t : ConfigTableRegistry()) {
    const std::int64_t n = ConfigManager::RecordCount(t.name);
    total += n;
    out << "  " << std::left << std::setw(22) << t.name << std::right << std::setw(7) << n;
    if (!t.readByGame) out << "  (not read by the game)";
    out << "\n";
    if (n == 0 && t.readByGame) out << "warning: table " << t.name << " is empty\n";
  }
  out << ConfigTableRegistry().size() << " tables, " << total << " records\n";
  for (const std::string& problem : DrawConfigCheck::Problems()) {
    out << "error: " << problem << "\n";
    status = 1;
  }
  return status;
}

}  // namespace game
