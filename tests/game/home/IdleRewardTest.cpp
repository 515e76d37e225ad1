// The idle reward screen and the map page's safe: money per idle time and rate, the cap, the
// next-step texts, the chapter flags, one collection with one write, and the safe's looks and
// tutorial step by idle time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DailyQuestData.h"
#include "data/GameDataMgr.h"
#include "data/ItemListData.h"
#include "data/PlayerDataInfo.h"
#include "data/UIHelp.h"
#include "engine/panels/UIManager.h"
#include "engine/store/PlayerPrefs.h"
#include "foundation/EventArgs.h"
#include "foundation/EventListenerManager.h"
#include "foundation/ListenerType.h"
#include "game/field/FakeGuide.h"
#include "game/home/HomeScreenFixture.h"
#include "ui/home/SafeBoxItem.h"
#include "ui/home/UIOfflineLayer.h"

namespace game::test {
namespace {

// Four steps of the idle reward table (ID, Stage, Cash, Gem).
constexpr const char* kFourRows =
    "ID,Stage,Cash,Gem\n0,5,250,3\n1,10,600,6\n2,15,800,9\n3,20,1000,12\n";
constexpr std::int64_t kCap = 28800;  // constant row 40 of the shipped tables

class IdleRewardTest : public HomeScreenTest {
 protected:
  void SetUp() override {
    HomeScreenTest::SetUp();
    if (HasFatalFailure()) return;
    ISdkFacade::Register(&sdk);
  }
  static void UseFourRows() {
    LoadShippedConfigEdited([](const std::string& table, std::string& text) {
      if (table == "OfflineAward") text = kFourRows;
    });
  }
  static PlayerDataInfo& Player() { return Mgr().PlayerData(); }
  static ItemListData& Items() { return Mgr().ItemListData(); }
  // The player at `stage`, last claimed `idle` seconds ago.
  void Away(std::int32_t stage, std::int64_t idle) {
    Player().SetStage(stage);
    Player().SetIdleRewardReceivedTime(now_);
    now_ += idle;
  }
  static UIOfflineLayer* Open(engine::UILayer layer = engine::UILayer::Common) {
    return dynamic_cast<UIOfflineLayer*>(
        engine::UIManager::OpenByName(UIOfflineLayer::kName, layer));
  }
  static void CloseScreen() {
    engine::UIManager::CloseByName(UIOfflineLayer::kName);
    Step();
  }
  static std::string Text(const engine::Handle<engine::Text>& t) { return t ? t->text() : "?"; }
  FakeSdk sdk;
};

TEST_F(IdleRewardTest, AmountsFollowTheIdleTimeAndTheStageRow) {
  UseFourRows();
  struct Case {
    std::int32_t stage;
    std::int64_t idle;
    std::int32_t money, gem;
    const char* moneyRate;
    const char* gemRate;
  };
  const Case cases[] = {
      {1, 5400, 375, 4, "250/H", "3/H"},  // 4.5 gems cut to 4
      {1, 0, 0, 0, "250/H", "3/H"},       // right after a claim
      {4, 3599, 249, 2, "250/H", "3/H"},  // cut, never rounded up
      {5, 3600, 600, 6, "600/H", "6/H"},  // the first row whose Stage is above the stage
      {19, 7200, 2000, 24, "1000/H", "12/H"},
      {1, kCap, 2000, 24, "250/H", "3/H"},      // at the cap
      {1, kCap * 3, 2000, 24, "250/H", "3/H"},  // beyond the cap: only the cap
      {20, 3600, 1000, 12, "1000/H", "12/H"},   // past the last row: the last row
      {900, 3600, 1000, 12, "1000/H", "12/H"},
  };
  for (const Case& c : cases) {
    Away(c.stage, c.idle);
    UIOfflineLayer* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->idleMoney, c.money) << c.stage << " " << c.idle;
    EXPECT_EQ(screen->idleGem, c.gem) << c.stage << " " << c.idle;
    EXPECT_EQ(Text(screen->TextMoney), std::to_string(c.money));
    EXPECT_EQ(Text(screen->TextGem), std::to_string(c.gem));
    EXPECT_EQ(Text(screen->TextMoneyDetail), c.moneyRate) << c.stage;
    EXPECT_EQ(Text(screen->TextGemDetail), c.gemRate) << c.stage;
    CloseScreen();
  }
}

TEST_F(IdleRewardTest, NextStepTextsWithFourRows) {
  UseFourRows();
  const std::string coming = Tr("UIOfflineLayer/Coming");
  const std::string max = Tr("UIOfflineLayer/Max");
  ASSERT_FALSE(coming.empty());
  struct Case {
    std::int32_t stage;  // row key: the first row whose Stage is above it
    std::string nextStage, nextCash, nextGem;
  };
  const Case cases[] = {
      {1, "10 - 15", "600/H", "6/H"},         // key 0
      {9, "15 - 20", "800/H", "9/H"},         // key 1
      {14, "20 - " + max, "1000/H", "12/H"},  // key 2: row 3 is the last
      {19, coming, coming, ""},               // key 3: nothing after it
      {500, coming, coming, ""},              // past the last row: key 3 too
  };
  for (const Case& c : cases) {
    Away(c.stage, 60);
    UIOfflineLayer* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Text(screen->TextNextStage), c.nextStage) << c.stage;
    EXPECT_EQ(Text(screen->TextNextCrash), c.nextCash) << c.stage;
    EXPECT_EQ(Text(screen->TextNextGem), c.nextGem) << c.stage;
    CloseScreen();
  }
}

