#pragma once
// Arcing projectiles fly to the point their target stood at when launched.
#include "battle/sim/Contexts.h"
#include "battle/sim/GameMatcher.h"
#include "engine/ecs/Systems.h"

namespace game {

class ParabolicFollowTargetSystem : public engine::ecs::IExecuteSystem {
 public:
  explicit ParabolicFollowTargetSystem(Contexts& contexts)
      : _contexts(contexts),
        _group(contexts.game.GetGroup(
            GameMatcher::AllOf({GameMatcher::ComponentsTransformParabolicFollowTargetComp(),
                                GameMatcher::ComponentsBaseViewComp()}))) {}

  void Execute() override {
    // The flight comes with the combat systems.
  }

 private:
  [[maybe_unused]] Contexts& _contexts;
  GameGroup _group;
};

}  // namespace game
