#pragma once
// The entity's linked view as the systems use it, and the unlink of a view that goes away by
// itself.
#include "battle/sim/GameEntity.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace game {

struct ViewCompEx {
  // The entity's view while it lives: null when the entity has no view, or when its view is
  // destroyed or being destroyed. Systems reach views only through this.
  static engine::Component* GetView(const GameEntity& entity);

  // For a view that removes itself rather than through its entity's destroy flag (an effect
  // that ends with the fight): it stops listening to the entity, and the entity drops its
  // ViewComp when that holds this view or a view that is gone. Either may already be gone.
  static void Unlink(const GameEntity& entity, IComponentsBaseDestroyFlagListener* view);
};

}  // namespace game
