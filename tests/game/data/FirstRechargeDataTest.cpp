/*
 * Checks the first-purchase reward at two levels. The view tests run FirstRechargeData on
 * FakeServices and look at the snapshot of each write, to see the state and the owed hero stored
 * together. The last test takes the same steps through GameDataMgr and a real store, with a
 * restart between purchase and arrival, where First_Purchase_Hero carries the debt across.
 */
#include "DataViewFixture.h"
#include "data/BagData.h"
#include "data/FirstRechargeData.h"
#include "data/GameDataMgr.h"
#include "foundation/ListenerType.h"
#include "game/data/DataTestSupport.h"

namespace game {
namespace {

using test::DataViewTest;

class FirstRechargeDataTest : public DataViewTest {};

TEST_F(FirstRechargeDataTest, FirstPurchaseSendsTheHeroOnceAndOnlyRises) {
  int unlocks = 0;
  // `this` is the key for removing the listener at the end of the test; the lambda refers to the
  // local counter, so it must not stay on the bus afterwards.
  EventListenerManager::Instance().AddEventListener(ListenerType::OnUpdateUnlockFunction, this,
                                                    [&] { ++unlocks; });
  FirstRechargeData first(save);
  EXPECT_EQ(first.state, 0);
  // Reporting 1 moves the state from 0 straight to 2, and First_Purchase_Hero notes that the hero
  // is still owed.
  first.UpdateState(1, true);
  EXPECT_EQ(first.state, 2);
  EXPECT_EQ(save.First_Purchase, 2);
  EXPECT_EQ(services->heroesSent, std::vector<bool>{true});
  EXPECT_EQ(unlocks, 1);
  // The state and the owed hero go into one write.
  ASSERT_EQ(services->written.size(), 1u);
  EXPECT_EQ(services->written[0].First_Purchase, 2);
  EXPECT_EQ(services->written[0].First_Purchase_Hero, FirstRechargeData::kHeroId);

  first.UpdateState(1, false);  // second purchase: nothing
  first.UpdateState(2, false);
  EXPECT_EQ(services->heroesSent.size(), 1u);
  EXPECT_EQ(services->writes, 1);
  EXPECT_EQ(unlocks, 1);

  // Its arrival grants it once and clears it in the same write.
  EXPECT_TRUE(first.GrantPendingHero());
  EXPECT_FALSE(first.GrantPendingHero());
  EXPECT_EQ(services->heroesGranted, std::vector<std::int32_t>{FirstRechargeData::kHeroId});
  ASSERT_EQ(services->written.size(), 2u);
  EXPECT_EQ(services->written[1].First_Purchase_Hero, 0);
  EventListenerManager::Instance().RemoveEventListener(this);
}

TEST_F(FirstRechargeDataTest, ReportOfTakenStoresTwoWithoutAHeroAndStateLoads) {
  int unlocks = 0;
  EventListenerManager::Instance().AddEventListener(ListenerType::OnUpdateUnlockFunction, this,
                                                    [&] { ++unlocks; });
  FirstRechargeData first(save);
  // Reporting 2 directly leaves no hero owed, so there is nothing to grant later, yet the unlock
  // event is still raised.
  first.UpdateState(2, true);
  EXPECT_EQ(save.First_Purchase, 2);
  EXPECT_TRUE(services->heroesSent.empty());
  EXPECT_EQ(save.First_Purchase_Hero, 0);
  EXPECT_FALSE(first.GrantPendingHero());
  EXPECT_EQ(unlocks, 1);
  FirstRechargeData again(save);
  EXPECT_EQ(again.state, 2);
  EventListenerManager::Instance().RemoveEventListener(this);
}

class FirstPurchaseInGame : public test::DataTest {};

TEST_F(FirstPurchaseInGame, AHeroBoughtBeforeAQuitArrivesAtTheNextStart) {
  test::FakeScreens screens;
  IDrawService::Register(&screens);
  Mgr().FirstRechargeData().UpdateState(1, true);
  Restart();  // the quit came before the hero
  EXPECT_EQ(Mgr().saveData.First_Purchase_Hero, FirstRechargeData::kHeroId);
  EXPECT_TRUE(Mgr().FirstRechargeData().GrantPendingHero());
  ASSERT_EQ(Mgr().GetHeroData(FirstRechargeData::kHeroId).soldierId, FirstRechargeData::kHeroId);
  // The reveal's callback is never run here, so the check above shows that the hero is in the data
  // without waiting for it.
  EXPECT_EQ(screens.reveals,
            (std::vector<std::pair<std::int32_t, std::int32_t>>{{FirstRechargeData::kHeroId, 1}}));
  Restart();
  EXPECT_EQ(StoredRecord().First_Purchase_Hero, 0);
  EXPECT_EQ(Mgr().BagData().HeroList.size(), 1u);
  EXPECT_FALSE(Mgr().FirstRechargeData().GrantPendingHero());
}

}  // namespace
}  // namespace game
