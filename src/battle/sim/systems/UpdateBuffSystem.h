#pragma once
// Counts the buff times of every unit down and ends the buffs that run out.
#include "battle/sim/Contexts.h"
#include "battle/sim/GameMatcher.h"
#include "engine/ecs/Systems.h"

namespace game {

class UpdateBuffSystem : public engine::ecs::IExecuteSystem {
 public:
  explicit UpdateBuffSystem(Contexts& contexts)
      : _contexts(contexts),
        _group(contexts.game.GetGroup(GameMatcher::ComponentsBattleBuffsComp())) {}

  void Execute() override {
    // The countdown comes with the combat systems.
  }

 private:
  [[maybe_unused]] Contexts& _contexts;
  GameGroup _group;
};

}  // namespace game
