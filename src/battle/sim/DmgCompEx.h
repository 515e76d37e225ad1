#pragma once
// Making a damage event: a damage entity carries one hit or heal of a skill, for one target or
// for an area around its position.
#include "battle/sim/GameEntity.h"

namespace game {

struct DmgCompEx {
  // Adds DmgComp to the damage entity from the skill's row, with the source (the caster; none
  // gives -1) and the target id (-1: an area event). A skill without a row gives an event that
  // deals nothing, with an error. Returns the damage entity.
  static const GameEntity& CreateDmg(const GameEntity& dmgEntity, const GameEntity& source,
                                     int targetId, int skillId);
};

}  // namespace game
