/*
 * Serves the shop screens: groups the available offers by section, finds the pack that covers a
 * shortfall and steers the shop page to it. Offers come from GetShopDataView and are copied into
 * shopdata, so later purchases show there only after InitShopData runs again. MoveToItem keeps its
 * target in evenid, index and needNum, which outlast the call.
 */
#include "data/ShopManager.h"

#include <span>

#include "config/ConstValue.h"
#include "data/DataViewServices.h"
#include "data/GameDataMgr.h"
#include "data/ShopData.h"
#include "engine/res/ResLoader.h"
#include "foundation/EventArgs.h"
#include "foundation/EventListenerManager.h"
#include "foundation/ListenerType.h"

namespace game {
namespace {

constexpr std::int32_t kTabShop = 1;

// Holds a plain pointer without owning it; whoever sets a view must keep it alive until it is
// replaced or set to null.
ShopData*& ShopSlot() {
  static ShopData* data = nullptr;
  return data;
}

// The first pack whose amount, added to what is held of the item, reaches the need.
bool FindCoveringPack(std::span<const std::int32_t> packs, std::int32_t itemId,
                      std::int32_t needNum, std::int32_t& index) {
  // Held in 64 bits so that adding a pack cannot overflow. The pack lists ascend, so the first
  // match is also the smallest: with 100 gems held and 600 needed, 100 + 80 falls short and 100 +
  // 500 suffices, giving index 1.
  const std::int64_t held = DataViewServices::Get().GetItemNum(itemId);
  for (std::size_t i = 0; i < packs.size(); ++i) {
    if (held + packs[i] >= needNum) {
      index = static_cast<std::int32_t>(i);
      return true;
    }
  }
  index = -1;
  return false;
}

}  // namespace

// Defined here because the header only forward-declares ResLoader, and unique_ptr needs the
// complete type to delete it.
ShopManager::ShopManager() = default;
ShopManager::~ShopManager() = default;

void ShopManager::SetShopData(ShopData* data) { ShopSlot() = data; }

ShopData* ShopManager::GetShopDataView() {
  return ShopSlot() ? ShopSlot() : &GameDataMgr::Instance().ShopData();
}

void ShopManager::InitShopData() {
  shopdata.clear();
  ShopData* data = GetShopDataView();
  if (!data) return;
  // Sections come into being with their first available offer, so one without offers has no entry.
  for (const auto& [id, item] : data->shopitemdata)
    if (item.IsAvailable()) shopdata[item.eventid].push_back(Activity{item});
}

const std::vector<Activity>* ShopManager::GetShopBuyType(std::int32_t type) {
  // Filled on first use. The returned pointer leads into shopdata and does not survive the next
  // InitShopData.
  if (shopdata.empty()) InitShopData();
  const std::vector<Activity>* list = shopdata.find(type);
  return list && !list->empty() ? list : nullptr;
}

bool ShopManager::FindActivityByGem(std::int32_t needNum, std::int32_t& index) const {
  return FindCoveringPack(GemList, ConstValue::ITEM_GEM, needNum, index);
}

bool ShopManager::FindActivityByCash(std::int32_t needNum, std::int32_t& index) const {
  return FindCoveringPack(cashList, ConstValue::ITEM_MONEY, needNum, index);
}

void ShopManager::MoveToItem(std::int32_t eventid, std::int32_t need, bool animal) {
  evenid = eventid;
  // A local copy, because a failed search writes -1 and index should keep its last valid value.
  // Sections other than 2 and 3 skip the search and keep the present index.
  std::int32_t found = index;
  if (eventid == 2 && !FindActivityByGem(need, found)) return;
  if (eventid == 3 && !FindActivityByCash(need, found)) return;
  index = found;
  needNum = need;
  auto& services = DataViewServices::Get();
  if (services.IsShopTabShowing()) {
    services.ShopContentMoveToPos(evenid, animal ? index : 0, animal ? needNum : 0);
  } else {
    // With the shop tab hidden there is nothing to scroll, so the tab change is requested and the
    // target stays in the members.
    EventListenerManager::Instance().Trigger(ListenerType::OnChangeMainTab,
                                             EventArgs::Of(kTabShop));
  }
}

// Here count is a limit code, 1 for once ever and 2 for once a day, not a number of purchases.
std::optional<std::string> ShopManager::GetLimitedTips(std::int32_t count) const {
  if (count == 1) return DataViewServices::Get().Localize("UIMainShop/LifetimePurchaseLimit");
  if (count == 2) return std::string("限购每日1次");
  return std::nullopt;
}

bool ShopManager::IsDouble(std::int32_t shopid) const {
  const ShopData* data = GetShopDataView();
  return data && data->IsDouble(shopid);
}

std::optional<engine::Sprite> ShopManager::GetPricIconSprite(std::string_view path) {
  // Allocated at the first icon request and kept for later ones.
  if (!loader_) loader_ = engine::ResLoader::Allocate();
  auto atlas = loader_->LoadAtlas("ShopAtlas");
  if (!atlas) return std::nullopt;
  return atlas->GetSprite(path);
}

}  // namespace game
