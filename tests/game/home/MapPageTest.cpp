// The map page: the stage row and its reward bubbles, the area progress, the box flight after a
// won battle, the buttons and the quest red dot.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "config/ConfigEnums.h"
#include "data/DailyQuestData.h"
#include "data/GameDataMgr.h"
#include "data/PlayerDataInfo.h"
#include "engine/panels/UIManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "foundation/EventArgs.h"
#include "foundation/EventListenerManager.h"
#include "foundation/EventMgr.h"
#include "foundation/ListenerType.h"
#include "game/data/FixtureTables.h"
#include "game/foundation/LogCapture.h"
#include "game/home/HomeScreenFixture.h"
#include "ui/home/AreaProgress.h"
#include "ui/home/IBoxAcquire.h"
#include "ui/home/ItemBoxSlot.h"
#include "ui/home/UIMainLevelItem.h"
#include "ui/home/UIMainMap.h"

namespace game::test {
namespace {

// The box-flight panel: keeps what it was asked to fly and the listener to end the flight with.
class StandInBoxFlight : public engine::UIPanel, public IBoxAcquire {
 public:
  void ShowBoxAnim(StageType t, engine::Vector2 from, engine::Vector2 to,
                   std::function<void()> listener) override {
    ++flights;
    type = t;
    start = from;
    target = to;
    done = std::move(listener);
  }
  int flights = 0;
  StageType type = StageType::Normal;
  engine::Vector2 start, target;
  std::function<void()> done;
};

class MapPageTest : public HomeScreenTest {
 protected:
  void SetUp() override {
    HomeScreenTest::SetUp();
    if (HasFatalFailure()) return;
    ISdkFacade::Register(&sdk);
  }
  static void SetStage(std::int32_t s) { Mgr().PlayerData().SetStage(s); }
  // The page as the tab bar opens it, at stage `s`.
  static UIMainMap* OpenAt(std::int32_t s) {
    engine::UIManager::Close<UIMainMap>();
    Step();
    SetStage(s);
    return engine::UIManager::Open<UIMainMap>();
  }
  static std::string Number(const UIMainLevelItem* m) { return m->Text->text(); }
  // The marker shown as the current stage, or -1.
  static int Current(const UIMainMap* map) {
    for (int i = 0; i < UIMainMap::kMarkers; ++i)
      if (const UIMainLevelItem* m = map->Marker(i); m && m->_isCurStage) return i;
    return -1;
  }
  static bool BubbleShown(const UIMainLevelItem* m) { return Active(m->ContentReward.Get()); }
  static float BubbleY(const UIMainLevelItem* m) { return m->ContentReward->localPosition().y; }

