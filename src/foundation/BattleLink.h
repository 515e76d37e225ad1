#pragma once
// What the shared widgets need of the battle, registered by the battle at start-up so that the
// foundation includes nothing of it: the battle host's event dispatcher, a unit's position and
// whether the stage is in its Battle state. Until registered: no dispatcher, no position,
// not in battle.
#include <functional>
#include <optional>

#include "engine/core/Math.h"
#include "foundation/EventDispatcher.h"
#include "foundation/EventPayloads.h"

namespace game {

class BattleLink {
 public:
  using PositionFn = std::function<std::optional<engine::Vector3>(engine::ecs::Entity)>;
  using InBattleFn = std::function<bool()>;

  // The battle host sets its dispatcher when it is created and clears it (null) when destroyed.
  static void SetHostDispatcher(EventDispatcher* dispatcher);
  static EventDispatcher* HostDispatcher();

  static void SetEntityPosition(PositionFn fn);
  // The unit's position component, or nothing for a null or missing unit or before
  // registration.
  static std::optional<engine::Vector3> EntityPosition(engine::ecs::Entity entity);

  static void SetInBattle(InBattleFn fn);
  static bool InBattle();

  static void ResetForTests();
};

}  // namespace game
