// The daily pack screen and the first purchase gift, driven through their buttons: the online
// packs, a pack taken once a day by advert or purchase (inert after every rebuild until the daily
// reset), failures that change nothing, the countdown to UTC midnight, and the gift's way to the
// shop's gem offers.
#include <gtest/gtest.h>

#include <string>

#include "config/ConstValue.h"
#include "data/DailyPackData.h"
#include "data/FirstRechargeData.h"
#include "data/ItemListData.h"
#include "data/ShopManager.h"
#include "engine/panels/UIManager.h"
#include "foundation/ListenerType.h"
#include "game/data/FixtureTables.h"
#include "game/home/HomeScreenFixture.h"
#include "ui/home/UIDailyPack.h"
#include "ui/home/UIFristRecharge.h"
#include "ui/home/UIMainShop.h"
#include "ui/home/UIMainTab.h"
#include "ui/home/UIPayLoading.h"

namespace game::test {
namespace {

constexpr std::int32_t kCashPack = 5001;    // advert: 2000 cash
constexpr std::int32_t kBoughtPack = 5004;  // 1.99: 200 gems and a card

class PacksTest : public HomeScreenTest {
 protected:
  void SetUp() override {
    HomeScreenTest::SetUp();
    if (HasFatalFailure()) return;
    ISdkFacade::Register(&sdk);
  }
  static UIDailyPack* Open() {
    auto* p = engine::UIManager::Open<UIDailyPack>(engine::UILayer::PopUp);
    Step();
    return p;
  }
  static UIDailyPack* Screen() { return engine::UIManager::Get<UIDailyPack>(); }
  // The shown row of a pack.
  static DailyPackItem* Row(std::int32_t id) {
    const auto& packs = Mgr().DailyPackData().dailyitem;
    std::size_t i = 0;
    for (const auto& [packId, data] : packs) {
      if (!data.IsOnline) continue;
      if (packId == id)
        return i < Screen()->viewitem.size() ? Screen()->viewitem[i].Get() : nullptr;
      ++i;
    }
    return nullptr;
  }
  static bool Taken(std::int32_t id) {
    return Mgr().DailyPackData().dailyitem.find(id)->state == 1;
  }
  static std::int64_t Cash() { return Mgr().ItemListData().GetItemNum(ConstValue::ITEM_MONEY); }
  // The row shows the taken button, with no action on either button.
  static void ExpectTakenLook(const DailyPackItem* row) {
    ASSERT_TRUE(row);
    EXPECT_TRUE(Active(row->btn_claimed.Get()));
    EXPECT_FALSE(Active(row->btn_watch.Get()));
    EXPECT_EQ(row->txt_btntxt->text(), Tr("UIDailyPack/Claimed"));
    EXPECT_EQ(row->btn_claimed->onClick.GetListenerCount(), 0);
    EXPECT_EQ(row->btn_watch->onClick.GetListenerCount(), 0);
    EXPECT_FALSE(Active(row->Effect_Store_GiftTop));
  }
  FakeSdk sdk;
};

TEST_F(PacksTest, OnlyOnlinePacksAreListedAndTheRowsShowTheirOffer) {
  LoadShippedConfigEdited([](const std::string& table, std::string& text) {
    if (table == "DailyApply")
      text += "5006,dailypack/name/5006,0,dailypack_5006,1,0,100001;1,100\n";
  });
  UIDailyPack* screen = Open();
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->layer(), engine::UILayer::PopUp);
  ASSERT_EQ(screen->viewitem.size(), 5u);
  EXPECT_FALSE(Active(screen->DailyPackItemTemplate.Get()));
  for (const auto& row : screen->viewitem) EXPECT_TRUE(Active(row.Get()));

  const DailyPackItem* advert = Row(kCashPack);
  EXPECT_TRUE(Active(advert->btn_watch.Get()));
  EXPECT_FALSE(Active(advert->btn_claimed.Get()));
  EXPECT_TRUE(Active(advert->Effect_Store_GiftTop));
  EXPECT_EQ(advert->txt_present->text(), "100%");
  EXPECT_EQ(advert->txt_value->text(), Tr("UIMainShop/Value"));
  // One reward slot shown with its count and icon; the others hidden.
  engine::Transform* slots = advert->rewardiparent.Get();
  EXPECT_TRUE(slots->GetChild(0)->gameObject()->activeSelf());
  EXPECT_EQ(
      slots->GetChild(0)->Find("txt_count")->gameObject()->GetComponent<engine::Text>()->text(),
      "x2000");
  EXPECT_EQ(slots->GetChild(0)
                ->Find("img_rewardicon")
                ->gameObject()
                ->GetComponent<engine::Image>()
                ->sprite()
                .name,
            "ItemIcon_Money");
  EXPECT_FALSE(slots->GetChild(1)->gameObject()->activeSelf());

