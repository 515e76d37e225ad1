#pragma once
// The dash move: the unit runs through its target.
#include <span>

#include "battle/sim/GameMatcher.h"
#include "battle/sim/systems/GameReactiveSystem.h"

namespace game {

class NinjaDashMoveSystem : public GameReactiveSystem<NinjaDashMoveSystem> {
 public:
  explicit NinjaDashMoveSystem(Contexts& contexts)
      : GameReactiveSystem(contexts, GameMatcher::ComponentsBattleNinjaDashMoveFlag()) {}

  bool Filter(const GameEntity& entity) {
    return entity.hasComponentsBattleSkillComp() && entity.hasComponentsTargetTargetComp();
  }
  void ExecuteOn(std::span<const GameEntity>) {
    // The move comes with the combat systems.
  }
};

}  // namespace game
