#pragma once
// Empty blocks are dropped and the blocks behind close the formation.
#include <array>
#include <vector>

#include "battle/sim/Contexts.h"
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

  GameGroup _enemyVehicalGroup;
  GameGroup _playerVehicalGroup;
  GameGroup _actorGroup;
  float speed = 0.f;
  int rows = ConstValue::BlockRows;
  int cols = ConstValue::BlockCols;
  std::array<GameEntity, kSlots> checkList;
  std::vector<int> _namedBlocks;  // ids named by a ViewParentComp this run, sorted
};

}  // namespace game
