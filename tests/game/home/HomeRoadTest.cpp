// The home road of a new game, played through the screens as the app registers them: from an
// empty data folder the start-up lands on the home scene with the first tutorial step on the
// battle button; following it enters the battle, and the victory comes back to the map at stage 2
// with the new cash on the top bar.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/panels/UIManager.h"
#include "engine/store/PlayerPrefs.h"
#include "foundation/NumberUtil.h"
#include "game/ui/ScreenFixture.h"
#include "ui/battle/UIVictoryLayer.h"
#include "ui/draw/DrawScreens.h"
#include "ui/guide/GuideScreens.h"
#include "ui/guide/UIGuide.h"
#include "ui/home/HomeScreens.h"
#include "ui/home/UIMainLevelItem.h"
#include "ui/home/UIMainMap.h"
#include "ui/home/UIMainTab.h"
#include "ui/home/UITopLayer.h"

namespace game::test {
namespace {

class HomeRoadTest : public GameScreenTest {
 protected:
  void SetUp() override {
    GameScreenTest::SetUp();
    if (HasFatalFailure()) return;
    RegisterHomeScreens();
    RegisterGuideScreens();
    RegisterDrawScreens();
  }
  static UIMainMap* Map() { return engine::UIManager::Get<UIMainMap>(); }
  static UIGuide* Guide() { return engine::UIManager::Get<UIGuide>(); }
  static bool Shown(const engine::UIPanel* p) {
    return p && p->isShown() && p->gameObject()->activeInHierarchy();
  }
  // The marker shown as the current stage, or -1.
  static int CurrentMarker() {
    for (int i = 0; i < UIMainMap::kMarkers; ++i)
      if (const UIMainLevelItem* m = Map()->Marker(i); m && m->_isCurStage) return i;
    return -1;
  }
};

TEST_F(HomeRoadTest, ANewGameFollowsTheFirstStepIntoBattleAndComesHomeAtStageTwo) {
  StartGame();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(HomeShows());
  ASSERT_TRUE(Shown(Map()));
  EXPECT_EQ(CurrentMarker(), 0);

  // Step 1 points at the battle button and covers it.
  ASSERT_NE(Guide(), nullptr);
  EXPECT_EQ(Guide()->guideIndex, 1);
  engine::GameObject* battle = Control(UIMainMap::kName, "BtnBattle");
  ASSERT_NE(battle, nullptr);
  EXPECT_EQ(Guide()->Btn->transform()->position(), battle->transform()->position());

  // The player taps the button where the guide shows it: the guide takes the tap, stores its
  // step and passes it on to the button, which leaves the home tabs for the battle.
  Press(UIMainMap::kName, "BtnBattle");
  EXPECT_EQ(engine::PlayerPrefs::GetInt("guide_1", 0), 1);
  // The battle's own step may follow on the same overlay.
  if (Guide()) {
    EXPECT_NE(Guide()->guideIndex, 1);
  }
  for (int i = 0; i < 300 && !ArrangeFilled(); ++i) Step();
  ASSERT_TRUE(ArrangeFilled());
  EXPECT_FALSE(HomeShows());
  EXPECT_FALSE(Shown(Map()));
  EXPECT_FALSE(Shown(engine::UIManager::GetByName(UIMainTab::kName)));

  Step(3);
  const std::int64_t cash = Cash();
  Fight();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(FightToTheEnd()) << "stage 1 still fighting after " << kBattleLimit << " s";
  ASSERT_NE(AwaitResult<UIVictoryLayer>(), nullptr);
  Step(30);
  Press(UIVictoryLayer::kName, "BtnBack");
  Step(30);
  ASSERT_TRUE(HomeShows());
  ASSERT_EQ(Stage(), 2);

  // Home again: the map row moved on to stage 2, and the top bar has rolled to the new cash.
  ASSERT_TRUE(Shown(Map()));
  EXPECT_EQ(CurrentMarker(), 1);
  EXPECT_EQ(Map()->Marker(1)->Text->text(), "2");
  Hold(3.f);
  auto* top = engine::UIManager::Get<UITopLayer>();
  ASSERT_TRUE(Shown(top));
  EXPECT_GT(Cash(), cash);
  EXPECT_EQ(top->TextMoney->text(), NumberUtil::UnitFormat(Cash()));
}

}  // namespace
}  // namespace game::test
