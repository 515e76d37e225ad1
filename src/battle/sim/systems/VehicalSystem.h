#pragma once
// Empty blocks are dropped and the blocks behind close the formation.
#include "battle/sim/Contexts.h"
#include "battle/sim/GameMatcher.h"
#include "battle/sim/IBattleField.h"
#include "engine/ecs/Systems.h"

namespace game {

class VehicalSystem : public engine::ecs::IExecuteSystem {
 public:
  explicit VehicalSystem(Contexts& contexts)
      : _contexts(contexts),
        _enemyVehicalGroup(contexts.game.GetGroup(GameMatcher::AllOf(
            {GameMatcher::ComponentsBattleVehicalComp(), GameMatcher::ComponentsTagEnemyTag()}))),
        _playerVehicalGroup(contexts.game.GetGroup(GameMatcher::AllOf(
            {GameMatcher::ComponentsBattleVehicalComp(), GameMatcher::ComponentsTagPlayerTag()}))),
        _actorGroup(contexts.game.GetGroup(GameMatcher::ComponentsBattleViewParentComp())) {}

  void Execute() override {
    const StageState state = CurrentStageState();
    if (state != StageState::Battle && state != StageState::Cheer) return;
    // Dropping and closing come with the combat systems.
  }

 private:
  [[maybe_unused]] Contexts& _contexts;
  GameGroup _enemyVehicalGroup;
  GameGroup _playerVehicalGroup;
  GameGroup _actorGroup;
};

}  // namespace game
