#pragma once
// Turns a caster's pending skill damage into damage events.
#include <span>

#include "battle/sim/GameMatcher.h"
#include "battle/sim/systems/GameReactiveSystem.h"

namespace game {

class CreateDmgSystem : public GameReactiveSystem<CreateDmgSystem> {
 public:
  explicit CreateDmgSystem(Contexts& contexts)
      : GameReactiveSystem(contexts, GameMatcher::ComponentsTagCreateDmgTag()) {}

  bool Filter(const GameEntity& entity) { return entity.hasComponentsBattleSkillDmgComp(); }
  void ExecuteOn(std::span<const GameEntity>) {
    // Making the damage events comes with the combat systems.
  }
};

}  // namespace game
