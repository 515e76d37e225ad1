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
  const auto& last = dict.at_index(dict.size() - 1).second;
  WriteLog(LogKind::Warning, "[StageRows] no row for stage " + std::to_string(stage) + ": stage " +
                                 std::to_string(last.ID) + " is used");
  return &last;
}

std::int32_t StageRows::ConvoyCarId(const EntityData_MotorcadeCfg& convoy) {
  constexpr std::int32_t kEnemyCar = 20001;
  if (convoy.Hero == 0) return kEnemyCar;
  const auto* hero = EntityData_HeroCfgMgr::Instance().GetDataByID(convoy.Hero);
  return hero ? hero->Car : kEnemyCar;
}

std::vector<std::int32_t> StageRows::ConvoySoldierIds(std::string_view enemy) {
  std::vector<std::int32_t> ids;
  if (StringExt::Trim(enemy).empty()) return ids;
  for (const std::string& part : StringExt::Convert2IntArrayOne(enemy)) {
    const std::string_view text = StringExt::Trim(part);
    const std::string_view first = text.substr(0, text.find(';'));
    std::int32_t id = 0;
    if (!StringExt::TryParseInt32(first, id)) id = 0;  // "", "NULL" and the like
    ids.push_back(id);
  }
  return ids;
}

}  // namespace game
