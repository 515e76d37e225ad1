#pragma once
// Tells the listeners of an entity (its views) that it was flagged for destruction.
#include <span>
#include <vector>

#include "battle/sim/systems/GameReactiveSystem.h"

namespace game {

class ComponentsBaseDestroyFlagEventSystem
    : public GameReactiveSystem<ComponentsBaseDestroyFlagEventSystem> {
 public:
  explicit ComponentsBaseDestroyFlagEventSystem(Contexts& contexts);

  bool Filter(const GameEntity& entity) {
    return entity.isComponentsBaseDestroyFlag() && entity.hasComponentsBaseDestroyFlagListener();
  }
  void ExecuteOn(std::span<const GameEntity> entities);

 private:
  // A copy of each entity's list is walked, so a listener may take itself out.
  std::vector<DestroyFlagListenerRef> _listenerBuffer;
};

}  // namespace game
