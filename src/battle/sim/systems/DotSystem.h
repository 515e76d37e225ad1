#pragma once
// Damage over time ticks on the units that carry it.
#include "battle/sim/Contexts.h"
#include "battle/sim/GameMatcher.h"
#include "engine/ecs/Systems.h"

namespace game {

class DotSystem : public engine::ecs::IExecuteSystem {
 public:
  explicit DotSystem(Contexts& contexts)
      : _contexts(contexts),
        _group(contexts.game.GetGroup(GameMatcher::AllOf(
            {GameMatcher::ComponentsBattleDotComp(), GameMatcher::ComponentsBattleStatsComp()}))) {}

  void Execute() override {
    // The ticks comes with the combat systems.
  }

 private:
  [[maybe_unused]] Contexts& _contexts;
  GameGroup _group;
};

}  // namespace game
