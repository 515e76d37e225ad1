// The tavern road, headless through the screens: the tavern opened directly, draws of 1 and 10
// cards with gems and of 3 and 30 with cash pressed through the buttons and their prompts, the
// cards granted and saved, a hero revealed, and the experience bar's chest opened.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "config/ConstValue.h"
#include "game/draw/TavernFixture.h"
#include "ui/draw/UITavernGetCardTips.h"
#include "ui/home/UICommonTips.h"

namespace game::test {
namespace {

class TavernRoadTest : public TavernTest {
 protected:
  // Steps until `done` holds, at most `seconds`; every hero reveal that opens on the way is
  // recorded and closed by its button once the button shows.
  void StepUntil(const std::function<bool()>& done, float seconds = 60.f) {
    for (int i = 0, n = static_cast<int>(seconds * 30.f); i < n && !done(); ++i) {
      if (auto* reveal = engine::UIManager::Get<UITavernHero>()) {
        if (shown.empty() || shown.back().Get() != reveal) {
          shown.push_back(reveal);
          revealed.push_back(reveal->_bossData.soldierId);
        }
        if (reveal->BtnConfirm && reveal->BtnConfirm->gameObject()->activeInHierarchy()) {
          Tap(reveal->BtnConfirm.Get());
          continue;
        }
      }
      Step();
    }
    ASSERT_TRUE(done()) << "not reached within " << seconds << " s";
  }
  static bool Shown(const engine::Button* b) { return b && b->gameObject()->activeInHierarchy(); }
  // Confirms the price prompt that the press opened.
  void ConfirmPrice() {
    auto* prompt = engine::UIManager::Get<UICommonTips>();
    ASSERT_TRUE(prompt);
    Tap(prompt->btn_tips_ok.Get());
  }
  // Closes a result screen by its close button (confirm, or left beside draw-again) once shown,
  // and lets the card tip fly off.
  template <class Screen>
  void Collect() {
    engine::Button* close = nullptr;
    StepUntil([&] {
      auto* screen = engine::UIManager::Get<Screen>();
      if (!screen || engine::UIManager::Get<UITavernHero>()) return false;
      close = Shown(screen->BtnConfirm.Get()) ? screen->BtnConfirm.Get()
              : Shown(screen->BtnLeft.Get())  ? screen->BtnLeft.Get()
                                              : nullptr;
      return close != nullptr;
    });
    if (HasFatalFailure()) return;
    Tap(close);
    StepUntil([] {
      return !engine::UIManager::Get<Screen>() && !engine::UIManager::Get<UITavernGetCardTips>() &&
             !engine::UIManager::Get<UITavernHero>();
    });
  }