  FakeSdk sdk;
};

TEST_F(MapPageTest, TheRowShowsTheBlockOfTenAndTheAreaProgress) {
  struct Case {
    std::int32_t stage;
    int first;    // the stage of marker 0
    int current;  // the current marker
    float progress;
    const char* text;
  };
  const Case cases[] = {
      {1, 1, 0, 0.f, "0%"},      {10, 1, 9, 0.45f, "45%"}, {11, 11, 0, 0.5f, "50%"},
      {20, 11, 9, 0.95f, "95%"}, {21, 21, 0, 0.f, "0%"},   {57, 51, 6, 0.8f, "80%"},
  };
  for (const Case& c : cases) {
    UIMainMap* map = OpenAt(c.stage);
    ASSERT_NE(map, nullptr);
    for (int i = 0; i < UIMainMap::kMarkers; ++i)
      EXPECT_EQ(Number(map->Marker(i)), std::to_string(c.first + i)) << c.stage;
    EXPECT_EQ(Current(map), c.current) << c.stage;
    EXPECT_FLOAT_EQ(map->SliderStage->value(), c.progress) << c.stage;
    EXPECT_EQ(map->TextProgress->text(), c.text) << c.stage;
  }

  // Passed, current and future markers at stage 15.
  UIMainMap* map = OpenAt(15);
  struct Look {
    int marker;
    engine::Color text;
    bool outline;
    const char* background;
    engine::Color line;
  };
  const Look looks[] = {
      {3, UIMainLevelItem::kPassed, false, "MapStagePassed", UIMainLevelItem::kPassed},
      {4, UIMainLevelItem::kCurrentText, true, "MapStageCurrent", UIMainLevelItem::kGrey},
      {5, UIMainLevelItem::kGrey, false, "MapStageFuture", UIMainLevelItem::kGrey},
  };
  for (const Look& l : looks) {
    const UIMainLevelItem* m = map->Marker(l.marker);
    EXPECT_EQ(m->Text->color(), l.text) << l.marker;
    EXPECT_EQ(m->TextOutline->enabled(), l.outline) << l.marker;
    EXPECT_EQ(m->ImageIcon->sprite().name, l.background) << l.marker;
    EXPECT_EQ(m->line->color(), l.line) << l.marker;
  }
}

TEST_F(MapPageTest, OnlyComingStagesWithARewardShowABobbingBubble) {
  // The shipped types of stages 1 to 10: 0 2 5 3 1 3 4 6 2 1.
  UIMainMap* map = OpenAt(5);
  for (int i = 0; i < 4; ++i) {
    EXPECT_FALSE(BubbleShown(map->Marker(i))) << "passed stage " << i + 1;
    EXPECT_EQ(map->Marker(i)->GetStageType(), StageType::Normal);
  }
  struct Case {
    int marker;
    StageType type;
    const char* icon;
  };
  for (const Case& c :
       {Case{4, StageType::Coins, "ItemIcon_Money"},
        Case{5, StageType::Medal, "ItemIcon_BattlePass"},
        Case{7, StageType::GoldBox, "IconGoldBox"}, Case{8, StageType::Gems, "ItemIcon_Gems"}}) {
    const UIMainLevelItem* m = map->Marker(c.marker);
    ASSERT_TRUE(BubbleShown(m)) << c.marker;
    EXPECT_EQ(m->GetStageType(), c.type);
    EXPECT_EQ(m->ImgReward->sprite().name, c.icon);
    // Over the row, so that it rises above the neighbouring markers.
    EXPECT_EQ(m->ContentReward->parent(), map->PanelLevel.Get());
  }
  // Stage 1 has no reward; a box shows as the current stage's only on the current marker.
  OpenAt(1);
  map = engine::UIManager::Get<UIMainMap>();
  EXPECT_FALSE(BubbleShown(map->Marker(0)));
  EXPECT_FALSE(map->Marker(2)->isCurrentBoxReward());
  OpenAt(3);
  map = engine::UIManager::Get<UIMainMap>();
  EXPECT_TRUE(map->Marker(2)->isCurrentBoxReward());

  // The bob: up 20 in 0.6 s and back; paused while the marker is off, from the start again
  // when it is back.
  UIMainLevelItem* m = map->Marker(2);
  const float base = UIMainLevelItem::kRewardY;  // over the row's middle line
  EXPECT_FLOAT_EQ(BubbleY(m), base);
  Hold(0.6f);
  EXPECT_NEAR(BubbleY(m), base + 20.f, 0.5f);
  Hold(0.6f);
  EXPECT_NEAR(BubbleY(m), base, 0.5f);
  Hold(0.3f);
  m->gameObject()->SetActive(false);
  const float paused = BubbleY(m);
  EXPECT_GT(paused, base + 5.f);
  Hold(0.3f);
  EXPECT_FLOAT_EQ(BubbleY(m), paused);
  m->gameObject()->SetActive(true);
  EXPECT_FLOAT_EQ(BubbleY(m), base);
  Hold(0.6f);
  EXPECT_NEAR(BubbleY(m), base + 20.f, 0.5f);
}

TEST_F(MapPageTest, AStageTypeWithoutAnIconAndAShortRowAreRefusedWithAnError) {
  LoadShippedConfigWithCell("Stage", "2", "Type", "9");
  LogCapture log;
  UIMainMap* map = OpenAt(1);
  EXPECT_FALSE(BubbleShown(map->Marker(1)));
  EXPECT_EQ(map->Marker(1)->GetStageType(), StageType::Normal);
  EXPECT_EQ(log.CountContaining(LogKind::Error, "reward type 9"), 1u);

  // A marker short of backgrounds shows none for the state it lacks.
  UIMainLevelItem* current = map->Marker(0);
  current->BgSprites.resize(2);
  current->setLevelItem(1);
  EXPECT_FALSE(current->ImageIcon->hasSprite());
  EXPECT_EQ(log.CountContaining(LogKind::Error, "no background 2"), 1u);
  current->setLevelItem(5);
  EXPECT_EQ(current->ImageIcon->sprite().name, "MapStageFuture");

  // A row that lost its last marker refreshes the others and says so.
  engine::DestroyImmediate(map->PanelLevel->GetChild(9)->gameObject());
  EXPECT_EQ(map->Marker(9), nullptr);
  SetStage(2);
  EventListenerManager::Instance().Trigger(ListenerType::OnChangeMainMapBoxAnim);
  EXPECT_EQ(Current(map), 1);
  EXPECT_EQ(log.CountContaining(LogKind::Error, "no marker 9"), 1u);
}

TEST_F(MapPageTest, AWonBoxFliesIntoTheSlotOtherRewardsRefreshAtOnce) {
  engine::UIManager::Register<StandInBoxFlight>(IBoxAcquire::kName, engine::UILayer::Common);
  struct Case {
    std::int32_t won;
    StageType type;
    bool flies;
  };
  for (const Case& c : {Case{8, StageType::GoldBox, true}, Case{3, StageType::NormalBox, true},
                        Case{7, StageType::Exp, false}, Case{5, StageType::Coins, false}}) {
    UIMainMap* map = OpenAt(c.won);
    const int marker = c.won - 1;
    const engine::Vector3 bubble = map->Marker(marker)->ContentReward->localPosition();
    // The victory moves the stage on, then the victory screen raises the flight.
    SetStage(c.won + 1);
    EventListenerManager::Instance().Trigger(ListenerType::OnChangeMainMapBoxAnim);
    auto* flight = engine::UIManager::Get<StandInBoxFlight>();
    if (!c.flies) {
      EXPECT_EQ(flight, nullptr) << c.won;
      EXPECT_EQ(Current(map), marker + 1) << c.won;
      continue;
    }
    ASSERT_NE(flight, nullptr) << c.won;
    EXPECT_EQ(flight->type, c.type);
    // Points of the page's rectangle (full screen, like the flight's own).
    EXPECT_NEAR(flight->start.x, bubble.x, 0.5f);
    EXPECT_NEAR(flight->start.y, -420.f + bubble.y, 0.5f);
    EXPECT_NEAR(flight->target.x, -360.f, 0.5f);
    EXPECT_NEAR(flight->target.y, -650.f, 0.5f);
    EXPECT_FALSE(BubbleShown(map->Marker(marker)));
    // The row waits for the end of the flight.
    EXPECT_EQ(Current(map), marker);
    flight->done();
    EXPECT_EQ(Current(map), marker + 1);
    EXPECT_EQ(map->TextProgress->text(), AreaProgress::Text(Mgr().getAreaProgress()));
    engine::UIManager::Close<StandInBoxFlight>();
  }
}

TEST_F(MapPageTest, TheAreaMapPinsTheProgressBar) {
  UIMainMap* map = OpenAt(1);
  struct Case {
    engine::Vector3 screen;
    engine::Vector3 local;
  };
  for (const Case& c :
       {Case{{540.f, 960.f, 0.f}, {0.f, 0.f, 0.f}}, Case{{700.f, 1000.f, 3.f}, {160.f, 40.f, 0.f}},
        Case{{0.f, 0.f, 0.f}, {-540.f, -960.f, 0.f}}}) {
    EventListenerManager::Instance().Trigger(ListenerType::OnChangeMainMapProgress,
                                             EventArgs::Of(c.screen));
    EXPECT_EQ(map->SliderStage->transform()->localPosition(), c.local);
  }
}

TEST_F(MapPageTest, ButtonsOpenTheirScreensAndLogTheirEntrance) {
  PanelLog().clear();
  engine::UIManager::Register<RecordedPanel<40>>("UIMainQuestLayer", engine::UILayer::Common);
  engine::UIManager::Register<RecordedPanel<41>>("UISetting", engine::UILayer::Common);
  engine::UIManager::Register<RecordedPanel<42>>("UITreasureBox", engine::UILayer::Common);
  engine::UIManager::Register<RecordedPanel<43>>("UIOfflineLayer", engine::UILayer::PopUp);
  UIMainMap* map = OpenAt(3);
  EXPECT_EQ(sdk.events.size(), 1u);
  EXPECT_EQ(sdk.events.back().first, "playerEnterMainPage");
  struct Case {
    const char* button;
    const char* screen;
    engine::UILayer layer;
    const char* entrance;  // "" for none
  };
  const Case cases[] = {
      {"BtnTask", "UIMainQuestLayer", engine::UILayer::PopUp, "2"},
      {"BtnSetting", "UISetting", engine::UILayer::PopUp, "3"},
      {"BtnBoxSlot", "UITreasureBox", engine::UILayer::PopUp, "5"},
      {"BtnMap", "UIOfflineLayer", engine::UILayer::Common, ""},
  };
  for (const Case& c : cases) {
    sdk.events.clear();
    Tap(map->transform()->Find(c.button));
    engine::UIPanel* opened = engine::UIManager::GetByName(c.screen);
    ASSERT_NE(opened, nullptr) << c.button;
    EXPECT_EQ(opened->layer(), c.layer) << c.button;
    if (*c.entrance) {
      ASSERT_EQ(sdk.events.size(), 1u) << c.button;
      EXPECT_EQ(sdk.events[0].first, "playerClickEntrance");
      EXPECT_EQ(sdk.events[0].second, (ISdkFacade::EventParams{{"entrance", c.entrance}}));
    } else {
      EXPECT_TRUE(sdk.events.empty()) << c.button;
    }
    engine::UIManager::ClosePanel(opened);
    Step();
  }
}

TEST_F(MapPageTest, TheQuestButtonOpensWithItsFunctionAndCountsWhatIsClaimable) {
  UIMainMap* map = OpenAt(2);
  EXPECT_FALSE(Active(map->BtnTask));
  SetStage(3);  // raises "OnUpdateUnlockFunction"
  EXPECT_TRUE(Active(map->BtnTask));
  EXPECT_FALSE(Active(map->img_tasktips));

  DailyQuestData& quests = Mgr().DailyQuestData();
  ASSERT_FALSE(quests.questitemdata.empty());
  int claimable = 0;
  for (auto& [id, q] : quests.questitemdata) {
    q.state = 1;
    if (++claimable == 2) break;
  }
  EventMgr::Instance().Trigger(ListenerType::OnUpdateQuestRedTips);
  EXPECT_TRUE(Active(map->img_tasktips));
  EXPECT_EQ(map->txt_tasktips->text(), "2");
  // The slot on the page is the page's box button, named as the tutorial finds it.
  EXPECT_EQ(map->transform()->Find("BtnBoxSlot"), map->BtnBoxSlot->transform());
}

}  // namespace
}  // namespace game::test
