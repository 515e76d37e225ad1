#pragma once
// Skill helpers shared by the skill systems: the switch to a unit's second attack skill, the
// skill being cast, and the length of a wait on the real clock.
#include "battle/sim/GameEntity.h"

namespace game {

struct SkillEx {
  // Moves the unit to the second skill of its attack list when that skill has a row: its range
  // becomes the skill's release distance, its speed 0, and its current skill is marked
  // finished. Every entry of the list is then set to 0, so the switch happens once.
  static void SwitchNinjaWeapon(const GameEntity& entity);

  // The id of the skill the unit is casting (its CastingSkill stat), 0 when idle.
  static int CastingSkill(const GameEntity& entity);
  // A configured number as a skill id: its whole part, or 0 when it is no number an int holds.
  static int ToSkillId(float value);

  // A wait of that many seconds in whole real milliseconds, rounded; 0 for a time that is not
  // above 0 (or not a number), and no more than the longest wait an int holds.
  static int ToMilliseconds(float seconds);
};

}  // namespace game
