// The heroes page: the hero order, truck heroes before bag heroes, the markers and counters, the
// taps and the tutorial step; the soldier detail's level arrows, attack tips and skill page; the
// hero sources and their jumps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/BagData.h"
#include "data/FirstRechargeData.h"
#include "data/GameDataMgr.h"
#include "data/PlatformData.h"
#include "data/PlayerDataInfo.h"
#include "engine/store/PlayerPrefs.h"
#include "foundation/EventListenerManager.h"
#include "foundation/ListenerType.h"
#include "game/data/FixtureTables.h"
#include "game/field/FakeGuide.h"
#include "game/home/HomeScreenFixture.h"
#include "ui/home/UIHeroSource.h"
#include "ui/home/UILayout.h"
#include "ui/home/UIMainHero.h"
#include "ui/home/UIMainHeroInfo.h"
#include "ui/home/UIMainRightBtn.h"
#include "ui/home/UIMainSoldierInfo.h"

namespace game::test {
namespace {

// Shipped heroes: 10001 common, 10002 rare, 10301 and 10404 epic, 10401 and 10403 legendary.
SoldierData Hero(std::int32_t id, std::int32_t star, std::int32_t level, bool owned = true) {
  // The helper takes the star before the level, while the struct takes the level before the star.
  // Hero(10001, 5, 9) is therefore five stars at level 9.
  return {id, SoldierType::Soldier, level, star, 0, owned};
}

// Keeps the list's order, so one comparison checks both which heroes are listed and where each one
// stands.
std::vector<std::int32_t> Ids(const std::vector<SoldierData>& list) {
  std::vector<std::int32_t> out;
  for (const auto& c : list) out.push_back(c.soldierId);
  return out;
}

class HeroPageTest : public HomeScreenTest {
 protected:
  void SetUp() override {
    HomeScreenTest::SetUp();
    // A failed ASSERT in the base SetUp only returns from that function. Without this check the
    // lines below would run on a half-built fixture.
    if (HasFatalFailure()) return;
    ISdkFacade::Register(&sdk);
    PanelLog().clear();
    // Takes the guide panel's name, so a tutorial step started by the page lands in a FakeGuide
    // that records it. The Point child is the marker whose parent the tutorial test checks.
    engine::UIManager::Register<FakeGuide>(GuideSteps::kGuidePanel, engine::UILayer::PopUp,
                                           [](engine::GameObject& root, FakeGuide& g) {
                                             g.point = layout::Node("Point", root.transform());
                                           });
    // Records the tab each request asks for, in order. A request without an integer argument is
    // kept as -1, so it still counts and fails the comparison with a real tab.
    EventListenerManager::Instance().AddEventListener(
        ListenerType::OnChangeMainTab, this,
        [this](const EventArgs& args) { tabsAsked.push_back(args.GetInteger(0).value_or(-1)); });
  }
  void TearDown() override {
    // The listener captures this and the manager is a singleton that outlives the test, so it has
    // to go before the fixture is destroyed.
    EventListenerManager::Instance().RemoveEventListener(this);
    HomeScreenTest::TearDown();
  }
  // Steps one frame after opening, so the page is laid out before a test reads or taps its cells.
  // The result can be null, which callers assert on.
  static UIMainHero* OpenPage() {
    auto* page = engine::UIManager::Open<UIMainHero>();
    Step();
    return page;
  }
  // The hero detail on show: its list and the position shown.
  static UIMainHeroInfoData* Detail() {
    auto* info = engine::UIManager::Get<UIMainHeroInfo>();
    // Null when the detail is not open, so the tests also use Detail() to check whether it is on
    // show.
    return info ? info->data() : nullptr;
  }
  static FakeGuide* Guide() { return engine::UIManager::Get<FakeGuide>(); }
  std::string LastGoTo() const { return sdk.LastParam("goToSourceOfHero", "goTo"); }

  FakeSdk sdk;
  std::vector<std::int64_t> tabsAsked;
};

TEST_F(HeroPageTest, OrderTiesFallToStarsThenLevelThenId) {
  struct Case {
    SoldierData first, second;
  };
  // Each row lets a later key pull the other way. In the third, both heroes are legendary with one
  // star, so level 5 beats level 2 although 10403 has the higher id.
  const Case cases[] = {
      {Hero(10401, 0, 1), Hero(10001, 5, 9)},  // quality wins over stars and level
      {Hero(10403, 2, 1), Hero(10401, 1, 9)},  // same quality: more stars
      {Hero(10401, 1, 5), Hero(10403, 1, 2)},  // same stars: higher level
      {Hero(10403, 1, 2), Hero(10401, 1, 2)},  // same level: higher id
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.first.soldierId) + " before " +
                 std::to_string(c.second.soldierId));
    EXPECT_TRUE(UIMainHero::CompareByQuality(c.first, c.second));
    // The reverse must be false as well. A comparator that answered true both ways would give a
    // sort no valid order.
    EXPECT_FALSE(UIMainHero::CompareByQuality(c.second, c.first));
  }
  // A hero must not come before its equal, since a standard sort requires a strict order.
  EXPECT_FALSE(UIMainHero::CompareByQuality(Hero(10401, 1, 2), Hero(10401, 1, 2)));
}

