// The shop tab's page on the shipped shop table, driven through its buttons and the tab bar: its
// sections and offers, the confirmation of an in-game-currency offer, a real-money pack sold out
// for good, and the scroll to a requested offer.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "config/ConstValue.h"
#include "data/DataViewServices.h"
#include "data/ItemListData.h"
#include "data/ShopData.h"
#include "data/ShopManager.h"
#include "engine/panels/UIManager.h"
#include "foundation/EventArgs.h"
#include "foundation/EventListenerManager.h"
#include "foundation/ListenerType.h"
#include "game/home/HomeScreenFixture.h"
#include "ui/home/UIMainShop.h"
#include "ui/home/UIMainTab.h"
#include "ui/home/UIPayLoading.h"

namespace game::test {
namespace {

constexpr std::int32_t kNovice = 1001;
// Shipped layout: the novice card section (140 + 700 + 80), the gem grid (140 + 1000 + 80),
// the cash grid (140 + 1000).
constexpr float kGemsAt = 920.f;
constexpr float kCashAt = 2140.f;
constexpr float kHeight = 3280.f;

class ShopPageTest : public HomeScreenTest {
 protected:
  void SetUp() override {
    HomeScreenTest::SetUp();
    if (HasFatalFailure()) return;
    ISdkFacade::Register(&sdk);
  }
  static UIMainShop* Shop() { return engine::UIManager::Get<UIMainShop>(); }
  static UIMainTab* Bar() { return engine::UIManager::Get<UIMainTab>(); }
  // The home tabs on the map tab, then the shop tab tapped.
  static UIMainShop* OpenThroughTabs() {
    if (!Bar()) engine::UIManager::Open<UIMainTab>();
    Step();
    Tap(Bar()->tabs[0]->toggle.Get());
    Hold(0.5f);  // the page has slid in
    return Shop();
  }
  // The player scrolls the content to local height `y`.
  static void ShowAt(float y) {
    Shop()->Content->SetLocalPosition({0.f, y, 0.f});
    Step();
  }
  static void SetBalance(std::int32_t item, std::int64_t amount) {
    ItemListData& items = Mgr().ItemListData();
    const std::int64_t held = items.GetItemNum(item);
    if (amount > held) items.AddItemNum(item, amount - held);
    if (amount < held) items.DelItemNum(item, static_cast<std::int32_t>(held - amount));
  }
  static std::int64_t Gems() { return Mgr().ItemListData().GetItemNum(ConstValue::ITEM_GEM); }
  static std::int64_t Cash() { return Mgr().ItemListData().GetItemNum(ConstValue::ITEM_MONEY); }
  static std::vector<std::string> Counts(const Activity2* grid) {
    std::vector<std::string> out;
    for (const auto& v : grid->rewarditems) out.push_back(v->txt_reward_count->text());
    return out;
  }
  static float ContentY() { return Shop()->Content->localPosition().y; }
  // Steps `seconds` and returns, per offer of the grid, the largest scale it showed.
  static std::vector<float> PeakScales(const Activity2* grid, float seconds) {
    std::vector<float> peak(grid->rewarditems.size(), 0.f);
    for (int i = 0, n = static_cast<int>(seconds * 100.f); i < n; ++i) {
      engine::PlayerLoop::Step(0.01f);
      for (std::size_t k = 0; k < peak.size(); ++k)
        peak[k] = std::max(peak[k], grid->rewarditems[k]->transform()->localScale().x);
    }
    return peak;
  }
  FakeSdk sdk;
};

TEST_F(ShopPageTest, TheTabOpensThePageWithItsSectionsInTableOrder) {
  UIMainShop* shop = OpenThroughTabs();
  ASSERT_TRUE(shop);
  EXPECT_TRUE(shop->isShown());
  EXPECT_EQ(Bar()->curIndexTab, TabToggles::TabShop);
  EXPECT_EQ(ShopManager::Instance().buyTips, shop->shopBuyTips.Get());
  EXPECT_FALSE(Active(shop->shopBuyTips.Get()));

  // Headers with their titles and backgrounds; one card; the two grids.
  std::vector<std::int32_t> keys;
  for (const auto& [key, header] : shop->types) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_EQ(shop->types.find(1)->Get()->txt_type_name->text(),
            Tr("UIMainShop/ShopBuyTips/txt_tips/SVBundles"));
  EXPECT_EQ(shop->types.find(1)->Get()->img_type_bg->sprite().name, "act_red");
  EXPECT_EQ(shop->types.find(3)->Get()->txt_type_name->text(),
            Tr("UIMainShop/ShopBuyTips/txt_tips/Cash"));
  EXPECT_EQ(shop->types.find(3)->Get()->img_type_bg->sprite().name, "act_blue");
  EXPECT_FLOAT_EQ(shop->gemspos, kGemsAt);
  EXPECT_FLOAT_EQ(shop->cashpos, kCashAt);
  EXPECT_FLOAT_EQ(shop->maxheigth, kHeight);
  // Three headers, the card, the gem grid, the cash grid and two spacers.
  EXPECT_EQ(shop->Content->childCount(), 8);

  ASSERT_EQ(shop->itemobject.size(), 1u);
  const Activity1* card = shop->itemobject.find(kNovice)->Get();
  EXPECT_EQ(card->txt_activtity_money->text(), "$ 0.99");
  EXPECT_EQ(card->txt_activity_buytips->text(), Tr("UIMainShop/LifetimePurchaseLimit"));
  EXPECT_EQ(card->txt_activity_discount->text(), "-80%");
  EXPECT_EQ(card->txt_activity_bg->sprite().name, "shop_novice");

  ASSERT_TRUE(shop->gemsparent);
  ASSERT_TRUE(shop->cashparent);
  EXPECT_EQ(Counts(shop->gemsparent.Get()),
            (std::vector<std::string>{"80", "500", "1200", "2500", "6500", "14000"}));
  EXPECT_EQ(Counts(shop->cashparent.Get()),
            (std::vector<std::string>{"100000", "500000", "1500000"}));
  // A real-money offer shows "$ " and no currency icon; a gem-priced one the gem icon and the
  // bare price. Untouched gem rows are doubled on their first purchase.
  const ActivityRewardItem* gem = shop->gemsparent->rewarditems[0].Get();
  EXPECT_EQ(gem->txt_reward_money->text(), "$ 0.99");
  EXPECT_FALSE(Active(gem->img_reward_moneyicon.Get()));
  EXPECT_TRUE(Active(gem->img_reward_discount));
  EXPECT_EQ(gem->txt_reward_num->text(), "x2");
  const ActivityRewardItem* cash = shop->cashparent->rewarditems[0].Get();
  EXPECT_EQ(cash->txt_reward_money->text(), "150");
  EXPECT_TRUE(Active(cash->img_reward_moneyicon.Get()));
  EXPECT_EQ(cash->img_reward_moneyicon->sprite().name, "ItemIcon_Gems");
  EXPECT_FALSE(Active(cash->img_reward_discount));
  // The templates stay outside the content, shrunk to nothing.
  EXPECT_EQ(shop->Activity2Template->transform()->localScale(), engine::Vector3::zero());
}

// The novice pack is sold once ever: a failed purchase leaves it, a bought one is gone from the
// rebuilt page and stays gone on the next start.
TEST_F(ShopPageTest, ASoldOutOnceEverPackIsGoneAfterTheRebuildAndAFailedOneStays) {
  UIMainShop* shop = OpenThroughTabs();
  ASSERT_TRUE(shop);
  const std::string before = Stored();
  Tap(shop->itemobject.find(kNovice)->Get()->btn_activity_buy.Get());
  EXPECT_TRUE(engine::UIManager::IsOpen<UIPayLoading>());
  ASSERT_EQ(sdk.payArgs, (std::vector<std::string>{"1001", "0.99", "shop/name/1001"}));
  sdk.payFail("cancelled");
  EXPECT_FALSE(engine::UIManager::IsOpen<UIPayLoading>());
  EXPECT_EQ(Stored(), before);
  ASSERT_EQ(shop->itemobject.size(), 1u);
  EXPECT_TRUE(Active(shop->types.find(1)->Get()));

  Tap(shop->itemobject.find(kNovice)->Get()->btn_activity_buy.Get());
  sdk.payOk("{}");
  Step();  // the old build is destroyed at the end of the frame
  EXPECT_TRUE(shop->itemobject.empty());
  EXPECT_EQ(shop->types.find(1), nullptr);
  EXPECT_FLOAT_EQ(shop->gemspos, 0.f);
  EXPECT_FLOAT_EQ(shop->cashpos, 1220.f);
  EXPECT_EQ(shop->Content->childCount(), 5);

  // A new start builds the page without it.
  engine::UIManager::Close<UIMainTab>();
  Step();
  Restart();
  shop = OpenThroughTabs();
  ASSERT_TRUE(shop);
  EXPECT_TRUE(shop->itemobject.empty());
  EXPECT_EQ(shop->types.find(1), nullptr);
}

TEST_F(ShopPageTest, AGemPricedOfferIsConfirmedInTheBoxAndAShortfallScrollsToTheGems) {
  UIMainShop* shop = OpenThroughTabs();
  ASSERT_TRUE(shop);
  SetBalance(ConstValue::ITEM_GEM, 200);
  const std::int64_t cash = Cash();
  ShopBuyTips* box = shop->shopBuyTips.Get();
  ShowAt(1980.f);  // the bottom: the cash grid

  // The close button only hides the box.
  Tap(shop->cashparent->rewarditems[0]->img_reward_btn.Get());
  ASSERT_TRUE(Active(box));
  EXPECT_EQ(box->txt_tips->text(), "Spend 150 Gems on 100000 Cash?");
  Tap(box->btn_tips_close.Get());
  EXPECT_FALSE(Active(box));
  EXPECT_EQ(Gems(), 200);

  Tap(shop->cashparent->rewarditems[0]->img_reward_btn.Get());
  Tap(box->btn_tips_buy.Get());
  EXPECT_FALSE(Active(box));
  EXPECT_EQ(Gems(), 50);
  EXPECT_EQ(Cash(), cash + 100000);
  EXPECT_EQ(RecordOnDisk().Gem, 50);
  EXPECT_EQ(RecordOnDisk().Cash, cash + 100000);

  // 50 gems held: the 1200 gem offer is the first whose amount covers 700 gems.
  Step();
  Tap(shop->cashparent->rewarditems[1]->img_reward_btn.Get());
  Tap(box->btn_tips_buy.Get());
  EXPECT_EQ(Gems(), 50);
  EXPECT_EQ(Cash(), cash + 100000);
  const std::vector<float> peak = PeakScales(shop->gemsparent.Get(), 1.f);
  EXPECT_NEAR(ContentY(), kGemsAt, 0.01f);
  for (std::size_t i = 0; i < peak.size(); ++i)
    EXPECT_NEAR(peak[i], i == 2 ? 1.2f : 1.f, 0.01f) << i;
}

// The box asked for a row directly: the question is built from the row, a second ask waits for
// the box to close, and the buy button buys the row asked for.
TEST_F(ShopPageTest, TheBoxAskedForARowBuildsItsOwnQuestion) {
  UIMainShop* shop = OpenThroughTabs();
  ASSERT_TRUE(shop);
  SetBalance(ConstValue::ITEM_GEM, 200);
  const std::int64_t cash = Cash();
  ShopBuyTips* box = shop->shopBuyTips.Get();

  box->ShowTips(3001);
  ASSERT_TRUE(Active(box));
  EXPECT_EQ(box->txt_tips->text(), "Spend 150 Gems on 100000 Cash?");
  box->ShowTips(3002);  // the box is up: nothing changes
  EXPECT_EQ(box->shopid, 3001);
  EXPECT_EQ(box->txt_tips->text(), "Spend 150 Gems on 100000 Cash?");
  Tap(box->btn_tips_buy.Get());
  EXPECT_FALSE(Active(box));
  EXPECT_EQ(Gems(), 50);
  EXPECT_EQ(Cash(), cash + 100000);

  // Real money is named "$", and the buy button goes to the store instead of granting the gems.
  box->ShowTips(2001);
  EXPECT_EQ(box->txt_tips->text(), "Spend 0.99 $ on 80 Gems?");
  Tap(box->btn_tips_buy.Get());
  EXPECT_FALSE(Active(box));
  EXPECT_EQ(sdk.payArgs, (std::vector<std::string>{"2001", "0.99", "80"}));
  EXPECT_EQ(Gems(), 50);
  sdk.payFail("cancelled");
  EXPECT_EQ(Gems(), 50);
  // An unknown row opens nothing.
  box->ShowTips(999999);
  EXPECT_FALSE(Active(box));

  // The first item that is not id 0 is the one named.
  box->CurrentPriceType = ConstValue::ITEM_GEM;
  box->CurrentPrice = 12.5f;
  box->rewards = {};
  box->rewards.Set(0, 5);
  box->rewards.Set(ConstValue::ITEM_MONEY, 7);
  EXPECT_EQ(box->CreateBuyTips(), "Spend 12.5 Gems on 7 Cash?");
}

// Requests from other screens go through ShopManager::MoveToItem: from another tab it switches to
// the shop tab ("OnChangeMainTab") and the page scrolls when shown; on the shop tab it scrolls at
// once. A plain visit scrolls to the top.
TEST_F(ShopPageTest, ARequestedOfferIsScrolledToAndPops) {
  ASSERT_TRUE(OpenThroughTabs());
  SetBalance(ConstValue::ITEM_GEM, 0);
  SetBalance(ConstValue::ITEM_MONEY, 0);
  const float cashTarget = kHeight + 390.f + 25.f * 8 - 1920.f;
  struct Case {
    const char* what;
    bool fromMapTab;
    std::int32_t section, need;
    bool pop;
    float y;
    int popped;  // index in the section's grid, -1 none
  };
  const Case cases[] = {
      {"gems from the map tab", true, 2, 600, true, kGemsAt, 2},
      {"cash on the shop tab", false, 3, 200000, true, cashTarget, 1},
      {"gems on the shop tab without the pop", false, 2, 100, false, kGemsAt, -1},
      {"cash from the map tab without the pop still pops", true, 3, 50000, false, cashTarget, 0},
  };
  EventRecorder tabs;
  tabs.OnListener({ListenerType::OnChangeMainTab});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.fromMapTab) {
      Tap(Bar()->tabs[2]->toggle.Get());
      Hold(1.f);
      ASSERT_FALSE(DataViewServices::Get().IsShopTabShowing());
    }
    // From the top.
    Shop()->Content->SetLocalPosition({0.f, 0.f, 0.f});
    tabs.seen.clear();
    ShopManager::Instance().MoveToItem(c.section, c.need, c.pop);
    EXPECT_EQ(tabs.seen.size(), c.fromMapTab ? 1u : 0u);
    EXPECT_EQ(Bar()->curIndexTab, TabToggles::TabShop);
    Hold(0.2f);
    EXPECT_NEAR(ContentY(), 0.f, 0.01f);  // nothing moves in the first 0.25 s
    const Activity2* grid = (c.section == 2 ? Shop()->gemsparent : Shop()->cashparent).Get();
    const std::vector<float> peak = PeakScales(grid, 1.f);
    EXPECT_NEAR(ContentY(), c.y, 0.01f);
    for (std::size_t i = 0; i < peak.size(); ++i)
      EXPECT_NEAR(peak[i], static_cast<int>(i) == c.popped ? 1.2f : 1.f, 0.01f) << i;
  }
  // The request was used up: a plain visit goes back to the top.
  Tap(Bar()->tabs[2]->toggle.Get());
  Hold(0.5f);
  Tap(Bar()->tabs[0]->toggle.Get());
  Hold(1.f);
  EXPECT_NEAR(ContentY(), 0.f, 0.01f);
}

}  // namespace
}  // namespace game::test
