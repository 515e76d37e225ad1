// The grant of bought products on the shipped tables: items, doubling, the premium pass, the
// result dialog, the first purchase, and each store order granted once across restarts.
#include <gtest/gtest.h>

#include "config/ConfigRecords.h"
#include "data/BattlePassData.h"
#include "data/DataViewServices.h"
#include "data/FirstRechargeData.h"
#include "data/ItemListData.h"
#include "data/ShopData.h"
#include "game/data/DataTestSupport.h"
#include "platform/ProductManager.h"

namespace game::test {
namespace {

// 2026-12-02 12:00:00 UTC, inside the first shipped battle pass season.
constexpr std::int64_t kInSeason = 1796212800;
// The two item ids whose held counts are compared before and after a grant.
constexpr std::int32_t kGem = 200001;
constexpr std::int32_t kCash = 100001;

// Dialog that records instead of showing anything. Each SetData call adds one entry to `shown` and
// one to `actions`, so the same index in both belongs to the same call.
class FakeBuyLoading : public IBuyLoadingScreen {
 public:
  void SetData(const std::string& name, const std::optional<std::string>& type,
               std::function<void(bool)> action) override {
    shown.push_back({name, type});
    // The action is kept and not run, so a test decides when the dialog finishes by calling it.
    actions.push_back(std::move(action));
  }
  struct Shown {
    std::string shopname;
    // Optional, so that a dialog without a type text can be told from one with an empty text.
    std::optional<std::string> shoptype;
  };
  std::vector<Shown> shown;
  std::vector<std::function<void(bool)>> actions;
};

class ProductManagerTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    // Registers a member of this fixture by address; TearDown has to take it out again before the
    // fixture is destroyed. The same holds for the hook below, which captures `this`.
    IBuyLoadingScreen::Register(&dialog);
    DataViewServices::screens().sendFirstPurchaseHero = [this](bool soon) {
      heroesSent.push_back(soon);
    };
  }
  void TearDown() override {
    IBuyLoadingScreen::Register(nullptr);
    DataViewServices::screens().sendFirstPurchaseHero = nullptr;
    DataTest::TearDown();
  }
  // Hands a store answer straight to the manager, without a request before it. The result is true
  // when the order is handled now, and false for a repeated order or one without an id.
  static bool Answer(const std::string& order, const std::string& sku) {
    return ProductManager::Instance().SendProductReward({order, sku});
  }
  static std::int64_t Held(std::int32_t id) { return Mgr().ItemListData().GetItemNum(id); }

  FakeBuyLoading dialog;
  std::vector<bool> heroesSent;
};

TEST_F(ProductManagerTest, FirstGemPurchaseIsDoubledAndItsDialogCompletesTheFirstPurchase) {
  const std::int64_t gems = Held(kGem);
  ASSERT_TRUE(Mgr().ShopData().IsDouble(2001));
  EXPECT_TRUE(Answer("GPA.1", "2001"));
  // The row is still double here, so 80 gems become 160, and the dialog below names the doubled
  // amount.
  EXPECT_EQ(Held(kGem), gems + 160);
  ASSERT_EQ(dialog.shown.size(), 1u);
  EXPECT_EQ(dialog.shown[0].shopname, "160");
  EXPECT_EQ(dialog.shown[0].shoptype, UIHelp::GetItemNameById(kGem));
  // The first purchase waits for the dialog, which passes true for a type text.
  EXPECT_TRUE(heroesSent.empty());
  dialog.actions[0](true);
  EXPECT_EQ(heroesSent, std::vector<bool>{true});
  // Read from the stored record, so the completed first purchase has to be saved and not just held
  // in memory.
  EXPECT_EQ(StoredRecord().First_Purchase, 2);
}

TEST_F(ProductManagerTest, ProductWithAnItemCompletesTheFirstPurchaseAtOnceWithoutDialog) {
  // This product grants two items, 300 gems and 20000 cash. No dialog is shown that could complete
  // the first purchase later, so the hook runs during the answer, and with false.
  const std::int64_t gems = Held(kGem), cash = Held(kCash);
  EXPECT_TRUE(Answer("GPA.2", "1001"));
  EXPECT_EQ(Held(kGem), gems + 300);
  EXPECT_EQ(Held(kCash), cash + 20000);
  EXPECT_TRUE(dialog.shown.empty());
  EXPECT_EQ(heroesSent, std::vector<bool>{false});
}

