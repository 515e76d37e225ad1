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
  // Hit points plus every change of the run, within 0 and the maximum: at 0 the unit is
  // flagged for destruction, else a hero's hit point bar shows the new value.
  void ExecuteOn(std::span<const GameEntity> entities);
};

}  // namespace game
