#pragma once
// Skill rows as the battle reads them: an id of 0 or less is an empty slot (skill lists
// such as "2211;0" hold one), never a row.
#include "battle/sim/BattleEnums.h"
#include "config/ConfigRecords.h"

namespace game {

struct SkillCfgEx {
  static const EntityData_SkillCfg* Get(int skillId) {
    return skillId > 0 ? EntityData_SkillCfgMgr::Instance().GetDataById(skillId) : nullptr;
  }
  static bool IsType(const EntityData_SkillCfg* row, SkillTypes type) {
    return row && row->SkillType == static_cast<int>(type);
  }
};

}  // namespace game
