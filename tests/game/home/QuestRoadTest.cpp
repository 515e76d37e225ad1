// The daily quests of a new game on the whole road: the game starts from an empty data folder,
// the player wins the first two stages through the screens (the battles count for the day's
// quests; the second one with its tutorials: the finger on the buy button, then the merge
// tutorial over the arrange screen; its victory shows the new soldier), the rest of the day's
// progress completes two quests by the game's own rules, the player opens the quest page from the
// map page's task button, claims both quests and the first point chest through the page, and after
// a restart from the same data folder finds all of it kept.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data/DailyQuestData.h"
#include "data/ItemListData.h"
#include "data/PlayerDataInfo.h"
#include "engine/panels/UIManager.h"
#include "engine/res/AssetCatalogue.h"
#include "game/ui/ScreenFixture.h"
#include "ui/battle/UISoliderUnlock.h"
#include "ui/battle/UIVictoryLayer.h"
#include "ui/draw/DrawScreens.h"
#include "ui/draw/UIDrawCard.h"
#include "ui/guide/GuideScreens.h"
#include "ui/guide/UIComposeGuide.h"
#include "ui/guide/UIGuide.h"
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
  // The player wins the current stage from the map page and comes home; `arrange` is what the
  // player does on the arrange screen before the fight.
  void WinStage(const std::function<void()>& arrange = {}) {
    const std::int32_t stage = Stage();
    Press(UIMainMap::kName, "BtnBattle");  // where a tutorial step points, through it
    for (int i = 0; i < 300 && !ArrangeFilled(); ++i) Step();
    ASSERT_TRUE(ArrangeFilled());
    Step(3);
    if (arrange) {
      arrange();
      ASSERT_FALSE(HasFatalFailure());
    }
    Fight();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(FightToTheEnd());
    ASSERT_NE(AwaitResult<UIVictoryLayer>(), nullptr);
    Step(30);
    Press(UIVictoryLayer::kName, "BtnBack");
    Step(30);
    ASSERT_TRUE(HomeShows());
    ASSERT_EQ(Stage(), stage + 1);
    // A stage that opens a new soldier shows it on the way home; the player confirms it.
    if (engine::UIManager::IsOpen<UISoliderUnlock>()) {
      constexpr const char* kConfirm = "PanelUI/BtnConfirm";
      for (int i = 0; i < 300 && !Control(UISoliderUnlock::kName, kConfirm)->activeSelf(); ++i)
        Step();
      Press(UISoliderUnlock::kName, kConfirm);
      Hold(1.f);
      ASSERT_FALSE(engine::UIManager::IsOpen<UISoliderUnlock>());
    }
  }
  // One soldier bought with the arrange screen's buy button: the cash draw shows its card and
  // its confirm button flies it onto the board (or into the bag when the trucks are full).
  void BuyOne() {
    Press(UIBattleArrange::kName, "btn_buy");
    Step(2);
    ASSERT_NE(engine::UIManager::GetByName(UIDrawCard::kName), nullptr);
    Hold(2.2f);  // the reveal
    Press(UIDrawCard::kName, "ContentUI/BtnConfirm");
    Hold(0.75f);  // the flight
    ASSERT_EQ(engine::UIManager::GetByName(UIDrawCard::kName), nullptr);
  }
  // A free grid of truck 0, or -1.
  static int FreeGrid() {
    const std::vector<SoldierData> cards = Cards(0);
    for (int g = 0; g < 6; ++g)
      if (cards[static_cast<std::size_t>(g)].soldierId == 0) return g;
    return -1;
  }
  // Two equal squads merged by dragging one onto the other.
  void Merge(int from, int onto) {
    const int level = Cards(0)[static_cast<std::size_t>(onto)].level;
    DragSquad(0, from, 0, onto);
    ASSERT_EQ(Cards(0)[static_cast<std::size_t>(onto)].level, level + 1) << "merged by a drag";
  }
  // The bag's first soldier card lifted and dropped onto grid g of truck 0.
  void PlaceFromBag(int grid) {
    const std::size_t before = Mgr().BagData().SoldierList.size();
    Press(UIBattleArrange::kName, "btn_bag");
    Step(2);
    ASSERT_NE(Bag(), nullptr);
    SoldierCard* card = SoldierCell(0);
    ASSERT_NE(card, nullptr);
    Lift(card);
    MoveAndRelease(OverMarker(card, Board()->GridMarker(0, grid)));
    Press(UIBagLayer::kName, "btn_back");
    Hold(1.f);  // the camera goes back over the board
    ASSERT_EQ(Mgr().BagData().SoldierList.size(), before - 1);
    ASSERT_NE(Cards(0)[static_cast<std::size_t>(grid)].soldierId, 0);
  }
  // Stage 2 on the arrange screen as a person plays it: the tutorial's finger on the buy button
  // takes the first tap, which buys; the merge tutorial that the draw leaves over the arrange
  // screen is watched and closed; then soldiers are bought while the cash allows and every one
  // is put on the truck, two equal ones merged wherever a grid is needed. (Merging every pair
  // leaves fewer squads, which lose this stage with the fixture's seed.)
  void ArrangeStageTwo() {
    const UIGuide* guide = engine::UIManager::Get<UIGuide>();
    ASSERT_NE(guide, nullptr) << "the buy step of the tutorial";
    EXPECT_EQ(guide->guideIndex, 3);
    BuyOne();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("guide_3", 0), 1);
    EXPECT_EQ(engine::UIManager::Get<UIGuide>(), nullptr);

    Hold(1.f);  // the merge tutorial shows its soldiers
    ASSERT_NE(engine::UIManager::Get<UIComposeGuide>(), nullptr)
        << "the merge tutorial over the arrange screen";
    Press(UIComposeGuide::kName, "child/CloseBtn");
    Step();
    EXPECT_EQ(engine::UIManager::Get<UIComposeGuide>(), nullptr);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(UIComposeGuide::kFlag, 0), 1);

    auto* arrange = engine::UIManager::Get<UIBattleArrange>();
    for (int i = 0; i < 20 && Cash() >= std::stoll(arrange->txt_buy_money->text()); ++i) {
      BuyOne();
      ASSERT_FALSE(HasFatalFailure());
    }
    // The bag's soldiers go onto the board; a merge frees a grid when the truck is full.
    while (!Mgr().BagData().SoldierList.empty()) {
      const int grid = FreeGrid();
      if (grid >= 0) {
        PlaceFromBag(grid);
        ASSERT_FALSE(HasFatalFailure());
        continue;
      }
      const auto [from, onto] = EqualPair();
      if (from < 0) break;
      Merge(from, onto);
      ASSERT_FALSE(HasFatalFailure());
    }
    EXPECT_EQ(engine::UIManager::Get<UIComposeGuide>(), nullptr) << "shown once";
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
  // The second stage, with its tutorials, opens the quest page.
  WinStage([this] { ArrangeStageTwo(); });
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(Stage(), 3);
  // The rest of the day's play completes two quests, reported as the battle and the board
  // report it (the play so far may have completed others).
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
  // The ready quests come first; the two are claimed on their rows.
  for (int id : done) {
    const std::vector<QuestItem*> rows = Page()->ShownRows();
    bool ready = true;
    QuestItem* row = nullptr;
    for (QuestItem* r : rows) {
      if (r->questItemData.state != 1) ready = false;
      if (r->questItemData.id == id) row = r;
      EXPECT_TRUE(ready || r->questItemData.state != 1) << "a ready quest after another";
    }
    ASSERT_NE(row, nullptr) << id;
    ASSERT_EQ(row->questItemData.state, 1) << id;
    engine::InputDriver::TapElement(row->Btn_quset_Clamin->gameObject());
    Step();
  }
  for (int id : done) EXPECT_EQ(Quests().questitemdata.find(id)->state, 2) << id;
  EXPECT_EQ(Page()->txt_activecount->text(), "40");
  const std::vector<int> order = RowIds();
  EXPECT_EQ(std::vector<int>(order.end() - 2, order.end()), done);
  std::map<int, int> states;
  for (const auto& [id, q] : Quests().questitemdata) states[id] = q.state;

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
  for (const QuestItem* row : Page()->ShownRows())
    EXPECT_EQ(row->questItemData.state, states[row->questItemData.id]) << row->questItemData.id;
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
