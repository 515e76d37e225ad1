#pragma once
// Arcing projectiles fly to the point their target stood at when launched.
#include "battle/sim/Contexts.h"
#include "engine/ecs/Systems.h"

namespace game {

class ParabolicFollowTargetSystem : public engine::ecs::IExecuteSystem {
 public:
  explicit ParabolicFollowTargetSystem(Contexts& contexts);
  void Execute() override;

 private:
  GameGroup _group;
  const float g = -150.f;   // gravity
  const float time = 0.5f;  // nominal flight time
};

}  // namespace game
