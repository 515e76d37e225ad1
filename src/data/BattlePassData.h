#pragma once
// The seasonal battle pass: season, level, medals, premium flag and the taken rewards.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "config/OrderedDict.h"
#include "data/SaveData.h"

namespace game {

struct EntityData_BattlePassCfg;

// One level of the season. The same objects are handed to every caller.
struct BattlePassItem {
  std::int32_t id = 0;  // level row id
  std::int32_t level = 0;
  std::int32_t exp = 0;     // needed to reach this level from the one before
  bool IsReceive1 = false;  // free reward taken
  bool IsReceive2 = false;  // premium reward taken
  bool isSpItem = false;
  std::vector<std::int32_t> freeItem;  // item id, count [, item id, count]
  std::vector<std::int32_t> payItem;
};

// One item granted by a reward.
struct BattlePassAward {
  std::int32_t ItemId = 0;
  std::int64_t Num = 0;
  bool operator==(const BattlePassAward&) const = default;
};

class BattlePassData {
 public:
  explicit BattlePassData(game::SaveData& save);

  std::int32_t curSeasonID = 0;
  const EntityData_BattlePassCfg* seasonData = nullptr;  // null: no season has started
  std::int32_t Level = 0;
  std::int32_t Exp = 0;
  bool IsVIP = false;
  std::int32_t MaxLevel = 0;
  OrderedDict<std::int32_t, std::shared_ptr<BattlePassItem>> ItemDictionary;
  std::int32_t lastLevel = 0;

  // The last season row that has started by the game clock, or null.
  static const EntityData_BattlePassCfg* GetCurSeason();
  // A season's start as a UTC time, or nullopt for an unreadable text.
  static std::optional<std::chrono::sys_seconds> ParseStartTime(std::string_view text);
  // Whether the pass moves on from season `held` to season `current`: only to a season that
  // starts later, so a clock set back never restarts the pass. True when nothing is held.
  static bool IsLaterSeason(const EntityData_BattlePassCfg* current,
                            const EntityData_BattlePassCfg* held);

  std::vector<std::shared_ptr<BattlePassItem>> GetBattlePassItems();
  // True when the pass's season is over, or when there is no season at all.
  bool IsSeasonFinish() const;
  // Start of the season after the pass's own; the epoch when there is none.
  std::chrono::sys_seconds GetNextStartTime() const;
  void AddExp(std::int32_t expNum);
  std::int32_t GetNextLvExp(std::int32_t level) const;
  std::int32_t GetAvailableLv() const;
  // index 1: the free reward, else the premium one. Refused (nothing granted) for a level not
  // reached, a reward already taken, or a premium reward without the premium track.
  std::vector<BattlePassAward> ReceiveAward(std::int32_t id, std::int32_t index);
  void BuyVip();

 private:
  void StartSeason(const EntityData_BattlePassCfg* season);
  void CreateItems(const EntityData_BattlePassCfg* season);
  void UpdateItems();
  void SaveData();  // copies into the record

  game::SaveData& save_;
};

}  // namespace game
