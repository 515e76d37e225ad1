// The home tab bar as the player and the other screens drive it: which page a tab opens, the
// slide between pages, the top bar per tab, the tab numbers of "OnChangeMainTab", and the pages
// following the bar when it is hidden and closed.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "data/DataViewServices.h"
#include "engine/panels/UIManager.h"
#include "foundation/EventArgs.h"
#include "foundation/EventListenerManager.h"
#include "foundation/ListenerType.h"
#include "game/foundation/LogCapture.h"
#include "game/home/HomeScreenFixture.h"
#include "ui/home/UIMainTab.h"
#include "ui/home/UITopLayer.h"

namespace game::test {
namespace {

constexpr float kWidth = 1080.f;  // the bar's rectangle: the whole screen

class TabBarTest : public HomeScreenTest {
 protected:
  void SetUp() override {
    HomeScreenTest::SetUp();
    if (HasFatalFailure()) return;
    // The pages of the other screens.
    engine::UIManager::Register<RecordedPanel<50>>("UIMainShop", engine::UILayer::Common);
    engine::UIManager::Register<RecordedPanel<51>>("UIMainHero", engine::UILayer::Common);
    engine::UIManager::Register<RecordedPanel<52>>("UIMainMap", engine::UILayer::Common);
    EventListenerManager::Instance().AddEventListener(
        ListenerType::OnSelectedTab, this,
        [this](const EventArgs& args) { selected.push_back(args.GetText(0).value_or("?")); });
  }
  void TearDown() override {
    EventListenerManager::Instance().RemoveEventListener(this);
    HomeScreenTest::TearDown();
  }
  static UIMainTab* Open() { return engine::UIManager::Open<UIMainTab>(); }
  static void Raise(std::int32_t tab) {
    EventListenerManager::Instance().Trigger(ListenerType::OnChangeMainTab, EventArgs::Of(tab));
  }
  static float PageX(const char* name) {
    engine::UIPanel* page = engine::UIManager::GetByName(name);
    return page ? page->transform()->localPosition().x : -1e9f;
  }
  static bool Shown(const char* name) {
    engine::UIPanel* page = engine::UIManager::GetByName(name);
    return page && page->isShown();
  }
  static bool TopBarShown() {
    auto* top = engine::UIManager::Get<UITopLayer>();
    return top && top->isShown() && Active(top->ContentLevel);
  }
  std::vector<std::string> selected;
};

TEST_F(TabBarTest, OpeningShowsTheMapTabWithTheTopBarAndSlidesNothing) {
  UIMainTab* bar = Open();
  ASSERT_TRUE(bar);
  Step();
  EXPECT_EQ(bar->curIndexTab, TabToggles::TabMap);
  EXPECT_EQ(bar->curTabName, "UIMainMap");
  EXPECT_EQ(selected, std::vector<std::string>{"UIMainMap"});
  EXPECT_FLOAT_EQ(PageX("UIMainMap"), 0.f);
  EXPECT_TRUE(TopBarShown());
  // Only the map tab shows as selected; the page lies below the bar.
  for (std::size_t i = 0; i < bar->tabs.size(); ++i) {
    const bool map = i == 2;
    EXPECT_EQ(Active(bar->tabs[i]->ImgSelected), map) << i;
    EXPECT_EQ(Active(bar->tabs[i]->ImgUnSelected), !map) << i;
  }
  EXPECT_LT(engine::UIManager::GetByName("UIMainMap")->transform()->GetSiblingIndex(),
            bar->transform()->GetSiblingIndex());
}

TEST_F(TabBarTest, ANewTabSlidesInFromItsSideAndTheOldPageOut) {
  struct Case {
    std::int32_t from, to;
    const char* fromPage;
    const char* toPage;
    float side;  // where the new page starts, in bar widths
  };
  const Case cases[] = {
      {3, 1, "UIMainMap", "UIMainShop", -1.f}, {3, 5, "UIMainMap", "UIMainMore3", 1.f},
      {1, 2, "UIMainShop", "UIMainHero", 1.f}, {5, 4, "UIMainMore3", "UIMainFunc", -1.f},
      {2, 3, "UIMainHero", "UIMainMap", 1.f},
  };
  UIMainTab* bar = Open();
  ASSERT_TRUE(bar);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
    Raise(c.from);
    Hold(0.3f);
    ASSERT_FLOAT_EQ(PageX(c.fromPage), 0.f);
    Raise(c.to);
    EXPECT_EQ(bar->preTabName, c.fromPage);
    EXPECT_EQ(bar->curTabName, c.toPage);
    EXPECT_FLOAT_EQ(PageX(c.toPage), c.side * kWidth);
    Hold(0.25f);
    EXPECT_FLOAT_EQ(PageX(c.toPage), 0.f);
    // The old page stays open, off screen on the other side.
    EXPECT_FLOAT_EQ(PageX(c.fromPage), -c.side * kWidth);
    EXPECT_TRUE(engine::UIManager::GetByName(c.fromPage));
    EXPECT_EQ(selected.back(), c.toPage);
  }
}

TEST_F(TabBarTest, TabNumbersOfTheEventAndTheRefusedOnes) {
  UIMainTab* bar = Open();
  ASSERT_TRUE(bar);
  Raise(2);
  Hold(0.3f);
  // Selecting the current tab again changes nothing.
  selected.clear();
  Raise(2);
  EXPECT_TRUE(selected.empty());
  EXPECT_FLOAT_EQ(PageX("UIMainHero"), 0.f);
  // 0 is the map tab.
  Raise(0);
  EXPECT_EQ(bar->curIndexTab, TabToggles::TabMap);

  LogCapture log;
  for (std::int64_t value : {6, -1, 100}) {
    SCOPED_TRACE(value);
    EventListenerManager::Instance().Trigger(ListenerType::OnChangeMainTab, EventArgs::Of(value));
    EXPECT_EQ(bar->curIndexTab, TabToggles::TabMap);
  }
  EventListenerManager::Instance().Trigger(ListenerType::OnChangeMainTab);
  EXPECT_EQ(bar->curIndexTab, TabToggles::TabMap);
  EXPECT_EQ(log.CountContaining(LogKind::Error, "OnChangeMainTab"), 4u);
}

TEST_F(TabBarTest, TheTopBarHidesWithTheFunctionAndArenaTabsOnly) {
  UIMainTab* bar = Open();
  ASSERT_TRUE(bar);
  struct Case {
    std::int32_t tab;
    bool topBar;
  };
  for (const Case& c : {Case{4, false}, Case{1, true}, Case{5, false}, Case{4, false},
                        Case{2, true}, Case{5, false}, Case{3, true}}) {
    SCOPED_TRACE(c.tab);
    Raise(c.tab);
    EXPECT_EQ(TopBarShown(), c.topBar);
  }
  // The player taps the tabs the same way.
  Tap(bar->tabs[3]->toggle.Get());
  EXPECT_EQ(bar->curIndexTab, TabToggles::TabFunc);
  EXPECT_FALSE(TopBarShown());
  Tap(bar->tabs[0]->toggle.Get());
  EXPECT_EQ(bar->curIndexTab, TabToggles::TabShop);
  EXPECT_TRUE(TopBarShown());
}

TEST_F(TabBarTest, ThePagesFollowTheBarWhenHiddenShownAndClosed) {
  UIMainTab* bar = Open();
  ASSERT_TRUE(bar);
  Raise(1);
  Raise(4);
  Hold(0.3f);
  bar->Hide();
  for (const char* page : {"UIMainMap", "UIMainShop", "UIMainFunc"}) EXPECT_FALSE(Shown(page));

  // Back home (the switch opens the hidden bar again): the map page with the top bar.
  selected.clear();
  ASSERT_EQ(engine::UIManager::OpenByName(UIMainTab::kName), bar);
  Hold(0.3f);
  EXPECT_EQ(bar->curIndexTab, TabToggles::TabMap);
  EXPECT_TRUE(Shown("UIMainMap"));
  EXPECT_FLOAT_EQ(PageX("UIMainMap"), 0.f);
  EXPECT_EQ(selected, std::vector<std::string>{"UIMainMap"});
  EXPECT_TRUE(TopBarShown());

  engine::UIManager::Close<UIMainTab>();
  for (const char* page : {"UIMainMap", "UIMainShop", "UIMainFunc"})
    EXPECT_FALSE(engine::UIManager::GetByName(page)) << page;
  // Closed, it hears the event no more.
  Raise(2);
  EXPECT_FALSE(engine::UIManager::GetByName("UIMainHero"));
}

TEST_F(TabBarTest, TheShopJumpAsksTheBarWhetherTheShopShows) {
  EXPECT_FALSE(DataViewServices::Get().IsShopTabShowing());
  ASSERT_TRUE(Open());
  EXPECT_FALSE(DataViewServices::Get().IsShopTabShowing());
  Raise(1);
  EXPECT_TRUE(DataViewServices::Get().IsShopTabShowing());
}

}  // namespace
}  // namespace game::test
