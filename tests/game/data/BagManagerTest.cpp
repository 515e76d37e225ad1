/*
 * Checks how recruit cards are priced, drawn, boosted, refilled and bought, first against fake
 * services and then on the game's own player data and store. The first fixture sets stage, cash
 * and counters by hand and reads back what BagManager did with them; the later ones drive the same
 * singleton through the player data and look at the saved record. Tables must be loaded before a
 * row or price is asked for. After Init the manager listens for level changes, so the fixtures
 * call Clear before their base classes tear down.
 */
#include <map>

#include "DataViewFixture.h"
#include "data/BagManager.h"
#include "foundation/ListenerType.h"

namespace game {
namespace {

using test::DataViewTest;

// One row of the soldier table, ending in a newline so that rows can be joined. The soldier shows
// from the stage after `unlock`: 20 means stage 21.
std::string Soldier(int id, int unlock) {
  return std::to_string(id) + ",s,s,m,m,i,1,1,d,src," + std::to_string(unlock) +
         ",NULL,NULL,NULL,1,1,1,1,0,0,0,0,0,1,1\n";
}

// The varying values are text, so a fraction such as "12.5" reaches the table parser as written.
// The last two rows set the boost: for 10 picks the new soldier weighs five times as much.
std::string Constants(const std::string& start, const std::string& add, const std::string& limit) {
  return "5,Draw_CardCostInitialize," + start + ",,NULL,NULL\n6,Draw_CardCostAdd," + add +
         ",,NULL,NULL\n7,Draw_CardCostLimit," + limit +
         ",,NULL,NULL\n42,NewSoldier_WeightupTimes,10,,NULL,NULL\n"
         "43,NewSoldier_WeightupRates,5,,NULL,NULL\n";
}

// ID,UlockStage,SoldierLevel,Price,PriceCard,Weight,LuckyPointOutput,LuckyPrice,MaxLuckyPoint
const std::string kDraws =
    "0,0,1,0,1;2,50;50,0,51,0\n"
    "1,10,2,2000,1;2,50;25,10,52,100\n"
    "2,0,1,0,3,1,0,0,0\n";
// ID,GroupID,CardID,UnlockStage,Level,Weight,Price
const std::string kGroups =
    "1,1,1001,0,1,100,0\n2,1,1002,0,1,100,0\n3,2,1003,0,1,100,0\n4,3,1004,0,1,100,0\n";

// Row 0 has the growing price and draws group 1 (1001, 1002) or group 2 (1003) at even weights.
// Row 1 has the same groups at 50 to 25 and a fixed price. Row 2 draws from group 3 alone, which
// holds just 1004.
class BagManagerTest : public DataViewTest {
 protected:
  void SetUp() override {
    DataViewTest::SetUp();
    LoadTables({{"Constant", Constants("100", "12.5", "500")},
                {"SoldierDraw", kDraws},
                {"DrawGroup", kGroups},
                // 1003 shows from stage 21, 1004 from stage 51; 1005 and 1006 both at 31.
                {"Soldier", Soldier(1001, 0) + Soldier(1002, 0) + Soldier(1003, 20) +
                                Soldier(1004, 50) + Soldier(1005, 30) + Soldier(1006, 30)}});
  }
  void TearDown() override {
    BagManager::Instance().Clear();
    BagManager::ResetForTests();
    DataViewTest::TearDown();
  }
  // Dereferences the lookup directly, so the id must be in the loaded table.
  const EntityData_SoldierDrawCfg& Row(int id) {
    return *EntityData_SoldierDrawCfgMgr::Instance().GetDataByID(id);
  }
};

TEST_F(BagManagerTest, RecruitPriceGrowsToItsCap) {
  auto& bag = BagManager::Instance();
  struct Case {
    int bought, price;
  };
  // The price is the start plus 12.5 per purchase, with the fraction dropped: 100 + 3 * 12.5 =
  // 137.5 gives 137. At 32 purchases the sum is exactly the limit of 500; 90 would give 1225 but
  // stays at 500. A negative count is priced like 0.
  for (const Case& c :
       {Case{0, 100}, Case{3, 137}, Case{31, 487}, Case{32, 500}, Case{90, 500}, Case{-4, 100}}) {
    services->buyCardCount = c.bought;
    EXPECT_EQ(bag.CostMoney(nullptr), c.price) << c.bought;
    EXPECT_EQ(bag.CostMoney(&Row(0)), c.price) << c.bought;  // Price 0: the growing price
  }
  // A row's own price follows neither the count nor the limit of 500.
  EXPECT_EQ(bag.CostMoney(&Row(1)), 2000);

  LoadTables({{"Constant", Constants("100", "12.5", "50")}, {"SoldierDraw", kDraws}});
  services->buyCardCount = 0;
  EXPECT_EQ(bag.CostMoney(nullptr), 50);  // a limit below the start
}

TEST_F(BagManagerTest, AffordabilityAndSectionDraws) {
  auto& bag = BagManager::Instance();
  services->buyCardCount = 3;
  services->items[100001] = 137;
  EXPECT_TRUE(bag.BuyCardCheck(true, nullptr));
  services->items[100001] = 136;
  // Passing false keeps the refusal silent; the same check with true shows the toast.
  EXPECT_FALSE(bag.BuyCardCheck(false, nullptr));
  EXPECT_TRUE(services->toasts.empty());
  EXPECT_FALSE(bag.BuyCardCheck(true, nullptr));
  EXPECT_EQ(services->toasts, std::vector<std::string>{"金币不足，需要 137 金币"});

  // With a step of 100 the growing price reaches row 1's 2000 after 19 purchases (100 + 1900).
  LoadTables({{"Constant", Constants("100", "100", "5000")},
              {"SoldierDraw", kDraws},
              {"DrawGroup", kGroups},
              {"Soldier", Soldier(1001, 0)}});
  struct Case {
    int bought, stage;
    bool open;
  };
  // Both conditions are needed: 18 purchases give 1900, short of row 1's price, and stage 10 is
  // not yet past that row's unlock stage.
  for (const Case& c :
       {Case{19, 11, true}, Case{18, 11, false}, Case{19, 10, false}, Case{40, 30, true}}) {
    services->buyCardCount = c.bought;
    services->stage = c.stage;
    EXPECT_EQ(bag.CheckUnlockSectionDrawCard(), c.open) << c.bought << "/" << c.stage;
  }
}

TEST_F(BagManagerTest, NewSoldierBoostIsSetOnceForTheFirstSoldierOfTheStage) {
  auto& bag = BagManager::Instance();
  services->stage = 31;  // 1005 and 1006 show here: the first in the table wins
  // Init sets the boost for the current stage itself, without waiting for a level event.
  bag.Init();
  EXPECT_EQ(services->lastUnlock, (IntPair{1005, 10}));

  // A used-up count must survive another level event at the same stage, or the boost would come
  // back each time.
  services->lastUnlock = {1005, 0};
  EventListenerManager::Instance().Trigger(ListenerType::OnChangeLevel);
  EXPECT_EQ(services->lastUnlock, (IntPair{1005, 0}));  // never refilled

  services->stage = 40;  // nothing unlocks: the boost stays
  services->lastUnlock = {1005, 4};
  EventListenerManager::Instance().Trigger(ListenerType::OnChangeLevel);
  EXPECT_EQ(services->lastUnlock, (IntPair{1005, 4}));

  services->stage = 21;
  EventListenerManager::Instance().Trigger(ListenerType::OnChangeLevel);
  EXPECT_EQ(services->lastUnlock, (IntPair{1003, 10}));

  bag.Clear();  // no longer listening
  // Soldier 1004 shows at stage 51, so a live listener would have replaced 1003.
  services->stage = 51;
  EventListenerManager::Instance().Trigger(ListenerType::OnChangeLevel);
  EXPECT_EQ(services->lastUnlock.Key, 1003);
}

TEST_F(BagManagerTest, WeightedPicksDropLockedGroupsAndBoostTheNewSoldier) {
  auto& bag = BagManager::Instance();
  services->stage = 5;  // group 2 (1003) still locked
  // A count this large keeps the boost on for all 1200 picks.
  services->lastUnlock = {1002, 100000};
  std::map<int, int> seen;
  for (int i = 0; i < 1200; ++i) ++seen[bag.GetCardId(Row(0))];
  EXPECT_EQ(seen.count(1003), 0u);
  EXPECT_EQ(seen[1001] + seen[1002], 1200);
  // 1002 weighs 500 against 100: about 1000 of 1200.
  EXPECT_GT(seen[1002], 930);
  EXPECT_LT(seen[1002], 1070);
  // Each pick takes one from the count, whichever soldier came out.
  EXPECT_EQ(services->lastUnlock, (IntPair{1002, 100000 - 1200}));
  EXPECT_EQ(Row(0).PriceCard, (std::vector<std::int32_t>{1, 2}));  // the row is untouched
  EXPECT_EQ(Row(0).Weight, (std::vector<std::int32_t>{50, 50}));

  // Both groups open: group 1 and 2 by 50:50, then inside group 1 plainly.
  services->stage = 30;
  // A count of 0 turns the boost off even though 1002 is still named.
  services->lastUnlock = {1002, 0};
  seen.clear();
  for (int i = 0; i < 1200; ++i) ++seen[bag.GetCardId(Row(0))];
  // Half of the picks go to group 2, about 600 for 1003. The other half is shared evenly by 1001
  // and 1002, about 300 each.
  EXPECT_GT(seen[1003], 520);
  EXPECT_LT(seen[1003], 680);
  EXPECT_GT(seen[1002], 230);
  EXPECT_LT(seen[1002], 370);
  EXPECT_EQ(services->lastUnlock, (IntPair{1002, 0}));
}

TEST_F(BagManagerTest, BoostCounterFallsOnEveryPickAndStopsAtZero) {
  auto& bag = BagManager::Instance();
  services->stage = 5;
  services->lastUnlock = {1004, 1};  // a soldier that is no candidate still counts down
  bag.GetCardId(Row(0));
  EXPECT_EQ(services->lastUnlock, (IntPair{1004, 0}));
  bag.GetCardId(Row(0));
  EXPECT_EQ(services->lastUnlock, (IntPair{1004, 0}));
  // The second pick writes too, though the count stays at 0.
  EXPECT_EQ(services->lastUnlockWrites, 2);
}

TEST_F(BagManagerTest, ARowWithoutAnUnlockedSoldierIsRefusedBeforePricingAndCounting) {
  auto& bag = BagManager::Instance();
  services->stage = 5;  // row 2 draws only group 3 (1004, from stage 51)
  // Plenty of cash, so the refusal below cannot come from the price.
  services->items[100001] = 1000000;
  services->lastUnlock = {1002, 3};
  EXPECT_FALSE(bag.HasCardFor(Row(2)));
  EXPECT_FALSE(bag.BuyCardCheck(true, &Row(2)));
  // An id of 0 means that no card was drawn, and such a call must not use up the boost.
  EXPECT_EQ(bag.GetCardId(Row(2)), 0);
  EXPECT_EQ(services->lastUnlock, (IntPair{1002, 3}));
  EXPECT_EQ(services->lastUnlockWrites, 0);
  EXPECT_TRUE(bag.HasCardFor(Row(0)));
  EXPECT_TRUE(bag.BuyCardCheck(true, &Row(0)));
}

TEST_F(BagManagerTest, BagRedDotAndRefill) {
  auto& bag = BagManager::Instance();
  services->bag = {{1001, SoldierType::Soldier, 1}, {1002, SoldierType::Soldier, 2}};
  bag.UpdateBagRed();  // arrange screen closed: nothing
  EXPECT_TRUE(services->bagNoice.empty());
  services->arrangeOpen = true;
  bag.UpdateBagRed();
  // A second 1001 at level 1 makes a pair in the bag, which lights the dot.
  services->bag.push_back({1001, SoldierType::Soldier, 1});
  bag.UpdateBagRed();
  services->bag.pop_back();
  // With that pair gone, the dot has to come from the board's answer for 1002 at level 2.
  services->boardMerge = [](int id, int level) { return id == 1002 && level == 2; };
  bag.UpdateBagRed();
  EXPECT_EQ(services->bagNoice, (std::vector<bool>{false, true, true}));

  services->cardBagOpen = true;
  // Five calls leave four card bag refills, since one of these tabs asks for none, while the
  // arrange screen, still open, is refilled five times.
  for (int tab : {0, 1, 2, 3, 7}) {
    services->cardBagTab = tab;
    bag.RefreshSoldierCard();
  }
  EXPECT_EQ(services->cardBagRefills,
            (std::vector<std::pair<bool, bool>>{
                {true, false}, {true, true}, {false, true}, {false, false}}));
  EXPECT_EQ(services->arrangeRefills, 5);
}

}  // namespace
}  // namespace game

