#pragma once
// Counts the buff times of every unit down by the scaled frame time and ends the buffs that run
// out (a damage-over-time buff takes its damage over time with it).
#include "battle/sim/Contexts.h"
#include "engine/ecs/Systems.h"

namespace game {

class UpdateBuffSystem : public engine::ecs::IExecuteSystem {
 public:
  explicit UpdateBuffSystem(Contexts& contexts);
  void Execute() override;

 private:
  GameGroup _group;
};

}  // namespace game
