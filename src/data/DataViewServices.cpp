/*
 * Gives the data views one replaceable object through which they reach saving, items, player data,
 * the SDK and the screens. Get returns the installed object, at first a GameServices made on
 * demand, and Install swaps in another. GameServices passes data calls to the data manager, while
 * screen calls go through a table of hooks. A hook that is not set makes its call do nothing or
 * give a fallback, so a view need not know whether its screen exists.
 */
#include "data/DataViewServices.h"

#include <algorithm>
#include <climits>

#include "data/BagData.h"
#include "data/GameDataMgr.h"
#include "data/IDrawService.h"
#include "data/ISdkFacade.h"
#include "data/ItemListData.h"
#include "data/PlayerDataInfo.h"
#include "data/UIHelp.h"
#include "engine/i18n/LocalizationManager.h"
#include "engine/panels/UIManager.h"

namespace game {
namespace {

constexpr const char* kQuestTips = "UIQuestTips";

// The game's own set: the data manager's views, the screen helpers, the registered SDK facade
// and the hooks of the later screens.
class GameServices : public DataViewServices {
 public:
  void WriteRecord() override { GameDataMgr::Instance().SaveData(); }
  void BeginAction() override { GameDataMgr::Instance().BeginSave(); }
  void EndAction() override { GameDataMgr::Instance().EndSave(); }

  void AddItemNum(std::int32_t id, std::int64_t num, bool isSave, bool playEffect) override {
    GameDataMgr::Instance().ItemListData().AddItemNum(id, num, isSave, playEffect);
  }
  bool DelItemNum(std::int32_t id, std::int64_t num) override {
    // Refused before the cast, which would otherwise cut the amount: 4294967297 would become 1.
    if (num < 0 || num > INT32_MAX) return false;
    return GameDataMgr::Instance().ItemListData().DelItemNum(id, static_cast<std::int32_t>(num));
  }
  std::int64_t GetItemNum(std::int32_t id) override {
    return GameDataMgr::Instance().ItemListData().GetItemNum(id);
  }
  std::string GetItemNameById(std::int32_t id) override { return UIHelp::GetItemNameById(id); }

  std::int32_t Stage() override { return GameDataMgr::Instance().PlayerData().Stage(); }
  std::int32_t BuyCardCount() override {
    return GameDataMgr::Instance().PlayerData().BuyCardCount();
  }
  IntPair LastUnlockSoldier() override {
    return GameDataMgr::Instance().PlayerData().LastUnlockSoldier();
  }
  void SetLastUnlockSoldier(IntPair value) override {
    GameDataMgr::Instance().PlayerData().SetLastUnlockSoldier(value);
  }

  bool IsNextDay() override { return UIHelp::IsNextDay(); }

  void LogEvent(std::string_view name, const Params& params) override {
    if (ISdkFacade* sdk = ISdkFacade::Get()) sdk->logEvent(std::string(name), params);
  }
  void PayForProduct(const std::string& productId, const std::string& price,
                     const std::string& productName, TextCallback ok, TextCallback fail) override {
    UIHelp::PayForProduct(productId, price, productName, std::move(ok), std::move(fail));
  }
  void WatchVideo(const std::string& placement, std::function<void(bool)> listener) override {
    UIHelp::WatchVideo(placement, std::move(listener));
  }
  void Toast(std::string_view text) override { UIHelp::Toast(text); }
  std::string Localize(std::string_view key) override {
    return engine::LocalizationManager::GetTranslation(key, key);
  }

