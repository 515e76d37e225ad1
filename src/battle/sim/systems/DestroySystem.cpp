#include "battle/sim/systems/DestroySystem.h"

#include "battle/sim/GameMatcher.h"

namespace game {

DestroySystem::DestroySystem(Contexts& contexts)
    : _group(contexts.game.GetGroup(GameMatcher::ComponentsBaseDestroyFlag())) {}

// The walk is a snapshot, so destroying members does not disturb it.
void DestroySystem::Cleanup() {
  for (const GameEntity& e : _group.GetEntities()) e.Destroy();
}

}  // namespace game
