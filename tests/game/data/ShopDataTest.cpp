/*
 * Checks what buying a shop offer does to the player's holdings, the save record and the purchase
 * limits, first against recorded services and then with the real data manager. The first fixture
 * loads a small Shop table, and its tests build a ShopData over the shared save and read the
 * outcome from services, save or shopitemdata. BuyActivity starts a purchase: a real-money row
 * goes to the payment service, while a row priced in an item raises a confirmation, which
 * BuySuccess then carries out. A restart is played by building a second ShopData over the same
 * save, or by Restart in the last fixture.
 */
#include <cstdlib>
#include <ctime>

#include "DataViewFixture.h"
#include "data/ShopData.h"
#include "data/ShopManager.h"
#include "foundation/ListenerType.h"

namespace game {
namespace {

using test::DataViewTest;

// ID,Name,DiscountDesc,IsOnline,EventID,ItemIcon,PriceType,Price,FirstPurchaseDouble,
// LimitedQuantity,LimitedTime,Item
const std::string kShop =
    "1001,novice,-80%,1,1,i,0,0.99,0,1,0,200001;300|100001;20000\n"
    "2001,80,x2,1,2,i,0,0.99,1,0,0,200001;80\n"
    "2002,500,x2,1,2,i,0,4.99,1,0,0,200001;500\n"
    "2003,daily gems,,1,2,i,0,1.99,0,2,0,200001;30\n"
    "3001,100000,x2,1,3,i,200001,900,1,0,0,100001;100000|400001;2\n"
    "3002,daily cash,,1,3,i,200001,50,0,2,0,100001;5000\n"
    "3003,once cash,,1,3,i,200001,10,0,1,0,100001;1\n"
    "4001,off,,0,4,i,200001,1,0,0,0,100001;1\n";

// A fixed local zone (UTC+3) for the local-midnight tests.
class LocalZone {
 public:
  // POSIX counts TZ offsets westward, so a zone east of Greenwich takes a minus sign: XXX-3 is
  // UTC+3. The change holds for the whole process until the destructor undoes it.
  explicit LocalZone(const char* tz) {
    // The old value is copied before setenv runs, because setenv may invalidate the pointer that
    // getenv returned.
    if (const char* old = std::getenv("TZ")) old_ = old, had_ = true;
    setenv("TZ", tz, 1);
    tzset();
  }
  ~LocalZone() {
    if (had_)
      setenv("TZ", old_.c_str(), 1);
    else
      unsetenv("TZ");
    // Makes the C library reread TZ; otherwise later local-time conversions could keep the test's
    // zone.
    tzset();
  }

