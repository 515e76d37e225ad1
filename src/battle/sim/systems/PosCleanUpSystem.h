#pragma once
// Removes the straight moves that have arrived.
#include "battle/sim/Contexts.h"
#include "battle/sim/GameMatcher.h"
#include "engine/ecs/Systems.h"

namespace game {

class PosCleanUpSystem : public engine::ecs::ICleanupSystem {
 public:
  explicit PosCleanUpSystem(Contexts& contexts)
      : _contexts(contexts),
        _group(contexts.game.GetGroup(GameMatcher::ComponentsTransformPosComp())) {}

  void Cleanup() override {
    // Removing finished moves comes with the combat systems.
  }

 private:
  [[maybe_unused]] Contexts& _contexts;
  GameGroup _group;
};

}  // namespace game
