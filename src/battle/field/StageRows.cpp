/*
 * Looks up stage and convoy settings and replaces missing or unreadable ones with fallbacks.
 * ForStage picks the row of a stage, ConvoyCarId the car of a convoy, and ConvoyEntries splits the
 * enemy text into numbered entries, from which ConvoySoldierIds takes the ids.
 */
#include "battle/field/StageRows.h"

#include <string>

#include "config/ConfigRecords.h"
#include "foundation/LogTap.h"
#include "foundation/StringExt.h"

namespace game {

const EntityData_StageCfg* StageRows::ForStage(std::int32_t stage) {
  const auto& mgr = EntityData_StageCfgMgr::Instance();
  if (const auto* row = mgr.GetDataByID(stage)) return row;
  const auto& dict = mgr.Dict();
  if (dict.empty()) {
    WriteLog(LogKind::Error, "[StageRows] the stage table is empty");
    return nullptr;
  }
  // The fallback is the last row in table order, so with 3 rows it is index 2. Stages past the end
  // of the table therefore keep playing that row.
  const auto& last = dict.at_index(dict.size() - 1).second;
  WriteLog(LogKind::Warning, "[StageRows] no row for stage " + std::to_string(stage) + ": stage " +
                                 std::to_string(last.ID) + " is used");
  return &last;
}

std::int32_t StageRows::ConvoyCarId(const EntityData_MotorcadeCfg& convoy) {
  constexpr std::int32_t kEnemyCar = 20001;
  if (convoy.Hero == 0) return kEnemyCar;
  const auto* hero = EntityData_HeroCfgMgr::Instance().GetDataByID(convoy.Hero);
  // A hero id without a row gets the same car as a convoy without a hero.
  return hero ? hero->Car : kEnemyCar;
}

std::vector<std::int32_t> StageRows::ConvoySoldierIds(std::string_view enemy) {
  std::vector<std::int32_t> ids;
  for (const ConvoyEntry& entry : ConvoyEntries(enemy)) ids.push_back(entry.soldierId);
  return ids;
}

std::vector<ConvoyEntry> StageRows::ConvoyEntries(std::string_view enemy) {
  std::vector<ConvoyEntry> entries;
  if (StringExt::Trim(enemy).empty()) return entries;
  int index = 0;
  for (const std::string& part : StringExt::Convert2IntArrayOne(enemy)) {
    const std::string_view text = StringExt::Trim(part);
    const std::size_t semi = text.find(';');
    ConvoyEntry entry;
    // Unreadable parts are counted too, so an index always matches the position in the text.
    entry.index = index++;
    // "1001;3" gives id 1001 and level 3. Without a semicolon `semi` is npos, so substr takes the
    // whole text as the id and the level becomes 0.
    if (!StringExt::TryParseInt32(StringExt::Trim(text.substr(0, semi)), entry.soldierId))
      entry.soldierId = 0;  // "", "NULL" and the like
    if (semi == std::string_view::npos ||
        !StringExt::TryParseInt32(StringExt::Trim(text.substr(semi + 1)), entry.level))
      entry.level = 0;
    entries.push_back(entry);
  }
  return entries;
}

}  // namespace game
