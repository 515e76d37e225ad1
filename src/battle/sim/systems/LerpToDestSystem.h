#pragma once
// Straight moves of views towards their destination.
#include "battle/sim/Contexts.h"
#include "battle/sim/GameMatcher.h"
#include "engine/ecs/Systems.h"

namespace game {

class LerpToDestSystem : public engine::ecs::IExecuteSystem {
 public:
  explicit LerpToDestSystem(Contexts& contexts)
      : _contexts(contexts),
        _group(contexts.game.GetGroup(
            GameMatcher::AllOf({GameMatcher::ComponentsTransformPosComp(),
                                GameMatcher::ComponentsTransformLerpDestComp()}))) {}

  void Execute() override {
    // The move comes with the combat systems.
  }

 private:
  [[maybe_unused]] Contexts& _contexts;
  GameGroup _group;
};

}  // namespace game