TEST_F(ProductManagerTest, PremiumPassSetsOnlyTheFlag) {
  now_ = kInSeason;
  EventRecorder events;
  events.OnListener({"OnBuyBattlePassVip"});
  // A full copy taken before the purchase, so that a change to any item in the list shows up, not
  // just to gems or cash.
  const SaveData before = Mgr().saveData;
  EXPECT_TRUE(Answer("GPA.3", "4001"));
  EXPECT_TRUE(Mgr().BattlePassData().IsVIP);
  EXPECT_EQ(events.Names(), std::vector<std::string>{"OnBuyBattlePassVip"});
  EXPECT_EQ(Mgr().saveData.Item_List, before.Item_List);  // the row's items are not granted
  EXPECT_TRUE(dialog.shown.empty());
  EXPECT_EQ(heroesSent, std::vector<bool>{true});
  // The recorder is a local variable known to a shared manager, so it must be removed before it
  // goes out of scope.
  EventListenerManager::Instance().RemoveEventListener(&events);
}

TEST_F(ProductManagerTest, WithoutADialogTheFirstPurchaseCompletesAtOnce) {
  // Takes out the dialog that SetUp registered. With nobody to run the action later, the first
  // purchase must not wait for it.
  IBuyLoadingScreen::Register(nullptr);
  EXPECT_TRUE(Answer("GPA.4", "2002"));
  EXPECT_EQ(heroesSent, std::vector<bool>{true});
}

TEST_F(ProductManagerTest, AnOrderIsGrantedOnceInOneWriteAlsoAfterARestart) {
  const std::int64_t gems = Held(kGem);
  auto& store = engine::PlayerPrefs::Store();
  // The store counts its writes, so the difference covers this grant alone. One write means that
  // the items and the order id are saved together: a stop in between cannot leave a grant whose
  // order is forgotten.
  const std::uint64_t writes = store.WriteCount();
  EXPECT_TRUE(Answer("GPA.5", "2003"));
  EXPECT_EQ(store.WriteCount() - writes, 1u);
  EXPECT_EQ(StoredRecord().Granted_Orders, std::vector<std::string>{"GPA.5"});
  EXPECT_FALSE(Answer("GPA.5", "2003"));
  EXPECT_EQ(Held(kGem), gems + 2400);
  // This ends the doubling of the row. The first order gave 2 x 1200 = 2400 gems, the next one
  // gives 1200, which makes 3600 in the end.
  Mgr().ShopData().UpdataBuyCount(2003);  // the shop's own success callback

  Restart();
  // After the restart the refusal can come only from the order ids in the saved record.
  EXPECT_FALSE(Answer("GPA.5", "2003"));
  EXPECT_EQ(Held(kGem), gems + 2400);
  EXPECT_TRUE(Answer("GPA.6", "2003"));  // a new order of the same product, now single
  EXPECT_EQ(Held(kGem), gems + 3600);
}

TEST_F(ProductManagerTest, AnswersThatGrantNothing) {
  const SaveData before = Mgr().saveData;
  // Without an order id, missing or empty, there is nothing to remember and the answer is false.
  // With an id, a missing, unknown or malformed sku still counts as handled. "20x1" and " 2001"
  // must not be read in part as 20 or 2001. Each id is used once, so no row is refused as a
  // repeat.
  struct Case {
    QovPayResultInfo info;
    bool handled;  // the order is kept as answered
  } cases[] = {
      {{std::nullopt, "2001"}, false}, {{"", "2001"}, false},     {{"GPA.7", std::nullopt}, true},
      {{"GPA.8", "9999"}, true},       {{"GPA.9", "20x1"}, true}, {{"GPA.10", " 2001"}, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ProductManager::Instance().SendProductReward(c.info), c.handled)
        << c.info.order_id.value_or("(none)");
  EXPECT_EQ(Mgr().saveData.Item_List, before.Item_List);
  EXPECT_TRUE(heroesSent.empty());
}

TEST(PayResultTest, TextKeysAreReadByName) {
  // A value that is not a text, such as 7 or null, reads as absent, while the payload as a whole
  // is still accepted. An array, an empty text or an object cut off before its brace gives no
  // result at all. The "=" signs in "a==b==" must survive.
  struct Case {
    const char* payload;
    bool read;
    std::optional<std::string> order, sku;
  } cases[] = {
      {R"({"sku":"2001","order_id":"GPA.1","x":3})", true, "GPA.1", "2001"},
      {R"({"order_id":"a==b=="})", true, "a==b==", std::nullopt},
      {R"({"order_id":7,"sku":null})", true, std::nullopt, std::nullopt},
      {"{}", true, std::nullopt, std::nullopt},
      {"[]", false, {}, {}},
      {"", false, {}, {}},
      {R"({"order_id":"GPA.1")", false, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.payload);
    auto info = QovPayResultInfo::FromJson(c.payload);
    ASSERT_EQ(info.has_value(), c.read);
    // An unreadable payload leaves the optional empty, so its fields must not be touched.
    if (!info) continue;
    EXPECT_EQ(info->order_id, c.order);
    EXPECT_EQ(info->sku, c.sku);
  }
}

}  // namespace
}  // namespace game::test
