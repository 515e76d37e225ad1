#pragma once
// The blink move: the unit jumps to its token's truck.
#include <span>

#include "battle/sim/GameMatcher.h"
#include "battle/sim/systems/GameReactiveSystem.h"

namespace game {

class NinjaBlinkMoveSystem : public GameReactiveSystem<NinjaBlinkMoveSystem> {
 public:
  explicit NinjaBlinkMoveSystem(Contexts& contexts)
      : GameReactiveSystem(contexts, GameMatcher::ComponentsBattleNinjaBlinkMoveFlag()) {}

  bool Filter(const GameEntity& entity) { return entity.hasComponentsBattleSkillComp(); }
  void ExecuteOn(std::span<const GameEntity>) {
    // The move comes with the combat systems.
  }
};

}  // namespace game
