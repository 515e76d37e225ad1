#pragma once
// Plays or stops an animator parameter on the entity's view.
#include <span>

#include "battle/sim/systems/GameReactiveSystem.h"

namespace game {

class AnimationSystem : public GameReactiveSystem<AnimationSystem> {
 public:
  explicit AnimationSystem(Contexts& contexts)
      : GameReactiveSystem(contexts, GameMatcher::ComponentsBaseAnimIdComp()) {}

  bool Filter(const GameEntity& entity) { return entity.hasComponentsBaseViewComp(); }
  void ExecuteOn(std::span<const GameEntity> entities);
};

}  // namespace game
