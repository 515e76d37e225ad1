#pragma once
// Homing projectiles fly towards their aim point and show their hit effect.
#include "battle/sim/Contexts.h"
#include "engine/ecs/Systems.h"

namespace game {

class FollowTargetSystem : public engine::ecs::IExecuteSystem {
 public:
  explicit FollowTargetSystem(Contexts& contexts);
  void Execute() override;

 private:
  Contexts& _contexts;
  GameGroup _group;
};

}  // namespace game
