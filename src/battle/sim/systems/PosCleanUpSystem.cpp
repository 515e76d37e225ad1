#include "battle/sim/systems/PosCleanUpSystem.h"

#include "battle/sim/GameMatcher.h"

namespace game {

// Only positioned entities with a move can have a finished one.
PosCleanUpSystem::PosCleanUpSystem(Contexts& contexts)
    : _group(contexts.game.GetGroup(
          GameMatcher::AllOf({GameMatcher::ComponentsTransformPosComp(),
                              GameMatcher::ComponentsTransformLerpDestComp()}))) {}

void PosCleanUpSystem::Cleanup() {
  for (const GameEntity& e : _group.GetEntities()) {
    const auto* move = e.componentsTransformLerpDestComp();
    if (move && move->isFinish) e.RemoveComponentsTransformLerpDestComp();
  }
}

}  // namespace game
