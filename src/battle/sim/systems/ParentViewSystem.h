/*
 * Reacts to entities given a parent link, lets through those that have a view to attach, and
 * leaves the attaching itself to ExecuteOn.
 */
#pragma once
// Hangs each view under its block's view.
#include <span>

#include "battle/sim/systems/GameReactiveSystem.h"

namespace game {

class ParentViewSystem : public GameReactiveSystem<ParentViewSystem> {
 public:
  explicit ParentViewSystem(Contexts& contexts)
      : GameReactiveSystem(contexts, GameMatcher::ComponentsBattleViewParentComp()) {}

  bool Filter(const GameEntity& entity) { return entity.hasComponentsBaseViewComp(); }
  void ExecuteOn(std::span<const GameEntity> entities);
};

}  // namespace game
