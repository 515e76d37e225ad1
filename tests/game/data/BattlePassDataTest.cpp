/*
 * Exercises BattlePassData on small CSV tables and a settable clock: levelling, season changes,
 * claims, the paid track and date parsing. The pass picks its season from the table and the clock
 * when it is built, so tables, time and saved record must be set before construction. It then
 * copies its progress back into the record, which is why the tests compare both. The last fixture
 * plays the same rules through the game's data manager and a restart.
 */
#include "DataViewFixture.h"
#include "config/ConfigRecords.h"
#include "data/BattlePassData.h"
#include "foundation/ListenerType.h"

namespace game {
namespace {

using test::DataViewTest;

constexpr double kDay = 86400;
constexpr double kSeason1 = 1764547200;  // 2025-12-01 00:00:00 UTC
constexpr double kSeason2 = kSeason1 + 42 * kDay;

// ID,SeasonTitle,StartTime,Duration
const std::string kSeasons =
    "1,s1,2025-12-01 00:00:00,42\n"
    "2,s2,2026-01-12 00:00:00,42\n";
// ID,Season,Level,Exp,Award1,Award2,IsSpecial
const std::string kLevels =
    "1001,1,1,100,100001;2500,100001;7500|200001;5,0\n"
    "1002,1,2,150,200001;15|400001;3,200001;50,0\n"
    "1003,1,3,200,400001;130;7,400001;390,1\n"
    "2001,2,1,50,100001;1,100001;2,0\n";

std::string LevelsCsv() {
  // The Award lists above use "|" only to show pairs; lists are ";"-separated.
  std::string s = kLevels;
  for (auto& c : s)
    if (c == '|') c = ';';
  return s;
}

class BattlePassDataTest : public DataViewTest {
 protected:
  void SetUp() override {
    DataViewTest::SetUp();
    SetNow(kSeason1 + 5 * kDay);
    LoadTables({{"BattlePass", kSeasons}, {"BattlePassLevel", LevelsCsv()}});
  }
};

// A level is gained as soon as the medals held reach its cost; the cost is subtracted and the rest
// counts towards the next one. From level 3, 25 medals make two steps of 10, giving level 5 with 5
// left. From level 2, 150 + 60 = 210 pays the 200 for level 3, and the remaining 10 buys level 4.
TEST_F(BattlePassDataTest, MedalsRaiseLevelsOneAtATimeAndPastTheLastByTen) {
  struct Case {
    int level, exp, add;
    int wantLevel, wantExp, levelUps;
  };
  const std::vector<Case> cases = {
      {0, 0, 300, 2, 50, 2},  // 100 + 150, 50 left
      {0, 0, 99, 0, 99, 0},  {0, 99, 1, 1, 0, 1},
      {3, 0, 25, 5, 5, 2},    // past the last level: every 10 medals
      {2, 150, 60, 4, 0, 2},  // 200 to reach 3, then 10
      {1, 0, 0, 1, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.exp) + " + " +
                 std::to_string(c.add));
    // The saved season must match the one running by the clock, or the constructor would restart
    // the pass at level 0 and lose the case's start values.
    save.Season = 1;
    save.KorvaPass_Level = c.level;
    save.KorvaMedels = c.exp;
    services->events.clear();
    BattlePassData pass(save);
    pass.AddExp(c.add);
    EXPECT_EQ(pass.Level, c.wantLevel);
    EXPECT_EQ(pass.Exp, c.wantExp);
    EXPECT_EQ(services->EventsNamed("korvaPassLevelUp").size(),
              static_cast<std::size_t>(c.levelUps));
    EXPECT_EQ(save.KorvaPass_Level, c.wantLevel);
    EXPECT_EQ(save.KorvaMedels, c.wantExp);
  }
  EXPECT_EQ(services->writes, 0);  // the pass only copies into the record
}

TEST_F(BattlePassDataTest, SeasonEdges) {
  BattlePassData pass(save);  // saved season 0: season 1 starts at level 0
  ASSERT_NE(pass.seasonData, nullptr);
  EXPECT_EQ(pass.seasonData->ID, 1);
  EXPECT_EQ(pass.MaxLevel, 3);
  EXPECT_EQ(save.Season, 1);
  EXPECT_EQ(pass.GetNextStartTime().time_since_epoch().count(), static_cast<long>(kSeason2));

  SetNow(kSeason1 + 42 * kDay - 1);
  EXPECT_FALSE(pass.IsSeasonFinish());
  SetNow(kSeason1 + 42 * kDay);  // exactly the duration: not more, so still running
  EXPECT_FALSE(pass.IsSeasonFinish());

  // A table where season 2 begins later: the day after season 1 ends, medals are dropped.
  LoadTables({{"BattlePass", "1,s1,2025-12-01 00:00:00,42\n2,s2,2026-03-01 00:00:00,42\n"},
              {"BattlePassLevel", LevelsCsv()}});
  SaveData fresh;
  SetNow(kSeason1 + 10 * kDay);
  BattlePassData ended(fresh);
  // Day 43 is past the 42 days, and season 2 starts only on 2026-03-01, so there is no season to
  // move on to and the old one is finished.
  SetNow(kSeason1 + 43 * kDay);
  EXPECT_TRUE(ended.IsSeasonFinish());
  int addEvents = 0;
  // The lambda writes to a local variable, so the listener has to be taken off before the test
  // returns.
  EventListenerManager::Instance().AddEventListener(ListenerType::OnAddBattlePassExp, this,
                                                    [&] { ++addEvents; });
  ended.AddExp(500);
  EXPECT_EQ(ended.Level, 0);
  EXPECT_EQ(ended.Exp, 0);
  EXPECT_EQ(addEvents, 0);
  EventListenerManager::Instance().RemoveEventListener(this);
}

TEST_F(BattlePassDataTest, TheLastStartedRowInTableOrderIsTheSeason) {
  // By 2025-12-26 both the late and the early row have started. Row 1 wins because it stands
  // further down the table; a pick by newest start would give 2. The 2030 row is passed over.
  LoadTables({{"BattlePass",
               "2,late,2025-12-20 00:00:00,42\n1,early,2025-12-01 00:00:00,42\n"
               "3,future,2030-01-01 00:00:00,42\n"},
              {"BattlePassLevel", LevelsCsv()}});
  SetNow(kSeason1 + 25 * kDay);
  const EntityData_BattlePassCfg* cur = BattlePassData::GetCurSeason();
  ASSERT_NE(cur, nullptr);
  EXPECT_EQ(cur->ID, 1);
}

TEST_F(BattlePassDataTest, NoSeasonStartedLeavesThePassInactive) {
  SetNow(kSeason1 - kDay);
  save.Season = 1;
  save.KorvaPass_Level = 7;
  save.KorvaPass_Reward.Set(1, {2, 0});
  BattlePassData pass(save);
  EXPECT_EQ(pass.seasonData, nullptr);
  EXPECT_TRUE(pass.IsSeasonFinish());
  EXPECT_TRUE(pass.GetBattlePassItems().empty());
  pass.AddExp(100);
  EXPECT_EQ(pass.Level, 0);
  EXPECT_TRUE(pass.ReceiveAward(1, 1).empty());
  EXPECT_EQ(pass.GetAvailableLv(), 0);
  EXPECT_EQ(pass.GetNextStartTime().time_since_epoch().count(), 0);
  EXPECT_EQ(save.KorvaPass_Level, 7);  // the saved pass is untouched
  EXPECT_EQ(save.KorvaPass_Reward.size(), 1u);
}

TEST_F(BattlePassDataTest, ANewSeasonRestartsAtLevelZeroAtLoadAndWhileRunning) {
  save.Season = 1;
  save.KorvaPass_Level = 2;
  save.KorvaMedels = 30;
  save.KorvaPass_Purchased = true;
  save.KorvaPass_Reward.Set(1, {2, 2});
  save.Last_Battle_Pass_Level = 2;
  BattlePassData pass(save);
  EXPECT_EQ(pass.Level, 2);
  EXPECT_TRUE(pass.IsVIP);
  EXPECT_TRUE((*pass.ItemDictionary.find(1))->IsReceive2);
  EXPECT_EQ(pass.lastLevel, 2);

  SetNow(kSeason2 + kDay);  // season 2 begins while the game runs
  // AddExp notices the new season before it counts the medals. The 30 old ones are gone: 55 pays
  // the 50 for level 1 and leaves 5, whereas 85 would have gone on to level 4 in three steps of
  // 10.
  pass.AddExp(55);
  EXPECT_EQ(pass.seasonData->ID, 2);
  EXPECT_EQ(pass.Level, 1);  // 50 for level 1 of the new season
  EXPECT_EQ(pass.Exp, 5);
  EXPECT_FALSE(pass.IsVIP);
  EXPECT_EQ(pass.MaxLevel, 1);
  EXPECT_FALSE((*pass.ItemDictionary.find(1))->IsReceive1);
  EXPECT_EQ(save.Season, 2);
  EXPECT_FALSE(save.KorvaPass_Purchased);

  SaveData old;
  old.Season = 1;
  old.KorvaPass_Level = 3;
  BattlePassData loaded(old);  // saved season 1, current 2
  EXPECT_EQ(loaded.Level, 0);
  EXPECT_EQ(old.Season, 2);
  EXPECT_EQ(old.KorvaPass_Level, 0);
}

// The season changes only forwards. If the earlier season by the clock replaced the saved one, a
// wrong clock would wipe the level, the claim marks and the purchase.
TEST_F(BattlePassDataTest, AClockSetBackToAnEarlierSeasonKeepsThePaidPass) {
  save.Season = 2;
  save.KorvaPass_Level = 1;
  save.KorvaMedels = 7;
  save.KorvaPass_Purchased = true;
  save.KorvaPass_Reward.Set(1, {2, 0});
  SetNow(kSeason1 + kDay);  // season 1 by the clock
  BattlePassData pass(save);
  EXPECT_EQ(pass.seasonData->ID, 2);
  EXPECT_EQ(pass.Level, 1);
  EXPECT_EQ(pass.Exp, 7);
  EXPECT_TRUE(pass.IsVIP);
  EXPECT_TRUE((*pass.ItemDictionary.find(1))->IsReceive1);
  pass.GetBattlePassItems();
  pass.AddExp(1);
  EXPECT_EQ(pass.seasonData->ID, 2);
  EXPECT_TRUE(pass.IsVIP);
  EXPECT_EQ(save.Season, 2);
  EXPECT_TRUE(save.KorvaPass_Purchased);
  // Back on time, the same season goes on; it restarts only for a later one.
  EXPECT_FALSE(BattlePassData::IsLaterSeason(pass.seasonData, pass.seasonData));
  // The level is still 1 because 7 + 1 medals fall short of the 10 that a level past the last one
  // costs.
  SetNow(kSeason2 + kDay);
  EXPECT_EQ(BattlePassData(save).Level, 1);
}

TEST_F(BattlePassDataTest, RewardsAreRefusedUnlessReachedFreshAndPaidFor) {
  save.Season = 1;
  save.KorvaPass_Level = 2;
  // Each level keeps a pair of marks, free award first and premium second; 2 means taken and 0 not
  // taken.
  save.KorvaPass_Reward.Set(2, {2, 0});
  BattlePassData pass(save);
  struct Case {
    const char* name;
    int level, index;
    std::vector<BattlePassAward> granted;
  };
  // The order matters, for the cases share one pass: the last is refused because the one before it
  // took the same award.
  const std::vector<Case> cases = {
      {"level not reached", 3, 1, {}},
      {"free already taken", 2, 1, {}},
      {"premium without the track", 1, 2, {}},
      {"level the season lacks", 9, 1, {}},
      {"free, two entries", 1, 1, {{100001, 2500}}},
      {"free twice", 1, 1, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(pass.ReceiveAward(c.level, c.index), c.granted);
  }
  EXPECT_EQ(services->items[100001], 2500);
  EXPECT_EQ(services->grants.size(), 1u);
  // The event is sent for refused claims too, so all six calls count although one granted
  // something.
  EXPECT_EQ(services->EventsNamed("claimPassReward").size(), cases.size());
  // The mark is in the record at the grant's own write.
  ASSERT_FALSE(services->written.empty());
  EXPECT_EQ(services->written.front().KorvaPass_Reward.find(1)->Claim1, 2);

  pass.BuyVip();
  EXPECT_EQ(services->written.back().KorvaPass_Purchased, true);  // written at once
  EXPECT_EQ(pass.ReceiveAward(1, 2),
            (std::vector<BattlePassAward>{{100001, 7500}, {200001, 5}}));  // four entries
  // The level is set by hand to get at row 3, whose free list has three entries: 400001 and 130
  // form a pair, and the odd 7 is left out.
  pass.Level = 3;
  EXPECT_EQ(pass.ReceiveAward(3, 1), (std::vector<BattlePassAward>{{400001, 130}}));  // three
  EXPECT_EQ(save.KorvaPass_Reward.find(1)->Claim2, 2);
}

TEST_F(BattlePassDataTest, AvailableLevelIsTheFirstWithARewardToTake) {
  save.Season = 1;
  save.KorvaPass_Level = 3;
  save.KorvaPass_Purchased = true;
  save.KorvaPass_Reward.Set(1, {2, 0});
  save.KorvaPass_Reward.Set(2, {2, 2});
  save.KorvaPass_Reward.Set(3, {2, 2});
  BattlePassData pass(save);
  // Levels 2 and 3 are fully taken and level 1 lacks just its premium award, so the answer is 1
  // while the track is paid for and 0 without it.
  EXPECT_EQ(pass.GetAvailableLv(), 1);
  pass.IsVIP = false;
  EXPECT_EQ(pass.GetAvailableLv(), 0);
  // The argument is the level already reached: from 1 the cost is that of row 2, 150. For -1 there
  // is no next row, which gives the same 10 as past the last level.
  EXPECT_EQ(pass.GetNextLvExp(-1), 10);
  EXPECT_EQ(pass.GetNextLvExp(1), 150);
}

TEST_F(BattlePassDataTest, StartTimeTexts) {
  EXPECT_EQ(BattlePassData::ParseStartTime("2025-12-01 00:00:00")->time_since_epoch().count(),
            static_cast<long>(kSeason1));
  EXPECT_EQ(BattlePassData::ParseStartTime("2025/12/01")->time_since_epoch().count(),
            static_cast<long>(kSeason1));
  for (const char* bad : {"", "soon", "2025-13-01", "2025-02-30 00:00:00", "2025-12-01 25:00"})
    EXPECT_FALSE(BattlePassData::ParseStartTime(bad).has_value()) << bad;
}

}  // namespace
}  // namespace game

