#pragma once
// Applies the queued hit point changes of each unit and decides death.
#include <span>

#include "battle/sim/GameMatcher.h"
#include "battle/sim/systems/GameReactiveSystem.h"

namespace game {

class HpSystem : public GameReactiveSystem<HpSystem> {
 public:
  explicit HpSystem(Contexts& contexts)
      : GameReactiveSystem(contexts, GameMatcher::ComponentsBattleChangeHpComp()) {}

  bool Filter(const GameEntity& entity) { return entity.hasComponentsBattleStatsComp(); }
  void ExecuteOn(std::span<const GameEntity>) {
    // Applying the changes comes with the combat systems.
  }
};

}  // namespace game
