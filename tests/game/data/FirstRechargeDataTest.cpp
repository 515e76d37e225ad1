#include "DataViewFixture.h"
#include "data/FirstRechargeData.h"
#include "foundation/ListenerType.h"

namespace game {
namespace {

using test::DataViewTest;

class FirstRechargeDataTest : public DataViewTest {};

TEST_F(FirstRechargeDataTest, FirstPurchaseSendsTheHeroOnceAndOnlyRises) {
  int unlocks = 0;
  EventListenerManager::Instance().AddEventListener(ListenerType::OnUpdateUnlockFunction, this,
                                                    [&] { ++unlocks; });
  FirstRechargeData first(save);
  EXPECT_EQ(first.state, 0);
  first.UpdateState(1, true);
  EXPECT_EQ(first.state, 2);
  EXPECT_EQ(save.First_Purchase, 2);
  EXPECT_EQ(services->heroesSent, std::vector<bool>{true});
  EXPECT_EQ(unlocks, 1);
  EXPECT_EQ(services->writes, 1);

  first.UpdateState(1, false);  // second purchase: nothing
  first.UpdateState(2, false);
  EXPECT_EQ(services->heroesSent.size(), 1u);
  EXPECT_EQ(services->writes, 1);
  EXPECT_EQ(unlocks, 1);
  EventListenerManager::Instance().RemoveEventListener(this);
}

TEST_F(FirstRechargeDataTest, ReportOfTakenStoresTwoWithoutAHeroAndStateLoads) {
  int unlocks = 0;
  EventListenerManager::Instance().AddEventListener(ListenerType::OnUpdateUnlockFunction, this,
                                                    [&] { ++unlocks; });
  FirstRechargeData first(save);
  first.UpdateState(2, true);
  EXPECT_EQ(save.First_Purchase, 2);
  EXPECT_TRUE(services->heroesSent.empty());
  EXPECT_EQ(unlocks, 1);
  FirstRechargeData again(save);
  EXPECT_EQ(again.state, 2);
  EventListenerManager::Instance().RemoveEventListener(this);
}

}  // namespace
}  // namespace game
