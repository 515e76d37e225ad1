#pragma once
// Removes the straight moves that have arrived.
#include "battle/sim/Contexts.h"
#include "engine/ecs/Systems.h"

namespace game {

class PosCleanUpSystem : public engine::ecs::ICleanupSystem {
 public:
  explicit PosCleanUpSystem(Contexts& contexts);
  void Cleanup() override;

 private:
  GameGroup _group;
};

}  // namespace game
