/*
 * Carries out the one-time switch to a second attack skill and turns float stats and times into
 * ints.
 */
#include "battle/sim/SkillEx.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/sim/SkillCfgEx.h"
#include "battle/sim/StatsCompEx.h"

namespace game {

void SkillEx::SwitchNinjaWeapon(const GameEntity& entity) {
  auto* atk = entity.componentsBattleAtkComp();
  if (!atk) return;
  const std::vector<int>& slots = atk->SkillSlots;
  if (slots.size() > 1) {
    if (const EntityData_SkillCfg* row = SkillCfgEx::Get(slots[1])) {
      StatsCompEx::SetStat(entity, StatFlag::AttackRange, row->ReleaseDistance);
      StatsCompEx::SetStat(entity, StatFlag::Velocity, 0.f);
      // Copied first because slots refers to the list inside the component that the next call
      // replaces.
      const int second = slots[1];
      entity.ReplaceComponentsBattleAtkComp(second, std::vector<int>(slots.size(), 0));
      entity.isComponentsTagFinishSkillTag(true);
      return;
    }
  }
  // Reached when there is no second entry or it has no row: the list is zeroed, but stats and
  // current skill stay.
  std::fill(atk->SkillSlots.begin(), atk->SkillSlots.end(), 0);
}

int SkillEx::CastingSkill(const GameEntity& entity) {
  return ToSkillId(StatsCompEx::GetStat(entity, StatFlag::CastingSkill));
}

int SkillEx::ToSkillId(float value) {
  // The largest float below 2^31.
  if (!(std::fabs(value) < 2147483520.f)) return 0;
  // Truncates, so 2211.9 gives 2211. NaN fails the test above and gives 0.
  return static_cast<int>(value);
}

int SkillEx::ToMilliseconds(float seconds) {
  const double ms = std::round(static_cast<double>(seconds) * 1000.0);
  if (!(ms > 0.0)) return 0;
  // Capped as a double before the cast: 3000000 seconds would be 3e9 ms and becomes 2147483647.
  return static_cast<int>(std::min(ms, static_cast<double>(std::numeric_limits<int>::max())));
}

}  // namespace game
