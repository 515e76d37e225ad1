// A gem offer bought in a new game through the screens, on the whole purchase road: from an empty
// data folder the player opens the shop tab, scrolls to the gems and buys the 80 gem offer; the
// simulated store answers twice, the gems (doubled on the first purchase) are granted once and
// stand in the store before the result dialog shows, and a new start on the same folder finds them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "config/AppSettings.h"
#include "config/ConstValue.h"
#include "data/ItemListData.h"
#include "data/SaveData.h"
#include "data/ShopData.h"
#include "engine/android/AndroidJava.h"
#include "engine/android/SimulatedSdk.h"
#include "engine/input/InputDriver.h"
#include "engine/panels/UIManager.h"
#include "engine/scene/GameObject.h"
#include "game/field/BoardFixture.h"
#include "platform/VelmoExtension.h"
#include "ui/home/HomeScreens.h"
#include "ui/home/UIBuyLoading.h"
#include "ui/home/UIMainShop.h"
#include "ui/home/UIMainTab.h"
#include "ui/home/UIPayLoading.h"

namespace game::test {
namespace {

constexpr std::int32_t kOffer = 2001;  // 80 gems for 0.99

class ShopRoadTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    if (HasFatalFailure()) return;
    Launch();
  }
  void TearDown() override {
    engine::SimulatedSdk::Uninstall();
    engine::AndroidJava::Reset();
    BoardTest::TearDown();
  }
  // What the app does before the game starts: the screens, the simulated store (answering every
  // purchase twice) and the bridge object.
  static void Launch() {
    RegisterHomeScreens();
    engine::AndroidJava::Reset();
    engine::SimulatedSdkOptions o;
    o.outcomes[engine::SdkOperation::Purchase] = engine::SdkOutcome::Duplicate;
    engine::SimulatedSdk::Install(o);
    engine::GameObject::Create("VelmoExtension")->AddComponent<TQSdk::VelmoExtension>();
  }
  // The game quits; a new one starts on the same data folder.
  void Relaunch() {
    Fresh();
    Restart();
    UseShippedContent();
    Launch();
    StartGame();
  }
  static std::int64_t Gems() { return Mgr().ItemListData().GetItemNum(ConstValue::ITEM_GEM); }
  static UIMainShop* Shop() { return engine::UIManager::Get<UIMainShop>(); }
  static void TapControl(const engine::Component* c) {
    ASSERT_TRUE(c);
    ASSERT_TRUE(c->gameObject()->activeInHierarchy()) << c->gameObject()->name();
    ASSERT_TRUE(engine::InputDriver::TapElement(c->gameObject()));
    Frame();
  }
  // The shop tab of the home tab bar, and the page slid in.
  static void OpenShopTab() {
    auto* bar = engine::UIManager::Get<UIMainTab>();
    ASSERT_TRUE(bar);
    TapControl(bar->tabs[0]->toggle.Get());
    Frame(15);
    ASSERT_TRUE(Shop());
    ASSERT_TRUE(Shop()->isShown());
  }
  // The player scrolls down to the gem offers.
  static const ActivityRewardItem* GemOffer() {
    UIMainShop* shop = Shop();
    shop->Content->SetLocalPosition({0.f, shop->gemspos, 0.f});
    Frame(2);
    for (const auto& view : shop->gemsparent->rewarditems)
      if (view->activity.shopItemData.id == kOffer) return view.Get();
    return nullptr;
  }
  static std::int32_t Bought(const SaveData& record) {
    for (const KCSaveState& s : record.IAP_Item_Purchased)
      if (s.ID == kOffer) return static_cast<std::int32_t>(s.Cnt);
    return 0;
  }
};

TEST_F(ShopRoadTest, AGemOfferBoughtInTheShopIsGrantedOnceAndKeptAcrossARestart) {
  StartGame();
  if (HasFatalFailure()) return;
  OpenShopTab();
  if (HasFatalFailure()) return;
  const std::int64_t gems = Gems();
  const ActivityRewardItem* offer = GemOffer();
  ASSERT_TRUE(offer);
  EXPECT_TRUE(offer->img_reward_discount->activeSelf());  // the first purchase is doubled

  TapControl(offer->img_reward_btn.Get());
  if (HasFatalFailure()) return;
  EXPECT_TRUE(engine::UIManager::IsOpen<UIPayLoading>());
  // The store's two answers come; the dialog waits for the player.
  for (int i = 0; i < 60 && !engine::UIManager::IsOpen<UIBuyLoading>(); ++i) Frame();
  Frame(30);
  EXPECT_FALSE(engine::UIManager::IsOpen<UIPayLoading>());
  EXPECT_EQ(Gems(), gems + 160);
  EXPECT_EQ(engine::SimulatedSdk::ConsumedOrders().size(), 2u);
  auto* dialog = engine::UIManager::Get<UIBuyLoading>();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->txt_content->text(), "You bought 160 Gems.");
  // Saved: the gems, the order and the purchase count, on disk.
  const SaveData disk = RecordOnDisk();
  EXPECT_EQ(disk.Gem, gems + 160);
  EXPECT_EQ(disk.Granted_Orders.size(), 1u);
  EXPECT_EQ(Bought(disk), 1);

  TapControl(dialog->btn_confirm.Get());
  if (HasFatalFailure()) return;
  Frame(90);
  // The rebuilt page shows the offer without its first-purchase badge.
  offer = GemOffer();
  ASSERT_TRUE(offer);
  EXPECT_FALSE(offer->img_reward_discount->activeSelf());
  EXPECT_EQ(Gems(), gems + 160);

  Relaunch();
  if (HasFatalFailure()) return;
  EXPECT_EQ(Gems(), gems + 160);
  EXPECT_EQ(Mgr().ShopData().shopitemdata.find(kOffer)->buycount, 1);
  OpenShopTab();
  if (HasFatalFailure()) return;
  offer = GemOffer();
  ASSERT_TRUE(offer);
  EXPECT_FALSE(offer->img_reward_discount->activeSelf());
}

}  // namespace
}  // namespace game::test
