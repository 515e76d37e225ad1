// The result screens in the whole game: the board's trucks as the player data sees them, and
// the victory screen's claim taking the player from the battle half back home.
#include <gtest/gtest.h>

#include "battle/field/Team.h"
#include "data/IBoardService.h"
#include "data/PlatformData.h"
#include "data/PlayerDataInfo.h"
#include "game/ui/ScreenFixture.h"
#include "ui/battle/UIVictoryLayer.h"

namespace game::test {
namespace {

using ResultRoadTest = ScreenTest;

TEST_F(ResultRoadTest, TheBoardsTrucksAreSeenAndAClaimReturnsHome) {
  StartArrange(1, {Soldier(1001, 1), Soldier(1002, 1)});

  // The player data reads the trucks the board stands on, in truck order.
  const std::vector<const TeamGroup*> trucks = IBoardService::Get()->BoardTrucks();
  ASSERT_EQ(trucks.size(), 6u);
  for (std::size_t t = 0; t < trucks.size(); ++t) {
    const Team* team = TeamController::Peek()->GetTeam(static_cast<int>(t));
    ASSERT_TRUE(team);
    EXPECT_EQ(trucks[t], team->teamData);
    EXPECT_EQ(trucks[t], &Mgr().PlatformData().platformList[t]);
  }

  // Stage 1 won: the stage manager has moved on and opens the screen.
  Mgr().PlayerData().SetStage(2);
  Manager::StageManager::Instance()->State = StageState::Result;
  auto data = std::make_shared<UIVictoryLayerData>();
  data->enemyDeathNum = 3;
  engine::UIManager::OpenByName(UIVictoryLayer::kName, data);
  Step();
  auto* win = Panel<UIVictoryLayer>();
  ASSERT_TRUE(win);
  const std::int64_t cash = Cash();
  const std::int64_t won = win->moneyNum;
  EXPECT_GT(won, 0);
  Press(UIVictoryLayer::kName, "BtnBack");
  Step();
  EXPECT_FALSE(engine::UIManager::IsOpen<UIVictoryLayer>());
  EXPECT_EQ(Manager::StageManager::Instance()->State, StageState::None);
  EXPECT_TRUE(engine::GameObject::Find(GameMain::kHomeScene, true)->activeSelf());
  EXPECT_FALSE(engine::GameObject::Find(GameMain::kBattleScene, true)->activeSelf());
  EXPECT_EQ(Cash(), cash + won);
  EXPECT_EQ(StoredRecord().Cash, cash + won);
}

// Without a board (the home half before the first battle) the saved trucks stand in.
TEST_F(ResultRoadTest, BeforeAnyBoardTheSavedTrucksAreSeen) {
  const std::vector<const TeamGroup*> trucks = IBoardService::Get()->BoardTrucks();
  ASSERT_EQ(trucks.size(), 6u);
  for (std::size_t t = 0; t < trucks.size(); ++t)
    EXPECT_EQ(trucks[t], &Mgr().PlatformData().platformList[t]);
}

}  // namespace
}  // namespace game::test
