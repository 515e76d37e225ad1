#pragma once
// Views turn to face their look direction on the ground plane.
#include <cstdint>
#include <vector>

#include "battle/sim/Contexts.h"
#include "engine/core/Math.h"
#include "engine/ecs/Systems.h"

namespace game {

class RotationSystem : public engine::ecs::IExecuteSystem {
 public:
  explicit RotationSystem(Contexts& contexts);
  void Execute() override;

 private:
  // The turn last given to an entity's view (by its storage slot): a view that still has that
  // rotation and is given the same direction again is already turned.
  struct Turn {
    std::uint32_t version = 0;
    engine::Vector3 dir;
    engine::Quaternion rotation;
    bool set = false;
  };

  GameGroup _group;
  std::vector<Turn> _turns;
};

}  // namespace game
