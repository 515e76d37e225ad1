#pragma once
// A car whose riders are all gone explodes.
#include "battle/sim/Contexts.h"
#include "battle/sim/GameMatcher.h"
#include "engine/ecs/Systems.h"

namespace game {

class CarSystem : public engine::ecs::IExecuteSystem {
 public:
  explicit CarSystem(Contexts& contexts)
      : _contexts(contexts),
        _group(contexts.game.GetGroup(GameMatcher::ComponentsTagCarTag())),
        _actorGroup(contexts.game.GetGroup(GameMatcher::ComponentsBattleAttachCarComp())),
        _enemyVehicalGroup(contexts.game.GetGroup(GameMatcher::AllOf(
            {GameMatcher::ComponentsBattleVehicalComp(), GameMatcher::ComponentsTagEnemyTag()}))),
        _playerVehicalGroup(contexts.game.GetGroup(GameMatcher::AllOf(
            {GameMatcher::ComponentsBattleVehicalComp(), GameMatcher::ComponentsTagPlayerTag()}))) {
  }

  void Execute() override {
    // The explosion comes with the combat systems.
  }

 private:
  [[maybe_unused]] Contexts& _contexts;
  GameGroup _group;
  GameGroup _actorGroup;
  GameGroup _enemyVehicalGroup;
  GameGroup _playerVehicalGroup;
};

}  // namespace game