#include "data/GameDataMgr.h"
#include "data/ItemListData.h"
#include "game/data/DataTestSupport.h"

namespace game {
namespace {

class BattlePassInGame : public test::DataTest {
 protected:
  bool UseShippedConfig() const override { return false; }
  void SetUp() override {
    test::DataTest::SetUp();  // the clock stands at 2026-03-10 12:00 UTC
    test::LoadFixtureConfig({{"Item", test::Row("Item", {{"Id", "100001"}, {"Type", "1"}}) +
                                          test::Row("Item", {{"Id", "300001"}, {"Type", "7"}})},
                             {"BattlePass", "1,s1,2026-03-01 00:00:00,42\n"},
                             {"BattlePassLevel",
                              "1001,1,1,100,100001;2500,100001;7500,0\n"
                              "1002,1,2,150,100001;10,100001;20,0\n"}});
  }
};

TEST_F(BattlePassInGame, MedalsClaimsAndThePaidTrackSurviveARestart) {
  Mgr().ItemListData().AddItemNum(300001, 120, true, false);  // medals feed the pass
  EXPECT_EQ(Mgr().BattlePassData().Level, 1);
  EXPECT_EQ(Mgr().BattlePassData().Exp, 20);
  EXPECT_EQ(Mgr().BattlePassData().ReceiveAward(1, 1).size(), 1u);
  Mgr().BattlePassData().BuyVip();
  Restart();
  // From here on the state comes from the store, so the purchase and the mark of the free claim
  // must have been written before the restart.
  auto& pass = Mgr().BattlePassData();
  EXPECT_EQ(pass.Level, 1);
  EXPECT_EQ(pass.Exp, 20);
  EXPECT_TRUE(pass.IsVIP);
  EXPECT_TRUE((*pass.ItemDictionary.find(1))->IsReceive1);
  EXPECT_TRUE(pass.ReceiveAward(1, 1).empty());
  EXPECT_EQ(pass.ReceiveAward(1, 2).size(), 1u);
  // 2500 from the free claim before the restart plus 7500 from the premium one after it; a
  // repeated free claim would make 12500.
  EXPECT_EQ(Mgr().ItemListData().GetMoneyNum(), 10000);
}

}  // namespace
}  // namespace game
