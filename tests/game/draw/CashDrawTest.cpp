// The cash soldier draw bought through the arrange screen's buy button: one card per screen,
// bought as it opens at the price shown before, its reveal and skip, the buy-next and confirm
// flights onto the board, the switch to tier 1, the lucky points, and the tier chooser.
#include <gtest/gtest.h>

#include <string>

#include "battle/field/SoldierMerge.h"
#include "battle/field/Team.h"
#include "data/BagData.h"
#include "data/BagManager.h"
#include "data/GridData.h"
#include "data/PlatformData.h"
#include "engine/ui/Text.h"
#include "foundation/ListenerType.h"
#include "game/draw/DrawCardFixture.h"
#include "ui/draw/UIDrawCard.h"
#include "ui/draw/UIDrawCardSection.h"

namespace game::test {
namespace {

constexpr const char* kArrange = "UIBattleArrange";
constexpr const char* kDraw = "UIDrawCard";
constexpr const char* kChooser = "UIDrawCardSection";

UIDrawCard* Draw() { return engine::UIManager::Get<UIDrawCard>(); }
int Persons(int t, int g) {
  int persons = 0;
  TeamController::Peek()->GetTeam(t)->GetSoldier(g)->GetSoliderCount(persons);
  return persons;
}

class CashDrawTest : public DrawCardTest {
 protected:
  EventRecorder effects;
};

// Each screen buys one card as it opens, at the price the arrange screen showed, and writes
// once; the reveal shows the card and then the buttons; buy-next flies the card onto its grid
// and the next screen buys the next card; confirm flies it and closes, the board drags again
// and the experience flies in; short of the next price, buy-next asks for the missing cash.
TEST_F(CashDrawTest, EachScreenBuysOneCardAndItsButtonsFlyItOntoTheBoard) {
  Arrange(5, 0);
  effects.OnListener({ListenerType::OnTopLayerPlayerExpChangeEff});
  BagManager& bag = BagManager::Instance();
  const std::int64_t first = bag.CostMoney(nullptr);
  ASSERT_EQ(Panel<UIBattleArrange>()->txt_buy_money->text(), std::to_string(first));
  const std::int64_t second = first + 35;  // the price raised by the count
  const std::int64_t rest = 100;
  SetCash(first + second + rest);
  Step();
  const std::uint64_t writes = Writes();
  Press(kArrange, "btn_buy");
  ASSERT_NE(Draw(), nullptr);
  EXPECT_EQ(Cash(), second + rest);
  EXPECT_EQ(Mgr().PlayerData().BuyCardCount(), 1);
  EXPECT_EQ(Writes(), writes + 1);
  EXPECT_FALSE(BoardDrags());
  ASSERT_NE(Draw()->tmpGrid, nullptr);
  EXPECT_EQ(Draw()->tmpGrid->GridId, 1);  // the first empty grid
  EXPECT_NE(Grid(0, 1).SoldierData.soldierId, 0);
  EXPECT_EQ(bag.CostMoney(nullptr), second);
  EXPECT_EQ(Draw()->TextMoney->text(), std::to_string(second));
  EXPECT_FALSE(Shown(kDraw, "ContentUI/PanelLuckyPoint")) << "tier 0 has no lucky points";

  // The reveal: the skip works from 0.5 s to 1.5 s, the card shows at 1.67 s, the buttons at
  // 2.06 s.
  struct Point {
    float at;
    bool skip, card, content;
  };
  float now = 0.f;
  for (const Point& p : {Point{0.3f, false, false, false}, Point{1.0f, true, false, false},
                         Point{1.6f, false, false, false}, Point{1.8f, false, true, false},
                         Point{2.2f, false, true, true}}) {
    SCOPED_TRACE(p.at);
    Hold(p.at - now);
    now = p.at;
    EXPECT_EQ(Draw()->BtnSkip->interactable(), p.skip);
    EXPECT_EQ(Draw()->ItemSoldier->gameObject()->activeSelf(), p.card);
    EXPECT_EQ(Draw()->ContentUI->activeSelf(), p.content);
  }

  UIDrawCard* before = Draw();
  Press(kDraw, "ContentUI/BtnOpen");
  Press(kDraw, "ContentUI/BtnConfirm");  // a second button while the card flies does nothing
  EXPECT_TRUE(Draw()->FlyBall->activeSelf());
  Hold(0.75f);
  ASSERT_NE(Draw(), nullptr);
  EXPECT_NE(Draw(), before) << "a new screen buys the next card";
  EXPECT_GT(Persons(0, 1), 0) << "the first card shows on its truck";
  EXPECT_EQ(Cash(), rest);
  EXPECT_EQ(Mgr().PlayerData().BuyCardCount(), 2);
  EXPECT_EQ(Draw()->tmpGrid->GridId, 2);
  EXPECT_FALSE(BoardDrags());

  // Skipped at 1 s: the card at 0.17 s after, the buttons at 0.56 s after.
  Hold(1.f);
  Press(kDraw, "BtnSkip");
  Hold(0.2f);
  EXPECT_TRUE(Draw()->ItemSoldier->gameObject()->activeSelf());
  EXPECT_FALSE(Draw()->ContentUI->activeSelf());
  Hold(0.4f);
  ASSERT_TRUE(Draw()->ContentUI->activeSelf());

  // The cash left does not cover the next card.
  const std::int64_t third = bag.CostMoney(nullptr);
  ASSERT_LT(Cash(), third);
  Press(kDraw, "ContentUI/BtnOpen");
  auto* prompt = Panel<StandInPrompt>();
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(prompt->lackNum, third - Cash());
  EXPECT_EQ(prompt->type, 3);
  EXPECT_TRUE(prompt->closeListenerSet);
  EXPECT_FALSE(Draw()->FlyBall->activeSelf());
  engine::UIManager::CloseByName(IBuyDiamondTips::kName);

  effects.seen.clear();
  Press(kDraw, "ContentUI/BtnConfirm");
  Hold(0.75f);
  EXPECT_EQ(Draw(), nullptr);
  EXPECT_TRUE(BoardDrags());
  EXPECT_GT(Persons(0, 2), 0);
  ASSERT_EQ(effects.seen.size(), 1u);
  EXPECT_EQ(effects.seen[0].name, ListenerType::OnTopLayerPlayerExpChangeEff);
  EXPECT_EQ(Mgr().PlayerData().BuyCardCount(), 2);
}

// A screen opened without the cash for its card closes at once and spends nothing.
TEST_F(CashDrawTest, AScreenOpenedShortOfCashClosesAndSpendsNothing) {
  Arrange(5, 0);
  SetCash(BagManager::Instance().CostMoney(nullptr) - 1);
  const std::uint64_t writes = Writes();
  auto data = std::make_shared<UIDrawCardData>();
  data->soldierDrawCfg = Tier(0);
  data->maxSoldierDrawCfg = Tier(0);
  EXPECT_EQ(engine::UIManager::Open<UIDrawCard>(data), nullptr);
  Step();
  EXPECT_EQ(Draw(), nullptr);
  EXPECT_EQ(Mgr().PlayerData().BuyCardCount(), 0);
  EXPECT_EQ(Writes(), writes);
  EXPECT_TRUE(BoardDrags());
}

// On tier 0 the purchase that lifts the rising price to tier 1's price switches the screen to
// tier 1: its buy-next price is tier 1's, and the next screen draws tier 1 cards (their level,
// their lucky points). One purchase short of it the screen stays on tier 0.
TEST_F(CashDrawTest, ThePurchaseThatReachesTierOnesPriceSwitchesToTierOne) {
  struct Case {
    std::int32_t bought;
    std::int64_t charged;
    int nextTier;
  };
  for (const Case& c : {Case{104, 3940, 0}, Case{105, 3975, 1}}) {
    SCOPED_TRACE(c.bought);
    Arrange(5, c.bought);  // stage 5: the chooser stays locked
    const std::int64_t next = c.nextTier == 1 ? 4000 : 3975;
    SetCash(c.charged + next);
    Step();
    Press(kArrange, "btn_buy");
    ASSERT_NE(Draw(), nullptr);
    EXPECT_EQ(Cash(), next) << "the price shown before the purchase";
    EXPECT_EQ(Draw()->_soldierDrawCfg->ID, c.nextTier);
    EXPECT_EQ(Draw()->TextMoney->text(), std::to_string(next));
    EXPECT_EQ(Mgr().PlayerData().LuckyPoint(), 0);
    Hold(2.2f);
    EXPECT_TRUE(Shown(kDraw, "ContentUI/BtnOpen"));
    EXPECT_FALSE(Shown(kDraw, "ContentUI/BtnLuckyTime"));
    EXPECT_FALSE(Shown(kDraw, "ContentUI/PanelLuckyPoint"));
    Press(kDraw, "ContentUI/BtnOpen");
    Hold(0.75f);
    ASSERT_NE(Draw(), nullptr);
    EXPECT_EQ(Cash(), 0);
    EXPECT_EQ(Grid(0, 2).SoldierData.level, Tier(c.nextTier)->SoldierLevel);
    EXPECT_EQ(Mgr().PlayerData().LuckyPoint() > 0, c.nextTier == 1);
    engine::UIManager::CloseByName(kDraw);
    TearDown();
    SetUp();
  }
}

// The lucky points of a card are the tier's output times the multiplier, without a cap: a full
// bar offers only the lucky button; the multiplier shows from 2 on, and the flash shows for 4 s
// with every gain.
TEST_F(CashDrawTest, LuckyPointsGrowByTheMultiplierPastTheMaximum) {
  struct Case {
    const char* multipliers;
    std::int32_t points, after;
    const char* shown;
    bool full;
  };
  for (const Case& c : {Case{"1;1;1;1", 50, 60, "", false}, Case{"3;3;3;3", 95, 125, "x3", true}}) {
    SCOPED_TRACE(c.multipliers);
    tables_ = [&] { LoadShippedConfigWithCell("Constant", "26", "numValues", c.multipliers); };
    Arrange(25, 0, c.points);  // tiers 0 to 2 unlocked; tier 2 fills at 100
    SetCash(Tier(2)->Price);
    auto data = std::make_shared<UIDrawCardData>();
    data->soldierDrawCfg = Tier(2);
    data->maxSoldierDrawCfg = Tier(2);
    ASSERT_NE(engine::UIManager::Open<UIDrawCard>(data), nullptr);
    EXPECT_EQ(Mgr().PlayerData().LuckyPoint(), c.after);
    EXPECT_EQ(Draw()->TextLuckyValue->text(), c.shown);
    EXPECT_TRUE(Draw()->PanelLuckyBonus->activeSelf());
    Hold(2.2f);
    EXPECT_TRUE(Shown(kDraw, "ContentUI/PanelLuckyPoint"));
    EXPECT_EQ(Draw()->TextLuckyProgress->text(), std::to_string(c.after) + "/100");
    EXPECT_EQ(Shown(kDraw, "ContentUI/PanelLuckyPoint/ImgLuckyFull"), c.full);
    EXPECT_EQ(Shown(kDraw, "ContentUI/PanelLuckyPoint/SliderLucky"), !c.full);
    EXPECT_EQ(Shown(kDraw, "ContentUI/BtnLuckyTime"), c.full);
    EXPECT_EQ(Shown(kDraw, "ContentUI/BtnOpen"), !c.full);
    Hold(2.f);
    EXPECT_FALSE(Draw()->PanelLuckyBonus->activeSelf());
    if (c.full) {
      Press(kDraw, "ContentUI/BtnLuckyTime");
      Hold(0.75f);
      EXPECT_EQ(Draw(), nullptr);
      auto* lucky = OpenedWith<UIDrawCardLuckyData>("UIDrawCardLucky");
      ASSERT_NE(lucky, nullptr);
      EXPECT_EQ(lucky->soldierDrawCfg, Tier(2));
      EXPECT_FALSE(BoardDrags());
    }
    TearDown();
    SetUp();
  }
}

// The chooser opens on the saved tier, at least tier 1, and never beyond the top unlocked tier
// (paging to a locked card back keeps that tier); it shows the tier's odds and own price; its
// open button asks for the missing cash, or starts the draw of the chosen tier and saves it.
TEST_F(CashDrawTest, TheChooserClampsItsPageToTheUnlockedTiers) {
  struct Case {
    std::int16_t saved;
    int tier;
  };
  for (const Case& c : {Case{0, 1}, Case{2, 2}, Case{5, 2}}) {
    SCOPED_TRACE(c.saved);
    Mgr().PlayerData().SetLastDrawSoldierLevel(c.saved);
    Arrange(25, 106);  // the chooser unlocks; tiers up to 2 below stage 25
    SetCash(Tier(2)->Price - 1);
    Step();
    Press(kArrange, "btn_buy");
    auto* chooser = engine::UIManager::Get<UIDrawCardSection>();
    ASSERT_NE(chooser, nullptr);
    EXPECT_FALSE(BoardDrags());
    EXPECT_EQ(chooser->cardPoolCount, 2);
    EXPECT_EQ(chooser->curPageIndex, c.tier);
    ASSERT_EQ(chooser->_soldierDrawCfg, Tier(c.tier));
    EXPECT_EQ(chooser->TextMoney->text(), std::to_string(Tier(c.tier)->Price));
    const auto& w = Tier(c.tier)->Weight;
    EXPECT_EQ(chooser->TextNormalPro->text(), std::to_string(w[0]) + "%");
    EXPECT_EQ(chooser->TextLegendaryPro->text(), std::to_string(w[3]) + "%");
    for (int i = 1; i <= 5; ++i) {
      const engine::Transform* back = chooser->ContentCardback->GetChild(i);
      EXPECT_FLOAT_EQ(back->localScale().x, i == c.tier ? 1.f : 0.8f) << i;
    }
    // A locked tier's card back: the top unlocked tier stays chosen.
    chooser->PanelCards->PageTo(4, true);
    Step();
    EXPECT_EQ(chooser->curPageIndex, 2);

    std::uint64_t writes = Writes();
    Press(kChooser, "BtnOpen");
    auto* prompt = Panel<StandInPrompt>();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->lackNum, 1);
    EXPECT_EQ(prompt->type, 3);
    EXPECT_TRUE(prompt->closeListenerSet) << "sent to the shop, the chooser closes";
    EXPECT_EQ(Writes(), writes);
    engine::UIManager::CloseByName(IBuyDiamondTips::kName);
    SetCash(Tier(2)->Price);
    writes = Writes();
    Press(kChooser, "BtnOpen");
    EXPECT_EQ(engine::UIManager::Get<UIDrawCardSection>(), nullptr);
    ASSERT_NE(Draw(), nullptr);
    EXPECT_EQ(Cash(), 0);
    EXPECT_EQ(Grid(0, 1).SoldierData.level, Tier(2)->SoldierLevel);
    EXPECT_EQ(Mgr().PlayerData().LastDrawSoldierLevel(), 2);
    EXPECT_EQ(Writes(), writes + 1);
    EXPECT_EQ(StoredRecord().Last_Soldier_Draw_Level, 2);
    EXPECT_FALSE(BoardDrags());
    TearDown();
    SetUp();
  }
}

}  // namespace
}  // namespace game::test
