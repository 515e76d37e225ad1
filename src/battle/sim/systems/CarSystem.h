#pragma once
// A car whose riders are all gone explodes, with a pose that depends on the neighbouring
// slots of its block that are still taken.
#include "battle/sim/Contexts.h"
#include "battle/sim/systems/IdMarks.h"
#include "engine/ecs/Systems.h"

namespace game {

class CarSystem : public engine::ecs::IExecuteSystem {
 public:
  explicit CarSystem(Contexts& contexts);
  void Execute() override;

 private:
  // Animator parameter of the explosion of a car on that block.
  int PoseOf(const GameEntity& block);
  // A valid block of the side stands in that slot.
  static bool HasBlockAt(const GameGroup& side, int slot);

  Contexts& _contexts;
  GameGroup _group;
  GameGroup _actorGroup;
  GameGroup _enemyVehicalGroup;
  GameGroup _playerVehicalGroup;
  int _rows;
  int _cols;
  int Pos1Boom;
  int Pos2Boom;
  int Pos3Boom;
  IdMarks _riddenCars;  // cars named by riders this run
};

}  // namespace game
