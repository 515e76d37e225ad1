// The map page's side columns: which pack buttons and tavern button show by stage and offers,
// what each button opens, the tavern's red dot, the tavern's tutorial step, and the fold.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "data/FirstRechargeData.h"
#include "data/GameDataMgr.h"
#include "data/PlayerDataInfo.h"
#include "data/ShopData.h"
#include "data/TavernData.h"
#include "engine/panels/UIManager.h"
#include "engine/store/PlayerPrefs.h"
#include "foundation/EventArgs.h"
#include "foundation/EventListenerManager.h"
#include "foundation/EventMgr.h"
#include "foundation/ListenerType.h"
#include "game/field/FakeGuide.h"
#include "game/home/HomeScreenFixture.h"
#include "ui/home/UILayout.h"
#include "ui/home/UIMainLeftBtn.h"
#include "ui/home/UIMainRightBtn.h"

namespace game::test {
namespace {

// Runs the two columns against recording panels and a fake SDK, so a test reads what a tap caused
// from three records: PanelLog for opened panels, sdk.events for sent events and tabsAsked for
// requested tabs. A test sets game data, builds a column with PlaceLeft or PlaceRight, and raises
// an event after later data changes before it looks at the buttons again. SetUp clears PanelLog so
// counts start at zero. The tab listener captures the fixture, so TearDown removes it before the
// base fixture is taken down.
class SideColumnsTest : public HomeScreenTest {
 protected:
  void SetUp() override {
    HomeScreenTest::SetUp();
    // A failed ASSERT in the base SetUp only leaves that function, so the failure has to be asked
    // for here before anything is registered.
    if (HasFatalFailure()) return;
    ISdkFacade::Register(&sdk);
    PanelLog().clear();
    // The number makes each RecordedPanel a separate type, so several of them can be registered
    // side by side.
    engine::UIManager::Register<RecordedPanel<60>>(UIMainLeftBtn::kDailyPackPanel,
                                                   engine::UILayer::PopUp);
    engine::UIManager::Register<RecordedPanel<61>>(UIMainLeftBtn::kFirstPackPanel,
                                                   engine::UILayer::PopUp);
    // The tavern with its capo slot's one-draw button.
    engine::UIManager::Register<RecordedPanel<62>>(
        UIMainRightBtn::kTavernPanel, engine::UILayer::Common,
        [](engine::GameObject& root, RecordedPanel<62>&) {
          // The tutorial test looks this button up by the path ItemActivityDraw/BtnOne, so both
          // names have to stay in step with it.
          layout::AddButton("BtnOne", layout::Node("ItemActivityDraw", root.transform()),
                            {100.f, 50.f}, {300.f, 100.f});
        });
    // The name is freed before FakeGuide takes it; the tutorial test then finds the opened guide
    // by its type and reads its started list.
    engine::UIManager::Unregister(GuideSteps::kGuidePanel);
    engine::UIManager::Register<FakeGuide>(GuideSteps::kGuidePanel, engine::UILayer::PopUp);
    // An event without an integer at index 0 is recorded as -1, so a wrong payload shows up in
    // tabsAsked instead of being lost.
    EventListenerManager::Instance().AddEventListener(
        ListenerType::OnChangeMainTab, this,
        [this](const EventArgs& args) { tabsAsked.push_back(args.GetInteger(0).value_or(-1)); });
  }
  void TearDown() override {
    EventListenerManager::Instance().RemoveEventListener(this);
    HomeScreenTest::TearDown();
  }
  static GameDataMgr& Mgr() { return GameDataMgr::Instance(); }
  // The columns on the canvas, set up by their first frame.
  static UIMainLeftBtn* PlaceLeft() {
    UIMainLeftBtn* column = UIMainLeftBtn::Build("UIMainLeftBtn", Canvas());
    Step();
    return column;
  }
  static UIMainRightBtn* PlaceRight() {
    UIMainRightBtn* column = UIMainRightBtn::Build("UIMainRightBtn", Canvas());
    Step();
    return column;
  }
  static void RaiseUnlock() {
    EventListenerManager::Instance().Trigger(ListenerType::OnUpdateUnlockFunction);
  }
  // Counts openings since the log was last cleared, so a test that loops over cases clears the log
  // in each round.
  static int Opened(const char* name) {
    int n = 0;
    for (const auto& p : PanelLog()) n += p.name == name;
    return n;
  }
  // The entrance of the last "playerClickEntrance", or "" when none was sent.
  std::string Entrance() const { return sdk.LastParam("playerClickEntrance", "entrance"); }
  FakeSdk sdk;
  std::vector<std::int64_t> tabsAsked;
};

TEST_F(SideColumnsTest, PackButtonsShowByUnlockAndOffer) {
  // Unlocks after stages 3 (first purchase), 4 (novice pack), 6 (daily pack).
  struct Case {
    std::int32_t stage;
    std::int32_t firstState;
    std::int32_t noviceBought;
    bool first, novice, daily;
  };
  // An unlock stage itself is still locked: stage 3 shows nothing and stage 4 shows the first
  // pack. The last two rows keep stage 7 and hide one button each, the first pack by state 2 and
  // the novice pack by one purchase.
  const Case cases[] = {
      {3, 0, 0, false, false, false}, {4, 0, 0, true, false, false}, {5, 0, 0, true, true, false},
      {7, 0, 0, true, true, true},    {7, 2, 0, false, true, true},  {7, 0, 1, true, false, true},
  };
  UIMainLeftBtn* column = PlaceLeft();
  ASSERT_TRUE(column);
  // One column serves all rows, so the event has to hide as well as show: the first pack goes away
  // in the fifth row and comes back in the sixth.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stage) + "/" + std::to_string(c.firstState) + "/" +
                 std::to_string(c.noviceBought));
    Mgr().PlayerData().SetStage(c.stage);
    Mgr().FirstRechargeData().state = c.firstState;
    Mgr().ShopData().shopitemdata[UIMainLeftBtn::kNovicePack].buycount = c.noviceBought;
    RaiseUnlock();
    EXPECT_EQ(Active(column->BtnFirstPkg), c.first);
    EXPECT_EQ(Active(column->BtnNovicePkg), c.novice);
    EXPECT_EQ(Active(column->BtnDailyPkg), c.daily);
    // The image stays active also in the rows where BtnFirstPkg is hidden.
    EXPECT_TRUE(Active(column->img_fristpkg));
  }
}

