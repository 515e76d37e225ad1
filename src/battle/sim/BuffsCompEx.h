#pragma once
// A unit's buff slots (BuffsComp, one per row of the Buff table, at the battle host's slot of
// each buff id): giving, ending and asking for buffs, and the stats with the buffs added.
#include <span>

#include "battle/sim/BuffData.h"
#include "battle/sim/GameEntity.h"

namespace game {

struct BuffsCompEx {
  // Gives the buff for keepTime seconds: the slot gains a level (up to its maximum) and takes
  // the new time, and the unit view shows it. A damage-over-time buff given with a source also
  // starts the damage over time with the source's attack. A buff id without a slot, or a slot
  // the unit's array lacks, changes nothing. Returns the entity.
  static const GameEntity& AddBuff(const GameEntity& entity, int buffId, float keepTime,
                                   const GameEntity& source = {});
  // Ends the buff: level and time to 0, and the damage over time of a Dot slot.
  static void RemoveBuff(const GameEntity& entity, int buffId);
  // A slot of that kind is active (its time is above 0).
  static bool HasBuff(const GameEntity& entity, BuffFlag flag);
  // attrs = the unit's stats, then every active buff's attributes times its level added with
  // the attribute clamps. False (attrs all 0) for an entity without stats.
  static bool TryGetBuffAttrs(const GameEntity& entity, std::span<float> attrs);
};

}  // namespace game
