#pragma once
// The blink move, at the first end of the blink animation: the unit jumps two units past its
// token onto the token's truck and fights on from there with its normal attack.
#include <span>

#include "battle/sim/GameMatcher.h"
#include "battle/sim/systems/GameReactiveSystem.h"

namespace game {

class NinjaBlinkMoveSystem : public GameReactiveSystem<NinjaBlinkMoveSystem> {
 public:
  explicit NinjaBlinkMoveSystem(Contexts& contexts)
      : GameReactiveSystem(contexts, GameMatcher::ComponentsBattleNinjaBlinkMoveFlag()) {}

  bool Filter(const GameEntity& entity) { return entity.hasComponentsBattleSkillComp(); }
  // A unit without a token, or whose token is gone or has no view, is skipped.
  void ExecuteOn(std::span<const GameEntity> entities);
};

}  // namespace game
