/*
 * Builds the feature from a single child, the destroy-flag event system, added under its short
 * type name.
 */
#include "battle/sim/systems/GameEventSystems.h"

#include <memory>

#include "battle/sim/systems/ComponentsBaseDestroyFlagEventSystem.h"
#include "foundation/TypeName.h"

namespace game {

GameEventSystems::GameEventSystems(Contexts& contexts) : Feature("GameEventSystems") {
  Add(std::make_unique<ComponentsBaseDestroyFlagEventSystem>(contexts),
      ShortTypeNameOf<ComponentsBaseDestroyFlagEventSystem>());
}

}  // namespace game
