/*
 * Holds the shop's offers, built from the configuration rows and overlaid with the purchase counts
 * of the saved record, and runs purchases. BuyActivity splits by price: an offer priced in an item
 * raises a confirmation event, and BuySuccess then carries out the exchange; a real-money offer
 * goes to the payment service, whose success answer calls UpdataBuyCount. Both routes end in
 * SavaData, which copies the counts into the record and writes it.
 */
#include "data/ShopData.h"

#include <algorithm>
#include <climits>
#include <ctime>
#include <string>
#include <vector>

#include "config/ConfigRecords.h"
#include "data/DataViewServices.h"
#include "data/ShopManager.h"
#include "engine/core/Log.h"
#include "foundation/EventArgs.h"
#include "foundation/EventListenerManager.h"
#include "foundation/ListenerType.h"
#include "foundation/TextFormat.h"
#include "foundation/TimeTool.h"

namespace game {
namespace {

constexpr std::int32_t kNovicePack = 1001;

std::string Num(std::int64_t v) { return std::to_string(v); }

}  // namespace

// The rows must be loaded first, since RestShopDate clears the items and their counts. Saved
// counts whose id has no row are skipped.
ShopData::ShopData(game::SaveData& save) : save_(save) {
  RestShopDate();
  for (const KCSaveState& saved : save_.IAP_Item_Purchased) {
    if (ShopItemData* item = shopitemdata.find(saved.ID)) {
      // The record keeps 64 bits and the item 32: -1 becomes 0 and 3000000000 becomes 2147483647.
      item->buycount = static_cast<std::int32_t>(std::clamp<std::int64_t>(saved.Cnt, 0, INT32_MAX));
    }
  }
}

void ShopData::RestShopDate() {
  shopitemdata.clear();
  for (const auto& [id, row] : EntityData_ShopCfgMgr::Instance().Dict()) {
    ShopItemData item;
    item.id = row.ID;
    item.eventid = row.EventID;
    item.isOnline = row.IsOnline;
    item.fristDouble = row.FirstPurchaseDouble;
    item.limited = row.LimitedQuantity;
    shopitemdata.Set(item.id, item);
  }
}

// mktime normalizes a day past the month's end: 31 January at 15:20 with UpdateDay 1 gives day 32,
// which becomes 1 February 00:00. If either time conversion fails, the result is plainly 24 hours
// later.
std::int64_t ShopData::NextBuyTime(std::int64_t stamp) const {
  std::time_t t = static_cast<std::time_t>(stamp);
  std::tm local{};
  if (!localtime_r(&t, &local)) return stamp + 86400;
  local.tm_mday += UpdateDay;
  local.tm_hour = UpdateHour;
  local.tm_min = 0;
  local.tm_sec = 0;
  // Lets mktime work out daylight saving for the new date; keeping the old flag could shift the
  // result by an hour across a clock change.
  local.tm_isdst = -1;
  const std::time_t next = std::mktime(&local);
  return next == static_cast<std::time_t>(-1) ? stamp + 86400 : static_cast<std::int64_t>(next);
}

// The once-ever limit sits in IsAvailable. The daily limit blocks while the time is before
// nextbuytime, so the offer opens again at exactly that second.
bool ShopData::CanBuy(std::int32_t id) const {
  const ShopItemData* item = shopitemdata.find(id);
  if (!item || !item->IsAvailable()) return false;
  if (item->limited == 2 && item->buycount > 0 && TimeTool::GetTimeStamp() < item->nextbuytime)
    return false;
  return true;
}

void ShopData::BuyActivity(std::int32_t id) {
  if (!CanBuy(id)) return;
  const EntityData_ShopCfg* row = EntityData_ShopCfgMgr::Instance().GetDataByID(id);
  if (!row) return;
  auto& services = DataViewServices::Get();
  // A nonzero PriceType is the item id of the currency; 0 means real money.
  if (row->PriceType != 0) {
    std::string text = services.Localize("UIMainShop/ShopBuyTips/txt_tips/Inquiry");
    if (!row->Item.empty()) {
      // The question names just the first item of the pack, even if the row grants several.
      const auto& [itemId, count] = row->Item.at_index(0);
      text = FormatComposite(text, {ToText(row->Price), services.GetItemNameById(row->PriceType),
                                    Num(count), services.GetItemNameById(itemId)});
    }
    EventListenerManager::Instance().Trigger(ListenerType::OnShowShopBuyTips,
                                             EventArgs::Of(text, id));
    return;
  }
  services.LogEvent("triggerIAP", {{"IAPId", Num(id)}, {"level", Num(services.Stage())}});
  services.PayForProduct(
      Num(id), ToText(row->Price), row->Name,
      [this, life = std::weak_ptr<int>(life_), id](const std::string&) {
        // The answer may come after this object is destroyed. life_ expires with it, so this test
        // must precede any use of `this`; the failure callback captures just the id and needs no
        // such test.
        if (life.expired()) return;
        UpdataBuyCount(id);
        auto& s = DataViewServices::Get();
        s.LogEvent("IAPSuccess", {{"IAPId", Num(id)}, {"level", Num(s.Stage())}});
        EventListenerManager::Instance().Trigger(ListenerType::OnInitShopView);
      },
      [id](const std::string&) {
        auto& s = DataViewServices::Get();
        s.LogEvent("IAPFailed", {{"IAPId", Num(id)}, {"level", Num(s.Stage())}});
      });
}

void ShopData::BuySuccess(std::int32_t id) {
  ShopItemData* item = shopitemdata.find(id);
  const EntityData_ShopCfg* row = EntityData_ShopCfgMgr::Instance().GetDataByID(id);
  if (!item || !row) return;
  // A second confirmation of a sold-out or not yet renewed offer buys nothing.
  if (!CanBuy(id)) {
    engine::Log::Warning("Shop offer " + Num(id) + " can no longer be bought");
    return;
  }
  auto& services = DataViewServices::Get();
  const std::int32_t need = static_cast<std::int32_t>(row->Price);
  if (services.GetItemNum(row->PriceType) < need) {
    ShopManager::Instance().MoveToItem(2, need, true);
    return;
  }
  {
    DataViewServices::Action purchase;  // spend, items and count in one write
    // Payment comes before any change to the item, so a refused deduction leaves count and times
    // as they were.
    if (!services.DelItemNum(row->PriceType, need)) return;
    // Must be read before buycount is raised, as IsDouble requires a count of 0. With
    // first-purchase doubling, an item count of 500 grants 1000 the first time and 500 afterwards.
    const std::int64_t factor = IsDouble(id) ? 2 : 1;
    item->buycount += 1;
    item->lastbuytime = TimeTool::GetTimeStamp();
    item->nextbuytime = NextBuyTime(item->lastbuytime);
    for (const auto& [itemId, count] : row->Item)
      services.AddItemNum(itemId, static_cast<std::int64_t>(count) * factor, true, true);
    SavaData();
  }
  // Raised once the block has closed the purchase, so listeners see the finished state.
  EventListenerManager::Instance().Trigger(ListenerType::OnInitShopView);
}

void ShopData::UpdataBuyCount(std::int32_t id) {
  if (ShopItemData* item = shopitemdata.find(id)) item->buycount += 1;
  // Listeners already find the raised count in shopitemdata; the record's list follows in
  // SavaData.
  if (id == kNovicePack)
    EventListenerManager::Instance().Trigger(ListenerType::OnUpdateUnlockFunction);
  SavaData();
}

bool ShopData::IsDouble(std::int32_t id) const {
  const ShopItemData* item = shopitemdata.find(id);
  return item && item->fristDouble && item->buycount == 0;
}

// Rebuilds the saved list from every item, including those with a count of 0. Purchase times are
// not stored.
void ShopData::SavaData() {
  save_.IAP_Item_Purchased.clear();
  for (const auto& [id, item] : shopitemdata)
    save_.IAP_Item_Purchased.push_back({id, item.buycount});
  DataViewServices::Get().WriteRecord();
}

}  // namespace game
