#pragma once
// Views walk along their look direction at their speed.
#include "battle/sim/Contexts.h"
#include "engine/ecs/Systems.h"

namespace game {

class MoveSystem : public engine::ecs::IExecuteSystem {
 public:
  explicit MoveSystem(Contexts& contexts);
  void Execute() override;

 private:
  GameGroup _group;
};

}  // namespace game
