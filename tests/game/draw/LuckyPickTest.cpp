// The lucky pick opened by the arrange screen's buy button with a full lucky bar: three
// different cards, the free take and the paid ones, each granted at its row's level and flown
// onto the board, the refreshes and their gating, the lock against a second tap, and a lucky
// group that cannot deal three cards.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "battle/field/SoldierMerge.h"
#include "battle/field/Team.h"
#include "config/ConfigManager.h"
#include "config/DrawConfigCheck.h"
#include "data/PlatformData.h"
#include "engine/input/InputDriver.h"
#include "engine/ui/Text.h"
#include "game/draw/DrawCardFixture.h"
#include "game/foundation/LogCapture.h"
#include "ui/draw/UIDrawCardLucky.h"

namespace game::test {
namespace {

constexpr const char* kArrange = "UIBattleArrange";
constexpr const char* kLucky = "UIDrawCardLucky";

UIDrawCardLucky* Lucky() { return engine::UIManager::Get<UIDrawCardLucky>(); }
std::int64_t Gems() { return GameDataMgr::Instance().ItemListData().GetGemNum(); }
void SetGems(std::int64_t gems) {
  ItemListData& items = GameDataMgr::Instance().ItemListData();
  const std::int64_t now = items.GetGemNum();
  if (gems > now) items.AddItemNum(ConstValue::ITEM_GEM, gems - now);
  if (gems < now) items.DelItemNum(ConstValue::ITEM_GEM, static_cast<std::int32_t>(now - gems));
}
std::vector<std::int32_t> Dealt() {
  std::vector<std::int32_t> ids;
  for (const auto& card : Lucky()->itemLuckyCards)
    if (card) ids.push_back(card->_soldierId);
  return ids;
}
// A tap on the control, without the frame after it.
void Tap(const engine::Component* c) { engine::InputDriver::TapElement(c->gameObject()); }

class LuckyPickTest : public DrawCardTest {
 protected:
  // Stage 25 (top tier 2: cap 100, lucky group 53 of level 3), the chooser unlocked and
  // `points` lucky points; the buy button opens the lucky pick and the cards are dealt.
  void OpenLucky(std::int32_t points, std::int32_t stage = 25) {
    Arrange(stage, 106, points);
    FakeSdk* sdk = &sdk_;
    ISdkFacade::Register(sdk);
    Press(kArrange, "btn_buy");
    ASSERT_NE(Lucky(), nullptr);
    Hold(2.f);  // dealt, turned over, the title shown
  }
  void TearDown() override {
    ISdkFacade::Register(nullptr);
    DrawCardTest::TearDown();
  }
  FakeSdk sdk_;
};

// Every deal is three different rows of the group; a refresh deals a new set for 400 gems,
// five times at most; without the gems the prompt asks for the rest and nothing changes.
TEST_F(LuckyPickTest, RefreshesDealThreeDifferentRowsUpToFiveTimes) {
  OpenLucky(100);
  ASSERT_TRUE(Shown(kLucky, "PanelUI/PanelRefresh"));
  EXPECT_EQ(Lucky()->TextRefreshCount->text(), "5/5");
  SetGems(5 * 400 + 399);
  for (int refresh = 0; refresh <= 5; ++refresh) {
    SCOPED_TRACE(refresh);
    const std::vector<std::int32_t> ids = Dealt();
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_EQ(std::set<std::int32_t>(ids.begin(), ids.end()).size(), 3u);
    if (refresh == 5) break;
    Press(kLucky, "PanelUI/PanelRefresh/BtnGem");
    EXPECT_EQ(Gems(), (4 - refresh) * 400 + 399);
    Hold(2.f);
    EXPECT_EQ(Lucky()->TextRefreshCount->text(), std::to_string(4 - refresh) + "/5");
  }
  EXPECT_EQ(Lucky()->PanelCards->childCount(), 4) << "the template and the cards on offer";
  const std::vector<std::int32_t> last = Dealt();
  Press(kLucky, "PanelUI/PanelRefresh/BtnGem");
  Press(kLucky, "PanelUI/PanelRefresh/BtnAd");
  EXPECT_EQ(Gems(), 399);
  EXPECT_EQ(sdk_.rewardRequests, 0);
  EXPECT_EQ(Dealt(), last);
  EXPECT_EQ(Panel<StandInPrompt>(), nullptr);
}

TEST_F(LuckyPickTest, ARefreshShortOfGemsAsksForTheRestAndAnAdvertRefreshesToo) {
  OpenLucky(100);
  SetGems(150);
  const std::vector<std::int32_t> before = Dealt();
  Press(kLucky, "PanelUI/PanelRefresh/BtnGem");
  auto* prompt = Panel<StandInPrompt>();
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(prompt->lackNum, 250);
  EXPECT_EQ(prompt->type, 2);
  EXPECT_TRUE(prompt->closeListenerSet);
  EXPECT_EQ(Lucky()->refreshCount, 5);
  EXPECT_EQ(Dealt(), before);
  engine::UIManager::CloseByName(IBuyDiamondTips::kName);

  Press(kLucky, "PanelUI/PanelRefresh/BtnAd");
  ASSERT_EQ(sdk_.rewardRequests, 1);
  sdk_.rewardOk();
  Step();
  EXPECT_EQ(Lucky()->refreshCount, 4);
  EXPECT_EQ(Gems(), 150);
}

// At a stage not above constant row 44's number the refresh controls never show.
TEST_F(LuckyPickTest, NoRefreshUpToTheRefreshStage) {
  OpenLucky(100, 15);  // top tier 1
  EXPECT_FALSE(Shown(kLucky, "PanelUI/PanelRefresh"));
  EXPECT_EQ(Lucky()->_soldierDrawCfg, Tier(1));
}

// The first take is free and subtracts exactly one full bar, keeping the remainder; a second
// tap in the next frame takes nothing more. The card goes onto the first empty grid at its
// row's level. Then the two others cost gems, a double tap pays once, the last card moves to
// the centre, and the third take closes the panel.
TEST_F(LuckyPickTest, OneFreeTakeThenPaidTakesEachGrantedAtItsRowsLevel) {
  OpenLucky(130);
  const std::uint64_t writes = Writes();
  UIDrawCardLucky* lucky = Lucky();
  std::vector<engine::Handle<ItemLuckyCard>> cards = lucky->itemLuckyCards;
  ASSERT_EQ(cards.size(), 3u);
  EXPECT_FALSE(cards[0]->BtnGem->gameObject()->activeInHierarchy()) << "no gem price before";
  Tap(cards[0]->button.Get());
  Step();
  Tap(cards[1]->button.Get());
  Step();
  Tap(Lucky()->BtnGem.Get());  // the refresh is locked too
  Step();
  EXPECT_EQ(Mgr().PlayerData().LuckyPoint(), 30);
  EXPECT_EQ(Writes(), writes + 1);
  EXPECT_EQ(sdk_.EventNames(), std::vector<std::string>{"luckyTimeSelectFree"});
  const SoldierData& granted = Grid(0, 1).SoldierData;
  EXPECT_EQ(granted.soldierId, cards[0]->_soldierId);
  EXPECT_EQ(granted.level, 3);
  EXPECT_EQ(granted.level, cards[0]->_level);
  EXPECT_EQ(Grid(0, 2).SoldierData.soldierId, 0);
  EXPECT_EQ(Lucky()->refreshCount, 5);
  Hold(1.f);
  EXPECT_FALSE(cards[0]->gameObject()->activeSelf());
  EXPECT_EQ(Lucky()->totalItem, 2);
  EXPECT_FALSE(Shown(kLucky, "PanelUI/PanelRefresh"));
  int persons = 0;
  TeamController::Peek()->GetTeam(0)->GetSoldier(1)->GetSoliderCount(persons);
  EXPECT_GT(persons, 0) << "the card shows on its truck";

  // Paid takes: the card buttons are off, the gem buttons on.
  for (int i : {1, 2}) {
    EXPECT_FALSE(cards[i]->button->interactable());
    EXPECT_TRUE(cards[i]->BtnGem->gameObject()->activeInHierarchy());
  }
  Tap(cards[1]->button.Get());
  Step();
  EXPECT_EQ(Grid(0, 2).SoldierData.soldierId, 0) << "no second free card";
  const std::int32_t price = std::stoi(cards[1]->TextCostGem->text());
  SetGems(price * 2);
  Tap(cards[1]->BtnGem.Get());
  Step();
  Tap(cards[1]->BtnGem.Get());
  Step();
  Tap(cards[2]->BtnGem.Get());
  Step();
  EXPECT_EQ(Gems(), price);
  EXPECT_EQ(Grid(0, 2).SoldierData.soldierId, cards[1]->_soldierId);
  EXPECT_EQ(Grid(0, 2).SoldierData.level, 3);
  EXPECT_EQ(Grid(0, 3).SoldierData.soldierId, 0);
  EXPECT_EQ(Mgr().PlayerData().LuckyPoint(), 30);
  EXPECT_EQ(sdk_.EventNames().back(), "luckyTimeSelectGem");
  Hold(1.f);
  EXPECT_EQ(Lucky()->totalItem, 1);
  EXPECT_EQ(cards[2]->transform()->localPosition(), engine::Vector3{});

  SetGems(0);
  Tap(cards[2]->BtnGem.Get());
  Step();
  ASSERT_NE(Panel<StandInPrompt>(), nullptr);
  EXPECT_EQ(Panel<StandInPrompt>()->lackNum, std::stoi(cards[2]->TextCostGem->text()));
  EXPECT_FALSE(Panel<StandInPrompt>()->closeListenerSet);
  engine::UIManager::CloseByName(IBuyDiamondTips::kName);
  SetGems(1000);
  const std::int32_t last = cards[2]->_soldierId;
  Tap(cards[2]->BtnGem.Get());
  Hold(1.f);
  EXPECT_EQ(Lucky(), nullptr);
  EXPECT_TRUE(BoardDrags());
  EXPECT_EQ(Grid(0, 3).SoldierData.soldierId, last);
}

// A lucky group of fewer than three rows is reported when the tables load, and the pick
// closes at once without spending anything.
TEST_F(LuckyPickTest, AGroupOfFewerThanThreeRowsIsRefused) {
  tables_ = [] { LoadShippedConfigWithCell("SoldierDraw", "2", "LuckyPrice", "4"); };
  LogCapture log;
  Arrange(25, 106, 100);
  std::string problems;
  for (const std::string& p : DrawConfigCheck::Problems()) problems += p + "\n";
  EXPECT_NE(problems.find("soldier-draw row 2: lucky group 4 has 2 rows, fewer than 3"),
            std::string::npos)
      << problems;
  const std::uint64_t writes = Writes();
  Press(kArrange, "btn_buy");
  Step();
  EXPECT_EQ(Lucky(), nullptr);
  EXPECT_EQ(log.CountContaining(LogKind::Error, "lucky group 4"), 1u);
  EXPECT_EQ(Mgr().PlayerData().LuckyPoint(), 100);
  EXPECT_EQ(Writes(), writes);
  EXPECT_TRUE(BoardDrags());
}

}  // namespace
}  // namespace game::test