#include "data/GameDataMgr.h"
#include "data/PlayerDataInfo.h"
#include "game/data/DataTestSupport.h"

namespace game {
namespace {

class BagManagerInGame : public test::DataTest {
 protected:
  // Keeps the shipped tables out, so that BagManager reads the small ones loaded in SetUp.
  bool UseShippedConfig() const override { return false; }
  void SetUp() override {
    test::DataTest::SetUp();
    test::LoadFixtureConfig({{"Constant", Constants("100", "12.5", "500")},
                             {"SoldierDraw", kDraws},
                             {"DrawGroup", kGroups},
                             {"Soldier", Soldier(1001, 0) + Soldier(1002, 0) + Soldier(1003, 20)}});
  }
  void TearDown() override {
    BagManager::Instance().Clear();
    test::DataTest::TearDown();
  }
};

TEST_F(BagManagerInGame, TheBoostIsSetByTheStageAndCountedDownInTheStore) {
  auto& bag = BagManager::Instance();
  // Init comes before SetStage, so that the manager is already listening when the stage changes.
  bag.Init();
  Mgr().PlayerData().SetStage(21);  // 1003 shows at stage 21
  EXPECT_EQ(StoredRecord().Last_Unlock_Soldier, (IntPair{1003, 10}));
  const auto* row = EntityData_SoldierDrawCfgMgr::Instance().GetDataByID(0);
  const std::int32_t id = bag.GetCardId(*row);
  EXPECT_TRUE(id == 1001 || id == 1002 || id == 1003);
  EXPECT_EQ(StoredRecord().Last_Unlock_Soldier, (IntPair{1003, 9}));
  Mgr().PlayerData().SetBuyCardCount(3);
  EXPECT_EQ(bag.CostMoney(nullptr), 137);
}

}  // namespace
}  // namespace game

