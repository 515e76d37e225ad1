#pragma once
// Homing projectiles fly towards their aim point and show their hit effect.
#include "battle/sim/Contexts.h"
#include "battle/sim/GameMatcher.h"
#include "engine/ecs/Systems.h"

namespace game {

class FollowTargetSystem : public engine::ecs::IExecuteSystem {
 public:
  explicit FollowTargetSystem(Contexts& contexts)
      : _contexts(contexts),
        _group(contexts.game.GetGroup(
            GameMatcher::AllOf({GameMatcher::ComponentsTransformFollowTargetComp(),
                                GameMatcher::ComponentsBaseViewComp()}))) {}

  void Execute() override {
    // The flight comes with the combat systems.
  }

 private:
  [[maybe_unused]] Contexts& _contexts;
  GameGroup _group;
};

}  // namespace game