TEST_F(IdleRewardTest, AnEmptyTableGivesTheFallbackRates) {
  LoadShippedConfigEdited([](const std::string& table, std::string& text) {
    if (table == "OfflineAward") text = "ID,Stage,Cash,Gem\n";
  });
  Away(3, 1800);
  UIOfflineLayer* screen = Open();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->idleMoney, 50);
  EXPECT_EQ(screen->idleGem, 50);
  EXPECT_EQ(Text(screen->TextMoneyDetail), "100/H");
  EXPECT_EQ(Text(screen->TextNextStage), Tr("UIOfflineLayer/Coming"));
}

TEST_F(IdleRewardTest, ChapterFlagsMarkTakenCurrentAndAhead) {
  // T taken, C under way, A ahead, one letter per slot of the chapter row.
  struct Case {
    std::int32_t stage;
    const char* flags;
  };
  const Case cases[] = {{1, "CAAAAAAAAA"},
                        {100, "CAAAAAAAAA"},
                        {101, "TCAAAAAAAA"},
                        {250, "TTCAAAAAAA"},
                        {1000, "TTTTTTTTTC"}};
  for (const Case& c : cases) {
    Away(c.stage, 0);
    UIOfflineLayer* screen = Open();
    ASSERT_NE(screen, nullptr);
    std::string flags;
    engine::Transform* list = screen->RectAreaList.Get();
    ASSERT_NE(list, nullptr);
    for (int i = 0; i < list->childCount(); ++i) {
      engine::Transform* slot = list->GetChild(i);
      ASSERT_EQ(slot->childCount(), 1) << "slot " << i << " at stage " << c.stage;
      const std::string name = slot->GetChild(0)->gameObject()->name();
      EXPECT_TRUE(slot->GetChild(0)->gameObject()->activeSelf());
      flags += name.starts_with("ImageFlagOccupied")    ? 'T'
               : name.starts_with("ImageFlagOccupying") ? 'C'
               : name.starts_with("ImageFlagUnOccupy")  ? 'A'
                                                        : '?';
    }
    EXPECT_EQ(flags, c.flags) << c.stage;
    CloseScreen();
  }
}

TEST_F(IdleRewardTest, CollectingGrantsOnceWritesOnceAndRestartsTheClock) {
  UIHelp::IsNextDay();  // today's quests stand
  Mgr().DailyQuestData().questitemdata.Set(201, {201, QuestType::Offline, 0, 0, 2000});
  EventRecorder events;
  events.OnListener(
      {ListenerType::OnRefreshOfflineReward, "OnTopLayerGoldChangeEff", "OnTopLayerGemChangeEff"});
  Away(1, 3600);  // shipped row 0: 500 cash and 1 gem an hour
  const std::int64_t cash = Items().GetMoneyNum();
  const std::int64_t gems = Items().GetGemNum();
  UIOfflineLayer* screen = Open();
  ASSERT_NE(screen, nullptr);
  const auto writes = engine::PlayerPrefs::Store().WriteCount();
  Tap(screen->BtnCollect.Get());

  EXPECT_EQ(engine::PlayerPrefs::Store().WriteCount(), writes + 1);
  EXPECT_EQ(Items().GetMoneyNum(), cash + 500);
  EXPECT_EQ(Items().GetGemNum(), gems + 1);
  const SaveData stored = StoredRecord();
  EXPECT_EQ(stored.Offline_Claim_Point, now_);
  EXPECT_EQ(Mgr().DailyQuestData().questitemdata.find(201)->passCount, 500);
  EXPECT_EQ(engine::UIManager::GetByName(UIOfflineLayer::kName), nullptr);
  EXPECT_EQ(events.Names(),
            (std::vector<std::string>{"OnTopLayerGoldChangeEff", "OnTopLayerGemChangeEff",
                                      std::string(ListenerType::OnRefreshOfflineReward)}));
  ASSERT_EQ(sdk.EventNames(), std::vector<std::string>{"playerClaimSafe"});
  EXPECT_EQ(sdk.events[0].second, (ISdkFacade::EventParams{{"level", "1"}}));

  // Opened again at once: nothing to collect, yet the clock restarts and the event goes out.
  now_ += 5;  // under a whole cash at 500 an hour
  events.seen.clear();
  screen = Open();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(Text(screen->TextMoney), "0");
  EXPECT_EQ(Text(screen->TextGem), "0");
  Tap(screen->BtnCollect.Get());
  EXPECT_EQ(Items().GetMoneyNum(), cash + 500);
  EXPECT_EQ(Items().GetGemNum(), gems + 1);
  EXPECT_EQ(StoredRecord().Offline_Claim_Point, now_);
  EXPECT_EQ(Mgr().DailyQuestData().questitemdata.find(201)->passCount, 500);
  EXPECT_EQ(events.Names(),
            std::vector<std::string>{std::string(ListenerType::OnRefreshOfflineReward)});
  EXPECT_EQ(sdk.EventNames(), (std::vector<std::string>{"playerClaimSafe", "playerClaimSafe"}));
  EventListenerManager::Instance().RemoveEventListener(&events);
}

