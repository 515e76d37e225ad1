#pragma once
// The one writer of a unit's speed: the speed is stored in its VelComp and announced on the
// battle host's dispatcher (GlobalEvent::ChangeVel), which the unit views follow.
#include "battle/sim/GameEntity.h"

namespace game {

struct ChangeVelCompEx {
  // Stores the speed (adding VelComp when absent) and sends it. An entity that is no longer
  // alive is left alone.
  static const GameEntity& ChangeVel(const GameEntity& entity, float value);
};

}  // namespace game
