#pragma once
// Views walk along their look direction at their speed.
#include "battle/sim/Contexts.h"
#include "battle/sim/GameMatcher.h"
#include "engine/ecs/Systems.h"

namespace game {

class MoveSystem : public engine::ecs::IExecuteSystem {
 public:
  explicit MoveSystem(Contexts& contexts)
      : _contexts(contexts),
        _group(contexts.game.GetGroup(GameMatcher::AllOf(
            {GameMatcher::ComponentsTransformVelComp(), GameMatcher::ComponentsTransformRotComp(),
             GameMatcher::ComponentsBaseViewComp()}))) {}

  void Execute() override {
    // The walk comes with the combat systems.
  }

 private:
  [[maybe_unused]] Contexts& _contexts;
  GameGroup _group;
};

}  // namespace game
