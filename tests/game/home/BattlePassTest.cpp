// The battle pass screen and the map page's pass widget on a small season table: the season's
// countdown up to and past its end, the premium offer and its refusal once the season is over,
// the level-up replay and the first scroll, and the widget's bar with its count-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "data/BattlePassData.h"
#include "data/GameDataMgr.h"
#include "engine/panels/UIManager.h"
#include "engine/scene/GameObject.h"
#include "foundation/EventListenerManager.h"
#include "foundation/GridScroller.h"
#include "foundation/ListenerType.h"
#include "foundation/NumberUtil.h"
#include "game/home/HomeScreenFixture.h"
#include "platform/ProductManager.h"
#include "ui/home/UIBattlePass.h"
#include "ui/home/UIMainBattlePass.h"

namespace game::test {
namespace {

constexpr std::int64_t kDay = 86400;
constexpr std::int64_t kSeason1 = 1796083200;            // 2026-12-01 00:00:00 UTC, 42 days
constexpr std::int64_t kSeason2 = kSeason1 + 90 * kDay;  // 2027-03-01, after a gap

// ID,SeasonTitle,StartTime,Duration
const char* const kSeasons =
    "1,s1,2026-12-01 00:00:00,42\n"
    "2,s2,2027-03-01 00:00:00,42\n";
// ID,Season,Level,Exp,Award1,Award2,IsSpecial
const char* const kLevels =
    "1001,1,1,100,100001;2500,100001;7500,0\n"
    "1002,1,2,110,200001;15,200001;50,0\n"
    "1003,1,3,10,400001;130,540001;1,1\n"
    "1004,1,4,12,100001;4000,100001;12000,0\n"
    "1005,1,5,140,540001;1;200001;30,540001;2;200001;60,1\n"
    "1006,1,6,150,100001;100,100001;300,0\n"
    "1007,1,7,160,200001;15,200001;50,0\n"
    "1008,1,8,170,400001;160,400001;480,0\n"
    "2001,2,1,50,100001;1,100001;2,0\n";

class BattlePassTest : public HomeScreenTest {
 protected:
  void SetUp() override {
    HomeScreenTest::SetUp();
    if (HasFatalFailure()) return;
    LoadShippedConfigEdited([](const std::string& table, std::string& text) {
      if (table == "BattlePass") text = text.substr(0, text.find('\n') + 1) + kSeasons;
      if (table == "BattlePassLevel") text = text.substr(0, text.find('\n') + 1) + kLevels;
    });
    ISdkFacade::Register(&sdk);
    now_ = kSeason1 + 9 * kDay + kDay / 2;
  }
  static BattlePassData& Pass() { return GameDataMgr::Instance().BattlePassData(); }
  static UIBattlePass* Open() {
    auto* screen = engine::UIManager::Open<UIBattlePass>(engine::UILayer::PopUp);
    Step();
    return screen;
  }
  static std::string Text(const engine::Component* c, const char* path) {
    const engine::Transform* t = c ? c->transform()->Find(path) : nullptr;
    const auto* text = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : "(no text at " + std::string(path) + ")";
  }
  static bool ChildShown(const engine::Component* c, const char* path) {
    const engine::Transform* t = c ? c->transform()->Find(path) : nullptr;
    return t && t->gameObject()->activeInHierarchy();
  }
  // The text of the newest toast.
  static std::string LastToast() {
    engine::GameObject* root = engine::UIManager::Root();
    std::string text;
    for (engine::Transform* child : root->transform()->children())
      if (child->gameObject()->name() == "ToastNode")
        if (auto* t = child->gameObject()->GetComponentInChildren<engine::Text>()) text = t->text();
    return text;
  }
  static int ShownTicks(const engine::Transform* lineRoot) {
    int n = 0;
    for (int i = 0; i < lineRoot->childCount(); ++i)
      n += lineRoot->GetChild(i)->gameObject()->activeSelf();
    return n;
  }
  FakeSdk sdk;
};

TEST_F(BattlePassTest, CountdownShowsTimeLeftAndSeasonEndedOnceOver) {
  const std::string ended = Tr("UiBattlePass/SeasonEnded");
  struct Case {
    const char* what;
    std::int64_t now;
    std::string timeLeft;
    bool counting;
  } cases[] = {
      {"running", kSeason1 + 9 * kDay + kDay / 2, "Ends in: 32d 12h 0m", true},
      {"last minute", kSeason1 + 42 * kDay - 90, "Ends in: 0d 0h 1m", true},
      {"finished, the next season still to come", kSeason1 + 50 * kDay, ended, false},
      {"finished, no next season", kSeason2 + 50 * kDay, ended, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    now_ = c.now;
    Restart();
    UIBattlePass* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->TimeLeft->text(), c.timeLeft);
    EXPECT_EQ(screen->IsInvoking("TimeCountDown"), c.counting);
    EXPECT_EQ(screen->TimeLeft->text().find('-'), std::string::npos);
    screen->OnBtnClose();
    Step();
  }

  // A season that ends while the screen shows: ended, and the countdown stops.
  now_ = kSeason1 + 42 * kDay - 2;
  Restart();
  UIBattlePass* screen = Open();
  EXPECT_EQ(screen->PassLeftTime->text(), "Battle Pass validity: 0d 0h 0m");
  now_ += 3;
  Hold(1.1f);
  EXPECT_EQ(screen->TimeLeft->text(), ended);
  EXPECT_EQ(screen->PassLeftTime->text(), ended);
  EXPECT_FALSE(screen->IsInvoking("TimeCountDown"));
}

TEST_F(BattlePassTest, PremiumOfferShowsTheSeasonsTotalsAndPaysForRow4001) {
  UIBattlePass* screen = Open();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->SeasonNum->text(), "Season 1");
  Tap(screen->BtnBuy.Get());
  ASSERT_TRUE(Active(screen->BuyVipPanel));
  const std::string all = "Root/Effect/Root/all/";
  // Premium: gems 50 + 60 + 50, cash 7500 + 12000 + 300, troop boxes (quality 2) 1 + 2,
  // honour 480; nothing on the other lines.
  const std::vector<std::string> totals = {
      "x160", "x" + NumberUtil::UnitFormat(19800), "x3", "x0", "x0", "x0", "x480"};
  for (int k = 0; k < UIBattlePass::kCounters; ++k)
    EXPECT_EQ(
        Text(screen->BuyVipPanel.Get(), (all + "title_" + std::to_string(k + 1) + "/Text").c_str()),
        totals[static_cast<std::size_t>(k)])
        << "line " << k + 1;
  EXPECT_EQ(Text(screen->BuyVipPanel.Get(), (all + "title_big/Text").c_str()),
            Tr("item/name/540001"));
  EXPECT_EQ(screen->SeasonRewardTip->text(), "Unlock the premium rewards of season 1");
  EXPECT_EQ(Text(screen->BtnBuyVip.Get(), "Text"), "$ 9.99");

