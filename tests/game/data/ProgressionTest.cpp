/*
 * Checks how a player advances: levels from experience, areas and chapters from the stage,
 * unlocked functions, owned and locked heroes, idle time and battle power. Every test starts from
 * the small tables built at the top, so each expected number can be worked out from a row in them.
 * Changes go in through the player data or the game data manager, and are then checked through
 * getters, recorded events, the stored record or a fake SDK that keeps the events sent to it.
 */
#include <gtest/gtest.h>

#include "data/BagData.h"
#include "data/ItemListData.h"
#include "data/PlatformData.h"
#include "data/PlayerDataInfo.h"
#include "foundation/ListenerType.h"
#include "game/data/DataTestSupport.h"

namespace game::test {
namespace {

// Builds the config tables as text, with the rows of a table joined together. The tests depend on
// exact values here. Hero 10001 has quality 7 and soldier 1001 quality 0, which lie outside the
// four-entry experience lists at either end, and hero 10003 is the one with IsOnline 0. Changing a
// row means recalculating the expectations that use it.
std::map<std::string, std::string> Tables() {
  return {
      {"Constant", Row("Constant", {{"ID", "1"}, {"numValues", "1;5;10;20;30;50"}}) +
                       Row("Constant", {{"ID", "11"}, {"numValues", "1001"}}) +
                       Row("Constant", {{"ID", "12"}, {"numValue", "100"}}) +
                       Row("Constant", {{"ID", "40"}, {"numValue", "3600"}})},
      {"PlayerLevel", Row("PlayerLevel", {{"Level", "1"}, {"RequiredExp", "0"}}) +
                          Row("PlayerLevel", {{"Level", "2"}, {"RequiredExp", "100"}}) +
                          Row("PlayerLevel", {{"Level", "3"}, {"RequiredExp", "300"}})},
      {"PlayerExp",
       Row("PlayerExp",
           {{"ID", "1"}, {"SourceType", "0"}, {"Level", "0"}, {"PlayerExp", "10;20;30;40"}}) +
           Row("PlayerExp",
               {{"ID", "2"}, {"SourceType", "1"}, {"Level", "1"}, {"PlayerExp", "1;2;3;4"}})},
      {"Hero", Row("Hero", {{"ID", "10001"}, {"Quality", "7"}, {"IsOnline", "1"}}) +
                   Row("Hero", {{"ID", "10002"}, {"Quality", "2"}, {"IsOnline", "1"}}) +
                   Row("Hero", {{"ID", "10003"}, {"Quality", "2"}, {"IsOnline", "0"}})},
      {"Soldier", Row("Soldier", {{"ID", "1001"}, {"Quality", "0"}, {"IsOnline", "1"}}) +
                      Row("Soldier", {{"ID", "1002"}, {"Quality", "2"}, {"IsOnline", "1"}})},
      {"UnlockSystem", Row("UnlockSystem", {{"Id", "5"}, {"UnlockLevel", "5"}})},
      {"BattleForce",
       Row("BattleForce", {{"ID", "1"}, {"Soldier2", "100"}, {"Hero2", "400"}, {"HeroStar", "1"}}) +
           Row("BattleForce",
               {{"ID", "2"}, {"Soldier2", "210"}, {"Hero2", "450"}, {"HeroStar", "1.5"}})},
      {"Car", Row("Car", {{"ID", "20000"}, {"Heropos", "0;0;0"}})},
      {"Item", Row("Item", {{"Id", "100001"}, {"Type", "1"}}) +
                   Row("Item", {{"Id", "300002"}, {"Type", "7"}})},
  };
}

class ProgressionTest : public DataTest {
 protected:
  bool UseShippedConfig() const override { return false; }
  void SetUp() override {
    DataTest::SetUp();
    LoadFixtureConfig(Tables());
    ISdkFacade::Register(&sdk);
  }
  PlayerDataInfo& Player() { return Mgr().PlayerData(); }
  FakeSdk sdk;
};

TEST_F(ProgressionTest, PlayerLevelFollowsTheRequiredExperience) {
  // The pairs sit on both sides of each threshold: 99 is still level 1 and 100 is level 2, 299 is
  // level 2 and 300 is level 3. Past the last row the level stays at the highest one.
  for (auto [exp, level] : {std::pair{0, 1}, {99, 1}, {100, 2}, {299, 2}, {300, 3}, {5000, 3}})
    EXPECT_EQ(PlayerDataInfo::LevelForExp(exp), level) << exp;
}

TEST_F(ProgressionTest, AMultiLevelGainSendsOneLevelUp) {
  EventRecorder events;
  events.OnListener({ListenerType::UpdatePlayerExp, ListenerType::OnTopLayerPlayerExpChangeEff});
  // Zero and negative amounts are ignored completely, so neither event may have been raised before
  // the real gain below.
  UIHelp::AddPlayerExp(0);
  UIHelp::AddPlayerExp(-5);
  EXPECT_TRUE(events.seen.empty());
  UIHelp::AddPlayerExp(350);
  EXPECT_EQ(Player().PlayerExp(), 350);
  EXPECT_EQ(Player().PlayerLevel(), 3);
  // 350 passes the thresholds 100 and 300 in one step. The report is sent once with the final
  // level 3, not once for each level crossed.
  ASSERT_EQ(sdk.events.size(), 1u);
  EXPECT_EQ(sdk.events[0].first, "playerLevelUp");
  EXPECT_EQ(sdk.events[0].second, (ISdkFacade::EventParams{{"level", "1"}, {"playerLevel", "3"}}));
  EXPECT_EQ(events.Names(),
            (std::vector<std::string>{"UpdatePlayerExp", "OnTopLayerPlayerExpChangeEff"}));
  EXPECT_EQ(events.seen[1].value, 350);
  EXPECT_EQ(StoredRecord().EXP, 350);
  UIHelp::AddPlayerExp(10, false);
  EXPECT_EQ(sdk.events.size(), 1u);  // no level crossed
  // The total stands at 360, so adding INT32_MAX would overflow a 32-bit integer. The result has
  // to stop at the largest value instead of turning negative.
  UIHelp::AddPlayerExp(INT32_MAX);   // saturates
  EXPECT_EQ(Player().PlayerExp(), INT32_MAX);
}

TEST_F(ProgressionTest, StageSetsAreaChapterAndRaisesInOrder) {
  EventRecorder events;
  events.OnListener({ListenerType::OnChangeLevel, ListenerType::OnUpdateUnlockFunction});
  // An area spans twenty stages: 20 is the last of area 1, 21 the first of area 2 and 101 the
  // first of area 6, which is already in chapter 2. The last row goes backwards, so area and
  // chapter must follow the stage down as well.
  for (auto [stage, area, chapter] : {std::tuple{21, 2, 1}, {101, 6, 2}, {20, 1, 1}}) {
    Player().SetStage(stage);
    EXPECT_EQ(Player().Area(), area) << stage;
    EXPECT_EQ(Player().Chapter(), chapter) << stage;
    EXPECT_EQ(StoredRecord().Level, stage);
  }
  // Three stage changes with two events each make six, and the level change is announced before
  // the unlock update.
  EXPECT_EQ(events.Names().size(), 6u);
  EXPECT_EQ(events.Names()[0], "OnChangeLevel");
  EXPECT_EQ(events.Names()[1], "OnUpdateUnlockFunction");
  Player().SetStage(45);
  // Stage 45 lies in area 3, which starts at stage 41. Four of its twenty stages are behind the
  // player, hence 4 / 20.
  EXPECT_FLOAT_EQ(Mgr().getAreaProgress(), 4.f / 20.f);
}

TEST_F(ProgressionTest, FunctionsUnlockPastTheirLevel) {
  // The row's UnlockLevel is 5, and reaching stage 5 is not enough: the comparison is strict, so
  // the function opens at stage 6.
  Player().SetStage(5);
  EXPECT_FALSE(Mgr().IsFunctionUnlock(UnlockFunKey::Tavern));
  Player().SetStage(6);
  EXPECT_TRUE(Mgr().IsFunctionUnlock(UnlockFunKey::Tavern));
  EXPECT_FALSE(Mgr().IsFunctionUnlock(UnlockFunKey::Bag));  // no row
}

TEST_F(ProgressionTest, HeroGrantsAndLookups) {
  // The first grant adds the hero to the bag and unlocks it, and the next two become fragments.
  // This leaves one entry with 2 fragments rather than three entries.
  for (int i = 0; i < 3; ++i) Mgr().AddHeroData({10002, SoldierType::Soldier, 1, 0, 0, false});
  ASSERT_EQ(Mgr().BagData().HeroList.size(), 1u);
  EXPECT_EQ(Mgr().BagData().HeroList[0].fragmentCount, 2);
  EXPECT_EQ(Player().UnlockHeroList(), std::vector<std::int32_t>{10002});
  EXPECT_FALSE(Mgr().CheckIsNewHero(10002));
  EXPECT_TRUE(Mgr().CheckIsNewHero(10001));
  // Asking for a hero that is not owned gives a default record, not an error.
  EXPECT_EQ(Mgr().GetHeroData(10001), SoldierData{});

  auto& truck = Mgr().PlatformData().platformList[0];
  truck.UpdateHero({10001, SoldierType::Soldier, 2, 1, 0, true});
  // This is a copy, so the new level reaches the truck only through SetHeroData, which finds the
  // hero in its seat by id.
  SoldierData upgraded = Mgr().GetHeroData(10001);
  upgraded.level = 5;
  Mgr().SetHeroData(upgraded);
  EXPECT_EQ(truck.Hero.level, 5);
  auto owned = Mgr().GetUnLockList();
  // Owned heroes come from the truck seats as well as the bag: 10001 sits in the truck and 10002
  // is in the bag.
  ASSERT_EQ(owned.size(), 2u);
  EXPECT_EQ(owned[0].soldierId, 10001);          // seats first
  EXPECT_TRUE(Mgr().GetLockHeroList().empty());  // 10003 is not listed
  auto lockedSoldiers = Mgr().GetLockSoldierList();
  ASSERT_EQ(lockedSoldiers.size(), 1u);
  EXPECT_EQ(lockedSoldiers[0], (SoldierData{1002, SoldierType::Soldier, 1, 0, 0, false}));
}

TEST_F(ProgressionTest, CardExperienceClampsTheQuality) {
  // The first argument selects the row by SourceType and the last by Level, while the quality of
  // the given id selects the entry in that row's list.
  EXPECT_EQ(Mgr().AddPlayerExp(0, 10001, 0), 40);  // quality 7, four entries: the fourth
  EXPECT_EQ(Mgr().AddPlayerExp(1, 1001, 1), 1);    // quality 0: the first
  EXPECT_EQ(Mgr().AddPlayerExp(1, 1002, 1), 2);
  EXPECT_EQ(Mgr().AddPlayerExp(1, 1002, 9), 0);  // no row
  // The calls so far add up to 40 + 1 + 2 + 0 = 43, so what is returned is also what the player
  // gains.
  EXPECT_EQ(Player().PlayerExp(), 43);
  EXPECT_EQ(Mgr().ItemListData().AddPlayerExp(1, 1002, 1), 2);
}

TEST_F(ProgressionTest, IdleTimeStartsAtTheFirstQueryAndIsCapped) {
  // With no claim point stored yet, the first query returns 0 and saves the current time as the
  // start. The next one, 1200 seconds later, is measured from that saved time.
  EXPECT_EQ(Mgr().calculateIdleRewardTime(), 0);
  EXPECT_EQ(StoredRecord().Offline_Claim_Point, kNoon);
  now_ = kNoon + 1200;
  EXPECT_EQ(Mgr().calculateIdleRewardTime(), 1200);
  now_ = kNoon + 100000;
  EXPECT_EQ(Mgr().calculateIdleRewardTime(), 3600);  // constant row 40, in seconds
  now_ = kNoon - 500;                                // clock set back
  // The elapsed time would be negative here, and it is reported as 0.
  EXPECT_EQ(Mgr().calculateIdleRewardTime(), 0);
}

TEST_F(ProgressionTest, BattlePowerSumsSeatsAndGrids) {
  auto& truck = Mgr().PlatformData().platformList[0];
  // Quality 2 selects the Hero2 and Soldier2 columns. Level 2 gives 450 and star level 1 reads the
  // factor 1.5, so the hero counts 675. The two soldiers add 100 at level 1 and 210 at level 2,
  // 985 in total.
  truck.UpdateHero({10002, SoldierType::Soldier, 2, 1, 0, true});  // row 2 Hero2 x row 2 star
  truck.TeamList[0].UpdateSoldierData({1002, SoldierType::Soldier, 1, 0, 0, true});
  truck.TeamList[1].UpdateSoldierData({1002, SoldierType::Soldier, 2, 0, 0, true});
  EXPECT_EQ(GameDataMgr::GetBattlePower(), 675 + 100 + 210);
  // A registered board is asked for its trucks instead.
  FakeScreens board;
  IBoardService::Register(&board);
  // The fake board has no trucks yet, so the sum is 0 although the saved formation is unchanged.
  // Handing it the same truck restores 985.
  EXPECT_EQ(GameDataMgr::GetBattlePower(), 0);
  board.trucks = {&truck};
  EXPECT_EQ(GameDataMgr::GetBattlePower(), 985);
}

TEST_F(ProgressionTest, PassExperienceOfOtherItemsIsOnlyStored) {
  EventRecorder events;
  events.OnListener({ListenerType::OnTopLayerPassExpChangeEff});
  // The item is counted like any other, but the pass experience event that a grant of 300001
  // raises does not follow for this id.
  Mgr().ItemListData().AddItemNum(300002, 5);
  EXPECT_EQ(Mgr().ItemListData().GetItemNum(300002), 5);
  EXPECT_TRUE(events.seen.empty());
}

TEST_F(ProgressionTest, SwitchesAndCountersAreWritten) {
  Player().SetIsVibrateOn(false);
  Player().SetBuyCardCount(4);
  Player().SetLastDrawSoldierLevel(3);
  Player().SetLastUnlockSoldier({1002, 5});
  EventRecorder events;
  events.OnListener({ListenerType::OnRefreshLuckyValue});
  Player().SetLuckyPoint(12);
  EXPECT_EQ(events.Names(), std::vector<std::string>{"OnRefreshLuckyValue"});
  Restart();
  // The values are fetched again through Mgr() after the restart, so they can only match if each
  // setter saved its change without a separate save call.
  EXPECT_FALSE(Mgr().PlayerData().IsVibrateOn());
  EXPECT_EQ(Mgr().PlayerData().BuyCardCount(), 4);
  EXPECT_EQ(Mgr().PlayerData().LuckyPoint(), 12);
  EXPECT_EQ(Mgr().PlayerData().LastDrawSoldierLevel(), 3);
  EXPECT_EQ(Mgr().PlayerData().LastUnlockSoldier(), (IntPair{1002, 5}));
}

}  // namespace
}  // namespace game::test
