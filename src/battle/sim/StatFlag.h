#pragma once
// Slots of a unit's stat array (StatsComp.Vars) and of its timer array (TimerComp.Timers).
#include <cstdint>

namespace game {

enum class StatFlag : std::int16_t {
  None = 0,
  MaxHp = 1,
  Atk = 2,
  Def = 3,
  AttackSpeed = 4,  // seconds between normal attacks
  AtkUpRate = 5,
  HPUpRate = 6,
  DefUpRate = 7,
  AtkSpdUp = 8,
  CDUpRate = 9,
  Doge = 10,
  Accurate = 11,
  Crit = 12,
  AnitCrit = 13,
  CritRate = 14,
  DmgUpRate = 15,
  DmgDownRate = 16,
  HealUpRate = 17,
  BeHealUpRate = 18,
  IgnoreDefRate = 19,
  Velocity = 20,
  AttackRange = 21,
  Hp = 22,
  SkillBuff = 23,     // 8: a unit that blinkers do not pick
  CastingSkill = 24,  // id of the skill being cast, 0 when idle
  AtkStdRate = 25,
  SkillStdRate = 26,
  All = 27,  // the count
};

// Countdowns in seconds of scaled game time; each stops at 0.
enum class TimerFlag : std::int16_t {
  AIRefind = 0,
  AtkForcast = 1,  // start-of-battle delay
  AtkCD = 2,
  PrimSkillCD = 3,
  SecSkillCD = 4,
  DotCD = 5,
  Morph = 6,
  All = 7,
};

struct VarFlagExtension {
  static constexpr int ToIdx(StatFlag flag) { return static_cast<int>(flag); }
};
struct TimerFlagEx {
  static constexpr int ToIdx(TimerFlag flag) { return static_cast<int>(flag); }
};

}  // namespace game