  Tap(screen->BtnBuyVip.Get());
  EXPECT_EQ(sdk.payArgs, (std::vector<std::string>{"4001", "9.99", "Premium Pass"}));
  EXPECT_FALSE(Pass().IsVIP);  // nothing before the store's answer
  EXPECT_TRUE(Active(screen->BuyVipPanel));

  // The store's answer: the grant opens the premium track and the screen refills.
  ASSERT_TRUE(ProductManager::Instance().SendProductReward(
      QovPayResultInfo{std::string("order-1"), std::string("4001")}));
  Step();
  EXPECT_TRUE(Pass().IsVIP);
  EXPECT_FALSE(Active(screen->BuyVipPanel));
  EXPECT_TRUE(ChildShown(screen->BtnBuy.Get(), "Mark"));
  EXPECT_FALSE(ChildShown(screen->BtnBuy.Get(), "Icon"));
  // Owned: the offer stays shut.
  Tap(screen->BtnBuy.Get());
  EXPECT_FALSE(Active(screen->BuyVipPanel));
}

TEST_F(BattlePassTest, NoPaymentOnceTheSeasonIsOver) {
  // Finished before the screen opens: the offer does not open.
  now_ = kSeason1 + 50 * kDay;
  UIBattlePass* screen = Open();
  Tap(screen->BtnBuy.Get());
  EXPECT_FALSE(Active(screen->BuyVipPanel));
  EXPECT_EQ(LastToast(), Tr("UiBattlePass/SeasonEnded"));
  screen->OnBtnClose();
  Step();

  // Finished while the offer shows: the buy button pays nothing and shuts the offer.
  now_ = kSeason1 + 42 * kDay - 60;
  Restart();
  screen = Open();
  Tap(screen->BtnBuy.Get());
  ASSERT_TRUE(Active(screen->BuyVipPanel));
  now_ += 120;
  Tap(screen->BtnBuyVip.Get());
  EXPECT_TRUE(sdk.payArgs.empty());
  EXPECT_FALSE(Active(screen->BuyVipPanel));
  EXPECT_FALSE(Pass().IsVIP);
}

TEST_F(BattlePassTest, OfferLinesByItem) {
  const struct {
    std::int32_t id;
    int line;
  } cases[] = {{200001, 0}, {100001, 1}, {400001, 6}, {510001, 5},
               {540001, 2}, {510005, 3}, {540002, 4}, {999999, 0}};
  for (const auto& c : cases) EXPECT_EQ(UIBattlePass::CountItemNum(c.id), c.line) << c.id;
}

TEST_F(BattlePassTest, FillReplaysAtMostThreeLevelUpsAndScrollsToThePassLevel) {
  BattlePassData& pass = Pass();
  pass.Level = 5;
  pass.lastLevel = 1;
  std::vector<std::int64_t> replayed;
  EventListenerManager::Instance().AddEventListener(
      ListenerType::OnBattlePassLvUp, this,
      [&](const EventArgs& a) { replayed.push_back(a.GetInteger(0).value_or(-1)); });
  UIBattlePass* screen = Open();
  EXPECT_EQ(pass.lastLevel, 2);
  ASSERT_FALSE(replayed.empty());
  EXPECT_EQ(replayed.front(), 3);
  EXPECT_EQ(screen->LevelText->text(), "6");
  Hold(0.7f);
  // Row 5 in view: (5 - 1) x 384 - 280.
  EXPECT_FLOAT_EQ(screen->Content->anchoredPosition().y, 1256.f);
  EXPECT_EQ(pass.lastLevel, 5);

  // Shown again with nothing new: the list goes to the claimable row, row 1, at the top.
  screen->OnBtnClose();
  Step();
  screen = Open();
  Hold(0.7f);
  EXPECT_EQ(screen->availableLv, 1);
  EXPECT_FLOAT_EQ(screen->Content->anchoredPosition().y, 0.f);
  EXPECT_EQ(std::count(replayed.begin(), replayed.end(), 3), 1);
  EventListenerManager::Instance().RemoveEventListener(this);
}

// The rows on screen take the pass level and the premium flag as they stand in the data view.
TEST_F(BattlePassTest, UpdateListHandsEveryRowTheLevelAndThePremiumFlag) {
  BattlePassData& pass = Pass();
  pass.Level = 1;
  pass.lastLevel = 1;
  UIBattlePass* screen = Open();
  ASSERT_NE(screen, nullptr);
  Hold(0.7f);
  pass.IsVIP = true;
  pass.Level = 3;
  screen->UpdateList();
  int rows = 0;
  for (const auto& [index, cell] : screen->Scroller()->TranDict()) {
    auto* row = cell->gameObject()->GetComponent<UiBattlePassItem>();
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->IsVip) << index;
    if (row->IsTitle()) continue;
    ++rows;
    const bool reached = row->Level() <= 3;
    EXPECT_EQ(row->IsReach, reached) << index;
    // A premium slot is locked only above the pass level now.
    EXPECT_EQ(row->LockMarks[2]->activeSelf(), !reached) << index;
  }
  EXPECT_GE(rows, 3);
}

