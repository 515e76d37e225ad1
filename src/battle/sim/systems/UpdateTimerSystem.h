#pragma once
// Counts every timer down by the frame's scaled time, stopping at 0.
#include "battle/sim/Contexts.h"
#include "engine/ecs/Systems.h"

namespace game {

class UpdateTimerSystem : public engine::ecs::IExecuteSystem {
 public:
  explicit UpdateTimerSystem(Contexts& contexts);
  void Execute() override;

 private:
  GameGroup _group;
};

}  // namespace game
