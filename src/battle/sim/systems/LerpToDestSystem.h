#pragma once
// Straight moves of views towards their destination.
#include "battle/sim/Contexts.h"
#include "engine/ecs/Systems.h"

namespace game {

class LerpToDestSystem : public engine::ecs::IExecuteSystem {
 public:
  explicit LerpToDestSystem(Contexts& contexts);
  void Execute() override;

 private:
  GameGroup _group;
};

}  // namespace game
