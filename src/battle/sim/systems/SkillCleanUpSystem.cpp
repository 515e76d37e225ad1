/*
 * Polls units with an attack or skill component and, for those tagged as finished, clears the
 * pending damage, the casting mark and the tag.
 */
#include "battle/sim/systems/SkillCleanUpSystem.h"

#include "battle/sim/GameEntityEx.h"
#include "battle/sim/GameMatcher.h"
#include "battle/sim/StatsCompEx.h"

namespace game {

SkillCleanUpSystem::SkillCleanUpSystem(Contexts& contexts)
    : _group(contexts.game.GetGroup(GameMatcher::AnyOf(
          {GameMatcher::ComponentsBattleSkillComp(), GameMatcher::ComponentsBattleAtkComp()}))) {}

void SkillCleanUpSystem::Cleanup() {
  for (const GameEntity& e : _group.GetEntities())
    if (e.isComponentsTagFinishSkillTag()) FinishSkill(e);
}

void SkillCleanUpSystem::FinishSkill(const GameEntity& entity) {
  if (!GameEntityEx::IsValid(entity)) return;
  if (entity.hasComponentsBattleSkillDmgComp()) entity.RemoveComponentsBattleSkillDmgComp();
  // SkillSystem reads 0 as idle, so the unit can cast or attack again.
  StatsCompEx::SetStat(entity, StatFlag::CastingSkill, 0.f);
  entity.isComponentsTagFinishSkillTag(false);
}

}  // namespace game
