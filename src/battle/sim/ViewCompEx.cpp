/*
 * Looks up an entity's live view and detaches one that leaves by itself.
 */
#include "battle/sim/ViewCompEx.h"

namespace game {

engine::Component* ViewCompEx::GetView(const GameEntity& entity) {
  const auto* comp = entity.componentsBaseViewComp();
  if (!comp || !comp->View.IsAliveAndNotPending()) return nullptr;
  return comp->View.Get();
}

void ViewCompEx::Unlink(const GameEntity& entity, IComponentsBaseDestroyFlagListener* view) {
  if (!entity.isEnabled() || !view) return;
  if (entity.hasComponentsBaseDestroyFlagListener())
    entity.RemoveComponentsBaseDestroyFlagListener(view);
  const auto* comp = entity.componentsBaseViewComp();
  if (!comp) return;
  auto* object = dynamic_cast<engine::Component*>(view);
  engine::Component* held = comp->View.Get();
  // A view that is no Component casts to null and so matches no held view. Another view that has
  // since taken its place stays linked.
  if (!held || held == object) entity.RemoveComponentsBaseViewComp();
}

}  // namespace game
