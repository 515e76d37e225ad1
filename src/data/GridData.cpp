/*
 * Keeps one soldier card together with its truck and grid position. Replacing or clearing the card
 * raises NeedRest again and leaves the position alone. The level lookup goes from the card's
 * soldier id to the soldier's row, then by that row's Level_Up code and the level to the level
 * row.
 */
#include "data/GridData.h"

#include "config/ConfigRecords.h"
#include "data/GameDataMgr.h"

namespace game {

GridData::GridData() = default;

GridData::GridData(const game::SoldierData& soldierData) : SoldierData(soldierData) {}

// Any negative index is stored as -1, so a team of -5 becomes -1.
GridData::GridData(std::int32_t team, std::int32_t gird, const game::SoldierData& soldierData)
    : TeamId(team < 0 ? -1 : team), GridId(gird < 0 ? -1 : gird), SoldierData(soldierData) {}

void GridData::ClearSoldierData() {
  SoldierData = {};
  NeedRest = true;
}

void GridData::UpdateSoldierData(const game::SoldierData& soldier) {
  SoldierData = soldier;
  NeedRest = true;
}

std::int32_t GridData::GetSoldierLevelUpCfg(std::int32_t defaltvalue) const {
  if (SoldierData.type == SoldierType::Hero || SoldierData.soldierId == 0) return defaltvalue;
  const auto* row = FindLevelUpRow(SoldierData.soldierId, SoldierData.level);
  return row ? row->Number : defaltvalue;
}

const EntityData_SoldierLevelUpCfg* GridData::FindLevelUpRow(std::int32_t soldierId,
                                                             std::int32_t level) {
  const auto* soldier = EntityData_SoldierCfgMgr::Instance().GetDataByID(soldierId);
  return soldier ? GameDataMgr::GetSoldierLevelUpData(soldier->Level_Up, level) : nullptr;
}

}  // namespace game
