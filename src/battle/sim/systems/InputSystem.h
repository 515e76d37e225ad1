#pragma once
// The air strike: the battle screen's release and the player's taps aim and cast it.
#include "battle/sim/Contexts.h"
#include "battle/sim/GameMatcher.h"
#include "battle/sim/IBattleField.h"
#include "engine/ecs/Systems.h"

namespace game {

class InputSystem : public engine::ecs::IExecuteSystem {
 public:
  explicit InputSystem(Contexts& contexts)
      : _contexts(contexts),
        _group(contexts.game.GetGroup(GameMatcher::AllOf(
            {GameMatcher::ComponentsTagEnemyTag(), GameMatcher::ComponentsBattleStatsComp()}))) {}

  void Execute() override {
    if (CurrentStageState() != StageState::Battle) return;
    // The release, the aim and the cast come with the combat systems.
  }

 private:
  [[maybe_unused]] Contexts& _contexts;
  GameGroup _group;
};

}  // namespace game
