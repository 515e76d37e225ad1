/*
 * Follows the saved record through the manager's life: created, loaded, repaired and written
 * again, on the shipped tables and a real store. Tests that need an earlier record put its text
 * under kSaveKey before the first Mgr() call, because that call is what loads it or begins a new
 * game. They then compare the live data with the stored text, and a Restart() shows what the store
 * alone has kept.
 */
#include <gtest/gtest.h>

#include "data/BagData.h"
#include "data/FightData.h"
#include "data/FirstRechargeData.h"
#include "data/ItemListData.h"
#include "data/PlatformData.h"
#include "data/PlayerDataInfo.h"
#include "data/TavernData.h"
#include "game/data/DataTestSupport.h"

namespace game::test {
namespace {

class GameDataMgrTest : public DataTest {};

TEST_F(GameDataMgrTest, NewGameIsWrittenAndReadsBackFieldForField) {
  // The empty store is the premise here: it makes the first Mgr() call begin a new game.
  ASSERT_TRUE(Stored().empty());
  GameDataMgr& mgr = Mgr();
  const SaveData& s = mgr.saveData;
  // Constant row 11 is 1001;1002;1001, row 12 is 1500.
  EXPECT_EQ(s.Member_Car_Soldier[0], (SoldierData{1001, SoldierType::Soldier, 1, 0, 0, false}));
  EXPECT_EQ(s.Member_Car_Soldier[1].soldierId, 1002);
  EXPECT_EQ(s.Member_Car_Soldier[2].soldierId, 1001);
  // Three starting soldiers fill grids 0 to 2; id 0 marks an empty grid.
  EXPECT_EQ(s.Member_Car_Soldier[3].soldierId, 0);
  // Only 1001 is listed, although 1002 stands on the board too.
  EXPECT_EQ(s.Unlock_Soldiers, std::vector<std::int32_t>{1001});
  // Item 100001 holds the money, which is why GetMoneyNum() gives the same 1500 after the restart.
  // The assertion guards the dereference below.
  ASSERT_NE(s.Item_List.find(100001), nullptr);
  EXPECT_EQ(*s.Item_List.find(100001), (KCSaveState{100001, 1500}));
  EXPECT_EQ(s.Level, 1);
  EXPECT_EQ(s.Speedup, 1);
  EXPECT_TRUE(s.Music_Switch && s.SFX_Switch && s.Effect_Switch && s.Notice_Switch &&
              s.Shake_Switch && s.First_Draw_Hero);
  // Written before the manager was handed out, and equal field for field.
  EXPECT_EQ(StoredRecord(), s);

  Restart();
  EXPECT_EQ(Mgr().saveData, StoredRecord());
  EXPECT_EQ(Mgr().ItemListData().GetMoneyNum(), 1500);
}

TEST_F(GameDataMgrTest, OldRecordWithMissingMembersLoadsWithDefaults) {
  // "Old" is a member the record does not know; it must not stop the load.
  engine::PlayerPrefs::SetString(GameDataMgr::kSaveKey, R"({"Level":45,"EXP":12,"Old":1})");
  GameDataMgr& mgr = Mgr();
  EXPECT_EQ(mgr.saveData.Level, 45);
  EXPECT_TRUE(mgr.saveData.First_Draw_Hero);
  EXPECT_FALSE(mgr.FightData().IsSpeedUpBattle());
  EXPECT_EQ(mgr.PlayerData().Area(), 3);
  EXPECT_EQ(mgr.PlayerData().Chapter(), 1);
  EXPECT_EQ(mgr.PlatformData().platformList.size(), 6u);
  // Loading writes nothing: the old text stays until the next write.
  EXPECT_EQ(Stored(), R"({"Level":45,"EXP":12,"Old":1})");
}

TEST_F(GameDataMgrTest, UnreadableRecordIsKeptAsideBeforeANewGame) {
  // Three kinds of damage take the same path: text that is no JSON, a member of the wrong type,
  // and a record cut off in the middle.
  for (const char* text : {"not json at all", R"({"Level":"twelve"})",
                           R"({"EXP":3,"Cash":12,"Item_List":{"100001":{"ID":100001,"Cn)"}) {
    // Each round needs a new manager, and the kept copy is deleted so that the one from the round
    // before cannot satisfy the check.
    Restart();
    engine::PlayerPrefs::DeleteKey(GameDataMgr::kUnreadableKey);
    engine::PlayerPrefs::SetString(GameDataMgr::kSaveKey, text);
    std::vector<std::string> errors;
    engine::Application::AddLogMessageReceived(
        [&](const std::string& m, const std::string&, engine::LogType t) {
          if (t == engine::LogType::Error) errors.push_back(m);
        });
    GameDataMgr& mgr = Mgr();
    EXPECT_EQ(engine::PlayerPrefs::GetString(GameDataMgr::kUnreadableKey), text) << text;
    EXPECT_EQ(mgr.saveData.Level, 1) << text;
    // The new game has taken the place of the damaged text under the save key, so the kept copy is
    // the only one left.
    EXPECT_EQ(StoredRecord(), mgr.saveData) << text;
    ASSERT_EQ(errors.size(), 1u) << text;
    EXPECT_NE(errors[0].find("savev1.unreadable"), std::string::npos);
    // The log listener refers to this round's `errors`, so it has to be gone before the round
    // ends.
    engine::Application::Reset();
  }
}

TEST_F(GameDataMgrTest, ShortFormationArraysAreRepairedAndWrittenWhole) {
  // One grid and one seat are given where the formation needs more, and the hero bag is null,
  // which has to load as an empty list.
  engine::PlayerPrefs::SetString(
      GameDataMgr::kSaveKey, R"({"Level":3,"Member_Car_Soldier":[{"soldierId":1002,"level":4}],)"
                             R"("Member_Car_Hero":[{"soldierId":10001}],"Hero_Bag":null})");
  GameDataMgr& mgr = Mgr();
  auto& trucks = mgr.PlatformData().platformList;
  ASSERT_EQ(trucks.size(), 6u);
  EXPECT_EQ(trucks[0].TeamList[0].SoldierData.soldierId, 1002);
  EXPECT_EQ(trucks[0].Hero.soldierId, 10001);
  EXPECT_EQ(trucks[5].TeamList[5].SoldierData.soldierId, 0);
  EXPECT_TRUE(mgr.BagData().HeroList.empty());
  mgr.PlatformData().SaveData();
  const SaveData stored = StoredRecord();
  // Six trucks of six grids make 36 entries, and the one soldier given keeps his place and level.
  EXPECT_EQ(stored.Member_Car_Soldier.size(), 36u);
  EXPECT_EQ(stored.Member_Car_Hero.size(), 6u);
  EXPECT_EQ(stored.Member_Car_Soldier[0].level, 4);
}

TEST_F(GameDataMgrTest, BoardGrantsSurviveARestart) {
  GameDataMgr& mgr = Mgr();
  auto& trucks = mgr.PlatformData().platformList;
  // Hero 10001 has to be seated first, so that the same hero added below becomes a fragment on the
  // seat instead of a new card.
  trucks[0].UpdateHero({10001, SoldierType::Soldier, 1, 0, 0, true});
  mgr.PlatformData().SaveData();

  // A new game fills grids 0 to 2, so 3 is the first empty one.
  mgr.GetASoldierById(1003, 2);                                    // onto grid 3 of truck 0
  mgr.AddHeroData({10001, SoldierType::Soldier, 1, 0, 0, false});  // a fragment for the seat
  Restart();                                                       // nothing else was saved
  const auto& again = Mgr().PlatformData().platformList;
  EXPECT_EQ(again[0].TeamList[3].SoldierData,
            (SoldierData{1003, SoldierType::Soldier, 2, 0, 0, true}));
  EXPECT_EQ(again[0].Hero.fragmentCount, 1);
  EXPECT_EQ(Mgr().PlayerData().UnlockSoldierList(), (std::vector<std::int32_t>{1001, 1003}));
}

TEST_F(GameDataMgrTest, ASoldierNewOnTheBoardIsStoredUnlockedWithItsGrid) {
  // Unlike the test above, no further grant follows that could write the record, so this call
  // alone must store both the grid and the unlock.
  Mgr().GetASoldierById(1003, 1);  // onto the first empty grid, and newly unlocked
  Restart();                       // no other write
  EXPECT_EQ(Mgr().PlatformData().platformList[0].TeamList[3].SoldierData.soldierId, 1003);
  EXPECT_EQ(Mgr().PlayerData().UnlockSoldierList(), (std::vector<std::int32_t>{1001, 1003}));
}

TEST_F(GameDataMgrTest, LeavingWritesTheTimeOfLeavingAndTheFormation) {
  GameDataMgr::RegisterLeaveHandlers();
  GameDataMgr::RegisterLeaveHandlers();  // once only
  GameDataMgr& mgr = Mgr();
  auto& trucks = mgr.PlatformData().platformList;
  // Changes the grid in memory only, with no save call, so losing focus has to collect it.
  trucks[0].TeamList[4].UpdateSoldierData({1002, SoldierType::Soldier, 3, 0, 0, true});
  now_ = kNoon + 100;
  engine::Application::RaiseFocusChanged(false);
  SaveData stored = StoredRecord();
  EXPECT_EQ(stored.Offline_Stamp, kNoon + 100);
  EXPECT_EQ(stored.Member_Car_Soldier[4].level, 3);
  EXPECT_EQ(mgr.GetLastOfflineStamp(), kNoon + 100);

  // Coming back and leaving by Quit() checks the second way out, with a later stamp and another
  // unsaved grid.
  engine::Application::RaiseFocusChanged(true);
  trucks[1].TeamList[0].UpdateSoldierData({1001, SoldierType::Soldier, 1, 0, 0, true});
  now_ = kNoon + 200;
  engine::Application::Quit();
  stored = StoredRecord();
  EXPECT_EQ(stored.Offline_Stamp, kNoon + 200);
  // The stored array is flat, with index truck * 6 + grid: truck 1, grid 0 is entry 6.
  EXPECT_EQ(stored.Member_Car_Soldier[6].soldierId, 1001);
}

TEST_F(GameDataMgrTest, StageIsStoredAsAtMostAThousand) {
  Mgr().PlayerData().SetStage(1200);
  // The cap holds for the live value as well as the stored one, so both agree after a restart.
  EXPECT_EQ(Mgr().PlayerData().Stage(), 1000);
  EXPECT_EQ(StoredRecord().Level, 1000);
}

TEST_F(GameDataMgrTest, ViewsAreMadeOnceFromTheRecord) {
  engine::PlayerPrefs::SetString(GameDataMgr::kSaveKey, R"({"First_Purchase":2})");
  GameDataMgr& mgr = Mgr();
  // Compares addresses: a second call must return the same view, or changes made through the first
  // would be lost to it.
  EXPECT_EQ(&mgr.FirstRechargeData(), &mgr.FirstRechargeData());
  EXPECT_EQ(mgr.FirstRechargeData().state, 2);
  EXPECT_EQ(&mgr.ItemListData(), &mgr.ItemListData());
  // The bag view works on the record's own list and not on a copy, so a change through either is
  // seen in both.
  EXPECT_EQ(&mgr.BagData().SoldierList, &mgr.saveData.Soldier_Bag);
}

TEST_F(GameDataMgrTest, DefaultTavernPoolsAndBattleSwitches) {
  GameDataMgr& mgr = Mgr();
  mgr.CheckDefaultCfg();
  ASSERT_NE(mgr.TavernData().HeroDrawPoolCfg(), nullptr);
  EXPECT_EQ(mgr.TavernData().HeroDrawPoolCfg()->ID, 1);
  ASSERT_NE(mgr.TavernData().DrawPoolCfg(), nullptr);
  EXPECT_EQ(mgr.TavernData().DrawPoolCfg()->ID, 2);
  // A set hero pool is kept.
  mgr.TavernData().SetDrawPoolCfg(nullptr);
  // The hero pool is still set, so this call fills in nothing and the null pool stays null.
  mgr.CheckDefaultCfg();
  EXPECT_EQ(mgr.TavernData().DrawPoolCfg(), nullptr);

  mgr.FightData().SetIsSpeedUpBattle(true);
  mgr.FightData().SetIsAutoBattle(true);
  // Speedup is stored as a number, 2 for on and 1 for off, and each setter writes the record at
  // once.
  EXPECT_EQ(StoredRecord().Speedup, 2);
  EXPECT_TRUE(StoredRecord().Auto_Battle);
  mgr.FightData().SetIsSpeedUpBattle(false);
  EXPECT_EQ(StoredRecord().Speedup, 1);
}

}  // namespace
}  // namespace game::test
