// The arrange screen driven through its buttons on the board the game builds.
#include <gtest/gtest.h>

#include "battle/field/SoldierMerge.h"
#include "battle/field/Team.h"
#include "config/ConfigRecords.h"
#include "config/ConstKey.h"
#include "data/BagData.h"
#include "data/BagManager.h"
#include "data/PlatformData.h"
#include "data/PlayerDataInfo.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/EventMgr.h"
#include "foundation/ListenerType.h"
#include "game/ui/ScreenFixture.h"
#include "ui/battle/UIBattleArrange.h"
#include "ui/battle/UIBattleLayer.h"
#include "ui/draw/UIDrawCard.h"

namespace game::test {
namespace {

constexpr const char* kArrange = "UIBattleArrange";

bool Shown(const char* path) {
  engine::GameObject* c = ScreenTest::Control(kArrange, path);
  return c && c->activeInHierarchy();
}

class ArrangeScreenTest : public ScreenTest {};

// The buy button with the cash at the recruit price and one short of it: the cash draw opens
// with the first and the top tier, or the prompt with the shortfall; the red dot follows.
TEST_F(ArrangeScreenTest, BuyOpensTheCashDrawOrThePromptForTheMissingCash) {
  StartArrange(5, {Soldier(1001, 1)});
  const std::int64_t price = BagManager::Instance().CostMoney(nullptr);
  ASSERT_GT(price, 1);
  struct Case {
    std::int64_t cash;
    const char* opens;
    bool redDot;
  };
  for (const Case& c :
       {Case{price, "UIDrawCard", true}, Case{price - 1, "UIBuyDiamondTips", false}}) {
    SCOPED_TRACE(c.cash);
    engine::UIManager::CloseByName("UIDrawCard");
    engine::UIManager::CloseByName(IBuyDiamondTips::kName);
    SetCash(c.cash);
    Step();
    auto* arrange = Panel<UIBattleArrange>();
    EXPECT_EQ(arrange->txt_buy_money->text(), std::to_string(price));
    EXPECT_EQ(Shown("btn_buy/img_buy_rp"), c.redDot);
    EXPECT_EQ(arrange->txt_buy_money->color().g == 1.f, c.redDot);  // white only when affordable
    Press(kArrange, "btn_buy");
    ASSERT_NE(engine::UIManager::GetByName(c.opens), nullptr);
    EXPECT_EQ(Cash(), c.cash);  // the screens opened spend, not the button
  }
  auto* draw = OpenedWith<UIDrawCardData>("UIDrawCard");
  EXPECT_EQ(draw, nullptr);  // closed before the second case
  auto* prompt = Panel<StandInPrompt>();
  EXPECT_EQ(prompt->lackNum, 1);
  EXPECT_EQ(prompt->type, 3);
  EXPECT_FALSE(prompt->closeListenerSet);
}

TEST_F(ArrangeScreenTest, TheCashDrawOpensWithTheFirstAndTheTopUnlockedTier) {
  StartArrange(25, {Soldier(1001, 1)});  // rows 0, 1 and 2 unlock below stage 25
  SetCash(BagManager::Instance().CostMoney(nullptr));
  Press(kArrange, "btn_buy");
  auto* data = OpenedWith<UIDrawCardData>("UIDrawCard");
  ASSERT_NE(data, nullptr);
  ASSERT_NE(data->soldierDrawCfg, nullptr);
  ASSERT_NE(data->maxSoldierDrawCfg, nullptr);
  EXPECT_EQ(data->soldierDrawCfg->ID, 0);
  EXPECT_EQ(data->maxSoldierDrawCfg->ID, 2);
  EXPECT_EQ(Panel<UIBattleArrange>()->cardPoolCount, 2);
}

// Through the cash draw until the cash runs out: each press opens the draw, which spends the
// price shown, counts the card and writes once as it opens; its confirm button flies the card
// onto the first empty grid, in order, and it shows on the board, then the cards go into the
// bag; the next press asks for the missing cash and changes nothing.
TEST_F(ArrangeScreenTest, TheCashDrawBuysUntilTheCashRunsOut) {
  engine::UIManager::Unregister("UIDrawCard");
  UIDrawCard::Register();
  const SoldierData s = Soldier(1001, 1);
  StartArrange(5, {s, {}, s, {}, s, s});
  FakeSdk sdk;  // in place of the one the start-up registers
  ISdkFacade::Register(&sdk);
  std::vector<std::pair<int, int>> empty;  // unlocked trucks' empty grids in their order
  for (const TeamGroup& truck : Mgr().PlatformData().platformList)
    if (!truck.IsLocked)
      for (const GridData& g : truck.TeamList)
        if (g.SoldierData.soldierId == 0) empty.emplace_back(truck.TeamId, g.GridId);
  ASSERT_GE(empty.size(), 2u);
  ASSERT_EQ(empty[0], std::make_pair(0, 1));
  ASSERT_EQ(empty[1], std::make_pair(0, 3));
  const auto price = [](int bought) {
    return static_cast<std::int64_t>(
        std::min(ConstantTable::Num(ConstKey::Draw_CardCostInitialize) +
                     ConstantTable::Num(ConstKey::Draw_CardCostAdd) * static_cast<float>(bought),
                 ConstantTable::Num(ConstKey::Draw_CardCostLimit)));
  };
  const int buys = static_cast<int>(empty.size()) + 1;  // the last one into the bag
  std::int64_t cash = price(buys) - 1;                  // one short of the card after
  for (int k = 0; k < buys; ++k) cash += price(k);
  SetCash(cash);
  Step();
  auto* arrange = Panel<UIBattleArrange>();
  TeamController* board = TeamController::Peek();
  const std::size_t bagBefore = Mgr().BagData().SoldierList.size();
  for (int k = 0; k < buys; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(arrange->txt_buy_money->text(), std::to_string(price(k)));
    const std::uint64_t writes = Writes();
    Press(kArrange, "btn_buy");
    ASSERT_NE(engine::UIManager::GetByName("UIDrawCard"), nullptr);
    cash -= price(k);
    EXPECT_EQ(Cash(), cash);
    EXPECT_EQ(Mgr().PlayerData().BuyCardCount(), k + 1);
    EXPECT_EQ(Writes(), writes + 1);
    EXPECT_EQ(StoredRecord().Draw_Soldier_Times, k + 1);
    Hold(2.2f);  // the reveal
    Press("UIDrawCard", "ContentUI/BtnConfirm");
    Hold(0.75f);  // the flight
    EXPECT_EQ(engine::UIManager::GetByName("UIDrawCard"), nullptr);
    const bool toBag = k == buys - 1;
    EXPECT_EQ(Mgr().BagData().SoldierList.size(), bagBefore + (toBag ? 1 : 0));
    if (!toBag) {
      const auto [t, g] = empty[static_cast<std::size_t>(k)];
      const SoldierData& card = Mgr().PlatformData().platformList[t].TeamList[g].SoldierData;
      EXPECT_NE(card.soldierId, 0);
      EXPECT_EQ(card.level, 1);
      int persons = 0;
      ASSERT_NE(board->GetTeam(t), nullptr);
      board->GetTeam(t)->GetSoldier(g)->GetSoliderCount(persons);
      EXPECT_GT(persons, 0) << "the card shows on its truck";
    }
    ASSERT_FALSE(sdk.events.empty());
    EXPECT_EQ(sdk.events.back().first, "drawSoldierCard");
  }
  EXPECT_EQ(arrange->txt_buy_money->text(), std::to_string(price(buys)));
  const auto& params = sdk.events.back().second;
  ASSERT_EQ(params.size(), 4u);
  EXPECT_EQ(params[0],
            (std::pair<std::string, std::string>{"cash", std::to_string(price(buys - 1))}));
  EXPECT_EQ(params[1].first, "soldier");
  EXPECT_EQ(params[1].second, std::to_string(Mgr().BagData().SoldierList.back().soldierId));
  EXPECT_EQ(params[2], (std::pair<std::string, std::string>{"level", "5"}));
  EXPECT_EQ(params[3], (std::pair<std::string, std::string>{"soldierStar", "1"}));

  const std::uint64_t writes = Writes();
  Press(kArrange, "btn_buy");
  auto* prompt = Panel<StandInPrompt>();
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(prompt->lackNum, 1);
  EXPECT_EQ(prompt->type, 3);
  EXPECT_EQ(Cash(), cash);
  EXPECT_EQ(Mgr().PlayerData().BuyCardCount(), buys);
  EXPECT_EQ(Writes(), writes);
  ISdkFacade::Register(nullptr);
}

// With the lucky sections open the buy button opens the lucky pick at the top tier's cap and
// the section chooser below it; a tier without a cap is never full (no free pick, no division
// by zero).
struct LuckyCase {
  const char* maxLucky;  // the top tier's cap (row 1 at stage 12)
  int points;
  const char* opens;
  bool full;
  const char* progress;
};
class LuckyPointTest : public ScreenTest, public ::testing::WithParamInterface<LuckyCase> {};

TEST_P(LuckyPointTest, TheLuckyPickOpensOnlyAtANonZeroCap) {
  const LuckyCase& c = GetParam();
  tables_ = [&] { LoadShippedConfigWithCell("SoldierDraw", "1", "MaxLuckyPoint", c.maxLucky); };
  PlayerDataInfo& player = Mgr().PlayerData();
  player.SetStage(12);
  player.SetBuyCardCount(106);  // the rising price has reached row 1's
  player.SetLuckyPoint(c.points);
  StartArrange(12, {Soldier(1001, 1)});
  SetCash(0);
  Step();
  ASSERT_TRUE(BagManager::Instance().CheckUnlockSectionDrawCard());
  EXPECT_TRUE(Shown("btn_buy/PanelLuckyPoint"));
  EXPECT_FALSE(Shown("btn_buy/PanelPrice"));
  EXPECT_EQ(Shown("btn_buy/PanelLuckyPoint/ImgLuckyFull"), c.full);
  EXPECT_EQ(Shown("btn_buy/PanelLuckyPoint/SliderLucky"), !c.full);
  EXPECT_EQ(Panel<UIBattleArrange>()->TextLuckyProgress->text(), c.progress);
  EXPECT_EQ(Shown("btn_buy/img_buy_rp"), c.full);
  Press(kArrange, "btn_buy");
  EXPECT_NE(engine::UIManager::GetByName(c.opens), nullptr);
  if (c.full) {
    auto* data = OpenedWith<UIDrawCardLuckyData>("UIDrawCardLucky");
    ASSERT_NE(data, nullptr);
    ASSERT_NE(data->soldierDrawCfg, nullptr);
    EXPECT_EQ(data->soldierDrawCfg->ID, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Caps, LuckyPointTest,
    ::testing::Values(LuckyCase{"100", 100, "UIDrawCardLucky", true, "100/100"},
                      LuckyCase{"100", 99, "UIDrawCardSection", false, "99/100"},
                      LuckyCase{"0", 0, "UIDrawCardSection", false, "0/0"}),
    [](const ::testing::TestParamInfo<LuckyCase>& info) {
      return std::string("Cap") + info.param.maxLucky + "Points" +
             std::to_string(info.param.points);
    });

// The bag button hides the screen for the bag; without a bag the screen stays. The bag's red
// dot never shows, even with two equal soldiers in the bag.
TEST_F(ArrangeScreenTest, TheBagButtonHidesTheScreenForTheBagAndItsRedDotStaysHidden) {
  StartArrange(5, {Soldier(1001, 1)}, {Soldier(1002, 1), Soldier(1002, 1)});
  EXPECT_TRUE(Shown("btn_bag"));
  EXPECT_FALSE(Shown("btn_bag/img_bag_rp"));
  Press(kArrange, "btn_bag");
  EXPECT_NE(engine::UIManager::GetByName("UIBagLayer"), nullptr);
  EXPECT_FALSE(Panel<UIBattleArrange>()->isShown());
  // An army count change redraws the strip only while it shows.
  engine::Text& army = *Panel<UIBattleArrange>()->itemBattleTop->TextArmyNum;
  army.SetText("stale");
  EventMgr::Instance().Trigger(ListenerType::OnUpdateArmyNum);
  EXPECT_EQ(army.text(), "stale");

  Panel<UIBattleArrange>()->Show();
  EventMgr::Instance().Trigger(ListenerType::OnUpdateArmyNum);
  EXPECT_EQ(army.text(), std::to_string(TeamController::Peek()->GetSelfSoldierCount()));
  engine::UIManager::CloseByName("UIBagLayer");
  engine::UIManager::Unregister("UIBagLayer");
  Press(kArrange, "btn_bag");
  EXPECT_TRUE(Panel<UIBattleArrange>()->isShown());
}

// The fight button closes the screen and starts the cut scene; the battle screen follows with
// both army sizes and takes the field's missile and army-count calls.
TEST_F(ArrangeScreenTest, FightStartsTheCutSceneAndTheBattleScreenFollows) {
  StartArrange(5, {Soldier(1001, 1), Soldier(1002, 1)});
  const int own = TeamController::Peek()->GetSelfSoldierCount();
  EXPECT_EQ(Panel<UIBattleArrange>()->itemBattleTop->TextArmyNum->text(), std::to_string(own));
  EXPECT_TRUE(Shown("ItemBattleTop/BtnWatch"));
  EXPECT_FALSE(Shown("ItemBattleTop/TextMoney"));
  Press(kArrange, "ItemBattleTop/BtnWatch");
  ASSERT_NE(engine::UIManager::GetByName("UIPreviewEnemyLayer"), nullptr);
  Press("UIPreviewEnemyLayer", "bg");
  EXPECT_EQ(engine::UIManager::GetByName("UIPreviewEnemyLayer"), nullptr);
  ASSERT_NE(Panel<StandInTopLayer>(), nullptr);
  EXPECT_GE(Panel<StandInTopLayer>()->levelHidden, 1);
  EXPECT_EQ(engine::AudioManager::CurrentMusic(), "bgm_camp");
  Press(kArrange, "btn_fight");
  EXPECT_EQ(Panel<UIBattleArrange>(), nullptr);
  EXPECT_EQ(Panel<StandInTopLayer>(), nullptr);
  EXPECT_EQ(Manager::StageManager::Instance()->State, StageState::CutScene);
  EXPECT_EQ(engine::AudioManager::CurrentMusic(), "bgm_battle");
  EXPECT_TRUE(engine::AudioManager::MusicLoops());
  for (int i = 0; i < 150 && !Panel<UIBattleLayer>(); ++i) Step();
  auto* battle = Panel<UIBattleLayer>();
  ASSERT_NE(battle, nullptr);
  EXPECT_EQ(IBattleScreen::Get(), battle);
  auto* data = battle->GetData<UIBattleLayerData>();
  EXPECT_GT(data->armyTotalNum, 0);
  EXPECT_GT(data->enemyTotalNum, 0);
  EXPECT_FALSE(battle->itemBattleTop->BtnWatch->gameObject()->activeSelf());
  EXPECT_TRUE(battle->itemBattleTop->TextMoney->gameObject()->activeSelf());
}

TEST_F(ArrangeScreenTest, BackClosesTheScreenAndGoesHome) {
  StartArrange(5, {Soldier(1001, 1)});
  Press(kArrange, "btn_back");
  Step();
  EXPECT_EQ(Panel<UIBattleArrange>(), nullptr);
  EXPECT_EQ(engine::AudioManager::CurrentMusic(), "bgm");
}

// The developer grant: a hero card in the bag, not written; no button outside developer builds.
TEST_F(ArrangeScreenTest, TheDeveloperButtonGrantsAHeroOnlyInADeveloperBuild) {
  StartArrange(5, {Soldier(1001, 1)});
#if !CONVOY_DEVELOPER
  EXPECT_EQ(Control(kArrange, "btn_hero"), nullptr);
#else
  const std::uint64_t writes = Writes();
  Press(kArrange, "btn_hero");
  const auto& heroes = Mgr().BagData().HeroList;
  ASSERT_EQ(heroes.size(), 1u);
  EXPECT_EQ(heroes[0].soldierId, 10001);
  EXPECT_EQ(heroes[0].level, 1);
  EXPECT_EQ(heroes[0].starLevel, 1);
  EXPECT_TRUE(heroes[0].isUnlock);
  EXPECT_EQ(Writes(), writes);
#endif
}

}  // namespace
}  // namespace game::test
