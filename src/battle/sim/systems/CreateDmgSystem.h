#pragma once
// Turns a caster's pending skill damage into damage events: one per target id, or one area
// event at the recorded position. The pending damage stays until the skill ends, so every
// damage event of the animation releases it again.
#include <span>

#include "battle/sim/GameMatcher.h"
#include "battle/sim/systems/GameReactiveSystem.h"

namespace game {

class CreateDmgSystem : public GameReactiveSystem<CreateDmgSystem> {
 public:
  explicit CreateDmgSystem(Contexts& contexts)
      : GameReactiveSystem(contexts, GameMatcher::ComponentsTagCreateDmgTag()) {}

  bool Filter(const GameEntity& entity) { return entity.hasComponentsBattleSkillDmgComp(); }
  void ExecuteOn(std::span<const GameEntity> casters);

 private:
  void CreateDmgEntity(const GameEntity& caster, int targetId, int skillId,
                       const engine::Vector3& pos);
};

}  // namespace game
