/*
 * Fills the DmgComp of a damage entity from three inputs: the caster, the target id and the
 * skill's configuration row. The component is built as a local value and written to the entity in
 * one step at the end, so no half-filled event is ever on the entity.
 */
#include "battle/sim/DmgCompEx.h"

#include <string>

#include "battle/sim/SkillCfgEx.h"
#include "engine/core/Log.h"

namespace game {

const GameEntity& DmgCompEx::CreateDmg(const GameEntity& dmgEntity, const GameEntity& source,
                                       int targetId, int skillId) {
  Components::Battle::DmgComp dmg;
  dmg.TargetID = targetId;
  dmg.SourceID =
      source && source.hasComponentsBaseIdComp() ? source.componentsBaseIdComp()->Value : -1;
  dmg.SkillID = skillId;
  dmg.IsPlayer = source.isComponentsTagPlayerTag();
  // Without a row the fields set in this branch keep DmgComp's own defaults, apart from the rate,
  // which the else branch sets to 0.
  if (const EntityData_SkillCfg* row = SkillCfgEx::Get(skillId)) {
    dmg.Angle = row->Angle;
    dmg.Radias = row->Radius;
    dmg.KeepTime = row->Time;
    dmg.Fragment = static_cast<float>(row->CaromTimes);
    dmg.TargetType = static_cast<TargetType>(row->TargetType);
    dmg.Category = static_cast<SkillCategory>(row->Category);
    dmg.DmgStdRate = row->SkillOutput;
    // Damage is the default: a skill of any type other than Heal counts as damage.
    dmg.IsDamage = !SkillCfgEx::IsType(row, SkillTypes::Heal);
  } else {
    engine::Log::Error("battle: damage of skill " + std::to_string(skillId) +
                       ", which has no Skill row, deals nothing");
    dmg.DmgStdRate = 0.f;
  }
  // Replace, unlike Add, also fits an entity that already carries a DmgComp.
  dmgEntity.ReplaceComponentsBattleDmgComp(dmg);
  return dmgEntity;
}

}  // namespace game
