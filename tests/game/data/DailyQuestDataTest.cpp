/*
 * Tests the daily quests: how DailyQuestData draws them from the table, counts progress by quest
 * type, pays a claim once and opens the chests at 30, 60 and 100 activeness. A quest or chest goes
 * from state 0, running, through 1, ready, to 2, claimed. A saved quest list is loaded, otherwise
 * new quests are drawn, so tables, stage and record must be set before the object is built. The
 * last fixture plays a claim through the game's data manager and a restart.
 */
#include <algorithm>
#include <set>

#include "DataViewFixture.h"
#include "data/DailyQuestData.h"
#include "foundation/ListenerType.h"

namespace game {
namespace {

using test::DataViewTest;

// ID,Questtype,Questlist,Qweight,QuestNo,UnlockStage,QuestTimes,QuestParameters,Activeness,
// QuestReward,GuaranteeCard,InterfaceID,FrontQuest
std::string Quest(int id, int type, int group, int no, int unlock, int times, int active = 20,
                  int front = 0, const std::string& reward = "100001;500") {
  // QuestNo is how many quests the row's group hands out. A reward may hold several item;count
  // pairs joined by a bar, and unlike the battle pass lists the bar stays in the text.
  return std::to_string(id) + "," + std::to_string(type) + "," + std::to_string(group) + ",100," +
         std::to_string(no) + "," + std::to_string(unlock) + "," + std::to_string(times) +
         ",NULL," + std::to_string(active) + "," + reward + ",q,1," + std::to_string(front) + "\n";
}

const std::string kAwards =
    "30006,0,0,0,100001;1,NULL\n30007,0,0,0,100001;2,NULL\n30008,0,0,0,100001;3,NULL\n"
    "30011,0,0,0,200001;10,NULL\n";

class DailyQuestDataTest : public DataViewTest {
 protected:
  std::set<int> Ids(const DailyQuestData& q) {
    std::set<int> ids;
    for (const auto& [id, item] : q.questitemdata) ids.insert(id);
    return ids;
  }
};

TEST_F(DailyQuestDataTest, DrawKeepsEligibleRowsOneCandidatePerTypeAndGroupSize) {
  struct Case {
    const char* name;
    int stage;
    std::string rows;
    std::set<int> expected;
  };
  // Where QuestNo is 5 the group holds fewer candidates, so all of them are drawn and the result
  // does not hang on chance. In the QuestNo 0 case the group's first candidate sets the number, so
  // row 2 with its 3 is not drawn either, while group 2 is unaffected.
  const std::vector<Case> cases = {
      {"unlock 0 eligible at stage 1, unlock 1 not",
       1,
       Quest(1, 6, 1, 5, 0, 3) + Quest(2, 10, 1, 5, 1, 3),
       {1}},
      {"a row with a front quest is never drawn",
       5,
       Quest(1, 6, 1, 5, 0, 3) + Quest(2, 10, 1, 5, 0, 3, 20, 1),
       {1}},
      {"same group and type: higher unlock replaces",
       30,
       Quest(1, 6, 1, 5, 0, 3) + Quest(2, 6, 1, 5, 20, 5) + Quest(3, 10, 1, 5, 0, 3),
       {2, 3}},
      {"same group and type, equal unlock: the first stays",
       30,
       Quest(1, 6, 1, 5, 10, 3) + Quest(2, 6, 1, 5, 10, 5),
       {1}},
      {"first candidate with QuestNo 0 yields nothing",
       30,
       Quest(1, 6, 1, 0, 0, 3) + Quest(2, 10, 1, 3, 0, 3) + Quest(3, 5, 2, 1, 0, 3),
       {3}},
      {"same type in two groups gives two quests",
       30,
       Quest(1, 6, 1, 1, 0, 3) + Quest(2, 6, 2, 1, 0, 5),
       {1, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LoadTables({{"DailyQuest", c.rows}, {"Award", kAwards}});
    services->stage = c.stage;
    SaveData fresh;
    DailyQuestData q(fresh);
    EXPECT_EQ(Ids(q), c.expected);
    for (const auto& [id, item] : q.questitemdata) {
      EXPECT_EQ(item.state, 0);
      EXPECT_EQ(item.passCount, 0);
    }
  }
}

TEST_F(DailyQuestDataTest, DrawPicksQuestNoOfTheGroupUniformlyWithTheSeededSource) {
  // Four rows of different types in one group, with QuestNo 2, make 6 possible pairs. 200 seeds
  // give 400 picks, about 100 for each row; the limit of 60 leaves room for chance, and the fixed
  // seeds keep the outcome the same from run to run.
  LoadTables({{"DailyQuest", Quest(1, 1, 1, 2, 0, 3) + Quest(2, 2, 1, 2, 0, 3) +
                                 Quest(3, 4, 1, 2, 0, 3) + Quest(4, 5, 1, 2, 0, 3)}});
  services->stage = 10;
  std::map<int, int> seen;
  std::set<std::set<int>> draws;
  for (std::uint32_t seed = 1; seed <= 200; ++seed) {
    engine::Random::Seed(seed);
    SaveData fresh;
    DailyQuestData q(fresh);
    ASSERT_EQ(q.questitemdata.size(), 2u);
    for (const auto& [id, item] : q.questitemdata) ++seen[id];
    draws.insert(Ids(q));
  }
  ASSERT_EQ(seen.size(), 4u);
  for (const auto& [id, n] : seen) EXPECT_GT(n, 60) << id;  // 100 expected each
  EXPECT_EQ(draws.size(), 6u);                              // every pair occurs

  engine::Random::Seed(7);
  SaveData a;
  DailyQuestData qa(a);
  engine::Random::Seed(7);
  SaveData b;
  DailyQuestData qb(b);
  EXPECT_EQ(Ids(qa), Ids(qb));
}

TEST_F(DailyQuestDataTest, ProgressCapsAtTargetAndGoesToTheFirstRunningQuestOfItsType) {
  LoadTables({{"DailyQuest", Quest(1, 10, 1, 1, 0, 15) + Quest(2, 10, 2, 1, 0, 40)}});
  services->stage = 3;
  DailyQuestData q(save);
  ASSERT_EQ(q.questitemdata.size(), 2u);

  q.UpdateState(QuestType::KillSoldier, 10);
  EXPECT_EQ(q.questitemdata.find(1)->passCount, 10);
  EXPECT_EQ(q.questitemdata.find(2)->passCount, 0);
  EXPECT_EQ(services->writes, 1);
  // 10 + 9 = 19 is cut to 15. The 4 left over are lost, not passed on to the second quest of the
  // type: after the next report of 4 it shows 4, not 8.
  q.UpdateState(QuestType::KillSoldier, 9);  // overshoots 15
  EXPECT_EQ(q.questitemdata.find(1)->passCount, 15);
  EXPECT_EQ(q.questitemdata.find(1)->state, 1);
  auto done = services->EventsNamed("completeMission");
  ASSERT_EQ(done.size(), 1u);
  EXPECT_EQ(done[0].Param("mission"), "1");
  EXPECT_EQ(done[0].Param("level"), "3");
  q.UpdateState(QuestType::KillSoldier, 4);  // now the second quest counts
  EXPECT_EQ(q.questitemdata.find(2)->passCount, 4);
  EXPECT_EQ(q.GetCountByState(), 1);
  EXPECT_EQ(save.Daily_Quest_List.find(2)->Cnt, 4);

  const int writes = services->writes;
  q.UpdateState(QuestType::KillSoldier, 0);
  q.UpdateState(QuestType::KillSoldier, -5);
  q.UpdateState(QuestType::PassStage, 3);  // no quest of that type
  EXPECT_EQ(services->writes, writes);
  EXPECT_EQ(q.questitemdata.find(2)->passCount, 4);
}

TEST_F(DailyQuestDataTest, TipsShowAtOnceOrQueueWhileThePanelIsOpen) {
  LoadTables({{"DailyQuest", Quest(1, 6, 1, 1, 0, 5)}});
  DailyQuestData q(save);
  q.UpdateState(QuestType::PassStage, 1);
  ASSERT_EQ(services->tipsShown.size(), 1u);
  // The first two numbers are the quest's progress before and after the report: 0 to 1 here, and 1
  // to 3 for the queued tip.
  EXPECT_EQ(services->tipsShown[0], std::make_tuple(0, 1, 1));
  q.UpdateState(QuestType::PassStage, 2);  // panel still open: queued
  EXPECT_EQ(services->tipsShown.size(), 1u);
  ASSERT_EQ(q.TipsTeam.size(), 1u);
  q.ShowTips();
  EXPECT_EQ(services->tipsClosed, 1);
  ASSERT_EQ(services->tipsShown.size(), 2u);
  EXPECT_EQ(services->tipsShown[1], std::make_tuple(1, 3, 1));
  q.ShowTips();  // empty queue: nothing
  EXPECT_EQ(services->tipsShown.size(), 2u);
}

TEST_F(DailyQuestDataTest, FirstReportAfterUtcMidnightIsLostToTheReset) {
  LoadTables({{"DailyQuest", Quest(1, 6, 1, 1, 0, 5)}});
  DailyQuestData q(save);
  // The next report finds that the day has changed, resets the quests and is not counted. The
  // table has one row, so the new draw gives quest 1 again at 0, and the second report brings it
  // to 1.
  services->nextDay = true;
  q.UpdateState(QuestType::PassStage, 1);
  EXPECT_EQ(q.questitemdata.find(1)->passCount, 0);
  q.UpdateState(QuestType::PassStage, 1);
  EXPECT_EQ(q.questitemdata.find(1)->passCount, 1);
}

TEST_F(DailyQuestDataTest, ChestAwardTakesTheHighestThresholdBelowTheStage) {
  struct Case {
    std::string list;
    int stage;
    int expected;
    bool result;
  };
  // The list holds award;threshold pairs. At stage 15 the thresholds 0 and 10 lie below and 20
  // does not, so 30011 is chosen. At stage 10 only 0 lies below, yet a threshold of 0 does not
  // replace the default 30006. A list of NULL also leaves the default, but the result is then
  // false.
  const std::vector<Case> cases = {
      {"30010;0;30011;10;30012;20", 15, 30011, true},
      {"30010;0;30011;10;30012;20", 21, 30012, true},
      {"30010;0;30011;10;30012;20", 11, 30011, true},
      {"30010;0;30011;10;30012;20", 10, 30006, true},  // threshold 10 needs stage 11
      {"30010;5;30011;5", 9, 30010, true},             // first of equal thresholds wins
      {"NULL", 50, 30006, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list + " at " + std::to_string(c.stage));
    LoadTables({{"Constant",
                 "35,DailyBox30,0,,"
                 "NULL," +
                     c.list + "\n"}});
    services->stage = c.stage;
    DailyQuestData q(save);
    int award = -1;
    EXPECT_EQ(q.GetAward(30, award), c.result);
    EXPECT_EQ(award, c.expected);
    EXPECT_EQ(q.questTreasureItemDatas.find(30)->awardid, c.expected);
  }
}

TEST_F(DailyQuestDataTest, ClaimGrantsOnceAddsActivenessAndReadiesChests) {
  LoadTables(
      {{"DailyQuest", Quest(1, 6, 1, 1, 0, 1, 10, 0, "100001;500|200001;5")}, {"Award", kAwards}});
  // Activeness 55 is already past 30, but that chest is saved with state 0, so the claim's 10
  // points, making 65, ready both 30 and 60. That is why two reachMissionBox events are expected,
  // while the chest at 100 stays at 0.
  save.DailyMission_Progress = 55;
  save.Mission_Box.Set(30, {0, 0});
  save.Daily_Quest_List.Set(1, {1, 1, 1});
  DailyQuestData q(save);
  ASSERT_EQ(q.activeCount, 55);
  ASSERT_EQ(q.questitemdata.find(1)->state, 1);

  q.GetRewardById(1);
  EXPECT_EQ(q.questitemdata.find(1)->state, 2);
  EXPECT_EQ(q.activeCount, 65);
  EXPECT_EQ(services->items[100001], 500);
  EXPECT_EQ(services->items[200001], 5);
  EXPECT_EQ(q.questTreasureItemDatas.find(30)->state, 1);
  EXPECT_EQ(q.questTreasureItemDatas.find(60)->state, 1);
  EXPECT_EQ(q.questTreasureItemDatas.find(100)->state, 0);
  EXPECT_EQ(services->EventsNamed("reachMissionBox").size(), 2u);
  EXPECT_EQ(services->EventsNamed("claimMissionReward").size(), 1u);
  // The grant's own write already carries the claim.
  ASSERT_FALSE(services->written.empty());
  EXPECT_EQ(services->written.front().Daily_Quest_List.find(1)->State, 2);
  EXPECT_EQ(save.DailyMission_Progress, 65);

  q.GetRewardById(1);  // claimed already
  EXPECT_EQ(services->items[100001], 500);
  EXPECT_EQ(q.GetCountByState(), 2);
}

TEST_F(DailyQuestDataTest, ChestClaimNeedsReadyStateAndAlwaysSaves) {
  LoadTables({{"Award", kAwards}});
  int slider = 0;
  EventMgr::Instance().AddListener(ListenerType::OnUpdateQuestSlider, this, [&] { ++slider; });
  DailyQuestData q(save);
  // A refused claim still saves and still updates the slider, so the three claims in this test
  // give three events though one of them grants.
  q.GetQuestTreasureAward(30);  // not ready
  EXPECT_TRUE(services->grants.empty());
  EXPECT_EQ(slider, 1);
  EXPECT_EQ(services->writes, 1);

  q.UpdateActiveCount(30);
  q.GetQuestTreasureAward(30);
  EXPECT_EQ(q.questTreasureItemDatas.find(30)->state, 2);
  EXPECT_EQ(services->items[100001], 1);  // award 30006
  // Index 0 is the write of the refused claim, so index 1 is the first write of the real one and
  // must already hold the mark.
  EXPECT_EQ(services->written[1].Mission_Box.find(30)->Claim1, 2);
  q.GetQuestTreasureAward(30);
  EXPECT_EQ(services->items[100001], 1);
  EXPECT_EQ(slider, 3);
  EventMgr::Instance().RemoveListener(this);
}

TEST_F(DailyQuestDataTest, LoadDrawResetAndSavedForm) {
  LoadTables({{"DailyQuest", Quest(1, 6, 1, 1, 0, 3) + Quest(2, 10, 2, 1, 0, 7)}});
  {
    DailyQuestData fresh(save);  // draws; not written until a save
    EXPECT_EQ(fresh.questitemdata.size(), 2u);
    EXPECT_EQ(services->writes, 0);
    EXPECT_TRUE(save.Daily_Quest_List.empty());
  }
  // An entry is quest id, state and progress, while the target and the type come from the table
  // again. As the saved list is not empty, nothing is drawn and quest 1 stays out.
  save.Daily_Quest_List.Set(2, {2, 1, 7});
  save.Daily_Quest_List.Set(99, {99, 0, 1});  // row gone: dropped
  save.Mission_Box.Set(60, {2, 0});
  save.DailyMission_Progress = 70;
  DailyQuestData q(save);
  ASSERT_EQ(q.questitemdata.size(), 1u);
  EXPECT_EQ(q.questitemdata.find(2)->MaxPassCount, 7);
  EXPECT_EQ(q.questitemdata.find(2)->type, QuestType::KillSoldier);
  EXPECT_EQ(q.questTreasureItemDatas.find(60)->state, 2);

  q.RestData();
  EXPECT_EQ(q.activeCount, 0);
  EXPECT_EQ(q.questitemdata.size(), 2u);
  for (const auto& [key, chest] : q.questTreasureItemDatas) EXPECT_EQ(chest.state, 0);
  EXPECT_EQ(services->writes, 1);
  EXPECT_EQ(save.DailyMission_Progress, 0);
  EXPECT_EQ(save.Daily_Quest_List.size(), 2u);
  EXPECT_EQ(save.Mission_Box.size(), 3u);
}

}  // namespace
}  // namespace game

#include "data/GameDataMgr.h"
#include "data/ItemListData.h"
#include "game/data/DataTestSupport.h"

namespace game {
namespace {

class DailyQuestInGame : public test::DataTest {
 protected:
  bool UseShippedConfig() const override { return false; }
  void SetUp() override {
    test::DataTest::SetUp();
    test::LoadFixtureConfig({{"Item", test::Row("Item", {{"Id", "100001"}, {"Type", "1"}})},
                             {"Award",
                              "30006,0,0,0,100001;40,NULL\n30007,0,0,0,100001;60,NULL\n"
                              "30008,0,0,0,100001;100,NULL\n"},
                             {"DailyQuest", Quest(1, 6, 1, 1, 0, 2, 30, 0, "100001;500")}});
  }
};

TEST_F(DailyQuestInGame, AClaimAndItsChestReachTheStoreWithTheirGrants) {
  // Uses up the pending day change; otherwise the first report below would run into the daily
  // reset and its progress would be lost.
  UIHelp::IsNextDay();  // the start-up's daily check
  auto& quests = Mgr().DailyQuestData();
  // The 5 is capped at the target of 2. The claim then brings 500 money and 30 activeness, just
  // enough for the chest at 30, whose award 30006 adds 40: 540 in all.
  quests.UpdateState(QuestType::PassStage, 5);
  quests.GetRewardById(1);
  quests.GetQuestTreasureAward(30);
  EXPECT_EQ(Mgr().ItemListData().GetMoneyNum(), 540);
  const SaveData stored = StoredRecord();
  EXPECT_EQ(stored.Daily_Quest_List.find(1)->State, 2);
  EXPECT_EQ(stored.Mission_Box.find(30)->Claim1, 2);
  EXPECT_EQ(stored.DailyMission_Progress, 30);
  Restart();
  Mgr().DailyQuestData().GetRewardById(1);
  Mgr().DailyQuestData().GetQuestTreasureAward(30);
  EXPECT_EQ(Mgr().ItemListData().GetMoneyNum(), 540);
}

}  // namespace
}  // namespace game
