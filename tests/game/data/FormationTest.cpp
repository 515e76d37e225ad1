/*
 * Checks how the six trucks are locked, seated and filled, using small tables in place of the
 * shipped ones. Tables() builds the rows, StartAt() stores a record holding only a stage and
 * restarts on it, and the tests then read or change platformList directly. Each test loads its
 * tables before its first Mgr() call, so the trucks are built from them.
 */
#include <gtest/gtest.h>

#include "data/BagData.h"
#include "data/PlatformData.h"
#include "data/PlayerDataInfo.h"
#include "foundation/ListenerType.h"
#include "game/data/DataTestSupport.h"

namespace game::test {
namespace {

// Trucks open at stages 1, 5, 10, 20, 30 and 50; car 20000 is the plain truck, hero 10001
// rides car 20002; soldier 1001 has four figures from level 3 (no row at level 2).
std::map<std::string, std::string> Tables(const std::string& unlockCar = "1;5;10;20;30;50") {
  // Constant row 1 holds the truck thresholds. Row 11 lists the soldiers a new game puts on the
  // first grids and row 12 its money, so a new game here has soldier 1001 at level 1 on grid 0 of
  // truck 0.
  return {
      {"Constant", Row("Constant", {{"ID", "1"}, {"numValues", unlockCar}}) +
                       Row("Constant", {{"ID", "11"}, {"numValues", "1001"}}) +
                       Row("Constant", {{"ID", "12"}, {"numValue", "100"}})},
      {"Car", Row("Car", {{"ID", "20000"}, {"Heropos", "0.5;1.5;-2"}}) +
                  Row("Car", {{"ID", "20002"}, {"Heropos", "1;2;3"}})},
      {"Hero", Row("Hero", {{"ID", "10001"}, {"Car", "20002"}, {"Quality", "1"}})},
      {"Soldier", Row("Soldier", {{"ID", "1001"}, {"Level_Up", "77"}})},
      {"SoldierLevelUp",
       Row("SoldierLevelUp", {{"ID", "1"}, {"RelateId", "77"}, {"Level", "1"}, {"Number", "1"}}) +
           Row("SoldierLevelUp",
               {{"ID", "3"}, {"RelateId", "77"}, {"Level", "3"}, {"Number", "4"}})},
  };
}

class FormationTest : public DataTest {
 protected:
  bool UseShippedConfig() const override { return false; }
  void StartAt(std::int32_t stage) {
    // The text has to be in the store before the restart, because the next Mgr() call reads it;
    // members it lacks take their defaults.
    engine::PlayerPrefs::SetString(GameDataMgr::kSaveKey,
                                   R"({"Level":)" + std::to_string(stage) + "}");
    Restart();
  }
  std::vector<bool> Locks() {
    std::vector<bool> out;
    for (const auto& t : Mgr().PlatformData().platformList) out.push_back(t.IsLocked);
    return out;
  }
};

TEST_F(FormationTest, TrucksOpenByTheStagesReached) {
  LoadFixtureConfig(Tables());
  StartAt(1);
  EXPECT_EQ(Locks(), (std::vector<bool>{false, true, true, true, true, true}));
  // Reaching a threshold exactly is enough: stage 10 covers 1, 5 and 10, so trucks 0 to 2 open.
  StartAt(10);
  EXPECT_EQ(Locks(), (std::vector<bool>{false, false, false, true, true, true}));
  // A stage change opens the trucks it reaches; locks are not saved, the load finds them open.
  Mgr().PlayerData().SetStage(20);
  EXPECT_EQ(Locks(), (std::vector<bool>{false, false, false, false, true, true}));
  Restart();
  EXPECT_EQ(Locks(), (std::vector<bool>{false, false, false, false, true, true}));
}

TEST_F(FormationTest, AFallingThresholdListOpensUpToTheLastReached) {
  LoadFixtureConfig(Tables("1;10;5;20;30;50"));
  // Stage 6 reaches 1 and 5 but not 10. The 5 stands at index 2, so trucks 0 to 2 open, truck 1
  // included although its own threshold is 10.
  StartAt(6);
  EXPECT_EQ(Locks(), (std::vector<bool>{false, false, false, true, true, true}));
}

TEST_F(FormationTest, CarsFollowTheHeroSeat) {
  LoadFixtureConfig(Tables());
  auto& truck = Mgr().PlatformData().platformList[0];
  EXPECT_EQ(truck.CarId, 20000);
  ASSERT_NE(truck.Carcfg, nullptr);
  EXPECT_EQ(truck.bosspos, (engine::Vector3{0.5f, 1.5f, -2.f}));
  truck.UpdateHero({10001, SoldierType::Soldier, 1, 0, 0, true});
  EXPECT_EQ(truck.CarId, 20002);
  EXPECT_EQ(truck.bosspos, (engine::Vector3{1.f, 2.f, 3.f}));
  // An empty hero clears the seat, and the truck returns to the plain car.
  truck.UpdateHero({});
  EXPECT_EQ(truck.CarId, 20000);
  truck.UpdateHero({10999, SoldierType::Soldier, 1, 0, 0, true});  // no hero row
  EXPECT_EQ(truck.CarId, 20000);
}

TEST_F(FormationTest, FigureCountsFallBackToOne) {
  LoadFixtureConfig(Tables());
  auto& truck = Mgr().PlatformData().platformList[0];
  truck.TeamList[1].UpdateSoldierData({1001, SoldierType::Soldier, 3, 0, 0, true});
  truck.TeamList[2].UpdateSoldierData({1001, SoldierType::Soldier, 2, 0, 0, true});  // no row
  // Grid 0 has the starting soldier with one figure, grid 1 has four from the level 3 row, and
  // grid 2 counts as one because level 2 has no row: 6 in all.
  EXPECT_EQ(truck.GetSoldierCount(), 1 + 4 + 1);
  EXPECT_EQ(truck.TeamList[1].GetSoldierLevelUpCfg(1), 4);
  EXPECT_EQ(truck.TeamList[2].GetSoldierLevelUpCfg(1), 1);
  // The argument is the count returned when no row applies, so the empty grid gives back 9.
  EXPECT_EQ(truck.TeamList[5].GetSoldierLevelUpCfg(9), 9);  // empty grid
  GridData heroCard({1001, SoldierType::Hero, 3, 0, 0, true});
  // Soldier 1001 at level 3 has a row with 4 figures, but a card of type Hero does not use it and
  // gets the passed 2.
  EXPECT_EQ(heroCard.GetSoldierLevelUpCfg(2), 2);
  EXPECT_EQ(heroCard.TeamId, -1);
  // A team index of -3 is stored as -1.
  GridData negative(-3, -1, {});
  EXPECT_EQ(negative.TeamId, -1);
}

TEST_F(FormationTest, EmptyGridAndSeatQueriesSkipLockedTrucks) {
  LoadFixtureConfig(Tables());
  auto& trucks = Mgr().PlatformData().platformList;  // stage 1: only truck 0 open
  for (auto& g : trucks[0].TeamList)
    g.UpdateSoldierData({1001, SoldierType::Soldier, 1, 0, 0, true});
  // Starts as a valid pointer into a locked truck, so the null afterwards shows that a failed
  // search clears it. The 9 in `team` below serves the same end.
  GridData* grid = &trucks[3].TeamList[0];
  EXPECT_FALSE(Mgr().TryGetEmptyGridData(grid));
  EXPECT_EQ(grid, nullptr);
  std::int32_t team = 9;
  EXPECT_TRUE(Mgr().GetEmptyHeroGridData(team));
  EXPECT_EQ(team, 0);
  trucks[0].UpdateHero({10001, SoldierType::Soldier, 1, 0, 0, true});
  EXPECT_FALSE(Mgr().GetEmptyHeroGridData(team));
  EXPECT_EQ(team, -1);

  // A full board sends a granted soldier to the bag.
  EventRecorder events;
  events.OnMgr({ListenerType::OnUpdateSoldierCard, ListenerType::OnUpdateArmyNum});
  Mgr().GetASoldierById(1001, 2);
  ASSERT_EQ(Mgr().BagData().SoldierList.size(), 1u);
  EXPECT_EQ(Mgr().BagData().SoldierList[0].level, 2);
  // The order is part of the check: the card event comes before the army number.
  EXPECT_EQ(events.Names(), (std::vector<std::string>{"OnUpdateSoldierCard", "OnUpdateArmyNum"}));
}

TEST_F(FormationTest, MergeCandidatesOnTheBoardAndInTheBag) {
  LoadFixtureConfig(Tables());
  auto& trucks = Mgr().PlatformData().platformList;
  const SoldierData card{1001, SoldierType::Soldier, 2, 0, 0, true};
  trucks[0].TeamList[1].UpdateSoldierData(card);
  trucks[4].TeamList[5].UpdateSoldierData(card);  // locked trucks count here
  trucks[0].TeamList[2].UpdateSoldierData({1001, SoldierType::Soldier, 3, 0, 0, true});
  using MG = GameDataMgr::MergeGrid;
  // Board matches read {true, 0, truck, grid}, in truck order. Id and level must both match, so
  // the level 3 soldier on grid 2 is left out.
  EXPECT_EQ(Mgr().GetCanMergeBySoldierId(card),
            (std::vector<MG>{{true, 0, 0, 1}, {true, 0, 4, 5}}));
  // Passing truck 0 and grid 1 excludes that place, so a card standing there is not offered
  // itself.
  EXPECT_EQ(Mgr().GetCanMergeBySoldierId(card, 0, 1), (std::vector<MG>{{true, 0, 4, 5}}));
  auto& bag = Mgr().BagData().SoldierList;
  bag = {card, {1001, SoldierType::Soldier, 1, 0, 0, true}, card};
  // Bag matches read {false, index, 0, 0}. Entries 0 and 2 match; entry 1 has level 1.
  EXPECT_EQ(Mgr().GetCanBagMergeBySoldierId(card),
            (std::vector<MG>{{false, 0, 0, 0}, {false, 2, 0, 0}}));
}

}  // namespace
}  // namespace game::test