  const DailyPackItem* bought = Row(kBoughtPack);
  EXPECT_TRUE(Active(bought->btn_claimed.Get()));
  EXPECT_FALSE(Active(bought->btn_watch.Get()));
  EXPECT_EQ(bought->txt_btntxt->text(), "$ 1.99");
  EXPECT_EQ(bought->txt_itemtitle->text(), Tr("dailypack/name/5004"));
}

// An advert pack: a failed advert changes nothing; a watched one grants once, is saved before the
// row shows it taken, and the row stays inert after rebuilds and a restart until the reset.
TEST_F(PacksTest, AnAdvertPackIsTakenOnceAndStaysInertUntilTheDailyReset) {
  UIDailyPack* screen = Open();
  ASSERT_TRUE(screen);
  const std::int64_t cash = Cash();
  const std::string before = Stored();

  Tap(Row(kCashPack)->btn_watch.Get());
  ASSERT_EQ(sdk.rewardRequests, 1);
  sdk.rewardFail();
  EXPECT_EQ(Cash(), cash);
  EXPECT_FALSE(Taken(kCashPack));
  EXPECT_EQ(Stored(), before);
  EXPECT_TRUE(Active(Row(kCashPack)->btn_watch.Get()));

  Tap(Row(kCashPack)->btn_watch.Get());
  ASSERT_EQ(sdk.rewardRequests, 2);
  sdk.rewardOk();
  EXPECT_EQ(Cash(), cash + 2000);
  EXPECT_EQ(RecordOnDisk().Cash, cash + 2000);
  EXPECT_EQ(RecordOnDisk().Daily_Supply.find(kCashPack)->Claim1, 1);
  ExpectTakenLook(Row(kCashPack));
  // A second answer of the same advert grants nothing.
  sdk.rewardOk();
  EXPECT_EQ(Cash(), cash + 2000);

  // Rebuilt by another pack's change, opened again, and after a restart: still taken.
  Mgr().DailyPackData().UpdateRewardStateById(kBoughtPack);
  ExpectTakenLook(Row(kCashPack));
  screen->CloseSelf();
  Step();
  Restart();
  screen = Open();
  ASSERT_TRUE(screen);
  ExpectTakenLook(Row(kCashPack));
  Tap(Row(kCashPack)->btn_claimed.Get());
  EXPECT_EQ(sdk.rewardRequests, 2);

  // Past UTC midnight the countdown's reset check offers it again.
  now_ += 12 * 3600;
  Hold(1.2f);
  EXPECT_FALSE(Taken(kCashPack));
  EXPECT_TRUE(Active(Row(kCashPack)->btn_watch.Get()));
  EXPECT_TRUE(Active(Row(kCashPack)->Effect_Store_GiftTop));
}

TEST_F(PacksTest, ABoughtPackIsTakenOnlyWhenTheStoreSaysSo) {
  Open();
  Tap(Row(kBoughtPack)->btn_claimed.Get());
  EXPECT_TRUE(engine::UIManager::IsOpen<UIPayLoading>());
  ASSERT_EQ(sdk.payArgs, (std::vector<std::string>{"5004", "1.99", "dailypack/name/5004"}));
  sdk.payFail("cancel");
  EXPECT_FALSE(engine::UIManager::IsOpen<UIPayLoading>());
  EXPECT_FALSE(Taken(kBoughtPack));
  EXPECT_EQ(Row(kBoughtPack)->btn_claimed->onClick.GetListenerCount(), 1);

  Tap(Row(kBoughtPack)->btn_claimed.Get());
  sdk.payOk("{}");
  EXPECT_TRUE(Taken(kBoughtPack));
  EXPECT_EQ(RecordOnDisk().Daily_Supply.find(kBoughtPack)->Claim1, 1);
  ExpectTakenLook(Row(kBoughtPack));
}

TEST_F(PacksTest, TheCountdownShowsHoursAndMinutesToUtcMidnight) {
  const std::int64_t midnight = kNoon - 12 * 3600 + 86400;
  struct Case {
    std::int64_t now;
    const char* text;
  } cases[] = {
      {kNoon, "Refreshes in 12h 0m"},
      {midnight - 30, "Refreshes in 0h 0m"},
      {midnight - 3600 - 61, "Refreshes in 1h 1m"},
      {midnight, "Refreshes in 24h 0m"},
  };
  UIDailyPack* screen = Open();
  for (const Case& c : cases) {
    now_ = c.now;
    Hold(1.1f);
    EXPECT_EQ(screen->txt_time_num->text(), c.text);
  }
}

TEST_F(PacksTest, TheFirstPurchaseGiftLeadsToTheShopsGemsAndItsCloseChangesNothing) {
  engine::UIManager::Open<UIMainTab>();
  Step();
  EventRecorder tabs;
  tabs.OnListener({ListenerType::OnChangeMainTab});
  auto* gift = engine::UIManager::Open<UIFristRecharge>(engine::UILayer::PopUp);
  ASSERT_TRUE(gift);
  EXPECT_EQ(gift->txt_heroname->text(), Tr("hero/name/10403"));
  EXPECT_EQ(gift->txt_title->text(), Tr("UIFristRecharge/Title"));
  EXPECT_EQ(gift->txt_btn->text(), Tr("UIFristRecharge/GoToShop"));
  const std::string before = Stored();
  // The backdrop, away from the box.
  engine::InputDriver::Tap(20.f, 20.f);
  Step();
  EXPECT_FALSE(engine::UIManager::IsOpen<UIFristRecharge>());
  EXPECT_TRUE(tabs.seen.empty());
  EXPECT_EQ(Stored(), before);

  gift = engine::UIManager::Open<UIFristRecharge>(engine::UILayer::PopUp);
  Tap(gift->btn_gotoshop.Get());
  EXPECT_FALSE(engine::UIManager::IsOpen<UIFristRecharge>());
  EXPECT_EQ(tabs.seen.size(), 1u);
  Hold(1.f);
  auto* shop = engine::UIManager::Get<UIMainShop>();
  ASSERT_TRUE(shop);
  EXPECT_TRUE(shop->isShown());
  EXPECT_NEAR(shop->Content->localPosition().y, shop->gemspos, 0.01f);
  EXPECT_EQ(Mgr().FirstRechargeData().state, 0);
  EXPECT_EQ(Stored(), before);
}

}  // namespace
}  // namespace game::test
