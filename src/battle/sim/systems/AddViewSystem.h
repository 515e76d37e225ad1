#pragma once
// Spawns and links a view for each entity that asks for one by asset name.
#include <span>

#include "battle/sim/systems/GameReactiveSystem.h"

namespace game {

class AddViewSystem : public GameReactiveSystem<AddViewSystem> {
 public:
  explicit AddViewSystem(Contexts& contexts)
      : GameReactiveSystem(contexts, GameMatcher::ComponentsBaseCreateGameObjCmdComp()) {}

  bool Filter(const GameEntity&) { return true; }
  void ExecuteOn(std::span<const GameEntity> entities);
};

}  // namespace game
