/*
 * Measures what an advert and a purchase really grant by comparing inventory counts of money and
 * gems before and after each. Start picks a pack and an offer, then sends the advert request; its
 * answer triggers Buy, or Buy runs at once when there is no pack. Report compares the counts
 * again, so it belongs after the game has run long enough for the answers. An id of 0 means that
 * no candidate was found, which fails that half of the check.
 */
#include "SdkCheck.h"

#include <string>

#include "config/ConfigRecords.h"
#include "config/ConstValue.h"
#include "data/DailyPackData.h"
#include "data/GameDataMgr.h"
#include "data/ItemListData.h"
#include "data/ShopData.h"
#include "engine/android/SimulatedSdk.h"
#include "engine/core/Log.h"

namespace convoy {
namespace {

using game::GameDataMgr;

// Cash and gems: what the inventory counts of a grant (other items become cards or heroes).
bool Counted(std::int32_t id) {
  return id == game::ConstValue::ITEM_MONEY || id == game::ConstValue::ITEM_GEM;
}

// Takes the snapshot that Grown later compares with. An empty map means that the row holds neither
// money nor gems, and Start uses this to pass over rows whose grant could not be measured.
std::map<std::int32_t, std::int64_t> Held(const auto& items) {
  std::map<std::int32_t, std::int64_t> out;
  for (const auto& [id, count] : items)
    if (Counted(id)) out[id] = GameDataMgr::Instance().ItemListData().GetItemNum(id);
  return out;
}

// Every counted item of the row grew by exactly its count times `times`.
bool Grown(const auto& items, const std::map<std::int32_t, std::int64_t>& before, int times) {
  // Without a snapshot the loop below could pass without comparing anything, so this counts as a
  // failure.
  if (before.empty()) return false;
  // Both arguments must come from the same row, as at() throws for an id missing from the
  // snapshot. With 100 held, a count of 50 and times 2, exactly 200 must be held now; 150 or 250
  // fails.
  for (const auto& [id, count] : items)
    if (Counted(id) && GameDataMgr::Instance().ItemListData().GetItemNum(id) !=
                           before.at(id) + std::int64_t{count} * times)
      return false;
  return true;
}

}  // namespace

void SdkCheck::Start() {
  auto& mgr = GameDataMgr::Instance();
  for (const auto& [id, item] : mgr.DailyPackData().dailyitem) {
    const auto* row = game::EntityData_DailyApplyCfgMgr::Instance().GetDataByID(id);
    if (item.buytype == 1 && item.state == 0 && row && !Held(row->Item).empty()) {
      pack_ = id;
      break;
    }
  }
  for (const auto& [id, item] : mgr.ShopData().shopitemdata) {
    const auto* row = game::EntityData_ShopCfgMgr::Instance().GetDataByID(id);
    const auto* product = game::EntityData_IAPCfgMgr::Instance().GetDataByID(id);
    // The same id has to exist in the shop and the IAP table: the shop row gives the price type,
    // the IAP row the items that are counted.
    if (row && row->PriceType == 0 && product && !Held(product->Item).empty() &&
        mgr.ShopData().CanBuy(id)) {
      product_ = id;
      break;
    }
  }
  if (pack_ == 0) {
    Buy();
    return;
  }
  // The purchase follows the advert's answer, so that each grant is counted on its own.
  packItemsBefore_ = Held(game::EntityData_DailyApplyCfgMgr::Instance().GetDataByID(pack_)->Item);
  // The callback captures this, so the object has to stay alive until the answer arrives.
  mgr.DailyPackData().WatchAdForPack(pack_, [this](bool ok) {
    ++advertAnswers_;
    const auto* row = game::EntityData_DailyApplyCfgMgr::Instance().GetDataByID(pack_);
    advertGranted_ = ok && Grown(row->Item, packItemsBefore_, 1);
    // A repeated answer raises the counter, which fails the report, but does not send a second
    // purchase.
    if (advertAnswers_ == 1) Buy();
  });
}

void SdkCheck::Buy() {
  if (product_ == 0) return;
  auto& shop = GameDataMgr::Instance().ShopData();
  // The baselines and the doubling are read before the request goes out, because the purchase can
  // change all of them.
  productItemsBefore_ = Held(game::EntityData_IAPCfgMgr::Instance().GetDataByID(product_)->Item);
  buyCountBefore_ = shop.shopitemdata.find(product_)->buycount;
  doubled_ = shop.IsDouble(product_);
  shop.BuyActivity(product_);
}

bool SdkCheck::Report() const {
  auto& mgr = GameDataMgr::Instance();
  bool advert = false;
  if (pack_ == 0) {
    engine::Log::Error("[SdkCheck] no advert daily pack to watch an advert for");
  } else {
    advert = advertAnswers_ == 1 && advertGranted_;
    engine::Log::Info("[SdkCheck] advert for daily pack " + std::to_string(pack_) + ": " +
                      std::to_string(advertAnswers_) + " answer(s), " +
                      (advert ? "reward granted" : "no reward granted"));
  }
  bool purchase = false;
  if (product_ == 0) {
    engine::Log::Error("[SdkCheck] no real-money shop offer to buy");
  } else {
    const auto* product = game::EntityData_IAPCfgMgr::Instance().GetDataByID(product_);
    const auto* item = mgr.ShopData().shopitemdata.find(product_);
    const int bought = item ? item->buycount - buyCountBefore_ : 0;
    // This is the size of the whole list and not a difference, so an order consumed outside this
    // check would fail it too.
    const std::size_t consumed = engine::SimulatedSdk::ConsumedOrders().size();
    // When a pack was chosen but its advert never answered, Buy has not run; the snapshot is then
    // empty and Grown returns false.
    const bool granted = Grown(product->Item, productItemsBefore_, doubled_ ? 2 : 1);
    purchase = bought == 1 && consumed == 1 && granted;
    engine::Log::Info("[SdkCheck] purchase of product " + std::to_string(product_) + ": bought " +
                      std::to_string(bought) + " time(s), consumed " + std::to_string(consumed) +
                      " time(s), " + (granted ? "granted once" : "not granted once"));
  }
  return advert && purchase;
}

}  // namespace convoy