TEST_F(HeroPageTest, TruckHeroesComeFirstWithTheirMarkersAndCounters) {
  // A common hero on a truck, two better ones in the bag; the truck hero and one bag hero new.
  Mgr().PlatformData().platformList[0].Hero = Hero(10001, 0, 1);
  // Stored with the epic hero ahead of the legendary one, so the expected order below appears only
  // if the page sorts the bag.
  Mgr().BagData().HeroList = {Hero(10404, 0, 1), Hero(10401, 0, 1)};
  Mgr().PlayerData().UnlockHeroList() = {10001, 10404};
  Mgr().PlayerData().UnlockSoldierList() = {1007, 1001, 1004};
  UIMainHero* page = OpenPage();
  ASSERT_TRUE(page);

  // The common 10001 leads because it is on a truck. The bag follows by quality, legendary 10401
  // then epic 10404, and last the heroes not owned: 10403, 10301 and 10002.
  EXPECT_EQ(Ids(page->allHerolist),
            (std::vector<std::int32_t>{10001, 10401, 10404, 10403, 10301, 10002}));
  const auto owned = UIMainHero::ShownCells(page->ContentUnlockHero.Get());
  const auto notOwned = UIMainHero::ShownCells(page->ContentlockHero.Get());
  ASSERT_EQ(owned.size(), 3u);
  EXPECT_EQ(notOwned.size(), 3u);
  // The new hero on a truck shows the truck marker only; the new bag hero the new marker.
  auto* onTruck = owned[0]->GetComponent<ItemHero>();
  EXPECT_TRUE(onTruck->FlagCurrent->activeSelf());
  EXPECT_FALSE(onTruck->FlagNew->activeSelf());
  // The third owned cell is 10404, the bag hero in the unlock list. 10401 between them is owned
  // but not new.
  auto* inBag = owned[2]->GetComponent<ItemHero>();
  EXPECT_FALSE(inBag->FlagCurrent->activeSelf());
  EXPECT_TRUE(inBag->FlagNew->activeSelf());
  // Three of the six shipped heroes are owned. Likewise three of eleven soldiers are unlocked,
  // which leaves the eight locked cells expected further down.
  EXPECT_EQ(page->TextHeroNumber->text(), "3/6");
  EXPECT_EQ(page->TextSoldierNumber->text(), "3/11");
  // Soldiers: lower quality first.
  const auto soldiers = UIMainHero::ShownCells(page->ContentUnlockSoldier.Get());
  ASSERT_EQ(soldiers.size(), 3u);
  EXPECT_EQ(soldiers[0]->GetComponent<ItemSoldier>()->quality, 1);
  EXPECT_EQ(soldiers[2]->GetComponent<ItemSoldier>()->quality, 3);
  EXPECT_EQ(UIMainHero::ShownCells(page->ContentlockSoldier.Get()).size(), 8u);

  // Shown again with one hero fewer: the cells of both containers are reused, the surplus
  // hidden.
  Mgr().BagData().HeroList.pop_back();
  // Child counts include hidden cells, unlike ShownCells, so comparing them before and after the
  // rebuild tells reuse from newly made cells.
  const int children = page->ContentUnlockHero->childCount();
  const int lockedChildren = page->ContentlockHero->childCount();
  page->InitializeView();
  EXPECT_EQ(UIMainHero::ShownCells(page->ContentUnlockHero.Get()).size(), 2u);
  EXPECT_EQ(UIMainHero::ShownCells(page->ContentlockHero.Get()).size(), 4u);
  EXPECT_EQ(page->ContentUnlockHero->childCount(), children);
  // The removed hero moves to the heroes not owned, which now need four cells where three were
  // shown, so exactly one is added.
  EXPECT_EQ(page->ContentlockHero->childCount(), lockedChildren + 1);
  // A second rebuild on the same data must add nothing, or the container would grow each time the
  // page is shown.
  page->InitializeView();
  EXPECT_EQ(page->ContentlockHero->childCount(), lockedChildren + 1);
  EXPECT_EQ(page->TextHeroNumber->text(), "2/6");
}

