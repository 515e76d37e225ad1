/*
 * Calls each destroy-flag listener of every entity newly flagged, passing it the entity.
 */
#include "battle/sim/systems/ComponentsBaseDestroyFlagEventSystem.h"

namespace game {

ComponentsBaseDestroyFlagEventSystem::ComponentsBaseDestroyFlagEventSystem(Contexts& contexts)
    : GameReactiveSystem(contexts, GameMatcher::ComponentsBaseDestroyFlag()) {}

void ComponentsBaseDestroyFlagEventSystem::ExecuteOn(std::span<const GameEntity> entities) {
  for (const GameEntity& e : entities) {
    _listenerBuffer.clear();
    if (const auto* list = e.componentsBaseDestroyFlagListener())
      _listenerBuffer.insert(_listenerBuffer.end(), list->value.begin(), list->value.end());
    // The object is tested just before each call, so a listener that is already gone, even through
    // an earlier callback, is skipped.
    for (const DestroyFlagListenerRef& ref : _listenerBuffer)
      if (ref.object) ref.listener->OnComponentsBaseDestroyFlag(e);
  }
}

}  // namespace game