TEST_F(SideColumnsTest, PackButtonsOpenTheirScreensOrTheShopTab) {
  // Stage 10 is past all three unlocks, and it is set before the column is built so that the first
  // frame already shows the buttons to tap.
  Mgr().PlayerData().SetStage(10);
  UIMainLeftBtn* column = PlaceLeft();
  ASSERT_TRUE(column);
  Tap(column->BtnDailyPkg.Get());
  EXPECT_EQ(Opened(UIMainLeftBtn::kDailyPackPanel), 1);
  EXPECT_EQ(Entrance(), "9");
  Tap(column->BtnFirstPkg.Get());
  EXPECT_EQ(Opened(UIMainLeftBtn::kFirstPackPanel), 1);
  EXPECT_EQ(Entrance(), "6");
  // The novice pack asks for the shop tab and sends no entrance of its own.
  sdk.events.clear();
  Tap(column->BtnNovicePkg.Get());
  EXPECT_EQ(tabsAsked, std::vector<std::int64_t>{1});
  EXPECT_EQ(Entrance(), "");
  // Gone, the column hears nothing.
  engine::Destroy(column->gameObject());
  // The frame lets the destruction finish; the event after it has no expectation, and the test
  // passes if no listener of the dead column is run.
  Step();
  RaiseUnlock();
}

TEST_F(SideColumnsTest, TheTavernButtonShowsPastStage20WithItsRedDot) {
  Mgr().PlayerData().SetStage(20);
  // With the first draw marked as used there is no chest waiting, so the button can appear without
  // its dot.
  Mgr().TavernData().SetHeroPoolFirst(false);
  UIMainRightBtn* column = PlaceRight();
  ASSERT_TRUE(column);
  EXPECT_FALSE(Active(column->BtnTavern));
  Mgr().PlayerData().SetStage(21);
  RaiseUnlock();
  EXPECT_TRUE(Active(column->BtnTavern));
  EXPECT_FALSE(Active(column->img_taverntips));
  // A chest to open (the first capo draw's) shows the dot at the next red-dot event.
  Mgr().TavernData().SetHeroPoolFirst(true);
  // Changing the data alone leaves the dot as it was. The refresh comes through EventMgr, while
  // the unlock event above goes through EventListenerManager.
  EXPECT_FALSE(Active(column->img_taverntips));
  EventMgr::Instance().Trigger(ListenerType::OnUpdateQuestRedTips);
  EXPECT_TRUE(Active(column->img_taverntips));
}

