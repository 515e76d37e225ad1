// The result screens in the whole game: the board's trucks as the player data sees them, and
// the victory screen's claim taking the player from the battle half back home.
#include <gtest/gtest.h>

#include "battle/field/GameMain.h"
#include "battle/field/GameScene.h"
#include "battle/field/StageManager.h"
#include "battle/field/Team.h"
#include "battle/field/TeamController.h"
#include "config/ConstValue.h"
#include "data/IBoardService.h"
#include "data/ItemListData.h"
#include "data/PlatformData.h"
#include "data/PlayerDataInfo.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Application.h"
#include "engine/input/InputDriver.h"
#include "engine/res/AssetCatalogue.h"
#include "game/data/DataTestSupport.h"
#include "ui/battle/BattleScreens.h"
#include "ui/battle/UIVictoryLayer.h"

namespace game::test {
namespace {

void Frame(int n = 1) {
  for (int i = 0; i < n; ++i) engine::PlayerLoop::Step(1.f / 30.f);
}

class ResultRoadTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    engine::Application::SetDataPath(CONVOY_CONTENT_DIR);
    engine::AssetCatalogue::ReloadMainOnNextUse();
    engine::AudioManager::Reset();
    RegisterBattleScreens();
  }
};

TEST_F(ResultRoadTest, TheBoardsTrucksAreSeenAndAClaimReturnsHome) {
  GameMain* main = GameScene::Build();
  for (int i = 0; i < 600 && !main->started(); ++i) Frame();
  ASSERT_TRUE(main->started()) << main->StartupError();
  // Before the board stands the player data reads the saved trucks.
  EXPECT_EQ(IBoardService::Get()->BoardTrucks().size(), 6u);
  main->ChangeToBattle();
  auto boardStands = [] {
    TeamController* b = TeamController::Peek();
    if (!b || b->TeamDic().size() != static_cast<std::size_t>(TeamController::kTeamCount))
      return false;
    for (const auto& [id, team] : b->TeamDic())
      if (!team || !team->teamData) return false;
    return true;
  };
  for (int i = 0; i < 300 && !boardStands(); ++i) Frame();
  ASSERT_TRUE(boardStands());

  // The player data reads the trucks the board stands on, in truck order.
  const std::vector<const TeamGroup*> trucks = IBoardService::Get()->BoardTrucks();
  ASSERT_EQ(trucks.size(), 6u);
  for (std::size_t t = 0; t < trucks.size(); ++t)
    EXPECT_EQ(trucks[t], &Mgr().PlatformData().platformList[t]);

  // Stage 1 won: the stage manager has moved on and opens the screen.
  Mgr().PlayerData().SetStage(2);
  Manager::StageManager::Instance()->State = StageState::Result;
  auto data = std::make_shared<UIVictoryLayerData>();
  data->enemyDeathNum = 3;
  engine::UIManager::OpenByName(UIVictoryLayer::kName, data);
  Frame();
  auto* win = engine::UIManager::Get<UIVictoryLayer>();
  ASSERT_TRUE(win);
  const std::int64_t cash = Mgr().ItemListData().GetItemNum(ConstValue::ITEM_MONEY);
  const std::int64_t won = win->moneyNum;
  EXPECT_GT(won, 0);
  ASSERT_TRUE(engine::InputDriver::TapElement(win->BtnBack->gameObject()));
  Frame(2);
  EXPECT_FALSE(engine::UIManager::IsOpen<UIVictoryLayer>());
  EXPECT_EQ(Manager::StageManager::Instance()->State, StageState::None);
  EXPECT_TRUE(engine::GameObject::Find(GameMain::kHomeScene, true)->activeSelf());
  EXPECT_FALSE(engine::GameObject::Find(GameMain::kBattleScene, true)->activeSelf());
  EXPECT_EQ(Mgr().ItemListData().GetItemNum(ConstValue::ITEM_MONEY), cash + won);
  EXPECT_EQ(StoredRecord().Cash, cash + won);
}

}  // namespace
}  // namespace game::test