TEST_F(IdleRewardTest, CloseMaskAndInfo) {
  Away(1, 3600);
  const std::int64_t cash = Items().GetMoneyNum();
  for (const char* control : {"BtnClose", "Mask"}) {
    UIOfflineLayer* screen = Open();
    ASSERT_NE(screen, nullptr);
    if (control == std::string("Mask")) {
      engine::InputDriver::Tap(40.f, 40.f);  // the dimmed corner, off the screen's box
      Step();
    } else {
      Tap(screen->BtnClose.Get());
    }
    EXPECT_EQ(engine::UIManager::GetByName(UIOfflineLayer::kName), nullptr) << control;
  }
  EXPECT_EQ(Items().GetMoneyNum(), cash);  // closing grants nothing

  UIOfflineLayer* screen = Open();
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(Active(screen->PanelTips));
  Tap(screen->BtnInfo.Get());
  EXPECT_TRUE(Active(screen->PanelTips));
  Tap(screen->PanelTips.Get());
  EXPECT_FALSE(Active(screen->PanelTips));
  EXPECT_NE(engine::UIManager::GetByName(UIOfflineLayer::kName), nullptr);
}

// ---- the safe ----------------------------------------------------------------------------

class SafeBoxTest : public IdleRewardTest {
 protected:
  void SetUp() override {
    IdleRewardTest::SetUp();
    if (HasFatalFailure()) return;
    engine::UIManager::Register<FakeGuide>("UIGuide", engine::UILayer::PopUp);
    map = engine::UIManager::Register<RecordedPanel<30>>("UIMainMap", engine::UILayer::Common)
              ? engine::UIManager::OpenByName("UIMainMap")
              : nullptr;
    ASSERT_NE(map, nullptr);
  }
  SafeBoxItem* BuildSafe() { return SafeBoxItem::Build("SafeBoxItem", map->transform()); }
  static void SelectTab(const char* name) {
    EventListenerManager::Instance().Trigger(ListenerType::OnSelectedTab,
                                             EventArgs::Of(std::string(name)));
  }
  static FakeGuide* Guide() { return engine::UIManager::Get<FakeGuide>(); }
  // The look objects shown, in the order empty, little, middle, full.
  static std::string Shown(const SafeBoxItem* safe) {
    std::string s;
    s += Active(safe->SafeBoxEmpty) ? 'E' : '-';
    s += Active(safe->SafeBoxLittle) ? 'L' : '-';
    s += Active(safe->SafeBoxMiddlel) ? 'M' : '-';
    s += Active(safe->SafeBoxFull) && Active(safe->SafeBoxFullAnim) ? 'F' : '-';
    return s;
  }
  engine::UIPanel* map = nullptr;
};

