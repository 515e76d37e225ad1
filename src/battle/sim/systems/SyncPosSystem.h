#pragma once
// Each entity's position is taken from its view.
#include "battle/sim/Contexts.h"
#include "battle/sim/GameMatcher.h"
#include "engine/ecs/Systems.h"

namespace game {

class SyncPosSystem : public engine::ecs::IExecuteSystem {
 public:
  explicit SyncPosSystem(Contexts& contexts)
      : _contexts(contexts),
        _group(contexts.game.GetGroup(GameMatcher::AllOf(
            {GameMatcher::ComponentsBaseViewComp(), GameMatcher::ComponentsTransformPosComp()}))) {}

  void Execute() override {
    // The copy comes with the combat systems.
  }

 private:
  [[maybe_unused]] Contexts& _contexts;
  GameGroup _group;
};

}  // namespace game
