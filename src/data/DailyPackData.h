#pragma once
// The daily packs: each taken once a day, after a rewarded advert or a real-money purchase.
#include <cstdint>
#include <functional>
#include <memory>

#include "config/OrderedDict.h"
#include "data/SaveData.h"

namespace game {

struct DailyPackItemData {
  std::int32_t id = 0;
  bool IsOnline = false;
  std::int32_t buytype = 0;  // 1 advert, 2 real money
  float price = 0.0f;
  std::int32_t state = 0;  // 0 available, 1 taken today
};

class DailyPackData {
 public:
  explicit DailyPackData(game::SaveData& save);

  OrderedDict<std::int32_t, DailyPackItemData> dailyitem;

  // Grants an advert pack (once a day).
  void GetRewardById(std::int32_t questid);
  // Marks a bought pack taken.
  void UpdateRewardStateById(std::int32_t questid);
  void RestData();

  // Watches a rewarded advert for an advert pack and grants it when watched. One request per
  // pack at a time: a second while one is pending gets done(false) at once. done runs once.
  void WatchAdForPack(std::int32_t questid, std::function<void(bool)> done = {});
  bool IsAdPending(std::int32_t questid) const;

 private:
  void RestDailyPackData();
  void SaveData();  // copies into the record; does not write

  game::SaveData& save_;
  OrderedDict<std::int32_t, bool> adPending_;
  // Lets a late advert answer see that the view is gone.
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace game