#include "config/ConstValue.h"
#include "data/BagData.h"
#include "data/ItemListData.h"
#include "data/PlatformData.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Text.h"

namespace game {
namespace {

// Cash recruits on the game's own data: row 1 costs what the rising price reaches at the
// third card, and every lucky card is worth three times the tier's output.
class CashRecruit : public BagManagerInGame {
 protected:
  // Calls DataTest::SetUp directly and skips the parent's, because this fixture loads its own
  // tables. The multipliers 1 and 3 have weights 0 and 1, so 3 comes out each time and the lucky
  // points are not left to chance.
  void SetUp() override {
    test::DataTest::SetUp();
    test::LoadFixtureConfig(
        {{"Constant", Constants("100", "12.5", "500") +
                          "26,LuckyPoint_Critical,0,,1;3,NULL\n"
                          "27,LuckyPoint_CriticalWeight,0,,0;1,NULL\n"},
         {"SoldierDraw", "0,0,1,0,1;2,50;50,0,51,0\n1,10,2,137,1;2,50;25,10,52,100\n"},
         {"DrawGroup", kGroups},
         {"Item", test::Row("Item", {{"Id", "100001"}, {"Type", "1"}})},
         {"PlayerExp", "1,1,1,2;4;8;16\n2,1,2,3;6;12;24\n"},
         {"Soldier", Soldier(1001, 0) + Soldier(1002, 0)}});
    Mgr().PlayerData().SetStage(11);
    TeamGroup& truck = Mgr().PlatformData().platformList.at(0);
    truck.IsLocked = false;
    // Fills the first grid, so the first empty one is the second, which the purchase test watches.
    truck.TeamList.at(0).UpdateSoldierData({1001, SoldierType::Soldier, 1});
  }
  static const EntityData_SoldierDrawCfg* Tier(int id) {
    return EntityData_SoldierDrawCfgMgr::Instance().GetDataByID(id);
  }
  static std::int64_t Cash() { return Mgr().ItemListData().GetItemNum(ConstValue::ITEM_MONEY); }
};

// The price charged is the one before the count rises; a tier without lucky points switches to
// row 1 once the raised count prices it at row 1's price; only a tier with a lucky cap adds
// points, by the weighted multiplier; the card goes on the first empty grid at the tier's level.
TEST_F(CashRecruit, OnePurchaseSpendsCountsPlacesAndSwitchesTier) {
  struct Case {
    int tier, bought, price, next, multiplier, luckyAdded;
  };
  // Tier 0 after one purchase costs 112; the raised count of 2 gives 125, below 137, so the tier
  // stays. After two it costs 125, and the count of 3 gives 137, so row 1 comes next. Tier 1
  // charges its fixed 137 and adds 10 * 3 = 30 points.
  for (const Case& c :
       {Case{0, 1, 112, 0, 0, 0}, Case{0, 2, 125, 1, 0, 0}, Case{1, 0, 137, 1, 3, 30}}) {
    SCOPED_TRACE(c.tier * 10 + c.bought);
    PlayerDataInfo& player = Mgr().PlayerData();
    player.SetBuyCardCount(c.bought);
    player.SetLuckyPoint(5);
    GridData& grid = Mgr().PlatformData().platformList[0].TeamList[1];
    // Emptied on each pass, since the previous purchase put a soldier there.
    grid.UpdateSoldierData({});
    Mgr().ItemListData().AddItemNum(ConstValue::ITEM_MONEY, 1000);
    const std::int64_t cash = Cash();
    const std::int32_t exp = player.PlayerExp();
    // Counted after the preparation, so the single write allowed below covers the purchase alone.
    const std::uint64_t writes = engine::PlayerPrefs::Store().WriteCount();

    const std::optional<CardPurchase> bought = BagManager::Instance().BuyCard(*Tier(c.tier));
    ASSERT_TRUE(bought.has_value());
    EXPECT_EQ(engine::PlayerPrefs::Store().WriteCount(), writes + 1);
    EXPECT_EQ(bought->price, c.price);
    EXPECT_EQ(Cash(), cash - c.price);
    EXPECT_EQ(StoredRecord().Draw_Soldier_Times, c.bought + 1);
    EXPECT_EQ(bought->grid, &grid);
    EXPECT_EQ(grid.SoldierData.soldierId, bought->soldierId);
    EXPECT_EQ(grid.SoldierData.level, Tier(c.tier)->SoldierLevel);
    EXPECT_TRUE(bought->soldierId == 1001 || bought->soldierId == 1002);
    EXPECT_GT(bought->playerExp, 0);
    EXPECT_EQ(player.PlayerExp(), exp + bought->playerExp);
    EXPECT_EQ(bought->luckyMultiplier, c.multiplier);
    EXPECT_EQ(StoredRecord().Draw_Soldier_Lucky, 5 + c.luckyAdded);
    EXPECT_EQ(bought->nextCfg, Tier(c.next));
  }
}

// Every grid taken: the card goes into the bag and no grid is handed back. Cash short: the
// toast, and nothing spent, counted, granted or written.
TEST_F(CashRecruit, ACardWithoutAGridGoesToTheBagAndShortCashChangesNothing) {
  for (GridData& g : Mgr().PlatformData().platformList[0].TeamList)
    g.UpdateSoldierData({1002, SoldierType::Soldier, 1});
  // Covers the first card, priced at 100 while the count is 0.
  Mgr().ItemListData().AddItemNum(ConstValue::ITEM_MONEY, 100);
  const std::optional<CardPurchase> bought = BagManager::Instance().BuyCard(*Tier(0));
  ASSERT_TRUE(bought.has_value());
  EXPECT_EQ(bought->grid, nullptr);
  ASSERT_EQ(Mgr().BagData().SoldierList.size(), 1u);
  EXPECT_EQ(Mgr().BagData().SoldierList[0].soldierId, bought->soldierId);

  const std::int64_t cash = Cash();
  // The count is now 1 and the price 112. Checking this first makes sure that the refusal below
  // comes from short cash.
  ASSERT_LT(cash, BagManager::Instance().CostMoney(Tier(0)));
  const std::string before = Stored();
  const std::uint64_t writes = engine::PlayerPrefs::Store().WriteCount();
  EXPECT_FALSE(BagManager::Instance().BuyCard(*Tier(0)).has_value());
  EXPECT_EQ(engine::PlayerPrefs::Store().WriteCount(), writes);
  EXPECT_EQ(Stored(), before);
  EXPECT_EQ(Cash(), cash);
  EXPECT_EQ(Mgr().PlayerData().BuyCardCount(), 1);
  EXPECT_EQ(Mgr().BagData().SoldierList.size(), 1u);
  auto* toast = engine::GameObject::Find("UIRoot/ToastNode/Text");
  ASSERT_NE(toast, nullptr);
  EXPECT_NE(toast->GetComponent<engine::Text>()->text().find("112"), std::string::npos);
}

}  // namespace
}  // namespace game
