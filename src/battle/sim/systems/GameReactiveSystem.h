#pragma once
// Base of the game context's reactive systems: triggered by a component being added (or
// replaced) on entities of the game context.
#include "battle/sim/Contexts.h"
#include "battle/sim/GameMatcher.h"
#include "engine/ecs/Systems.h"

namespace game {

template <class Derived>
class GameReactiveSystem : public engine::ecs::ReactiveSystem<Derived, GameEntity> {
 protected:
  GameReactiveSystem(Contexts& contexts, const engine::ecs::Matcher& trigger)
      : engine::ecs::ReactiveSystem<Derived, GameEntity>(*contexts.game.GetGroup(trigger).group(),
                                                         engine::ecs::GroupEvent::Added),
        _contexts(contexts) {}

  Contexts& _contexts;
};

}  // namespace game
