#include "battle/sim/systems/ParentViewSystem.h"

#include "battle/sim/GameEntityEx.h"
#include "battle/sim/ViewCompEx.h"

namespace game {

// The view keeps its world position. A parent that is gone leaves the view where it hangs;
// either way the link counts as done (written in place: replacing it would parent again).
void ParentViewSystem::ExecuteOn(std::span<const GameEntity> entities) {
  for (const GameEntity& e : entities) {
    auto* link = e.componentsBattleViewParentComp();
    if (!link || link->Executed) continue;
    const GameEntity parent =
        ContextsExtensions::GetEntityWithComponentsBaseIdComp(_contexts.game, link->TargetId);
    engine::Component* parentView =
        GameEntityEx::IsValid(parent) ? ViewCompEx::GetView(parent) : nullptr;
    engine::Component* view = ViewCompEx::GetView(e);
    if (parentView && view) view->transform()->SetParent(parentView->transform(), true);
    link->Executed = true;
  }
}

}  // namespace game
