/*
 * Turns a purchase answer into goods: FromJson reads the order and product, the first
 * SendProductReward checks and records the order, and the second one hands out the row's contents.
 * A grant ends by completing the first purchase, either directly or, for a purchase of currency
 * alone, when the result dialog closes. The saved list of granted orders is what stops a repeated
 * answer from paying out twice, so answers must enter through the overload that takes the order.
 */
#include "platform/ProductManager.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "config/ConfigRecords.h"
#include "data/BattlePassData.h"
#include "data/FirstRechargeData.h"
#include "data/GameDataMgr.h"
#include "data/ItemListData.h"
#include "data/ShopData.h"
#include "data/UIHelp.h"
#include "engine/core/Log.h"
#include "engine/i18n/LocalizationManager.h"

namespace game {
namespace {

using ojson = nlohmann::ordered_json;

constexpr std::int32_t kBattlePassProduct = 4001;
constexpr std::int32_t kCash = 100001;
constexpr std::int32_t kGem = 200001;

void CompleteFirstPurchase(bool soon) {
  GameDataMgr::Instance().FirstRechargeData().UpdateState(1, soon);
}

}  // namespace

std::optional<QovPayResultInfo> QovPayResultInfo::FromJson(std::string_view payload) {
  // Parsing runs without exceptions, so broken text comes back as a discarded value. An object
  // such as {"order_id":"A1","sku":7} is accepted, but its sku stays empty because it is not a
  // text.
  const ojson j = ojson::parse(payload.begin(), payload.end(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  auto text = [&j](const char* key) -> std::optional<std::string> {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
  };
  return QovPayResultInfo{text("order_id"), text("sku")};
}

bool ProductManager::TryGetProductInfoById(std::string_view productId,
                                           const EntityData_IAPCfg*& row) const {
  row = nullptr;
  std::int32_t id = 0;
  // An empty text skips the parse and looks up row 0. A text with anything left after the digits,
  // such as "12x", is refused.
  if (!productId.empty()) {
    auto [end, ec] = std::from_chars(productId.data(), productId.data() + productId.size(), id);
    if (ec != std::errc() || end != productId.data() + productId.size()) return false;
  }
  row = EntityData_IAPCfgMgr::Instance().GetDataByID(id);
  return row != nullptr;
}

bool ProductManager::IsOrderGranted(std::string_view orderId) const {
  for (const auto& granted : GameDataMgr::Instance().saveData.Granted_Orders)
    if (granted == orderId) return true;
  return false;
}

bool ProductManager::SendProductReward(const QovPayResultInfo& info) {
  if (!info.order_id || info.order_id->empty()) {
    engine::Log::Error("[ProductManager] a purchase answer without an order id grants nothing");
    return false;
  }
  if (IsOrderGranted(*info.order_id)) {
    engine::Log::Info("[ProductManager] purchase answer for an order already granted");
    return false;
  }
  auto& mgr = GameDataMgr::Instance();
  // The order, its items and the views they touch reach the store in one write.
  GameDataMgr::SaveScope purchase;
  // The order is recorded even when its product turns out to be unknown, so a repeat of that
  // answer stops at the check above.
  mgr.saveData.Granted_Orders.push_back(*info.order_id);
  const EntityData_IAPCfg* row = nullptr;
  if (TryGetProductInfoById(info.sku.value_or(""), row))
    SendProductReward(*row);
  else
    engine::Log::Error("[ProductManager] purchase of an unknown product: nothing granted");
  mgr.SaveData();
  return true;
}

void ProductManager::SendProductReward(const EntityData_IAPCfg& row) {
  auto& mgr = GameDataMgr::Instance();
  GameDataMgr::SaveScope grant;
  // The pass is no bundle of items: it returns before the loop, and row.Item is not handed out for
  // it.
  if (row.ID == kBattlePassProduct) {
    mgr.BattlePassData().BuyVip();
    CompleteFirstPurchase(true);
    return;
  }
  ShopData& shop = mgr.ShopData();
  const bool isShopItem = shop.shopitemdata.find(row.ID) != nullptr;
  // Decided once before the loop, so that the items and the dialog use the same answer.
  const bool doubled = isShopItem && shop.IsDouble(row.ID);
  bool currencyOnly = true;
  for (const auto& [item, count] : row.Item) {
    // Widened before doubling: 1500000000 doubled is 3000000000, which does not fit in 32 bits.
    const std::int64_t amount = doubled ? std::int64_t{count} * 2 : count;
    mgr.ItemListData().AddItemNum(item, amount, true, true);
    if (item != kCash && item != kGem) currencyOnly = false;
  }
  // One item other than cash or gems is enough to skip the dialog. A row without items still
  // counts as currency only.
  if (!currencyOnly) {
    CompleteFirstPurchase(false);
    return;
  }
  ShowCurrencyResult(row, isShopItem, doubled);
}

void ProductManager::ShowCurrencyResult(const EntityData_IAPCfg& row, bool isShopItem,
                                        bool doubled) {
  std::string shopname;
  // Whether a type is present matters, not only its text: an empty text still makes the first
  // purchase complete with true, whereas nullopt, kept for packs and other products, gives false.
  std::optional<std::string> shoptype;
  if (isShopItem) {
    shopname = "0";
    shoptype = "";
    const EntityData_ShopCfg* shopRow = EntityData_ShopCfgMgr::Instance().GetDataByID(row.ID);
    if (shopRow && shopRow->Item.size() > 0) {
      // Only the first item of the shop row is shown; a count of 60 reads "120" when doubled.
      const auto& [item, count] = *shopRow->Item.begin();
      shopname = std::to_string(doubled ? std::int64_t{count} * 2 : count);
      shoptype = UIHelp::GetItemNameById(item);
    }
  } else if (const auto* pack = EntityData_DailyApplyCfgMgr::Instance().GetDataByID(row.ID)) {
    shopname = engine::LocalizationManager::GetTranslation(pack->Name);
  } else {
    // Neither a shop row nor a daily pack: the product's own name.
    shopname = engine::LocalizationManager::GetTranslation(row.Name, row.Name);
  }
  if (IBuyLoadingScreen* dialog = IBuyLoadingScreen::Get()) {
    dialog->SetData(shopname, shoptype, [](bool soon) { CompleteFirstPurchase(soon); });
    return;
  }
  // No dialog to close: the first purchase completes at once, as closing it would.
  CompleteFirstPurchase(shoptype.has_value());
}

}  // namespace game
