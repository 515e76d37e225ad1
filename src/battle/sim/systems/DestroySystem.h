#pragma once
// At clean-up, destroys every entity flagged for destruction.
#include "battle/sim/Contexts.h"
#include "engine/ecs/Systems.h"

namespace game {

class DestroySystem : public engine::ecs::ICleanupSystem {
 public:
  explicit DestroySystem(Contexts& contexts);
  void Cleanup() override;

 private:
  GameGroup _group;
};

}  // namespace game
