#pragma once
// The one writer of hit point changes: a change is queued on the unit for the hit point system
// and announced on the battle host's dispatcher (GlobalEvent::ChangeHp).
#include "battle/sim/GameEntity.h"

namespace game {

struct ChangeHpCompEx {
  // Queues the change (heals positive, damage negative) on a valid unit and sends it. An
  // entity that is not valid is left alone and nothing is sent; a change that is not a number
  // is refused with an error.
  static const GameEntity& ChangeHp(const GameEntity& entity, float change);
};

}  // namespace game
