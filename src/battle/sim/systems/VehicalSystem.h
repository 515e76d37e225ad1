#pragma once
// Empty blocks are dropped and the blocks behind close the formation.
#include <array>

#include "battle/sim/Contexts.h"
#include "battle/sim/systems/IdMarks.h"
#include "config/ConstValue.h"
#include "engine/ecs/Systems.h"

namespace game {

class VehicalSystem : public engine::ecs::IExecuteSystem {
 public:
  explicit VehicalSystem(Contexts& contexts);
  void Execute() override;

 private:
  static constexpr int kSlots = ConstValue::BlockRows * ConstValue::BlockCols;

  void CheckDestroy(const GameGroup& side, bool player);
  // Starts the block's move to the slot of its side.
  void LerpToDest(const GameEntity& block, int slot, bool player);
  void ToNewPos(const GameGroup& side);

  Contexts& _contexts;
  GameGroup _enemyVehicalGroup;
  GameGroup _playerVehicalGroup;
  GameGroup _actorGroup;
  float speed = 0.f;  // Car_Cover_Speed, read when a side closes up
  int cols = ConstValue::BlockCols;
  std::array<GameEntity, kSlots> checkList;
  IdMarks _namedBlocks;  // blocks named by a ViewParentComp this run
};

}  // namespace game
