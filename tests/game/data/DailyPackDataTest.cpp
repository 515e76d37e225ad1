/*
 * Tests the once-a-day packs of DailyPackData, which are built from the DailyApply table and take
 * their state, 0 or 1, from the saved record. Packs of type 1 are granted directly or after an
 * advert, while type 2 is bought and here only marked. A grant puts items and mark into one write.
 * Advert answers are held in the services object until a test sends them.
 */
#include "DataViewFixture.h"
#include "data/DailyPackData.h"
#include "foundation/ListenerType.h"

namespace game {
namespace {

using test::DataViewTest;

// ID,Name,IsOnline,ItemIcon,Type,Price,Item,DiscountDesc
const std::string kPacks =
    "5001,p1,1,i1,1,0,100001;2000,100\n"
    "5002,p2,1,i2,1,0,200001;20|100001;5,100\n"
    "5003,p3,1,i3,2,4.99,200001;500,100\n";

class DailyPackDataTest : public DataViewTest {
 protected:
  void SetUp() override {
    DataViewTest::SetUp();
    LoadTables({{"DailyApply", kPacks}});
  }
};

TEST_F(DailyPackDataTest, BuildsFromTableAndTakesSavedStatesOfKnownPacks) {
  save.Daily_Supply.Set(5002, {1, 0});
  save.Daily_Supply.Set(4000, {1, 0});  // no longer in the table
  DailyPackData packs(save);
  ASSERT_EQ(packs.dailyitem.size(), 3u);
  EXPECT_EQ(packs.dailyitem.begin()->first, 5001);
  EXPECT_EQ(packs.dailyitem.find(5002)->state, 1);
  EXPECT_EQ(packs.dailyitem.find(5003)->buytype, 2);
  EXPECT_FLOAT_EQ(packs.dailyitem.find(5003)->price, 4.99f);
  // Marking one pack writes back the list built from the table, so the stale entry 4000 disappears
  // from the record.
  packs.UpdateRewardStateById(5001);
  EXPECT_FALSE(save.Daily_Supply.contains(4000));
  EXPECT_EQ(save.Daily_Supply.find(5001)->Claim1, 1);
}

TEST_F(DailyPackDataTest, AnAdvertPackIsGrantedOnceADayAndMarkedWithTheGrant) {
  int views = 0;
  EventMgr::Instance().AddListener(ListenerType::OnInitDailyPackView, this, [&] { ++views; });
  DailyPackData packs(save);
  packs.GetRewardById(5002);
  // The second call finds the pack taken; without that check the items, the view event and the
  // write counted below would double.
  packs.GetRewardById(5002);
  EXPECT_EQ(services->items[200001], 20);
  EXPECT_EQ(services->items[100001], 5);
  EXPECT_EQ(views, 1);
  ASSERT_EQ(services->written.size(), 1u);  // both items and the mark
  EXPECT_EQ(services->written.front().Daily_Supply.find(5002)->Claim1, 1);

  // A bought pack's mark is written with the purchase.
  packs.UpdateRewardStateById(5003);
  ASSERT_EQ(services->written.size(), 2u);
  EXPECT_EQ(services->written.back().Daily_Supply.find(5003)->Claim1, 1);
  packs.GetRewardById(5003);  // bought: nothing more
  EXPECT_EQ(services->items[200001], 20);

  // The daily reset clears the states in memory and in the record, so pack 5002 can be granted
  // again and 20 becomes 40.
  packs.RestData();
  for (const auto& [id, item] : packs.dailyitem) EXPECT_EQ(item.state, 0);
  EXPECT_EQ(save.Daily_Supply.find(5002)->Claim1, 0);
  packs.GetRewardById(5002);
  EXPECT_EQ(services->items[200001], 40);
  packs.GetRewardById(9999);  // unknown pack
  EventMgr::Instance().RemoveListener(this);
}

TEST_F(DailyPackDataTest, OneAdvertRequestPerPackAndEachAnswerRunsOnce) {
  DailyPackData packs(save);
  std::vector<bool> results;
  auto record = [&](bool ok) { results.push_back(ok); };
  packs.WatchAdForPack(5001, record);
  EXPECT_TRUE(packs.IsAdPending(5001));
  packs.WatchAdForPack(5001, record);  // refused while pending
  ASSERT_EQ(results, std::vector<bool>{false});
  ASSERT_EQ(services->adverts.size(), 1u);
  packs.WatchAdForPack(5002, record);  // another pack may ask
  ASSERT_EQ(services->adverts.size(), 2u);
  EXPECT_EQ(services->advertPlacements, (std::vector<std::string>{"DailyPack", "DailyPack"}));

  services->adverts[0](true);
  services->adverts[0](true);  // a repeated answer is ignored
  EXPECT_EQ(services->items[100001], 2000);
  EXPECT_EQ(results, (std::vector<bool>{false, true}));
  EXPECT_FALSE(packs.IsAdPending(5001));

  // A failed advert reports false and leaves the pack untaken at state 0.
  services->adverts[1](false);
  EXPECT_EQ(results, (std::vector<bool>{false, true, false}));
  EXPECT_EQ(packs.dailyitem.find(5002)->state, 0);

  packs.WatchAdForPack(5001, record);  // taken today
  EXPECT_EQ(results.back(), false);
  EXPECT_EQ(services->adverts.size(), 2u);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// The advert callback outlives the object that asked for it. The inner block destroys that object
// before the answer comes, and the answer must then grant nothing instead of touching freed
// memory.
TEST_F(DailyPackDataTest, AnAnswerAfterTheViewIsGoneIsIgnored) {
  {
    DailyPackData packs(save);
    packs.WatchAdForPack(5001);
  }
  ASSERT_EQ(services->adverts.size(), 1u);
  services->adverts[0](true);
  EXPECT_TRUE(services->grants.empty());
}

}  // namespace
}  // namespace game
