/*
 * Starts a dash through the kept target to a point beyond it. The unit gets a straight move for
 * LerpToDestSystem and a skill damage component aimed at the end point, and loses its kept target.
 * A routine then waits for the dash time and turns the unit towards where the target stood at the
 * start.
 */
#include "battle/sim/systems/NinjaDashMoveSystem.h"

#include <limits>
#include <optional>
#include <vector>

#include "battle/sim/GameEntityEx.h"
#include "battle/sim/SkillCfgEx.h"
#include "battle/sim/SkillEx.h"

namespace game {

using engine::Vector3;

void NinjaDashMoveSystem::ExecuteOn(std::span<const GameEntity> entities) {
  for (const GameEntity& unit : entities) {
    const auto* kept = unit.componentsTargetTargetComp();
    if (!kept) continue;
    const GameEntity target =
        ContextsExtensions::GetEntityWithComponentsBaseIdComp(_contexts.game, kept->TargetId);
    const auto* targetPos =
        GameEntityEx::IsValid(target) ? target.componentsTransformPosComp() : nullptr;
    const auto* unitPos = unit.componentsTransformPosComp();
    if (!targetPos || !unitPos) {
      // Only this unit's dash ends; the others collected with it still move.
      unit.RemoveComponentsTargetTargetComp();
      unit.isComponentsTagFinishSkillTag(true);
      continue;
    }

    const int skillId = SkillEx::CastingSkill(unit);
    const EntityData_SkillCfg* row = SkillCfgEx::Get(skillId);
    // Distance and time both fall back to 1 when the skill has no row.
    const float distance = row ? row->Ext("sprintDistance", 1.f) : 1.f;
    const float time = row ? row->Ext("sprintTime", 1.f) : 1.f;

    const Vector3 start = unitPos->Value;
    const Vector3 aim = targetPos->Value;
    // Start 0, target 10 and distance 2 end the dash at 12; in 0.5 seconds that takes a speed of
    // 24.
    const Vector3 end = aim + (aim - start).normalized() * distance;
    // A move already under way is kept, yet the damage below still uses the new end.
    if (!unit.hasComponentsTransformLerpDestComp()) {
      // A dash time of 0 or less lands at the next step.
      const float speed =
          time > 0.f ? Vector3::Distance(start, end) / time : std::numeric_limits<float>::max();
      unit.AddComponentsTransformLerpDestComp(start, end, speed, false);
    }
    unit.ReplaceComponentsBattleSkillDmgComp(std::optional<std::vector<int>>{}, skillId, end);
    unit.RemoveComponentsTargetTargetComp();
    CastSlashSkill(unit, aim, SkillEx::ToMilliseconds(time));
  }
}

// Entity and position are copies, since the routine runs on after the loop has ended.
engine::Task NinjaDashMoveSystem::CastSlashSkill(GameEntity entity, Vector3 targetPos,
                                                 int milliseconds) {
  co_await engine::Delay(milliseconds);
  // During the wait the unit may have died or lost its skill; then its facing is left alone.
  if (!GameEntityEx::IsValid(entity) || !entity.hasComponentsBattleSkillComp()) co_return;
  auto* rot = entity.componentsTransformRotComp();
  const auto* pos = entity.componentsTransformPosComp();
  // Once the recorded position lies past the target, this faces back: from 12 towards 10.
  if (rot && pos) rot->LookDir = (targetPos - pos->Value).normalized();
}

}  // namespace game