TEST_F(SafeBoxTest, LookFollowsTheIdleTime) {
  // The first rebuild without a claim time stores one and shows the empty safe.
  ASSERT_EQ(Player().IdleRewardReceivedTime(), 0);
  SafeBoxItem* safe = BuildSafe();
  EXPECT_EQ(StoredRecord().Offline_Claim_Point, now_);
  EXPECT_EQ(Shown(safe), "E---");
  EXPECT_EQ(safe->curAnimator.Get(), safe->SafeBoxEmpty.Get());

  const std::int64_t claim = now_;
  struct Case {
    std::int64_t idle;
    const char* shown;
  };
  const Case cases[] = {{2399, "E---"},  {2400, "-L--"},  {5399, "-L--"},    {5400, "--M-"},
                        {10799, "--M-"}, {10800, "---F"}, {kCap * 2, "---F"}};
  for (const Case& c : cases) {
    now_ = claim + c.idle;
    SelectTab("UIMainShop");  // another tab: no rebuild
    SelectTab(SafeBoxItem::kMapTab);
    EXPECT_EQ(Shown(safe), c.shown) << c.idle;
  }
  EXPECT_EQ(safe->curAnimator.Get(), safe->SafeBoxFullAnim.Get());

  // A collection rebuilds it: empty again.
  now_ = claim + 6000;
  SelectTab(SafeBoxItem::kMapTab);
  UIOfflineLayer* screen = Open(engine::UILayer::PopUp);
  ASSERT_NE(screen, nullptr);
  Tap(screen->BtnCollect.Get());
  EXPECT_EQ(Shown(safe), "E---");

  // Only a rebuild changes the look.
  now_ += 6000;
  Step();
  EXPECT_EQ(Shown(safe), "E---");
  safe->gameObject()->SetActive(false);
  EXPECT_FALSE(Active(safe->SafeBox));  // the model goes with the widget
  safe->gameObject()->SetActive(true);
  EXPECT_EQ(Shown(safe), "--M-");
}

TEST_F(SafeBoxTest, TutorialStepPointsAtAFullSafeUntilTheFirstTap) {
  Away(1, kCap);
  SafeBoxItem* safe = BuildSafe();
  StepReal(0.4f);
  EXPECT_EQ(Guide(), nullptr);  // the check waits 500 ms
  StepReal(0.2f);
  ASSERT_NE(Guide(), nullptr);
  ASSERT_EQ(Guide()->started.size(), 1u);
  const GuideInitArgs& args = Guide()->started[0];
  EXPECT_EQ(args.guideIndex, SafeBoxItem::kGuideStep);
  EXPECT_EQ(args.fingerBtn, nullptr);
  EXPECT_FLOAT_EQ(args.time, 0.28f);
  EXPECT_TRUE(args.interactable);
  EXPECT_FLOAT_EQ(args.tipsPos, 600.f);
  // The finger moves from below right of the safe's point up to above it.
  EXPECT_FLOAT_EQ(args.initPos.x - args.endPos.x, 145.f);
  EXPECT_FLOAT_EQ(args.initPos.y - args.endPos.y, -200.f);

  // A safe hidden before its check runs (another tab) shows no step.
  engine::UIManager::CloseByName("UIGuide");
  SelectTab(SafeBoxItem::kMapTab);
  safe->gameObject()->SetActive(false);
  StepReal(0.6f);
  EXPECT_EQ(Guide(), nullptr);
  safe->gameObject()->SetActive(true);

  // Two rebuilds in a row (with the activation's): only the last one's check runs.
  SelectTab(SafeBoxItem::kMapTab);
  SelectTab(SafeBoxItem::kMapTab);
  StepReal(0.6f);
  ASSERT_NE(Guide(), nullptr);
  EXPECT_EQ(Guide()->started.size(), 1u);

  // The tap stores the flag, reports it and opens the screen on the pop-up layer; from then on
  // the step never shows again.
  engine::UIManager::CloseByName("UIGuide");
  safe->OnClick();
  EXPECT_EQ(engine::PlayerPrefs::GetInt(SafeBoxItem::kGuideFlag), 1);
  ASSERT_EQ(sdk.EventNames(), std::vector<std::string>{"playerClickSafe"});
  EXPECT_EQ(sdk.events[0].second, (ISdkFacade::EventParams{{"level", "1"}}));
  engine::UIPanel* screen = engine::UIManager::GetByName(UIOfflineLayer::kName);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->layer(), engine::UILayer::PopUp);
  CloseScreen();
  SelectTab(SafeBoxItem::kMapTab);
  StepReal(0.6f);
  EXPECT_EQ(Guide(), nullptr);
}

TEST_F(SafeBoxTest, TutorialStepWaitsForTheCapNotForTheFullLook) {
  // A cap below the full safe's threshold: the step shows on a safe that never looks full.
  LoadShippedConfigWithCell("Constant", "40", "numValue", "3000");
  Away(1, 2999);
  SafeBoxItem* safe = BuildSafe();
  StepReal(0.6f);
  EXPECT_EQ(Guide(), nullptr);
  now_ += 50000;
  SelectTab(SafeBoxItem::kMapTab);
  EXPECT_EQ(Shown(safe), "-L--");
  StepReal(0.6f);
  ASSERT_NE(Guide(), nullptr);
  EXPECT_EQ(Guide()->started.size(), 1u);
}

}  // namespace
}  // namespace game::test
