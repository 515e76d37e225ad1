#pragma once
// The dash move, at the end of the dash animation: the unit runs through its target, its area
// damage waits at the end point, and after the dash time (real) it turns back to the target.
#include <span>

#include "battle/sim/GameMatcher.h"
#include "battle/sim/systems/GameReactiveSystem.h"
#include "engine/core/Math.h"
#include "engine/script/Routine.h"

namespace game {

class NinjaDashMoveSystem : public GameReactiveSystem<NinjaDashMoveSystem> {
 public:
  explicit NinjaDashMoveSystem(Contexts& contexts)
      : GameReactiveSystem(contexts, GameMatcher::ComponentsBattleNinjaDashMoveFlag()) {}

  bool Filter(const GameEntity& entity) {
    return entity.hasComponentsBattleSkillComp() && entity.hasComponentsTargetTargetComp();
  }
  // A unit whose target has gone ends its skill without moving; the others still dash.
  void ExecuteOn(std::span<const GameEntity> entities);

 private:
  static engine::Task CastSlashSkill(GameEntity entity, engine::Vector3 targetPos,
                                     int milliseconds);
};

}  // namespace game