TEST_F(HeroPageTest, TapsOpenTheDetailsAndTheTabsSwitchPages) {
  Mgr().BagData().HeroList = {Hero(10401, 0, 1)};
  Mgr().PlayerData().UnlockHeroList() = {10401};
  Mgr().PlayerData().UnlockSoldierList() = {1001};
  UIMainHero* page = OpenPage();
  ASSERT_TRUE(page);
  // The new hero, seen in the detail, loses its marker once the detail's close rebuilds the page.
  auto* owned =
      UIMainHero::ShownCells(page->ContentUnlockHero.Get()).at(0)->GetComponent<ItemHero>();
  EXPECT_TRUE(owned->FlagNew->activeSelf());
  Tap(owned);
  ASSERT_TRUE(Detail());
  EXPECT_EQ(Detail()->index, 0);
  // Gives the detail a frame to be laid out before its close button is tapped.
  Step();
  Tap(engine::UIManager::Get<UIMainHeroInfo>()->BtnClose.Get());
  EXPECT_FALSE(Detail());
  // The pointer taken before the rebuild can still be read because the page refills its existing
  // cells.
  EXPECT_FALSE(owned->FlagNew->activeSelf());
  // A hero not owned opens the detail too, on the whole list at its place.
  const auto notOwned = UIMainHero::ShownCells(page->ContentlockHero.Get());
  ASSERT_FALSE(notOwned.empty());
  Tap(notOwned[0]->transform());
  ASSERT_TRUE(Detail());
  EXPECT_EQ(Ids(Detail()->dataList), Ids(page->allHerolist));
  // The only owned hero, 10401, holds position 0, so the first hero not owned is at 1. The index
  // counts through the whole list, not within its own container.
  EXPECT_EQ(Detail()->index, 1);
  engine::UIManager::CloseByName(UIMainHeroInfo::kName);
  Step();

  EXPECT_TRUE(Active(page->ContentHero));
  EXPECT_FALSE(Active(page->ContentSoldier));
  Tap(page->TabSoldier.Get());
  EXPECT_TRUE(Active(page->ContentSoldier));
  EXPECT_FALSE(Active(page->ContentHero));
  // The counter of the tab left behind is dimmed, with green at 0.45, while the selected tab's
  // counter has full green.
  EXPECT_FLOAT_EQ(page->TextHeroNumber->color().g, 0.45f);
  EXPECT_FLOAT_EQ(page->TextSoldierNumber->color().g, 1.f);
  Tap(UIMainHero::ShownCells(page->ContentUnlockSoldier.Get())[0]->transform());
  auto* info = engine::UIManager::Get<UIMainSoldierInfo>();
  ASSERT_TRUE(info);
  EXPECT_EQ(info->_soldierData.soldierId, 1001);
}

