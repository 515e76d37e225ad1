#pragma once
// Ends the skills whose animation has finished.
#include "battle/sim/Contexts.h"
#include "battle/sim/GameMatcher.h"
#include "engine/ecs/Systems.h"

namespace game {

class SkillCleanUpSystem : public engine::ecs::ICleanupSystem {
 public:
  explicit SkillCleanUpSystem(Contexts& contexts)
      : _contexts(contexts),
        _group(contexts.game.GetGroup(GameMatcher::AnyOf(
            {GameMatcher::ComponentsBattleSkillComp(), GameMatcher::ComponentsBattleAtkComp()}))) {}

  void Cleanup() override {
    // Ending the skills comes with the combat systems.
  }

 private:
  [[maybe_unused]] Contexts& _contexts;
  GameGroup _group;
};

}  // namespace game