 private:
  std::string old_;
  // Tells an unset TZ from one set to an empty string, which old_ alone cannot do.
  bool had_ = false;
};

// In the rows above, LimitedQuantity 0 sets no limit, 1 allows one purchase ever and 2 one a day.
// PriceType 0 stands for real money, and 200001 means the price is paid with that item.
class ShopDataTest : public DataViewTest {
 protected:
  void SetUp() override {
    DataViewTest::SetUp();
    LoadTables({{"Shop", kShop}});
  }
  void TearDown() override {
    // A test may have given ShopManager a ShopData that lived in the test body and is gone by now,
    // so the pointer is cleared before the manager is reset.
    ShopManager::SetShopData(nullptr);
    ShopManager::ResetForTests();
    DataViewTest::TearDown();
  }
};

// Offer 3001 costs 900 and holds 100000 of 100001 and 2 of 400001. The first purchase takes 2000
// down to 1100 and grants 200000 and 4; the price itself is not doubled. The second takes 1100 to
// 200 and adds the plain 100000, which makes 300000.
TEST_F(ShopDataTest, FirstPurchaseDoublesEveryItemOnceInOneWrite) {
  ShopData shop(save);
  services->items[200001] = 2000;
  EXPECT_TRUE(shop.IsDouble(3001));
  shop.BuySuccess(3001);
  EXPECT_EQ(services->items[200001], 1100);
  EXPECT_EQ(services->items[100001], 200000);
  EXPECT_EQ(services->items[400001], 4);
  EXPECT_FALSE(shop.IsDouble(3001));
  // Spend, both grants and the count: one write, which carries the new count.
  ASSERT_EQ(services->written.size(), 1u);
  bool counted = false;
  for (const auto& kc : services->written[0].IAP_Item_Purchased)
    if (kc.ID == 3001) counted = kc.Cnt == 1;
  EXPECT_TRUE(counted);
  shop.BuySuccess(3001);
  EXPECT_EQ(services->items[100001], 300000);
  EXPECT_EQ(services->items[200001], 200);
  // The record has one entry for each of the eight table rows, whether bought or not.
  EXPECT_EQ(save.IAP_Item_Purchased.size(), 8u);
  EXPECT_EQ(services->writes, 2);
}

// BuySuccess must check the limits itself, since a confirmation can arrive twice or after the
// offer has closed. A refused call spends nothing and writes nothing.
TEST_F(ShopDataTest, ConfirmingAnOfferThatCanNoLongerBeBoughtBuysNothing) {
  ShopData shop(save);
  services->items[200001] = 1000;
  struct Case {
    std::int32_t id;
    const char* why;
  } cases[] = {{3003, "once ever"}, {3002, "once a day"}, {4001, "offline"}};
  for (const auto& c : cases) {
    // The offline offer is skipped here because it has no valid first purchase; its only call is
    // the refused one below.
    if (c.id != 4001) shop.BuySuccess(c.id);  // the first confirmation buys
    const auto gems = services->items[200001];
    const int writes = services->writes;
    shop.BuySuccess(c.id);  // confirmed again
    EXPECT_EQ(services->items[200001], gems) << c.why;
    EXPECT_EQ(services->writes, writes) << c.why;
  }
  // 5000 from the daily offer plus 1 from the once-ever offer; a repeated grant would show up in
  // this sum.
  EXPECT_EQ(services->items[100001], 5001);  // one of each
  EXPECT_EQ(shop.shopitemdata.find(4001)->buycount, 0);
}

TEST_F(ShopDataTest, OnceEverOfferStaysSoldAfterARestart) {
  services->items[200001] = 100;
  {
    ShopData shop(save);
    shop.BuySuccess(3003);
    EXPECT_EQ(services->items[100001], 1);
  }
  ShopData restarted(save);  // the record as written
  EXPECT_EQ(restarted.shopitemdata.find(3003)->buycount, 1);
  EXPECT_FALSE(restarted.CanBuy(3003));
  int tips = 0;
  EventListenerManager::Instance().AddEventListener(ListenerType::OnShowShopBuyTips, this,
                                                    [&] { ++tips; });
  // A sold offer is turned away before the confirmation is raised, so the counter stays at 0.
  restarted.BuyActivity(3003);
  EXPECT_EQ(tips, 0);
  // The grouped lists are built from the ShopData registered here, so it has to be set before
  // InitShopData. Section 3 still holds 3001 and 3002, which is why the list below can be
  // dereferenced.
  ShopManager::SetShopData(&restarted);
  ShopManager::Instance().InitShopData();
  for (const auto& a : *ShopManager::Instance().GetShopBuyType(3))
    EXPECT_NE(a.shopItemData.id, 3003);
  EventListenerManager::Instance().RemoveEventListener(this);
}

// The limit ends at the next local midnight and not 24 hours after the purchase. Bought at 23:59
// local time, the offer is back 60 seconds later, at 21:00 UTC in this zone.
TEST_F(ShopDataTest, OnceADayOfferReturnsAtLocalMidnight) {
  LocalZone zone("XXX-3");  // UTC+3
  // 2026-01-01 23:59:00 local = 20:59:00 UTC.
  const double lateEvening = 1767225600 + 20 * 3600 + 59 * 60;
  const double localMidnight = 1767225600 + 21 * 3600;
  struct Case {
    double at;
    bool canBuy;
  };
  SetNow(lateEvening);
  services->items[200001] = 1000;
  ShopData shop(save);
  shop.BuySuccess(3002);
  EXPECT_EQ(shop.shopitemdata.find(3002)->nextbuytime, static_cast<std::int64_t>(localMidnight));
  // The limit is exclusive: one second before midnight still refuses, and midnight itself allows.
  for (const Case& c : {Case{lateEvening + 30, false}, Case{localMidnight - 1, false},
                        Case{localMidnight, true}, Case{localMidnight + 3600, true}}) {
    SetNow(c.at);
    EXPECT_EQ(shop.CanBuy(3002), c.canBuy) << static_cast<long>(c.at);
  }
  // Purchase times live in memory only: after a restart the day's limit starts anew.
  SetNow(lateEvening + 30);
  // The count of 1 comes back from the save, but for a daily offer it does not block a purchase by
  // itself.
  ShopData restarted(save);
  EXPECT_EQ(restarted.shopitemdata.find(3002)->buycount, 1);
  EXPECT_TRUE(restarted.CanBuy(3002));
}

// Each payment holds a pair of callbacks, first for success and second for failure, and the test
// answers them by hand. Nothing is counted when the payment is requested, only when the success
// callback runs.
TEST_F(ShopDataTest, RealMoneyPurchaseCountsOnSuccessOnly) {
  ShopData shop(save);
  int views = 0, unlocks = 0;
  EventListenerManager::Instance().AddEventListener(ListenerType::OnInitShopView, this,
                                                    [&] { ++views; });
  EventListenerManager::Instance().AddEventListener(ListenerType::OnUpdateUnlockFunction, this,
                                                    [&] { ++unlocks; });
  shop.BuyActivity(2003);
  ASSERT_EQ(services->paidIds, std::vector<std::string>{"2003"});
  EXPECT_EQ(services->EventsNamed("triggerIAP").at(0).Param("IAPId"), "2003");
  services->payments[0].second("cancelled");
  EXPECT_EQ(shop.shopitemdata.find(2003)->buycount, 0);
  EXPECT_EQ(services->EventsNamed("IAPFailed").size(), 1u);
  EXPECT_EQ(views, 0);

  shop.BuyActivity(2003);
  services->payments[1].first("ok");
  EXPECT_EQ(shop.shopitemdata.find(2003)->buycount, 1);
  EXPECT_EQ(services->EventsNamed("IAPSuccess").size(), 1u);
  EXPECT_EQ(views, 1);
  // Entries follow the order of the table rows, and 2003 is the fourth row, hence index 3.
  EXPECT_EQ(save.IAP_Item_Purchased.at(3).Cnt, 1);
  EXPECT_TRUE(services->grants.empty());  // the store's grant delivers the items
  // A once-a-day offer bought with real money sets no time: it may be bought again at once.
  EXPECT_TRUE(shop.CanBuy(2003));
  shop.BuyActivity(2003);
  // This third payment is left unanswered, so the purchase of 1001 below becomes payments[3].
  EXPECT_EQ(services->paidIds.size(), 3u);

  shop.BuyActivity(1001);
  services->payments[3].first("ok");
  // Two payments have succeeded by now, 2003 and 1001, and together they raised a single unlock
  // notice.
  EXPECT_EQ(unlocks, 1);
  shop.BuyActivity(1001);  // once ever
  EXPECT_EQ(services->paidIds.size(), 4u);
  shop.BuyActivity(4001);  // offline
  shop.BuyActivity(7777);  // unknown
  EXPECT_EQ(services->paidIds.size(), 4u);
  EventListenerManager::Instance().RemoveEventListener(this);
}

// BuyActivity on a row priced in an item only raises the question, with the text as argument 0 and
// the offer id as argument 1. The text names just the first item of the offer, although 3001 also
// grants 400001.
TEST_F(ShopDataTest, GameCurrencyPurchaseAsksFirstAndSendsToTheGemPackWhenShort) {
  ShopData shop(save);
  std::string text;
  std::int64_t tipId = 0;
  EventListenerManager::Instance().AddEventListener(ListenerType::OnShowShopBuyTips, this,
                                                    [&](const EventArgs& e) {
                                                      text = e.GetText(0).value_or("");
                                                      tipId = e.GetInteger(1).value_or(0);
                                                    });
  int tabs = 0;
  EventListenerManager::Instance().AddEventListener(ListenerType::OnChangeMainTab, this,
                                                    [&] { ++tabs; });
  shop.BuyActivity(3001);
  EXPECT_EQ(text, "Pay 900 item200001 for 100000 item100001?");
  EXPECT_EQ(tipId, 3001);
  EXPECT_TRUE(services->paidIds.empty());

  services->items[200001] = 450;
  const int writes = services->writes;
  // With 450 held against a price of 900, BuySuccess spends nothing and has ShopManager look for a
  // gem pack: 450 + 80 falls short, 450 + 500 = 950 is enough.
  shop.BuySuccess(3001);
  EXPECT_EQ(services->items[200001], 450);
  EXPECT_EQ(services->writes, writes);
  EXPECT_EQ(tabs, 1);
  EXPECT_EQ(ShopManager::Instance().index, 1);  // the 500 pack covers 900
  EXPECT_EQ(ShopManager::Instance().needNum, 900);
  // The listeners capture locals of this test by reference, so they must be gone from the shared
  // manager before the test returns.
  EventListenerManager::Instance().RemoveEventListener(this);
}

// IsAvailable closes an offer on its count only when limited is 1. A daily offer, limited 2, stays
// available even with a count of 3, because its limit depends on the time and is judged by CanBuy.
TEST(ShopItemData, AvailableWhenOnlineAndNotSoldOut) {
  struct Case {
    bool online;
    int limited, count;
    bool available;
  };
  for (const Case& c : {Case{true, 0, 5, true}, Case{true, 1, 0, true}, Case{true, 1, 1, false},
                        Case{true, 2, 3, true}, Case{false, 0, 0, false}}) {
    ShopItemData item;
    item.isOnline = c.online;
    item.limited = c.limited;
    item.buycount = c.count;
    EXPECT_EQ(item.IsAvailable(), c.available) << c.online << c.limited << c.count;
  }
}

}  // namespace
}  // namespace game