TEST_F(SideColumnsTest, TheTavernOpensWithItsTutorialStepOnceAfterStage20) {
  struct Case {
    std::int32_t stage;
    int done;
    bool step;
  };
  UIMainRightBtn* column = PlaceRight();
  ASSERT_TRUE(column);
  // Stage 20 is one too early, 21 and 30 both start the step, and 21 with guide_8 set to 1 does
  // not, so the stage is a lower bound and the stored flag ends it.
  for (const Case& c :
       {Case{20, 0, false}, Case{21, 0, true}, Case{30, 0, true}, Case{21, 1, false}}) {
    SCOPED_TRACE(std::to_string(c.stage) + "/" + std::to_string(c.done));
    Mgr().PlayerData().SetStage(c.stage);
    engine::PlayerPrefs::SetInt("guide_8", c.done);
    PanelLog().clear();
    // Called directly because the button is hidden at stage 20, where a tap could not reach it.
    column->ShowTavern();
    EXPECT_EQ(Opened(UIMainRightBtn::kTavernPanel), 1);
    EXPECT_EQ(Entrance(), "4");
    auto* guide = engine::UIManager::Get<FakeGuide>();
    ASSERT_EQ(guide != nullptr, c.step);
    if (guide) {
      ASSERT_EQ(guide->started.size(), 1u);
      const GuideInitArgs& args = guide->started[0];
      engine::Transform* btn = engine::UIManager::GetByName(UIMainRightBtn::kTavernPanel)
                                   ->transform()
                                   ->Find("ItemActivityDraw/BtnOne");
      EXPECT_EQ(args.guideIndex, 8);
      EXPECT_EQ(args.fingerBtn, btn->gameObject()->GetComponent<engine::Button>());
      // The start is offset from the button by 170 in x and -70 in y: for a button at (500, 300)
      // it is (670, 230), and the movement ends at x 500 after 0.2 seconds.
      EXPECT_FLOAT_EQ(args.initPos.x, btn->position().x + 170.f);
      EXPECT_FLOAT_EQ(args.initPos.y, btn->position().y - 70.f);
      EXPECT_FLOAT_EQ(args.endPos.x, btn->position().x);
      EXPECT_FLOAT_EQ(args.time, 0.2f);
      EXPECT_TRUE(args.interactable);
      EXPECT_FALSE(args.reverse);
      EXPECT_TRUE(args.tips.empty());
    }
    // The guide and the tavern have to be gone before the next case, or Get would still find the
    // guide of this one.
    engine::UIManager::CloseAll();
    Step();
  }
}

TEST_F(SideColumnsTest, FoldingAndUnfoldingEndAsTheLastOneStarted) {
  UIMainRightBtn* column = PlaceRight();
  ASSERT_TRUE(column);
  auto folded = [column](bool yes) {
    EXPECT_EQ(Active(column->BtnUp), !yes);
    EXPECT_EQ(Active(column->BtnDown), yes);
    EXPECT_EQ(Active(column->LayoutExtend), !yes);
    EXPECT_FLOAT_EQ(column->LayoutBg->localScale().y, yes ? column->scaleY : 1.f);
    engine::Transform* shown = (yes ? column->BtnDown : column->BtnUp)->transform();
    EXPECT_FLOAT_EQ(shown->localPosition().y, yes ? column->endPosY : column->startPosY);
  };
  // The content is hidden as soon as the fold starts, while the button, scale and position are
  // checked only after the animation has had 0.4 seconds.
  Tap(column->BtnUp.Get());
  EXPECT_FALSE(Active(column->LayoutExtend));
  Hold(0.4f);
  folded(true);
  Tap(column->BtnDown.Get());
  // The content comes back when the background has grown.
  EXPECT_FALSE(Active(column->LayoutExtend));
  Hold(0.4f);
  folded(false);

  // Unfolding and folding again at once: the fold stays.
  column->ExtendAnimate();
  Hold(0.4f);
  column->ShrinkAnimate();
  Hold(0.1f);
  column->ExtendAnimate();
  Hold(0.5f);
  folded(true);
}

}  // namespace
}  // namespace game::test
