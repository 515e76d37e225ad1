// The purchase and currency prompts, driven through their buttons: the shortage prompt's offers
// and its way to the shop, the pay-waiting panel's time-out, the purchase result dialog as the
// product grant opens it, and the confirmation dialog.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "config/ConfigRecords.h"
#include "data/FirstRechargeData.h"
#include "data/ShopData.h"
#include "data/ShopManager.h"
#include "foundation/ListenerType.h"
#include "game/home/HomeScreenFixture.h"
#include "platform/ProductManager.h"
#include "ui/home/UIBuyDiamondTips.h"
#include "ui/home/UIBuyLoading.h"
#include "ui/home/UICommonTips.h"
#include "ui/home/UIPayLoading.h"

namespace game::test {
namespace {

// Real-money gem rows of 80, 500 (doubled on its first purchase) and 1200 gems, a real-money row
// whose Name is no amount, and one cash row each for gems and for real money.
const std::string kShop =
    "2000,9000x,,1,2,shop_gems_6,0,0.5,0,0,0,200001;9000\n"
    "2001,80,,1,2,shop_gems_1,0,0.99,0,0,0,200001;80\n"
    "2002,500,x2,1,2,shop_gems_2,0,4.99,1,0,0,200001;500\n"
    "2003,1200,,1,2,shop_gems_3,0,9.99,0,0,0,200001;1200\n"
    "3001,100000,,1,3,shop_cash_1,200001,150,0,0,0,100001;100000\n"
    "3002,500000,,1,3,shop_cash_2,0,2.99,0,0,0,100001;500000\n";

class PromptsTest : public HomeScreenTest {
 protected:
  void SetUp() override {
    HomeScreenTest::SetUp();
    ISdkFacade::Register(&sdk);
  }
  static UIBuyDiamondTips* Prompt() {
    return engine::UIManager::Open<UIBuyDiamondTips>(engine::UILayer::PopUp);
  }
  static std::string Count(const UIBuyDiamondTips* p, int i) {
    return p->rewardItems[static_cast<std::size_t>(i)]->txt_reward_count->text();
  }
  FakeSdk sdk;
};

TEST_F(PromptsTest, TheGemPromptOffersTheSmallestCoveringPackAndTheLargest) {
  LoadFixtureConfig({{"Shop", kShop}});
  struct Case {
    std::int64_t lack;
    bool firstPurchaseMade;  // of the 500-gem row, doubled until then
    const char* first;
    const char* second;
    bool badge;
  };
  const Case cases[] = {
      {300, true, "500", "1200", false},  {5000, true, "1200", "1200", false},
      {800, false, "500", "1200", true},  {1100, false, "1200", "1200", false},
      {1000, false, "500", "1200", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.lack) + (c.firstPurchaseMade ? "" : ", doubled"));
    Mgr().ShopData().shopitemdata.find(2002)->buycount = c.firstPurchaseMade ? 1 : 0;
    UIBuyDiamondTips* p = Prompt();
    ASSERT_TRUE(p);
    p->SetData(c.lack, UIBuyDiamondTips::kGem, {});
    EXPECT_EQ(Count(p, 0), c.first);
    EXPECT_EQ(Count(p, 1), c.second);
    const ActivityRewardItem* first = p->rewardItems[0].Get();
    EXPECT_EQ(first->img_reward_discount->activeSelf(), c.badge);
    if (c.badge) {
      EXPECT_EQ(first->txt_reward_num->text(), "x2");
    }
    EXPECT_EQ(first->txt_reward_money->text(),
              std::string("$ ") + (c.first[0] == '5' ? "4.99" : "9.99"));
    EXPECT_EQ(first->img_reward_icon->sprite().name,
              c.first[0] == '5' ? "shop_gems_2" : "shop_gems_3");
  }
}

TEST_F(PromptsTest, ACashShortfallGoesToTheCashSectionAfterAnEarlierGemFill) {
  LoadFixtureConfig({{"Shop", kShop}});
  EventRecorder tabs;
  tabs.OnListener({ListenerType::OnChangeMainTab});
  UIBuyDiamondTips* p = Prompt();
  ASSERT_TRUE(p);
  const std::string gemTitle = p->TitleText->text();
  int closed = 0;
  p->SetData(100, UIBuyDiamondTips::kGem, [&closed] { ++closed; });
  // The prompt opened again for cash, as the arrange screen does it.
  p->upView(50000, IBuyDiamondTips::kCash);
  EXPECT_EQ(p->mType, IBuyDiamondTips::kCash);
  EXPECT_EQ(p->mLackNum, 50000);
  EXPECT_EQ(p->TitleText->text(), Tr("UITavern/CashSupply"));
  // Only the real-money cash row is offered.
  EXPECT_EQ(Count(p, 0), "500000");
  EXPECT_EQ(Count(p, 1), "500000");

  Tap(p->btn_more.Get());
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(engine::UIManager::IsOpen<UIBuyDiamondTips>());
  // The shop is asked for the cash section; it is not built, so the home tabs are told.
  EXPECT_EQ(ShopManager::Instance().evenid, IBuyDiamondTips::kCash);
  EXPECT_EQ(ShopManager::Instance().needNum, 50000);
  ASSERT_EQ(tabs.seen.size(), 1u);

  // A gem fill after it shows the layout's title again.
  p = Prompt();
  p->upView(10, UIBuyDiamondTips::kGem);
  EXPECT_EQ(p->TitleText->text(), gemTitle);
  EXPECT_EQ(Count(p, 0), "80");
}

// The shipped cash packs are priced in gems: a cash shortfall has no pack to offer, only the way
// to the shop.
TEST_F(PromptsTest, ASectionWithoutRealMoneyPacksShowsNoOffer) {
  UIBuyDiamondTips* p = Prompt();
  p->upView(1000, IBuyDiamondTips::kCash);
  EXPECT_FALSE(Active(p->rewardItems[0]));
  EXPECT_FALSE(Active(p->rewardItems[1]));
  EXPECT_TRUE(Active(p->btn_more));
  // A gem shortfall after it shows both views again.
  p->upView(1000, UIBuyDiamondTips::kGem);
  EXPECT_TRUE(Active(p->rewardItems[0]));
  EXPECT_TRUE(Active(p->rewardItems[1]));
}

TEST_F(PromptsTest, AnOfferBuysItsRowAndTheSuccessCountsThePurchase) {
  LoadFixtureConfig({{"Shop", kShop}});
  EventRecorder shop;
  shop.OnListener({ListenerType::OnInitShopView});
  UIBuyDiamondTips* p = Prompt();
  p->SetData(300, UIBuyDiamondTips::kGem, {});
  Tap(p->rewardItems[0]->img_reward_btn.Get());
  EXPECT_FALSE(engine::UIManager::IsOpen<UIBuyDiamondTips>());
  EXPECT_TRUE(engine::UIManager::IsOpen<UIPayLoading>());
  EXPECT_EQ(sdk.payArgs, (std::vector<std::string>{"2002", "4.99", "500"}));
  ASSERT_TRUE(sdk.payOk);
  sdk.payOk("{}");
  EXPECT_FALSE(engine::UIManager::IsOpen<UIPayLoading>());
  EXPECT_EQ(Mgr().ShopData().shopitemdata.find(2002)->buycount, 1);
  EXPECT_EQ(shop.seen.size(), 1u);
  // The close button only closes.
  p = Prompt();
  Tap(p->btn_tips_close.Get());
  EXPECT_FALSE(engine::UIManager::IsOpen<UIBuyDiamondTips>());
  EXPECT_EQ(ShopManager::Instance().evenid, 0);
}

TEST_F(PromptsTest, AnUnansweredPurchaseClosesThePayPanelAfterThirtySecondsAlsoWhilePaused) {
  UIHelp::PayForProduct("2002", "4.99", "500");
  ASSERT_TRUE(engine::UIManager::IsOpen<UIPayLoading>());
  engine::Time::SetTimeScale(0.f);
  StepReal(29.9f);
  EXPECT_TRUE(engine::UIManager::IsOpen<UIPayLoading>());
  StepReal(0.2f);
  EXPECT_FALSE(engine::UIManager::IsOpen<UIPayLoading>());
  engine::Time::SetTimeScale(1.f);
}

TEST_F(PromptsTest, TheResultDialogOfABoughtGemPackCompletesTheFirstPurchaseOnClose) {
  const auto* row = EntityData_IAPCfgMgr::Instance().GetDataByID(2002);
  ASSERT_TRUE(row);
  ProductManager::Instance().SendProductReward(*row);
  auto* dialog = engine::UIManager::Get<UIBuyLoading>();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->layer(), engine::UILayer::PopUp);
  // The first purchase of the row is doubled.
  EXPECT_EQ(dialog->txt_content->text(), "You bought 1000 Gems.");
  EXPECT_EQ(dialog->txt_title->text(), Tr("UITavern/Purchase"));
  EXPECT_EQ(dialog->txt_confirm->text(), Tr("UITavern/Confirm"));
  EXPECT_TRUE(Active(dialog->PopupUI));
  EXPECT_FALSE(Active(dialog->Longding));
  EXPECT_EQ(Mgr().FirstRechargeData().state, 0);
  Tap(dialog->img_close.Get());
  EXPECT_FALSE(engine::UIManager::IsOpen<UIBuyLoading>());
  EXPECT_EQ(Mgr().FirstRechargeData().state, 2);
}

