/*
 * Keeps the list of destroy-flag listeners of an entity. Both methods change the list in place and
 * then replace the component with itself, so that the groups hear of the change.
 */
#include "battle/sim/GameEntity.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace game {

// A null value fails the cast and is refused too. The same listener added twice is stored twice.
bool GameEntity::AddListener(IComponentsBaseDestroyFlagListener* value) const {
  auto* object = dynamic_cast<engine::Component*>(value);
  if (!object) {
    engine::Log::Error("ecs: a destroy-flag listener must be a scene component");
    return false;
  }
  const int index = Lookup::ComponentsBaseDestroyFlagListener;
  auto* list = PooledComponent<ComponentsBaseDestroyFlagListenerComponent>(index);
  if (!list) return false;
  // A component from the pool may still hold entries of an earlier use; a list already on the
  // entity must keep its own.
  if (!hasComponentsBaseDestroyFlagListener()) list->value.clear();
  list->value.push_back({value, engine::Handle<engine::Component>(object)});
  return ReplaceComponentsBaseDestroyFlagListener(*list);
}

// Erases the first match only. An unknown listener leaves the list as it is, but the component is
// still replaced, or removed if the list is empty and removal is asked for.
bool GameEntity::RemoveComponentsBaseDestroyFlagListener(IComponentsBaseDestroyFlagListener* value,
                                                         bool removeComponentWhenEmpty) const {
  auto* list = componentsBaseDestroyFlagListener();
  if (!list) return false;
  auto it = std::find_if(list->value.begin(), list->value.end(),
                         [value](const DestroyFlagListenerRef& r) { return r.listener == value; });
  if (it != list->value.end()) list->value.erase(it);
  if (removeComponentWhenEmpty && list->value.empty())
    return RemoveComponentsBaseDestroyFlagListener();
  return ReplaceComponentsBaseDestroyFlagListener(*list);
}

}  // namespace game
