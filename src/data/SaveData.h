#pragma once
// The whole saved game: one record written as one JSON document under "savev1".
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/OrderedDict.h"

namespace game {

enum class SoldierType : int32_t { Soldier = 0, Hero = 1 };

// One hero or soldier card. soldierId 0 = no card.
struct SoldierData {
  int32_t soldierId = 0;
  SoldierType type = SoldierType::Soldier;
  int32_t level = 0;
  int32_t starLevel = 0;
  int32_t fragmentCount = 0;
  bool isUnlock = false;
  bool operator==(const SoldierData&) const = default;
};

struct KCSaveState {
  int32_t ID = 0;
  int64_t Cnt = 0;
  bool operator==(const KCSaveState&) const = default;
};

struct QuestSaveState {
  int32_t ID = 0;
  int32_t State = 0;
  int32_t Cnt = 0;
  bool operator==(const QuestSaveState&) const = default;
};

enum class ESaveState : int32_t { none = 0, notclaimed = 1, claimed = 2 };

struct RewardSaveState {
  int32_t Claim1 = 0;
  int32_t Claim2 = 0;
  bool operator==(const RewardSaveState&) const = default;
};

struct StageBox {
  int32_t OpenStamp = 0;
  int32_t Cnt = 0;
  int32_t AdStamp = 0;
  int32_t AdCnt = 0;
  bool operator==(const StageBox&) const = default;
};

struct IntPair {
  int32_t Key = 0;
  int32_t Value = 0;
  bool operator==(const IntPair&) const = default;
};

class SaveData {
 public:
  static constexpr int kTrucks = 6;
  static constexpr int kGrids = 6;

  int32_t EXP = 0;
  int64_t Cash = 0;
  int64_t Gem = 0;
  int64_t Player_Level = 1;
  int64_t Badge = 0;
  std::vector<int32_t> Player_Level_Reward;
  bool Music_Switch = true;
  bool SFX_Switch = true;
  bool Effect_Switch = true;
  bool Notice_Switch = true;
  bool Shake_Switch = true;
  int32_t First_Purchase = 0;
  OrderedDict<int32_t, RewardSaveState> Daily_Supply;
  std::vector<int32_t> DrawHero_Box;
  int32_t DrawHero_Times = 0;
  std::vector<SoldierData> Soldier_Bag;
  std::vector<SoldierData> Hero_Bag;
  std::vector<SoldierData> Member_Car_Soldier = std::vector<SoldierData>(kTrucks * kGrids);
  std::vector<SoldierData> Member_Car_Hero = std::vector<SoldierData>(kTrucks);
  int32_t Level = 1;
  int32_t Draw_Soldier_Times = 0;
  int32_t Draw_Soldier_Lucky = 0;
  bool Auto_Battle = false;
  int32_t Speedup = 1;
  std::vector<KCSaveState> Shop_Item_Purchased;
  std::vector<KCSaveState> IAP_Item_Purchased;
  int64_t Offline_Claim_Point = 0;
  int32_t KorvaPass_Level = 0;
  int32_t KorvaMedels = 0;
  OrderedDict<int32_t, RewardSaveState> KorvaPass_Reward;
  OrderedDict<int32_t, RewardSaveState> Mission_Box;
  int32_t DailyMission_Progress = 0;
  bool KorvaPass_Purchased = false;
  int32_t Season = 0;
  int64_t Offline_Stamp = 0;
  int32_t Tavern_Guarantee_ten = 0;
  int32_t Tavern_Default_Bonus = 0;
  int32_t Tavern_Active_Bonus = 0;
  int32_t Tavern_Active_ID = 0;
  OrderedDict<int32_t, QuestSaveState> Daily_Quest_List;
  std::vector<int32_t> Unlock_Soldiers;
  std::vector<int32_t> Unlock_Heroes_New;
  IntPair Last_Unlock_Soldier;
  OrderedDict<int32_t, KCSaveState> Item_List;
  StageBox Hero_Stage_Box;
  StageBox Soldier_Stage_Box;
  int16_t Last_Soldier_Draw_Level = 0;
  bool First_Draw_Hero = true;
  int32_t Last_Battle_Pass_Level = 0;
  // Kept after the 49 fields above, so that older records still read: the first-purchase hero
  // while it is bought and not yet granted (0 when none).
  int32_t First_Purchase_Hero = 0;
  // The store's order ids of the purchases already granted: an answer delivered again (in
  // this run or a later one) grants nothing more.
  std::vector<std::string> Granted_Orders;

  // Compact JSON, members in field order.
  std::string ToJson() const;

  // Parses a document into `out`. An empty text yields nullopt with no error (new game);
  // any other failure yields nullopt and a message in `error`. Members the record lacks are
  // ignored; absent members keep their new-record values; null lists read as empty; the
  // formation arrays are padded or trimmed to 36 and 6 records.
  static std::optional<SaveData> FromJson(std::string_view text, std::string* error = nullptr);

  bool operator==(const SaveData&) const = default;
};

}  // namespace game
