#pragma once
// Damage over time: a tick every DotCD seconds of the unit's DotCD timer, up to the buff's
// count, from the attack the source had when the buff was given.
#include "battle/sim/Contexts.h"
#include "engine/ecs/Systems.h"

namespace game {

class DotSystem : public engine::ecs::IExecuteSystem {
 public:
  explicit DotSystem(Contexts& contexts);
  void Execute() override;

 private:
  GameGroup _group;
};

}  // namespace game
