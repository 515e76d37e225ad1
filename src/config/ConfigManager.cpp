/*
 * Reads the configuration payload into a set of temporary dictionaries and moves them into the
 * table managers once the last table has been read. The file and byte-span entry points both end
 * in Deserialize, which does the reading and the commit. The table code is expanded from the
 * single list CONVOY_CONFIG_TABLES, so reading, committing, counting and clearing cover the same
 * tables. The managers are global state, so a successful load replaces what earlier callers saw.
 */
#include "config/ConfigManager.h"

#include <memory>

#include "config/ConfigRecords.h"
#include "config/ConfigTableReader.h"
#include "config/DrawConfigCheck.h"
#include "config/DynamicPacket.h"
#include "engine/core/Log.h"

namespace game {

std::string ConfigLoadError::ToString() const {
  // A negative record means the count itself failed, and the field is then left out. Otherwise the
  // text runs like "table Item, record 2, field Type, byte offset 40: ..." followed by the
  // message.
  std::string s = "table " + table;
  if (record < 0) {
    s += ", record count";
  } else {
    s += ", record " + std::to_string(record);
    if (!field.empty()) s += ", field " + field;
  }
  s += ", byte offset " + std::to_string(offset) + ": " + message;
  return s;
}

namespace {

// One fresh dictionary per table; swapped into the managers only after a complete read.
struct StagedTables {
#define CONVOY_STAGED_MEMBER_(Name, KeyField, Lookup, Read) \
  EntityData_##Name##CfgMgr::DictType Name;
  CONVOY_CONFIG_TABLES(CONVOY_STAGED_MEMBER_)
#undef CONVOY_STAGED_MEMBER_
};

}  // namespace

bool ConfigManager::Deserialize(DynamicPacket& packet, ConfigLoadError* error) {
  ConfigLoadError local;
  // The reader gets a valid error object even when the caller passes none, because the log line
  // below needs its text.
  ConfigLoadError* err = error ? error : &local;
  auto staged = std::make_unique<StagedTables>();
#define CONVOY_READ_TABLE_(Name, KeyField, Lookup, Read)                        \
  if (!ReadConfigTable<EntityData_##Name##CfgMgr>(packet, staged->Name, err)) { \
    engine::Log::Error("configuration data rejected: " + err->ToString());      \
    return false;                                                               \
  }
  // Tables have no names in the payload, so the list order is the file format. The first failure
  // returns before the commit below, which leaves the managers untouched.
  CONVOY_CONFIG_TABLES(CONVOY_READ_TABLE_)
#undef CONVOY_READ_TABLE_
#define CONVOY_COMMIT_TABLE_(Name, KeyField, Lookup, Read) \
  EntityData_##Name##CfgMgr::Instance().mDict = std::move(staged->Name);
  CONVOY_CONFIG_TABLES(CONVOY_COMMIT_TABLE_)
#undef CONVOY_COMMIT_TABLE_
  // Rows the draws cannot use: such a draw is refused when it is asked for.
  for (const std::string& problem : DrawConfigCheck::Problems())
    engine::Log::Warning("configuration: " + problem);
  return true;
}

bool ConfigManager::DeserializeData(std::span<const std::uint8_t> bytes, ConfigLoadError* error) {
  DynamicPacket packet(bytes);
  return Deserialize(packet, error);
}

bool ConfigManager::DeserializeFile(std::span<const std::uint8_t> fileBytes,
                                    ConfigLoadError* error) {
  if (fileBytes.size() < 4) {
    if (error) {
      *error = ConfigLoadError{};
      error->table = "(file)";
      error->message =
          "file of " + std::to_string(fileBytes.size()) + " bytes has no room for its 4-byte count";
    }
    engine::Log::Error("configuration data rejected: file too short");
    return false;
  }
  // The count is dropped without being compared with the size. Error offsets therefore start after
  // it.
  return DeserializeData(fileBytes.subspan(4), error);
}

std::int64_t ConfigManager::RecordCount(std::string_view table) {
#define CONVOY_COUNT_TABLE_(Name, KeyField, Lookup, Read) \
  if (table == #Name)                                     \
    return static_cast<std::int64_t>(EntityData_##Name##CfgMgr::Instance().Dict().size());
  // Expands to one exact name comparison per table. A known table with no records gives 0, which
  // keeps it apart from the -1 of an unknown name.
  CONVOY_CONFIG_TABLES(CONVOY_COUNT_TABLE_)
#undef CONVOY_COUNT_TABLE_
  return -1;
}

void ConfigManager::Clear() {
#define CONVOY_CLEAR_TABLE_(Name, KeyField, Lookup, Read) \
  EntityData_##Name##CfgMgr::Instance().mDict.clear();
  CONVOY_CONFIG_TABLES(CONVOY_CLEAR_TABLE_)
#undef CONVOY_CLEAR_TABLE_
}

}  // namespace game