// With the real data manager and a store: what a purchase leaves after a restart.
#include "data/GameDataMgr.h"
#include "data/ItemListData.h"
#include "game/data/DataTestSupport.h"

namespace game {
namespace {

class ShopDataInGame : public test::DataTest {
 protected:
  // The prices and amounts checked below rely on the rows loaded in SetUp, not on the shipped
  // tables.
  bool UseShippedConfig() const override { return false; }
  void SetUp() override {
    test::DataTest::SetUp();
    test::LoadFixtureConfig({{"Item", test::Row("Item", {{"Id", "100001"}, {"Type", "1"}}) +
                                          test::Row("Item", {{"Id", "200001"}, {"Type", "2"}})},
                             {"Shop",
                              "3003,once cash,,1,3,i,200001,10,0,1,0,100001;7\n"
                              "3004,double cash,,1,3,i,200001,10,1,0,0,100001;5\n"}});
  }
};

// Both offers cost 10, so 100 gems become 80. The money is 7 from 3003 plus 5 doubled from 3004,
// which makes 17. After the restart the counts must come from storage, since they decide both the
// once-ever limit and the first-purchase double.
TEST_F(ShopDataInGame, AGemPurchaseIsStoredAndAOnceEverOfferStaysSold) {
  Mgr().ItemListData().AddItemNum(200001, 100, true, false);
  Mgr().ShopData().BuySuccess(3003);
  Mgr().ShopData().BuySuccess(3004);
  EXPECT_EQ(Mgr().ItemListData().GetMoneyNum(), 17);
  Restart();
  const auto& items = Mgr().ShopData().shopitemdata;
  EXPECT_EQ(items.find(3003)->buycount, 1);
  EXPECT_EQ(items.find(3004)->buycount, 1);
  EXPECT_FALSE(Mgr().ShopData().CanBuy(3003));
  EXPECT_FALSE(Mgr().ShopData().IsDouble(3004));
  EXPECT_EQ(Mgr().ItemListData().GetGemNum(), 80);
  EXPECT_EQ(Mgr().ItemListData().GetMoneyNum(), 17);
}

}  // namespace
}  // namespace game
