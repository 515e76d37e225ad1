#pragma once
// Resolves each damage or heal event against its target or its area.
#include <span>

#include "battle/sim/GameMatcher.h"
#include "battle/sim/systems/GameReactiveSystem.h"

namespace game {

class DmgSystem : public GameReactiveSystem<DmgSystem> {
 public:
  explicit DmgSystem(Contexts& contexts)
      : GameReactiveSystem(contexts, GameMatcher::ComponentsBattleDmgComp()),
        _enemyGroup(contexts.game.GetGroup(GameMatcher::AllOf(
            {GameMatcher::ComponentsTagEnemyTag(), GameMatcher::ComponentsBattleStatsComp(),
             GameMatcher::ComponentsTransformPosComp()}))),
        _playerGroup(contexts.game.GetGroup(GameMatcher::AllOf(
            {GameMatcher::ComponentsTagPlayerTag(), GameMatcher::ComponentsBattleStatsComp(),
             GameMatcher::ComponentsTransformPosComp()}))) {}

  bool Filter(const GameEntity& entity) { return entity.hasComponentsTransformPosComp(); }
  void ExecuteOn(std::span<const GameEntity>) {
    // The resolution comes with the combat systems.
  }

 private:
  GameGroup _enemyGroup;
  GameGroup _playerGroup;
};

}  // namespace game
