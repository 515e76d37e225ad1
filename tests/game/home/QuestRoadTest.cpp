// The daily quests of a new game on the whole road: the game starts from an empty data folder,
// the player wins the first stage through the screens (the battle counts for the day's quests),
// the rest of the day's progress completes two quests by the game's own rules, the player
// opens the quest page from the map page's task button, claims both quests and the first point
// chest through the page, and after a restart from the same data folder finds all of it kept.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "data/DailyQuestData.h"
#include "data/ItemListData.h"
#include "data/PlayerDataInfo.h"
#include "engine/panels/UIManager.h"
#include "engine/res/AssetCatalogue.h"
#include "game/ui/ScreenFixture.h"
#include "ui/battle/UIVictoryLayer.h"
#include "ui/draw/DrawScreens.h"
#include "ui/guide/GuideScreens.h"
#include "ui/home/HomeScreens.h"
#include "ui/home/QuestItem.h"
#include "ui/home/UIMainMap.h"
#include "ui/home/UIMainQuestLayer.h"

namespace game::test {
namespace {

class QuestRoadTest : public GameScreenTest {
 protected:
  void SetUp() override {
    GameScreenTest::SetUp();
    if (HasFatalFailure()) return;
    RegisterScreens();
  }
  // The screens as the app registers them (the battle screens come with the fixture).
  static void RegisterScreens() {
    RegisterHomeScreens();
    RegisterGuideScreens();
    RegisterDrawScreens();
  }
  // The game quits and a new one starts on the same data folder.
  void RestartGame() {
    Fresh();
    Restart();
    if (HasFatalFailure()) return;
    engine::AssetCatalogue::Main().Clear();
    UseShippedContent();
    RegisterBattleScreens();
    RegisterScreens();
    StartGame();
  }
  // The player wins the current stage from the map page and comes home.
  void WinStage() {
    const std::int32_t stage = Stage();
    Press(UIMainMap::kName, "BtnBattle");  // where a tutorial step points, through it
    for (int i = 0; i < 300 && !ArrangeFilled(); ++i) Step();
    ASSERT_TRUE(ArrangeFilled());
    Step(3);
    Fight();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(FightToTheEnd());
    ASSERT_NE(AwaitResult<UIVictoryLayer>(), nullptr);
    Step(30);
    Press(UIVictoryLayer::kName, "BtnBack");
    Step(30);
    ASSERT_TRUE(HomeShows());
    ASSERT_EQ(Stage(), stage + 1);
  }
  static UIMainQuestLayer* Page() { return engine::UIManager::Get<UIMainQuestLayer>(); }
  static DailyQuestData& Quests() { return Mgr().DailyQuestData(); }
  // The quest page as the player opens it from the map page.
  void OpenPage() {
    Press(UIMainMap::kName, "BtnTask");
    ASSERT_NE(Page(), nullptr);
    Step();
  }
  static std::vector<int> RowIds() {
    std::vector<int> ids;
    for (const QuestItem* row : Page()->ShownRows()) ids.push_back(row->questItemData.id);
    return ids;
  }
};

TEST_F(QuestRoadTest, TwoQuestsAndTheFirstChestClaimedOnThePageAreKeptAfterARestart) {
  StartGame();
  ASSERT_FALSE(HasFatalFailure());
  // The day's quests of a new game, drawn among those open from the first stage.
  ASSERT_GE(Quests().questitemdata.size(), 2u);
  std::vector<int> done;
  for (const auto& [id, q] : Quests().questitemdata) {
    EXPECT_EQ(q.state, 0);
    if (done.size() < 2) done.push_back(id);
  }

  // The first stage is played and won through the screens; the battle counts for the day.
  WinStage();
  ASSERT_FALSE(HasFatalFailure());
  int counted = 0;
  for (const auto& [id, q] : Quests().questitemdata) counted += q.passCount;
  EXPECT_GT(counted, 0);
  // The next won stage opens the quest page; the rest of the day's play completes two quests,
  // reported as the battle and the board report it.
  Mgr().PlayerData().SetStage(3);
  for (int id : done) {
    const QuestItemData q = *Quests().questitemdata.find(id);
    Quests().UpdateState(q.type, q.MaxPassCount - q.passCount);
    EXPECT_EQ(Quests().questitemdata.find(id)->state, 1) << id;
  }
  Hold(6.f);  // the progress banners come and go

  OpenPage();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(RowIds().size(), Quests().questitemdata.size());
  const std::int64_t cash = Mgr().ItemListData().GetMoneyNum();
  const std::int64_t gems = Mgr().ItemListData().GetGemNum();
  // The ready quests come first: the first row is claimed twice.
  for (int i = 0; i < 2; ++i) {
    QuestItem* first = Page()->ShownRows()[0];
    ASSERT_EQ(first->questItemData.state, 1);
    Press(UIMainQuestLayer::kName, "Page/questitemparent/QuestItem(Clone)/Btn_quset_Clamin");
  }
  for (int id : done) EXPECT_EQ(Quests().questitemdata.find(id)->state, 2) << id;
  EXPECT_EQ(Page()->txt_activecount->text(), "40");
  const std::vector<int> order = RowIds();
  EXPECT_EQ(std::vector<int>(order.end() - 2, order.end()), done);

  // 40 points reach the first chest.
  ASSERT_EQ(Quests().questTreasureItemDatas.find(30)->state, 1);
  Press(UIMainQuestLayer::kName, "Page/Activity/img_Treasure_30");
  EXPECT_EQ(Quests().questTreasureItemDatas.find(30)->state, 2);
  const std::int64_t cashAfter = Mgr().ItemListData().GetMoneyNum();
  const std::int64_t gemsAfter = Mgr().ItemListData().GetGemNum();
  EXPECT_GT(cashAfter + gemsAfter, cash + gems);
  Press(UIMainQuestLayer::kName, "Page/img_quest_close");
  Step();
  EXPECT_EQ(Page(), nullptr);

  // A new game on the same folder finds the claims, the points, the chest and the grants.
  RestartGame();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(Mgr().ItemListData().GetMoneyNum(), cashAfter);
  EXPECT_EQ(Mgr().ItemListData().GetGemNum(), gemsAfter);
  EXPECT_EQ(Quests().activeCount, 40);
  OpenPage();
  ASSERT_FALSE(HasFatalFailure());
  const std::vector<int> again = RowIds();
  ASSERT_EQ(again.size(), order.size());
  EXPECT_EQ(std::vector<int>(again.end() - 2, again.end()), done);
  const std::vector<QuestItem*> rows = Page()->ShownRows();
  for (std::size_t i = 0; i < rows.size(); ++i)
    EXPECT_EQ(rows[i]->questItemData.state, i + 2 >= rows.size() ? 2 : 0) << again[i];
  EXPECT_EQ(Page()->txt_activecount->text(), "40");
  EXPECT_EQ(
      Page()->chests[0].img_Treasure->gameObject()->GetComponent<engine::Image>()->sprite().name,
      "open_blue");
  const SaveData disk = RecordOnDisk();
  EXPECT_EQ(disk.DailyMission_Progress, 40);
  EXPECT_EQ(disk.Mission_Box.find(30)->Claim1, 2);
  for (int id : done) EXPECT_EQ(disk.Daily_Quest_List.find(id)->State, 2) << id;
}

}  // namespace
}  // namespace game::test