TEST_F(HeroPageTest, TutorialPointsAtTheFirstHeroNotOwnedPastStageTwenty) {
  struct Case {
    std::int32_t stage;
    bool flagSet;
    bool shown;
  };
  // The first two rows each miss one condition: stage 20 is one short, and at stage 21 the stored
  // flag marks the step as done. Only the third meets both.
  const Case cases[] = {{20, false, false}, {21, true, false}, {21, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    // Closes the guide of an earlier case too, so Guide() finds only what this case opened.
    engine::UIManager::CloseAll();
    Mgr().PlayerData().SetStage(c.stage);
    // Written in both directions because the value carries over between cases: the second row sets
    // it and the third needs it cleared.
    engine::PlayerPrefs::SetInt("guide_10", c.flagSet ? 1 : 0);
    UIMainHero* page = OpenPage();
    ASSERT_TRUE(page);
    // Runs 60 frames of 10 ms, time enough for a step that starts after a delay. The cases that
    // expect no step wait just as long.
    Hold(0.6f);
    FakeGuide* guide = Guide();
    ASSERT_EQ(guide && !guide->started.empty(), c.shown);
    if (!c.shown) continue;
    const GuideInitArgs& step = guide->started.back();
    EXPECT_EQ(step.guideIndex, 10);
    engine::Transform* first = page->ContentlockHero->GetChild(0);
    EXPECT_EQ(step.btnTrans, first);
    EXPECT_EQ(step.fingerBtn, first->gameObject()->GetComponent<engine::Button>());
    // The marker went back under the overlay.
    EXPECT_EQ(guide->point->parent(), guide->transform());
    // Runs the handler handed to the guide directly, in place of a tap on the overlay. No heroes
    // are given to the player here, so the first one not owned is at index 0.
    step.btnClickEvent();
    ASSERT_TRUE(Detail());
    EXPECT_EQ(Detail()->index, 0);
  }
}

TEST_F(HeroPageTest, SoldierDetailArrowsWrapAndShowEachLevel) {
  // Soldier 1001 has ten level rows: eleven preview levels.
  auto data = std::make_shared<UIMainSoldierInfoData>();
  data->soldierData = {1001, SoldierType::Soldier, 1, 0, 0, true};
  auto* info = engine::UIManager::Open<UIMainSoldierInfo>(data);
  ASSERT_TRUE(info);
  Step();  // shown and laid out before the player taps
  EXPECT_EQ(info->totalLevel, 11);
  EXPECT_EQ(info->TextHp->text(), "450");
  Tap(info->BtnRight.Get());
  EXPECT_EQ(info->TextStarLevel->text(), "2");
  EXPECT_EQ(info->TextHp->text(), "652");
  EXPECT_EQ(info->TextAtk->text(), "31");
  EXPECT_EQ(info->TextDf->text(), "10.3");
  // The first tap goes from level 2 back to 1, and the second wraps from 1 to the last level, 11.
  // The right arrow then wraps from 11 to 1.
  Tap(info->BtnLeft.Get());
  Tap(info->BtnLeft.Get());
  EXPECT_EQ(info->TextStarLevel->text(), "11");
  Tap(info->BtnRight.Get());
  EXPECT_EQ(info->TextStarLevel->text(), "1");
  EXPECT_EQ(info->TextHp->text(), "450");
}

TEST_F(HeroPageTest, SoldierDetailAttackTipsAndSkillPage) {
  struct Case {
    std::int32_t id;
    const char* type;
    const char* shape;
    const char* critic;
    bool skill;
    const char* skillType;
  };
  // The rows cover soldiers with no skill, a passive one and an active one. The last column is
  // read only when skill is true, so it stays empty in the first two rows.
  const Case cases[] = {
      {1001, "UIMainSoldierInfo/Melee", "UIMainSoldierInfo/SingleTarget", "5%", false, ""},
      {1004, "UIMainSoldierInfo/Ranged", "UIMainSoldierInfo/Rounded", "5%", false, ""},
      {1003, "UIMainSoldierInfo/Melee", "UIMainSoldierInfo/SingleTarget", "0%", true,
       "UIMainHeroInfo/Passive"},
      {1011, "UIMainSoldierInfo/Melee", "UIMainSoldierInfo/SingleTarget", "20%", true,
       "UIMainHeroInfo/Active"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    engine::UIManager::CloseAll();
    auto data = std::make_shared<UIMainSoldierInfoData>();
    data->soldierData = {c.id, SoldierType::Soldier, 1, 0, 0, true};
    auto* info = engine::UIManager::Open<UIMainSoldierInfo>(data);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->TextAkType->text(), Tr(c.type));
    EXPECT_EQ(info->TextDamShape->text(), Tr(c.shape));
    EXPECT_EQ(info->TextCriticalHit->text(), c.critic);
    EXPECT_EQ(info->TextCriticalDam->text(), "50%");
    // One flag decides three things: without a skill the skill panel and the page marks are hidden
    // and the view does not scroll sideways.
    EXPECT_EQ(info->PanelSkill->activeSelf(), c.skill);
    EXPECT_EQ(info->PageIndexGroup->gameObject()->activeSelf(), c.skill);
    EXPECT_EQ(info->ScrollView->horizontal, c.skill);
    if (c.skill) {
      EXPECT_EQ(info->TextSkillType->text(), Tr(c.skillType));
    }
    EXPECT_FALSE(Active(info->PanelTips));
    Step();
    Tap(info->BtnSkillInfo.Get());
    EXPECT_TRUE(Active(info->PanelTips));
  }
  // A fraction is kept, while a whole number is written without a decimal point.
  EXPECT_EQ(UIMainSoldierInfo::RealText(12.5), "12.5");
  EXPECT_EQ(UIMainSoldierInfo::RealText(1500.0), "1500");
}

TEST_F(HeroPageTest, HeroSourcesShowByTavernLockAndPackState) {
  // Hero 10403 comes from the tavern (1) and the first purchase pack (3).
  struct Case {
    std::int32_t stage;
    std::int32_t packState;
    bool tavern, pack, tip;
  };
  // The tip appears only when no source row is left. The first two rows differ only in the stage,
  // which shows the tavern from 21, and the last two only in the pack state, where 2 hides the
  // pack and 0 shows it.
  const Case cases[] = {
      {20, 2, false, false, true},
      {21, 2, true, false, false},
      {21, 0, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stage) + " pack " + std::to_string(c.packState));
    engine::UIManager::CloseAll();
    Mgr().PlayerData().SetStage(c.stage);
    Mgr().FirstRechargeData().state = c.packState;
    auto data = std::make_shared<UIHeroSourceData>();
    data->data = Hero(10403, 0, 1, false);
    auto* src = engine::UIManager::Open<UIHeroSource>(data);
    ASSERT_TRUE(src);
    // The rows stand in the order of the source values, value n at child n - 1. Child 1 belongs to
    // source 2, which this hero lacks, so it stays hidden in every case.
    engine::Transform* rows = src->ContentSource.Get();
    EXPECT_EQ(rows->GetChild(0)->gameObject()->activeSelf(), c.tavern);
    EXPECT_FALSE(rows->GetChild(1)->gameObject()->activeSelf());
    EXPECT_EQ(rows->GetChild(2)->gameObject()->activeSelf(), c.pack);
    EXPECT_EQ(src->TextTip->gameObject()->activeSelf(), c.tip);
  }
}