TEST_F(BattlePassTest, WidgetCountsMedalsUpThenJumpsToTheNewLevel) {
  BattlePassData& pass = Pass();
  pass.Level = 2;
  pass.Exp = 8;
  UIMainBattlePass* widget = UIMainBattlePass::Build("UIMainBattlePass", Canvas());
  Step();
  EXPECT_EQ(widget->TextLevel->text(), "3");
  EXPECT_EQ(widget->TextProgress->text(), "8/10");
  EXPECT_EQ(ShownTicks(widget->SliderBattlePass->transform()->Find("lineRoot")), 9);
  EXPECT_TRUE(Active(widget->ReceiveMark));

  pass.AddExp(6);  // level 3 with 4 of the 12 for level 4
  EXPECT_EQ(widget->canvas->sortingOrder, 101);
  std::vector<std::string> seen;
  const float start = engine::Time::time();
  for (float t = 0.f; t < 2.2f; t += 0.01f) {
    engine::PlayerLoop::Step(0.01f);
    const std::string shown = widget->TextLevel->text() + " " + widget->TextProgress->text();
    if (seen.empty() || seen.back() != shown) seen.push_back(shown);
    if (shown == "3 9/10") {
      EXPECT_GE(engine::Time::time() - start, 1.29f);
    }
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"3 8/10", "3 9/10", "3 10/10", "4 4/12"}));
  EXPECT_EQ(widget->canvas->sortingOrder, 99);

  // Claiming every reached free reward takes the mark off at once.
  for (int level = 1; level <= 3; ++level) pass.ReceiveAward(level, 1);
  EXPECT_FALSE(Active(widget->ReceiveMark));

  // At the last level: a full bar that reads MAX.
  pass.Level = pass.MaxLevel;
  pass.Exp = 0;
  EventListenerManager::Instance().Trigger(ListenerType::OnBuyBattlePassVip);
  EXPECT_EQ(widget->TextProgress->text(), Tr("UiBattlePass/Max"));
  EXPECT_EQ(widget->TextLevel->text(), "8");
  EXPECT_FLOAT_EQ(widget->SliderBattlePass->value(), 1.f);
  EXPECT_EQ(ShownTicks(widget->SliderBattlePass->transform()->Find("lineRoot")), 9);
}

}  // namespace
}  // namespace game::test
