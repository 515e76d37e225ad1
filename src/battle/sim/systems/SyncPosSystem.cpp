#include "battle/sim/systems/SyncPosSystem.h"

#include "battle/sim/GameMatcher.h"
#include "battle/sim/ViewCompEx.h"

namespace game {

SyncPosSystem::SyncPosSystem(Contexts& contexts)
    : _group(contexts.game.GetGroup(GameMatcher::AllOf(
          {GameMatcher::ComponentsBaseViewComp(), GameMatcher::ComponentsTransformPosComp()}))) {}

// The view leads: whatever moved it this frame becomes the entity's position. An entity whose
// view is gone keeps its last position.
void SyncPosSystem::Execute() {
  for (const GameEntity& e : _group.GetEntities())
    if (engine::Component* view = ViewCompEx::GetView(e))
      e.ReplaceComponentsTransformPosComp(view->transform()->position());
}

}  // namespace game