// Tapped as a player reaches them: the detail's source button (or the star block's add button
// of an owned hero short of fragments), then a go button.
TEST_F(HeroPageTest, SourceJumpsLeaveTheDetailForTheirScreen) {
  // Gives the hero all three sources. With only 1 and 3 the row of source 2 would be hidden, and
  // Tap fails on a control that is not active.
  LoadShippedConfigWithCell("Hero", "10403", "HeroSource", "1;2;3");
  // Simple panels under the names the jumps open, so GetByName can find them. The different
  // numbers make them two distinct types.
  engine::UIManager::Register<RecordedPanel<71>>(UIMainRightBtn::kTavernPanel,
                                                 engine::UILayer::Common);
  engine::UIManager::Register<RecordedPanel<72>>("UIFristRecharge", engine::UILayer::PopUp);
  Mgr().PlayerData().SetStage(21);
  // The analytics numbers (1 shop, 2 tavern, 3 pack) differ from the source values.
  struct Case {
    bool owned;
    // A pointer to member, because the source screen does not exist yet when the table is built.
    // It is applied to the screen each case opens.
    engine::Handle<engine::Button> UIHeroSource::*go;
    std::int64_t tab;
    const char* opened;
    const char* goTo;
  };
  // The first jump only switches to tab 1 and opens no panel, hence the null. The other two ask
  // for tab 3 and open a panel as well.
  const Case cases[] = {{true, &UIHeroSource::BtnCapoGo, 1, nullptr, "1"},
                        {false, &UIHeroSource::BtnCardGo, 3, UIMainRightBtn::kTavernPanel, "2"},
                        {false, &UIHeroSource::BtnPurchaseGo, 3, "UIFristRecharge", "3"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.goTo);
    engine::UIManager::CloseAll();
    Step();
    // Cleared after the old screens are closed and a frame has passed, so the checks below see
    // only this case's requests and events.
    tabsAsked.clear();
    sdk.events.clear();
    UIMainHeroInfo* detail = UIMainHeroInfo::Open({Hero(10403, 0, 1, c.owned)}, 0);
    ASSERT_TRUE(detail);
    Step();
    Tap(c.owned ? detail->BtnAdd.Get() : detail->BtnSource.Get());
    // Stops the test before back() is called on an empty list, which is undefined.
    ASSERT_FALSE(sdk.events.empty());
    EXPECT_EQ(sdk.events.back().first, "sourceOfHero");
    auto* src = engine::UIManager::Get<UIHeroSource>();
    ASSERT_TRUE(src);
    EXPECT_EQ(src->heroId, 10403);
    Step();
    Tap((src->*c.go).Get());
    EXPECT_FALSE(engine::UIManager::GetByName(UIHeroSource::kName));
    EXPECT_FALSE(engine::UIManager::GetByName(UIMainHeroInfo::kName));
    // Comparing the whole list also catches a jump that asks for a tab twice.
    EXPECT_EQ(tabsAsked, (std::vector<std::int64_t>{c.tab}));
    if (c.opened) {
      EXPECT_TRUE(engine::UIManager::GetByName(c.opened));
    }
    EXPECT_EQ(LastGoTo(), c.goTo);
  }
}

}  // namespace
}  // namespace game::test
