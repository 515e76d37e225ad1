#pragma once
// Each entity's position is taken from its view.
#include "battle/sim/Contexts.h"
#include "engine/ecs/Systems.h"

namespace game {

class SyncPosSystem : public engine::ecs::IExecuteSystem {
 public:
  explicit SyncPosSystem(Contexts& contexts);
  void Execute() override;

 private:
  GameGroup _group;
};

}  // namespace game
