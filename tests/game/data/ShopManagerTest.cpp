/*
 * Checks how ShopManager groups the offers of a ShopData by section, finds the pack that covers a
 * shortage, and leads the player to it. The fixture owns the ShopData and registers it by raw
 * pointer, while ShopManager itself is a shared instance that is reset after each test. The groups
 * reflect the purchases known when they were built, so a test that changes a count groups again
 * before it looks. Holdings, scrolls and the open tab are read from or set in the fake services.
 */
#include "DataViewFixture.h"
#include "data/ShopData.h"
#include "data/ShopManager.h"
#include "foundation/ListenerType.h"

namespace game {
namespace {

using test::DataViewTest;

const std::string kShop =
    "1001,novice,,1,1,i,0,0.99,0,1,0,200001;300\n"
    "2001,80,,1,2,i,0,0.99,1,0,0,200001;80\n"
    "3001,cash,,1,3,i,200001,900,0,0,0,100001;100000\n"
    "2002,500,,1,2,i,0,4.99,1,0,0,200001;500\n"
    "4001,off,,0,4,i,0,1,0,0,0,100001;1\n";

class ShopManagerTest : public DataViewTest {
 protected:
  void SetUp() override {
    DataViewTest::SetUp();
    LoadTables({{"Shop", kShop}});
    shop = std::make_unique<ShopData>(save);
    ShopManager::SetShopData(shop.get());
  }
  void TearDown() override {
    // The manager holds only a raw pointer to the fixture's ShopData, so it is cleared while that
    // object still exists.
    ShopManager::SetShopData(nullptr);
    ShopManager::ResetForTests();
    DataViewTest::TearDown();
  }
  std::unique_ptr<ShopData> shop;
};

// A pack covers the need when the amount held plus the pack reaches it: from 0, the first pack
// covers 80 but not 81. When enough is held already, as with 20000 against 1, the first index is
// returned.
TEST_F(ShopManagerTest, CoveringPackIsTheSmallestThatReachesTheNeed) {
  struct Case {
    std::int64_t held;
    int need;
    bool found;
    int index;
  };
  auto& m = ShopManager::Instance();
  for (const Case& c :
       {Case{450, 900, true, 1}, Case{0, 20000, false, -1}, Case{0, 80, true, 0},
        Case{0, 81, true, 1}, Case{1000, 15000, true, 5}, Case{20000, 1, true, 0}}) {
    services->items[200001] = c.held;
    // Starts at a value no search returns, to show that a failed search overwrites it with -1.
    int index = 99;
    EXPECT_EQ(m.FindActivityByGem(c.need, index), c.found) << c.held << "/" << c.need;
    EXPECT_EQ(index, c.index) << c.held << "/" << c.need;
  }
  // With 100000 held, a need of 1500000 leaves 1400000 to cover, which the third pack does;
  // 1600001 leaves 1500001, more than the largest gives.
  services->items[100001] = 100000;
  int index = 0;
  EXPECT_TRUE(m.FindActivityByCash(1500000, index));
  EXPECT_EQ(index, 2);
  EXPECT_FALSE(m.FindActivityByCash(1600001, index));
}

// MoveToItem raises OnChangeMainTab while the shop tab is closed and scrolls once it is open. When
// the search finds no pack it does neither.
TEST_F(ShopManagerTest, MoveToItemScrollsOrSwitchesTabAndStopsWhenNothingCovers) {
  auto& m = ShopManager::Instance();
  int tabs = 0;
  std::int64_t tab = -1;
  EventListenerManager::Instance().AddEventListener(ListenerType::OnChangeMainTab, this,
                                                    [&](const EventArgs& e) {
                                                      ++tabs;
                                                      tab = e.GetInteger(0).value_or(-1);
                                                    });
  services->items[200001] = 0;
  m.MoveToItem(2, 20000, true);
  EXPECT_EQ(tabs, 0);
  EXPECT_TRUE(services->shopScrolls.empty());

  services->items[200001] = 450;
  m.MoveToItem(2, 900, true);
  EXPECT_EQ(tabs, 1);
  EXPECT_EQ(tab, 1);

  services->shopTab = true;
  // With false as the last argument the need of 900 is ignored and the scroll gets index 0 and
  // amount 0; with true it gets the pack found and the need.
  m.MoveToItem(2, 900, false);
  m.MoveToItem(2, 900, true);
  m.MoveToItem(4, 0, false);  // another section keeps the stored index
  ASSERT_EQ(services->shopScrolls.size(), 3u);
  EXPECT_EQ(services->shopScrolls[0], std::make_tuple(2, 0, 0));
  EXPECT_EQ(services->shopScrolls[1], std::make_tuple(2, 1, 900));
  EXPECT_EQ(services->shopScrolls[2], std::make_tuple(4, 0, 0));
  EXPECT_EQ(m.index, 1);
  EventListenerManager::Instance().RemoveEventListener(this);
}

// Row 2002 comes after 3001 in the table, yet it joins 2001 in section 2. An offline offer opens
// no section, so the lookup for section 4 gives null and not an empty list.
TEST_F(ShopManagerTest, GroupingBySectionInOrderOfFirstAppearance) {
  auto& m = ShopManager::Instance();
  const auto* gems = m.GetShopBuyType(2);  // groups on first use
  ASSERT_NE(gems, nullptr);
  ASSERT_EQ(gems->size(), 2u);
  EXPECT_EQ((*gems)[0].shopItemData.id, 2001);
  EXPECT_EQ((*gems)[1].shopItemData.id, 2002);
  EXPECT_EQ(m.GetShopBuyType(4), nullptr);  // offline only
  std::vector<int> order;
  for (const auto& [section, list] : m.shopdata) order.push_back(section);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));

  shop->UpdataBuyCount(1001);
  // The groups were already built by the first lookup, so they are built anew after the purchase.
  // Section 1 loses its only offer and disappears.
  m.InitShopData();
  EXPECT_EQ(m.GetShopBuyType(1), nullptr);  // once ever, bought
  EXPECT_TRUE(m.IsDouble(2001));
  EXPECT_FALSE(m.IsDouble(3001));
  EXPECT_FALSE(m.IsDouble(9999));
}

TEST_F(ShopManagerTest, LimitLabels) {
  auto& m = ShopManager::Instance();
  EXPECT_EQ(m.GetLimitedTips(1), "T:UIMainShop/LifetimePurchaseLimit");
  EXPECT_EQ(m.GetLimitedTips(2), "限购每日1次");
  EXPECT_EQ(m.GetLimitedTips(0), std::nullopt);
  EXPECT_EQ(m.GetLimitedTips(3), std::nullopt);
}

}  // namespace
}  // namespace game