  std::vector<engine::Handle<UITavernHero>> shown;
  std::vector<std::int32_t> revealed;  // the heroes the reveals showed, in order
};

TEST_F(TavernRoadTest, EveryBatchIsDrawnGrantedAndSavedThroughTheScreens) {
  SetGems(10000);
  SetCash(100000);
  ASSERT_TRUE(Counters().heroPoolFirst());
  ASSERT_TRUE(OpenTavern());
  const std::size_t soldiersBefore = SoldierCards(StoredRecord());

  // The first single gem draw is free: the first hero, revealed over its result.
  Tap(GemSlot()->BtnOne.Get());
  EXPECT_FALSE(engine::UIManager::Get<UICommonTips>());
  auto* one = engine::UIManager::Get<UITavernSoldier>();
  ASSERT_TRUE(one);
  EXPECT_EQ(one->mresult, (CardResult{true, 10001, 0}));
  StepUntil([this] { return !revealed.empty(); });
  EXPECT_EQ(revealed, std::vector<std::int32_t>{10001});
  Collect<UITavernSoldier>();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(Balance(ConstValue::ITEM_GEM), 10000);
  EXPECT_FALSE(Mgr().CheckIsNewHero(10001));

  // One card for 250 gems, through the price prompt.
  Tap(GemSlot()->BtnOne.Get());
  ConfirmPrice();
  EXPECT_EQ(Balance(ConstValue::ITEM_GEM), 9750);
  ASSERT_TRUE(engine::UIManager::Get<UITavernSoldier>());
  const CardResult single = engine::UIManager::Get<UITavernSoldier>()->mresult;
  Collect<UITavernSoldier>();
  ASSERT_FALSE(HasFatalFailure());

  // Ten cards for 2250 gems, through the ten-draw prompt.
  Tap(GemSlot()->BtnTen.Get());
  auto* tenPrompt = engine::UIManager::Get<UITavernTenBuyTips>();
  ASSERT_TRUE(tenPrompt);
  Tap(tenPrompt->btn_tips_ok.Get());
  EXPECT_EQ(Balance(ConstValue::ITEM_GEM), 7500);
  auto* ten = engine::UIManager::Get<UITavernTenItems>();
  ASSERT_TRUE(ten);
  const std::vector<CardResult> tenCards = ten->cardResults;
  EXPECT_EQ(tenCards.size(), 10u);
  Collect<UITavernTenItems>();
  ASSERT_FALSE(HasFatalFailure());

  // Three and thirty cards for cash.
  Tap(CashSlot()->BtnOne.Get());
  ConfirmPrice();
  EXPECT_EQ(Balance(ConstValue::ITEM_MONEY), 94000);
  auto* three = engine::UIManager::Get<UITavernSoldierThree>();
  ASSERT_TRUE(three);
  EXPECT_EQ(three->mresults.size(), 3u);
  Collect<UITavernSoldierThree>();
  ASSERT_FALSE(HasFatalFailure());
  Tap(CashSlot()->BtnTen.Get());
  ConfirmPrice();
  EXPECT_EQ(Balance(ConstValue::ITEM_MONEY), 40000);
  auto* thirty = engine::UIManager::Get<UITavernSoldierThirty>();
  ASSERT_TRUE(thirty);
  EXPECT_EQ(thirty->cardResults.size(), 30u);
  Collect<UITavernSoldierThirty>();
  ASSERT_FALSE(HasFatalFailure());

  // Every card is saved: the soldiers on the trucks or in the bag, the heroes in the hero bag.
  const SaveData stored = StoredRecord();
  EXPECT_EQ(stored, Mgr().saveData);
  const auto tenSoldiers = static_cast<std::size_t>(std::count_if(
      tenCards.begin(), tenCards.end(), [](const CardResult& c) { return !c.isHero; }));
  EXPECT_EQ(SoldierCards(stored) - soldiersBefore, 33u + tenSoldiers + (single.isHero ? 0u : 1u));
  if (single.isHero) {
    EXPECT_FALSE(Mgr().CheckIsNewHero(single.soldierId));
  }
  std::size_t tenHeroes = 0;
  for (const CardResult& c : tenCards) {
    if (!c.isHero) continue;
    ++tenHeroes;
    EXPECT_FALSE(Mgr().CheckIsNewHero(c.soldierId)) << c.soldierId;
  }
  EXPECT_GE(revealed.size(), 1u + tenHeroes);  // every hero of the ten cards was revealed
  EXPECT_FALSE(stored.First_Draw_Hero);

  // 10 + 100 tavern experience from the gem cards and 33 from the cash cards: the first chest
  // (50) is ready and opens for its 50 gems.
  EXPECT_EQ(Counters().TavernExp(), 143);
  ItemDrawEnergy* bar = Tavern()->ItemDrawEnergy.Get();
  ASSERT_TRUE(bar->Chest());
  EXPECT_EQ(bar->TextProgress->text(), "143/50");
  const std::int64_t gems = Balance(ConstValue::ITEM_GEM);
  Tap(bar->Chest()->GetComponent<engine::Button>());
  EXPECT_EQ(Balance(ConstValue::ITEM_GEM) - gems, 50);
  EXPECT_EQ(Counters().TavernExp(), 93);
  EXPECT_EQ(StoredRecord().DrawHero_Box, std::vector<std::int32_t>{0});
  EXPECT_EQ(bar->TextProgress->text(), "93/100");
}

}  // namespace
}  // namespace game::test
