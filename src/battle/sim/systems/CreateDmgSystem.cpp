/*
 * Spawns damage entities from the pending skill damage of each tagged caster, then takes the tag
 * off so that it can be set again.
 */
#include "battle/sim/systems/CreateDmgSystem.h"

#include "battle/sim/DmgCompEx.h"

namespace game {

void CreateDmgSystem::ExecuteOn(std::span<const GameEntity> casters) {
  for (const GameEntity& caster : casters) {
    const auto* pending = caster.componentsBattleSkillDmgComp();
    // A null list and an empty one differ: null gives one event with target -1, empty gives none.
    if (pending->TargetIDs) {
      for (int id : *pending->TargetIDs)
        CreateDmgEntity(caster, id, pending->SkillID, pending->Pos);
    } else {
      CreateDmgEntity(caster, -1, pending->SkillID, pending->Pos);
    }
    caster.isComponentsTagCreateDmgTag(false);
  }
}

void CreateDmgSystem::CreateDmgEntity(const GameEntity& caster, int targetId, int skillId,
                                      const engine::Vector3& pos) {
  const GameEntity dmg = _contexts.game.CreateEntity();
  DmgCompEx::CreateDmg(dmg, caster, targetId, skillId);
  dmg.AddComponentsTransformPosComp(pos);
}

}  // namespace game
