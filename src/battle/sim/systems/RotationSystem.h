#pragma once
// Views turn to face their look direction on the ground plane.
#include "battle/sim/Contexts.h"
#include "engine/ecs/Systems.h"

namespace game {

class RotationSystem : public engine::ecs::IExecuteSystem {
 public:
  explicit RotationSystem(Contexts& contexts);
  void Execute() override;

 private:
  GameGroup _group;
};

}  // namespace game
