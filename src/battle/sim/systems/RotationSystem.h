#pragma once
// Views turn to face their look direction on the ground plane.
#include "battle/sim/Contexts.h"
#include "battle/sim/GameMatcher.h"
#include "engine/ecs/Systems.h"

namespace game {

class RotationSystem : public engine::ecs::IExecuteSystem {
 public:
  explicit RotationSystem(Contexts& contexts)
      : _contexts(contexts),
        _group(contexts.game.GetGroup(GameMatcher::AllOf(
            {GameMatcher::ComponentsTransformRotComp(), GameMatcher::ComponentsBaseViewComp()}))) {}

  void Execute() override {
    // The turn comes with the combat systems.
  }

 private:
  [[maybe_unused]] Contexts& _contexts;
  GameGroup _group;
};

}  // namespace game
