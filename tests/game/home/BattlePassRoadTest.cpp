// The premium pass as a player buys it: a new game in a running season, medals from play, the
// map page's pass widget into the pass screen, the premium offer paid through the simulated
// store, a premium reward claimed on its row; then the game starts again from the same data
// folder and both stand, the reward granted once.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "config/AppSettings.h"
#include "config/ConstValue.h"
#include "data/BattlePassData.h"
#include "data/ItemListData.h"
#include "data/SaveData.h"
#include "engine/android/AndroidJava.h"
#include "engine/android/SimulatedSdk.h"
#include "engine/input/InputDriver.h"
#include "engine/panels/UIManager.h"
#include "foundation/GridScroller.h"
#include "game/field/BoardFixture.h"
#include "platform/VelmoExtension.h"
#include "ui/home/HomeScreens.h"
#include "ui/home/UIBattlePass.h"
#include "ui/home/UIMainMap.h"

namespace game::test {
namespace {

constexpr std::int64_t kInSeason1 = 1796083200 + 10 * 86400;  // 2026-12-11, season 1 running

class BattlePassRoadTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    if (HasFatalFailure()) return;
    now_ = kInSeason1;
    Boot();
  }
  void TearDown() override {
    engine::SimulatedSdk::Uninstall();
    engine::AndroidJava::Reset();
    AppSettings::Set({});
    BoardTest::TearDown();
  }
  // The app's start: the simulated store answering at once, the bridge, the home screens.
  void Boot() {
    engine::AndroidJava::Reset();
    AppSettings::Set({});
    engine::SimulatedSdkOptions o;
    o.answerSeconds = 0.f;
    engine::SimulatedSdk::Install(o);
    engine::GameObject::Create("VelmoExtension")->AddComponent<TQSdk::VelmoExtension>();
    RegisterHomeScreens();
    StartGame();
  }
  // The game quits and a new one starts from the same data folder.
  void Relaunch() {
    engine::SimulatedSdk::Uninstall();
    Fresh();
    Restart();
    UseShippedContent();
    Boot();
  }
  static UIBattlePass* Screen() { return engine::UIManager::Get<UIBattlePass>(); }
  static void TapObject(engine::GameObject* go) {
    ASSERT_NE(go, nullptr);
    ASSERT_TRUE(go->activeInHierarchy()) << go->name();
    engine::InputDriver::TapElement(go);
    Frame(2);
  }
  // The map page's pass widget, tapped: the pass screen shows and settles.
  static void OpenFromMap() {
    auto* map = engine::UIManager::Get<UIMainMap>();
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(map->battlePass);
    TapObject(map->battlePass->PanelBattlePass->gameObject());
    ASSERT_NE(Screen(), nullptr);
    Frame(30);
  }
  // A reward slot of the row of `level`: 0 and 1 free, 2 and 3 premium.
  static engine::GameObject* Slot(int level, int slot) {
    const auto cells = Screen()->Scroller()->TranDict();
    const auto it = cells.find(level);
    if (it == cells.end()) return nullptr;
    engine::Transform* t = it->second->Find("Root/ItemRoot_" + std::to_string(slot / 2) + "/Item_" +
                                            std::to_string(slot));
    return t ? t->gameObject() : nullptr;
  }
  static bool Shown(engine::GameObject* slot, const char* child) {
    engine::Transform* t = slot ? slot->transform()->Find(child) : nullptr;
    return t && t->gameObject()->activeInHierarchy();
  }
  static std::int64_t Cash() { return Mgr().ItemListData().GetMoneyNum(); }
  template <class T>
  static bool Active(const engine::Handle<T>& h) {
    return h && h->gameObject()->activeInHierarchy();
  }
  static bool Active(const engine::Transform* t) {
    return t && t->gameObject()->activeInHierarchy();
  }
};

TEST_F(BattlePassRoadTest, PremiumBoughtAndItsRewardClaimedStandAfterARestart) {
  if (HasFatalFailure()) return;
  // Medals from play: pass level 1 (100 of them).
  Mgr().ItemListData().AddItemNum(ConstValue::ITEM_PASS, 100, true, true);
  BattlePassData& pass = Mgr().BattlePassData();
  ASSERT_EQ(pass.Level, 1);

  OpenFromMap();
  if (HasFatalFailure()) return;
  // Before the purchase the premium slot of row 1 only explains itself.
  const std::int64_t cash = Cash();
  TapObject(Slot(1, 2));
  EXPECT_TRUE(Active(Screen()->ItemContent));
  EXPECT_EQ(Cash(), cash);
  EXPECT_FALSE(pass.IsVIP);

  TapObject(Screen()->BtnBuy->gameObject());
  TapObject(Screen()->BtnBuyVip->gameObject());
  Frame(10);  // the store's answer and the grant
  ASSERT_TRUE(pass.IsVIP);
  EXPECT_EQ(engine::SimulatedSdk::ConsumedOrders().size(), 1u);
  // The premium track is on disk before the screen shows it.
  EXPECT_TRUE(RecordOnDisk().KorvaPass_Purchased);
  EXPECT_FALSE(Active(Screen()->BuyVipPanel));
  Frame(30);

  // Row 1's premium reward: 7500 cash, granted and saved once.
  ASSERT_TRUE(Shown(Slot(1, 2), "ReceiveMark"));
  TapObject(Slot(1, 2));
  EXPECT_EQ(Cash(), cash + 7500);
  TapObject(Slot(1, 2));
  EXPECT_EQ(Cash(), cash + 7500);
  {
    const SaveData disk = RecordOnDisk();
    ASSERT_NE(disk.KorvaPass_Reward.find(1), nullptr);
    EXPECT_EQ(disk.KorvaPass_Reward.find(1)->Claim2, 2);
    EXPECT_EQ(disk.Cash, cash + 7500);
  }

  Relaunch();
  if (HasFatalFailure()) return;
  BattlePassData& again = Mgr().BattlePassData();
  EXPECT_TRUE(again.IsVIP);
  EXPECT_EQ(again.Level, 1);
  EXPECT_EQ(Cash(), cash + 7500);
  OpenFromMap();
  if (HasFatalFailure()) return;
  EXPECT_TRUE(Active(Screen()->BtnBuy->transform()->Find("Mark")));
  EXPECT_TRUE(Shown(Slot(1, 2), "GetMark"));
  // Taken stays taken: another tap grants nothing, and the offer does not open.
  TapObject(Slot(1, 2));
  EXPECT_EQ(Cash(), cash + 7500);
  TapObject(Screen()->BtnBuy->gameObject());
  EXPECT_FALSE(Active(Screen()->BuyVipPanel));
  EXPECT_EQ(engine::SimulatedSdk::ConsumedOrders().size(), 0u);  // nothing paid in this run
}

}  // namespace
}  // namespace game::test
