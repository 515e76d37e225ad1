#pragma once
// The events feature of the game context: its destroy-flag listeners.
#include "battle/sim/Contexts.h"
#include "battle/sim/Feature.h"

namespace game {

class GameEventSystems : public Feature {
 public:
  explicit GameEventSystems(Contexts& contexts);
};

}  // namespace game
