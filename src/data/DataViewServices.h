#pragma once
// What the daily, shop, pass, tavern and recruit views need from the rest of the game: the
// record write, the inventory, the player's stage and recruit counters, analytics, purchases,
// adverts and the few screens they reach. The default set forwards to the data manager and
// its views; tests install their own.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/SaveData.h"

namespace game {

class DataViewServices {
 public:
  using Params = std::vector<std::pair<std::string, std::string>>;
  using TextCallback = std::function<void(const std::string&)>;

  // What the later screens and the battle host register at start-up for the game's default
  // set. An unset hook shows nothing (and answers "closed").
  struct Screens {
    std::function<bool()> isQuestTipsOpen;
    std::function<void(std::int32_t, std::int32_t, std::int32_t)> showQuestTips;  // opens too
    std::function<void()> closeQuestTips;
    std::function<bool()> isShopTabShowing;
    std::function<void(std::int32_t, std::int32_t, std::int32_t)> shopContentMoveToPos;
    std::function<void(bool)> sendFirstPurchaseHero;
    std::function<bool()> isArrangeOpen;
    std::function<void(bool)> updateBagNoice;
    std::function<void()> refillArrange;
    std::function<bool()> isCardBagOpen;
    std::function<std::int32_t()> cardBagTabState;
    std::function<void(bool, bool)> refillCardBag;  // heroes?, sort by level?
  };
  static Screens& screens();

  virtual ~DataViewServices() = default;

  // The one installed set (the game's default until a test installs another).
  static DataViewServices& Get();
  // Installs a set; null puts the default back.
  static void Install(std::unique_ptr<DataViewServices> services);

  // Writes the whole saved record (once, at the end, inside an action).
  virtual void WriteRecord() {}
  // An action's two ends: the record writes asked for in between are made once, at the end of
  // the outermost action. Hold an Action rather than calling them.
  virtual void BeginAction() {}
  virtual void EndAction() {}

  // One player action of a view (nested actions write once, at the outermost end).
  class Action {
   public:
    Action() : services_(Get()) { services_.BeginAction(); }
    ~Action() { services_.EndAction(); }
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;

   private:
    DataViewServices& services_;
  };

  // Inventory.
  virtual void AddItemNum(std::int32_t /*id*/, std::int64_t /*num*/, bool /*isSave*/,
                          bool /*playEffect*/) {}
  virtual bool DelItemNum(std::int32_t /*id*/, std::int64_t /*num*/) { return false; }
  virtual std::int64_t GetItemNum(std::int32_t /*id*/) { return 0; }
  virtual std::string GetItemNameById(std::int32_t id) { return std::to_string(id); }

  // Player.
  virtual std::int32_t Stage() { return 1; }
  virtual std::int32_t BuyCardCount() { return 0; }
  virtual IntPair LastUnlockSoldier() { return {}; }
  // Stores the pair and writes the record.
  virtual void SetLastUnlockSoldier(IntPair /*value*/) {}

  // The daily reset check: true (after resetting packs and quests) on the first call past
  // the next UTC midnight.
  virtual bool IsNextDay() { return false; }

  // Analytics event with key/value texts.
  virtual void LogEvent(std::string_view /*name*/, const Params& /*params*/) {}

  // Real-money purchase: exactly one of the callbacks runs when the store answers.
  virtual void PayForProduct(const std::string& /*productId*/, const std::string& /*price*/,
                             const std::string& /*productName*/, TextCallback /*ok*/,
                             TextCallback fail) {
    if (fail) fail("no store");
  }
  // Rewarded advert: listener(true) after a watched advert, listener(false) otherwise.
  virtual void WatchVideo(const std::string& /*placement*/, std::function<void(bool)> listener) {
    if (listener) listener(false);
  }

  virtual void Toast(std::string_view /*text*/) {}
  virtual std::string Localize(std::string_view key) { return std::string(key); }

  // Quest progress tip.
  virtual bool IsQuestTipsOpen() { return false; }
  virtual void OpenQuestTips(std::int32_t /*start*/, std::int32_t /*now*/,
                             std::int32_t /*questId*/) {}
  virtual void CloseQuestTips() {}

  // Shop page.
  virtual bool IsShopTabShowing() { return false; }
  virtual void ShopContentMoveToPos(std::int32_t /*eventid*/, std::int32_t /*index*/,
                                    std::int32_t /*neednum*/) {}

  // The first-purchase hero gift (0.5 s later when soon, else 2 s).
  virtual void SendFirstPurchaseHero(bool /*soon*/) {}
  // A gift of one hero card: the card and the player experience it is worth (returned).
  virtual std::int32_t GrantHero(std::int32_t /*heroId*/) { return 0; }
  // The hero reveal of a gift, whose closing plays the experience effect.
  virtual void ShowHeroGift(std::int32_t /*heroId*/, std::int32_t /*exp*/) {}

  // Card bag and board, for the recruit views.
  virtual std::vector<SoldierData> BagSoldiers() { return {}; }
  virtual bool CanMergeOnBoard(std::int32_t /*soldierId*/, std::int32_t /*level*/) { return false; }
  virtual bool CanBagMerge(std::int32_t /*soldierId*/, std::int32_t /*level*/) { return false; }
  // Arrange screen: open, red dot hand-over, content refill.
  virtual bool IsArrangeOpen() { return false; }
  virtual void UpdateBagNoice(bool /*canMerge*/) {}
  virtual void RefillArrange() {}
  // Card bag: open, its tab state, refill of one panel.
  virtual bool IsCardBagOpen() { return false; }
  virtual std::int32_t CardBagTabState() { return -1; }
  virtual void RefillCardBag(bool /*heroes*/, bool /*sortByLevel*/) {}
};

}  // namespace game
