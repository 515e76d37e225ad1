/*
 * Each run rewrites the timers of the entities in the timer group in place; one at 0.01 in a frame
 * of 0.02 becomes 0, not -0.01.
 */
#include "battle/sim/systems/UpdateTimerSystem.h"

#include <algorithm>

#include "battle/sim/GameMatcher.h"
#include "engine/core/Time.h"

namespace game {

UpdateTimerSystem::UpdateTimerSystem(Contexts& contexts)
    : _group(contexts.game.GetGroup(GameMatcher::ComponentsBaseTimerComp())) {}

void UpdateTimerSystem::Execute() {
  const float dt = engine::Time::deltaTime();
  for (const GameEntity& e : _group.GetEntities())
    for (float& t : e.componentsBaseTimerComp()->Timers) t = std::max(t - dt, 0.f);
}

}  // namespace game