  bool IsQuestTipsOpen() override {
    // The hook's answer wins; without one, the tip counts as open when the UI manager finds its
    // panel by name. DailyQuestData uses the answer to choose between opening a tip and queueing
    // it.
    auto& s = screens();
    return s.isQuestTipsOpen ? s.isQuestTipsOpen()
                             : engine::UIManager::GetByName(kQuestTips) != nullptr;
  }
  void OpenQuestTips(std::int32_t start, std::int32_t now, std::int32_t questId) override {
    // Opening has no fallback by name, unlike the check and the close: without the hook no tip is
    // shown.
    if (auto& f = screens().showQuestTips) f(start, now, questId);
  }
  void CloseQuestTips() override {
    if (auto& f = screens().closeQuestTips)
      f();
    else
      engine::UIManager::CloseByName(kQuestTips);
  }
  bool IsShopTabShowing() override {
    auto& f = screens().isShopTabShowing;
    return f && f();
  }
  void ShopContentMoveToPos(std::int32_t eventid, std::int32_t index,
                            std::int32_t neednum) override {
    if (auto& f = screens().shopContentMoveToPos) f(eventid, index, neednum);
  }
  void SendFirstPurchaseHero(bool soon) override {
    if (auto& f = screens().sendFirstPurchaseHero) f(soon);
  }
  std::int32_t GrantHero(std::int32_t heroId) override {
    auto& mgr = GameDataMgr::Instance();
    mgr.AddHeroData({heroId, SoldierType::Soldier, 1, 0, 0, false});
    return mgr.ItemListData().AddPlayerExp(0, heroId, 0);
  }
  void ShowHeroGift(std::int32_t heroId, std::int32_t exp) override {
    // The lambda holds its own copy of exp, so it may run after this call has returned. Without a
    // draw service neither the hero nor the exp effect is shown.
    if (IDrawService* draw = IDrawService::Get())
      draw->ShowHeroReveal(
          heroId, [exp] { UIHelp::ShowPlayerExpEffect(exp); }, 1);
  }

  std::vector<SoldierData> BagSoldiers() override {
    // Returned as a copy, so changes a caller makes to the list do not reach the bag.
    return GameDataMgr::Instance().BagData().SoldierList;
  }
  bool CanMergeOnBoard(std::int32_t soldierId, std::int32_t level) override {
    // A card made for the search: just the id and level are set, the other fields keep their
    // defaults.
    SoldierData card;
    card.soldierId = soldierId;
    card.level = level;
    return !GameDataMgr::Instance().GetCanMergeBySoldierId(card).empty();
  }
  bool CanBagMerge(std::int32_t soldierId, std::int32_t level) override {
    SoldierData card;
    card.soldierId = soldierId;
    card.level = level;
    // Needs at least two results, where the board check is content with one.
    return GameDataMgr::Instance().GetCanBagMergeBySoldierId(card).size() > 1;
  }
  bool IsArrangeOpen() override {
    auto& f = screens().isArrangeOpen;
    return f && f();
  }
  void UpdateBagNoice(bool canMerge) override {
    if (auto& f = screens().updateBagNoice) f(canMerge);
  }
  void RefillArrange() override {
    if (auto& f = screens().refillArrange) f();
  }
  bool IsCardBagOpen() override {
    auto& f = screens().isCardBagOpen;
    return f && f();
  }
  std::int32_t CardBagTabState() override {
    auto& f = screens().cardBagTabState;
    return f ? f() : -1;
  }
  void RefillCardBag(bool heroes, bool sortByLevel) override {
    if (auto& f = screens().refillCardBag) f(heroes, sortByLevel);
  }
};

// A function-local static is made on the first call, so a view built during static start-up still
// finds an object.
std::unique_ptr<DataViewServices>& Slot() {
  static std::unique_ptr<DataViewServices> services = std::make_unique<GameServices>();
  return services;
}

}  // namespace

// The reference ends with the next Install, which destroys the object, so it must be fetched again
// rather than kept.
DataViewServices& DataViewServices::Get() { return *Slot(); }

void DataViewServices::Install(std::unique_ptr<DataViewServices> services) {
  // Null brings back the game's own set, so the slot is not left empty and Get can dereference it
  // unchecked.
  Slot() = services ? std::move(services) : std::make_unique<GameServices>();
}

// Held apart from the installed object, so the hooks survive an Install.
DataViewServices::Screens& DataViewServices::screens() {
  static Screens hooks;
  return hooks;
}

}  // namespace game