TEST_F(PromptsTest, TheResultDialogsCloseActionIsToldWhetherATypeTextCame) {
  IBuyLoadingScreen* slot = IBuyLoadingScreen::Get();
  ASSERT_TRUE(slot);
  for (const std::optional<std::string>& type :
       {std::optional<std::string>("Gems"), std::optional<std::string>()}) {
    SCOPED_TRACE(type.value_or("no type"));
    std::vector<bool> calls;
    slot->SetData("Gem Drop", type, [&calls](bool soon) { calls.push_back(soon); });
    auto* dialog = engine::UIManager::Get<UIBuyLoading>();
    ASSERT_TRUE(dialog);
    Tap(dialog->btn_confirm.Get());
    EXPECT_FALSE(engine::UIManager::IsOpen<UIBuyLoading>());
    EXPECT_EQ(calls, std::vector<bool>{type.has_value()});
  }
}

TEST_F(PromptsTest, TheConfirmationRunsItsActionOnlyOnConfirm) {
  int confirmed = 0;
  auto* tips = engine::UIManager::Open<UICommonTips>();
  ASSERT_TRUE(tips);
  const std::string layoutTitle = tips->tipsTitle->text();
  tips->SetData("Spend 100 gems?", "", [&confirmed] { ++confirmed; });
  EXPECT_EQ(tips->txt_tips->text(), "Spend 100 gems?");
  EXPECT_EQ(tips->tipsTitle->text(), layoutTitle);
  // The backdrop, away from the dialog.
  engine::InputDriver::Tap(20.f, 20.f);
  Step();
  EXPECT_FALSE(engine::UIManager::IsOpen<UICommonTips>());
  EXPECT_EQ(confirmed, 0);

  tips = engine::UIManager::Open<UICommonTips>();
  tips->SetData("Spend 100 gems?", Tr("UITavern/Purchase"), [&confirmed] { ++confirmed; });
  EXPECT_EQ(tips->tipsTitle->text(), Tr("UITavern/Purchase"));
  Tap(tips->btn_tips_ok.Get());
  EXPECT_EQ(confirmed, 1);
  EXPECT_FALSE(engine::UIManager::IsOpen<UICommonTips>());
}

}  // namespace
}  // namespace game::test
