#pragma once
// The shop view: one item per shop row with its purchase count; purchases in game currency
// and in real money.
#include <cstdint>
#include <memory>

#include "config/OrderedDict.h"
#include "data/SaveData.h"
#include "data/ShopItemData.h"

namespace game {

class ShopData {
 public:
  explicit ShopData(game::SaveData& save);

  OrderedDict<std::int32_t, ShopItemData> shopitemdata;
  std::int32_t UpdateDay = 1;
  std::int32_t UpdateHour = 0;

  void BuyActivity(std::int32_t id);
  void BuySuccess(std::int32_t id);
  void UpdataBuyCount(std::int32_t id);
  bool IsDouble(std::int32_t id) const;
  // Whether BuyActivity would go ahead now (known, online, within its limits).
  bool CanBuy(std::int32_t id) const;
  // Start of the local day after `stamp` (UpdateDay days on, at UpdateHour), UTC seconds.
  std::int64_t NextBuyTime(std::int64_t stamp) const;

 private:
  void RestShopDate();
  void SavaData();

  game::SaveData& save_;
  // Lets a late store answer see that the view is gone.
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace game
