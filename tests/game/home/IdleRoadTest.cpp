// The idle reward of a new game as a player meets it: the game starts from an empty data
// folder, an hour passes on the game clock while the player is away, the safe on the home
// screen is tapped where it shows and the reward collected; a second collection right after
// grants nothing, and the grant stands in the store.
#include <gtest/gtest.h>

#include "config/ConstValue.h"
#include "data/ItemListData.h"
#include "data/PlayerDataInfo.h"
#include "data/SaveData.h"
#include "engine/input/InputDriver.h"
#include "engine/panels/UIManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "foundation/EventArgs.h"
#include "foundation/EventListenerManager.h"
#include "foundation/ListenerType.h"
#include "game/field/BoardFixture.h"
#include "ui/home/HomeScreens.h"
#include "ui/home/SafeBoxItem.h"
#include "ui/home/UIOfflineLayer.h"

namespace game::test {
namespace {

class IdleRoadTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    RegisterHomeScreens();
  }
  static std::int64_t Cash() { return Mgr().ItemListData().GetMoneyNum(); }
  static std::int64_t Gems() { return Mgr().ItemListData().GetGemNum(); }
  static UIOfflineLayer* Screen() { return engine::UIManager::Get<UIOfflineLayer>(); }
  // The player's tap on the safe where the home camera shows it.
  static void TapSafe(const SafeBoxItem* safe) {
    ASSERT_NE(engine::Camera::main(), nullptr);
    const engine::Vector3 s =
        engine::Camera::main()->WorldToScreenPoint(safe->CubeCollider->transform()->position());
    ASSERT_GT(s.z, 0.f);
    ASSERT_TRUE(s.x > 0.f && s.x < engine::Screen::width() && s.y > 0.f &&
                s.y < engine::Screen::height())
        << s.x << ", " << s.y;
    engine::InputDriver::Tap(s.x, s.y);
    Frame(3);
  }
  static void Collect() {
    ASSERT_NE(Screen(), nullptr);
    ASSERT_TRUE(engine::InputDriver::TapElement(Screen()->BtnCollect->gameObject()));
    Frame(2);
  }
};

TEST_F(IdleRoadTest, AnHourAwayIsCollectedOnce) {
  StartGame();
  if (HasFatalFailure()) return;
  ASSERT_EQ(Mgr().PlayerData().Stage(), 1);
  if (!engine::Camera::main()) {
    // The home half's own camera comes with its city map; until then one stands in where the
    // home camera looks from.
    engine::GameObject* cam = engine::GameObject::Create(
        "Home Camera", engine::GameObject::Find(GameMain::kHomeScene)->transform());
    cam->transform()->SetPosition({0.f, 30.f, -40.f});
    cam->transform()->SetLocalEulerAngles({35.f, 0.f, 0.f});
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>();
  }
  // The map page holds the safe; its first rebuild starts the idle clock.
  SafeBoxItem* safe =
      SafeBoxItem::Build("SafeBoxItem", engine::UIManager::LayerRoot(engine::UILayer::Common));
  Frame(2);
  EXPECT_EQ(safe->look(), SafeBoxItem::Look::Empty);
  EXPECT_EQ(RecordOnDisk().Offline_Claim_Point, now_);
  const std::int64_t cash = Cash();
  const std::int64_t gems = Gems();

  // An hour away; back on the map tab the safe has filled.
  now_ += 3600;
  EventListenerManager::Instance().Trigger(ListenerType::OnSelectedTab,
                                           EventArgs::Of(std::string(SafeBoxItem::kMapTab)));
  EXPECT_EQ(safe->look(), SafeBoxItem::Look::Little);

  TapSafe(safe);
  if (HasFatalFailure()) return;
  ASSERT_NE(Screen(), nullptr);
  EXPECT_EQ(Screen()->layer(), engine::UILayer::PopUp);
  EXPECT_EQ(Screen()->TextMoney->text(), "500");  // stage 1: 500 cash and 1 gem an hour
  EXPECT_EQ(Screen()->TextGem->text(), "1");
  Collect();
  if (HasFatalFailure()) return;
  EXPECT_EQ(Screen(), nullptr);
  EXPECT_EQ(Cash(), cash + 500);
  EXPECT_EQ(Gems(), gems + 1);
  EXPECT_EQ(safe->look(), SafeBoxItem::Look::Empty);

  // Right after: nothing more to collect, whichever way the screen opens.
  TapSafe(safe);
  if (HasFatalFailure()) return;
  Collect();
  if (HasFatalFailure()) return;
  engine::UIManager::OpenByName(UIOfflineLayer::kName);  // as the map page's BtnMap does
  Collect();
  if (HasFatalFailure()) return;
  EXPECT_EQ(Cash(), cash + 500);
  EXPECT_EQ(Gems(), gems + 1);

  // The grant and the last claim stand in the store.
  const SaveData disk = RecordOnDisk();
  EXPECT_EQ(disk.Offline_Claim_Point, now_);
  EXPECT_EQ(disk.Cash, cash + 500);
  EXPECT_EQ(disk.Gem, gems + 1);
}

}  // namespace
}  // namespace game::test
