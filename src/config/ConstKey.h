#pragma once
// Row ids of the Constant table and the reading of its rows.
#include <cstdint>
#include <string>
#include <vector>

namespace game {

struct EntityData_ConstantCfg;

enum class ConstKey : std::int32_t {
  None = 0,
  Unlock_Car = 1,
  Skill_Harm = 2,
  Skill_BuffType = 3,
  Skill_BuffEffect = 4,
  Draw_CardCostInitialize = 5,
  Draw_CardCostAdd = 6,
  Draw_CardCostLimit = 7,
  Skill_ProductCD = 8,
  Skill_StoreLimit = 9,
  Skill_UseCD = 10,
  Soldier_Initialize = 11,
  coin_Intialize = 12,
  Skill_Id = 13,
  Skill_Cooldown = 14,
  Skill_MaxStore = 15,
  Skill_Attack = 16,
  Map_Speed_1x = 17,
  Map_Speed_2x = 18,
  Enemy_Soldier_Gold = 19,
  Moto_Scale = 20,
  Car_Cover_Speed = 21,
  Draw_Consumption = 22,
  Draw_EXP = 23,
  Draw_Progressbar = 24,
  Draw_ProgressbarMax = 25,
  LuckyPoint_Critical = 26,
  LuckyPoint_CriticalWeight = 27,
  SingleDrawPrice_ResidentPool = 28,
  TenConsecutiveDrawsPrice_ResidentPool = 29,
  GuaranteeTimes_ResidentPool = 30,
  GuaranteeCard_ResidentPool = 31,
  DrawBackground_ResidentPool = 32,
  RandomBattleWaitTIme = 33,
  FirstFreeDrawReward = 34,
  DailyBox30 = 35,
  DailyBox60 = 36,
  DailyBox100 = 37,
  Luckytime_MaxRefreshtimes = 38,
  PrestigeMedals_EachTime = 39,
  PlayerMaxOfflineHour = 40,
  VIPMaxOfflineHour = 41,
  NewSoldier_WeightupTimes = 42,
  NewSoldier_WeightupRates = 43,
  Lucky_Refreshstage = 44,
  RewardsTimes = 45,
  BoxReward = 46,
};

struct ConstKeyExtension {
  // The key's number as a 16-bit row id.
  static constexpr std::int16_t ToId(ConstKey key) {
    return static_cast<std::int16_t>(static_cast<std::int32_t>(key));
  }
};

// Reads one field of a constant row. A missing row (or a list shorter than the index read)
// gives the neutral value passed in and logs a warning once per row, never an
// out-of-range read.
class ConstantTable {
 public:
  static const EntityData_ConstantCfg* Row(std::int32_t id);
  static const EntityData_ConstantCfg* Row(ConstKey key) {
    return Row(static_cast<std::int32_t>(key));
  }

  static float Num(std::int32_t id, float fallback = 0.0f);
  static float Num(ConstKey key, float fallback = 0.0f) {
    return Num(static_cast<std::int32_t>(key), fallback);
  }
  // numValue truncated to an integer.
  static std::int32_t NumInt(std::int32_t id, std::int32_t fallback = 0);
  static std::int32_t NumInt(ConstKey key, std::int32_t fallback = 0) {
    return NumInt(static_cast<std::int32_t>(key), fallback);
  }
  // numValues / strValues; an empty list when the row is missing.
  static const std::vector<std::int32_t>& NumValues(std::int32_t id);
  static const std::vector<std::int32_t>& NumValues(ConstKey key) {
    return NumValues(static_cast<std::int32_t>(key));
  }
  static const std::vector<std::string>& StrValues(std::int32_t id);
  static const std::vector<std::string>& StrValues(ConstKey key) {
    return StrValues(static_cast<std::int32_t>(key));
  }
  static std::int32_t NumValueAt(std::int32_t id, std::size_t index, std::int32_t fallback = 0);
  static std::int32_t NumValueAt(ConstKey key, std::size_t index, std::int32_t fallback = 0) {
    return NumValueAt(static_cast<std::int32_t>(key), index, fallback);
  }
};

}  // namespace game
