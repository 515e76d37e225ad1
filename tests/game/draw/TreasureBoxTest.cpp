// The treasure box screen and its opening: prices by the minutes left, the time left read from
// the stored opening time at each tick and at the press, free openings, the shortage prompt,
// adverts per day, the cards granted and handed to the result, one write per action.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "config/ConstValue.h"
#include "data/BagData.h"
#include "data/BoxSlotData.h"
#include "data/ISdkFacade.h"
#include "data/ItemListData.h"
#include "data/PlatformData.h"
#include "data/PlayerDataInfo.h"
#include "engine/panels/UIManager.h"
#include "engine/store/PlayerPrefs.h"
#include "game/home/HomeScreenFixture.h"
#include "ui/draw/DrawScreens.h"
#include "ui/draw/UITavernSoldier.h"
#include "ui/draw/UITreasureBox.h"
#include "ui/draw/UITreasureOpen.h"
#include "ui/home/UIBuyDiamondTips.h"

namespace game::test {
namespace {

constexpr std::int32_t kTroopCd = 14400;  // shipped constant rows 47 and 48
constexpr std::int32_t kCapoCd = 28800;
constexpr std::int32_t kCapoHeroes[] = {10001, 10002, 10301, 10404, 10401, 10403};

class TreasureBoxTest : public HomeScreenTest {
 protected:
  void SetUp() override {
    HomeScreenTest::SetUp();
    if (HasFatalFailure()) return;
    RegisterDrawScreens();
    if (!engine::UIManager::IsRegistered(UITavernSoldier::kName)) UITavernSoldier::Register();
    ISdkFacade::Register(&sdk);
    IDrawService::Register(&screens);
    UIHelp::IsNextDay();  // past the first daily reset, so quests count
  }

  static BoxSlotData& Boxes() { return Mgr().BoxSlotData(); }
  static ItemListData& Items() { return Mgr().ItemListData(); }
  // `count` boxes of a kind, the first opening `left` seconds from now, no advert today.
  void SetQueue(bool hero, std::int32_t count, std::int64_t left, std::int32_t adverts = 0) {
    StageBox& box = hero ? Boxes().heroStageBox : Boxes().soldierStageBox;
    box = {static_cast<std::int32_t>(now_ + left), count, static_cast<std::int32_t>(now_), adverts};
    if (hero)
      Boxes().SaveHeroData();
    else
      Boxes().SaveSoldierData();
  }
  static void SetBalance(std::int32_t item, std::int64_t amount) {
    const std::int64_t held = Items().GetItemNum(item);
    if (amount > held) Items().AddItemNum(item, amount - held);
    if (amount < held) Items().DelItemNum(item, static_cast<std::int32_t>(held - amount));
  }
  static UITreasureBox* Open() {
    UITreasureBox* screen = engine::UIManager::Open<UITreasureBox>();
    Step();
    return screen;
  }
  // The opening lies over the screen: closed before the next press.
  static void CloseOpening() {
    engine::UIManager::Close<UITreasureOpen>();
    Step();
  }
  static std::uint64_t Writes() { return engine::PlayerPrefs::Store().WriteCount(); }
  // The soldier cards the player holds of `id`, on the board and in the bag.
  static std::vector<SoldierData> SoldiersOf(std::int32_t id) {
    std::vector<SoldierData> out;
    for (const auto& truck : Mgr().PlatformData().platformList)
      for (const auto& grid : truck.TeamList)
        if (grid.SoldierData.soldierId == id) out.push_back(grid.SoldierData);
    for (const auto& card : Mgr().BagData().SoldierList)
      if (card.soldierId == id) out.push_back(card);
    return out;
  }
  // The one-card result once the opening has handed the card on.
  static UITavernSoldier* ResultAfterOpening() {
    EXPECT_TRUE(engine::UIManager::IsOpen<UITreasureOpen>());
    EXPECT_FALSE(engine::UIManager::IsOpen<UITavernSoldier>());
    StepReal(UITreasureOpen::kShowHeroDelay);
    Step();
    EXPECT_FALSE(engine::UIManager::IsOpen<UITreasureOpen>());
    return engine::UIManager::Get<UITavernSoldier>();
  }

  FakeSdk sdk;
  FakeScreens screens;
};

// The price table, shown and charged at the press, for both kinds.
TEST_F(TreasureBoxTest, PriceFallsWithTheWholeMinutesLeftAndIsChargedAtThePress) {
  struct Case {
    std::int32_t left, cash, gems;
  };
  for (const Case& c : {Case{1, 74, 0}, Case{59, 74, 0}, Case{60, 158, 1}, Case{119, 158, 1},
                        Case{120, 242, 3}, Case{3600, 5117, 100}}) {
    SCOPED_TRACE(c.left);
    EXPECT_EQ(UITreasureBox::CashCost(c.left), c.cash);
    EXPECT_EQ(UITreasureBox::DiamondCost(c.left), c.gems);
    SetQueue(false, 1, c.left);
    SetQueue(true, 1, c.left);
    SetBalance(ConstValue::ITEM_MONEY, 100000);
    SetBalance(ConstValue::ITEM_GEM, 1000);
    UITreasureBox* screen = Open();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->troop.price->text(), std::to_string(c.cash));
    EXPECT_EQ(screen->capo.price->text(), std::to_string(c.gems));
    EXPECT_TRUE(Active(screen->troop.timeBg));
    EXPECT_TRUE(Active(screen->troop.currency));

    const std::uint64_t before = Writes();
    Tap(screen->troop.btnOpen.Get());
    EXPECT_EQ(Writes(), before + 1);  // spend, card, experience, quests and queue at once
    CloseOpening();
    Tap(screen->capo.btnOpen.Get());
    EXPECT_EQ(Writes(), before + 2);
    EXPECT_EQ(Items().GetItemNum(ConstValue::ITEM_MONEY), 100000 - c.cash);
    EXPECT_EQ(Items().GetItemNum(ConstValue::ITEM_GEM), 1000 - c.gems);
    EXPECT_EQ(Boxes().soldierStageBox.Cnt, 0);
    EXPECT_EQ(Boxes().heroStageBox.Cnt, 0);
    engine::UIManager::CloseAll();
    Step();
  }
}

TEST_F(TreasureBoxTest, ExactlyZeroSecondsLeftIsReadyAndOpensForFree) {
  SetQueue(false, 2, 0);
  SetQueue(true, 1, 0);
  SetBalance(ConstValue::ITEM_MONEY, 0);
  SetBalance(ConstValue::ITEM_GEM, 0);
  UITreasureBox* screen = Open();
  ASSERT_TRUE(screen);
  for (const UITreasureBox::BoxHalf* half : {&screen->troop, &screen->capo}) {
    EXPECT_FALSE(Active(half->timeBg));
    EXPECT_FALSE(Active(half->btnAds));
    EXPECT_FALSE(Active(half->currency));
    EXPECT_TRUE(Active(half->btnOpen));
    EXPECT_FLOAT_EQ(half->btnOpen->transform()->localPosition().y, UITreasureBox::kOpenAloneY);
    EXPECT_FLOAT_EQ(half->openNow->transform()->localPosition().y, 0.f);
    EXPECT_TRUE(half->jump->GetBool("JumpLoop"));
    EXPECT_FALSE(half->jump->GetBool("NotJump"));
  }
  EXPECT_TRUE(Active(screen->troop.numBg));
  EXPECT_EQ(screen->troop.num->text(), "2");
  EXPECT_FALSE(Active(screen->capo.numBg));

  Tap(screen->troop.btnOpen.Get());
  EXPECT_FALSE(engine::UIManager::IsOpen<UIBuyDiamondTips>());
  // The second box waits a full cool-down from the opening.
  EXPECT_EQ(Boxes().soldierStageBox.Cnt, 1);
  EXPECT_EQ(Boxes().soldierStageBox.OpenStamp, now_ + kTroopCd);
  EXPECT_TRUE(Active(screen->troop.timeBg));
  EXPECT_EQ(screen->troop.time->text(), "04:00:00");
  CloseOpening();
  Tap(screen->capo.btnOpen.Get());
  EXPECT_EQ(Boxes().heroStageBox.Cnt, 0);
  EXPECT_EQ(Boxes().heroStageBox.OpenStamp, now_ + kCapoCd);
  EXPECT_FALSE(Active(screen->capo.btnOpen));
  EXPECT_TRUE(Active(screen->capo.emptyBox));
  EXPECT_EQ(Items().GetItemNum(ConstValue::ITEM_MONEY), 0);
  EXPECT_EQ(Items().GetItemNum(ConstValue::ITEM_GEM), 0);
  EXPECT_EQ(screens.boxSlotRefreshes, 2);
}

// The screen stays open while the game is away (no frames): the press charges the time left by
// the stored opening time, and the next tick shows it; a box that came due is free.
TEST_F(TreasureBoxTest, PressAfterALongPauseIsChargedByTheStoredTime) {
  SetQueue(false, 1, 3600);
  SetQueue(true, 1, 3600);
  SetBalance(ConstValue::ITEM_MONEY, 100000);
  SetBalance(ConstValue::ITEM_GEM, 1000);
  UITreasureBox* screen = Open();
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->troop.time->text(), "01:00:00");
  EXPECT_EQ(screen->cashCost, 5117);

  now_ += 3000;  // 600 s left: ten minutes
  StepReal(1.f);
  EXPECT_EQ(screen->troop.time->text(), "10:00");
  EXPECT_EQ(screen->capo.time->text(), "10:00");
  now_ += 1;  // no tick since: the press reads the time itself
  Tap(screen->troop.btnOpen.Get());
  EXPECT_EQ(Items().GetItemNum(ConstValue::ITEM_MONEY), 100000 - UITreasureBox::CashCost(599));
  CloseOpening();

  // The capo box comes due while the screen is open: the waiting look stays, the press is free.
  now_ += 700;
  StepReal(1.f);
  EXPECT_TRUE(Active(screen->capo.timeBg));
  EXPECT_EQ(screen->capo.time->text(), "09:59");  // the last text stays at 0 or less
  Tap(screen->capo.btnOpen.Get());
  EXPECT_EQ(Items().GetItemNum(ConstValue::ITEM_GEM), 1000);
  EXPECT_EQ(Boxes().heroStageBox.Cnt, 0);
}

TEST_F(TreasureBoxTest, ShortBalanceOpensThePromptOfItsKindAndOpensNothing) {
  struct Case {
    bool hero;
    std::int32_t item, kind, price;
  };
  for (const Case& c :
       {Case{false, ConstValue::ITEM_MONEY, 3, 242}, Case{true, ConstValue::ITEM_GEM, 2, 3}}) {
    SCOPED_TRACE(c.hero);
    SetQueue(c.hero, 1, 120);
    SetBalance(c.item, 1);
    UITreasureBox* screen = Open();
    ASSERT_TRUE(screen);
    const std::uint64_t before = Writes();
    Tap((c.hero ? screen->capo : screen->troop).btnOpen.Get());
    EXPECT_EQ(Writes(), before);
    EXPECT_EQ(Items().GetItemNum(c.item), 1);
    EXPECT_EQ((c.hero ? Boxes().heroStageBox : Boxes().soldierStageBox).Cnt, 1);
    EXPECT_FALSE(engine::UIManager::IsOpen<UITreasureOpen>());
    auto* prompt = engine::UIManager::Get<UIBuyDiamondTips>();
    ASSERT_TRUE(prompt);
    EXPECT_EQ(prompt->mLackNum, c.price - 1);
    EXPECT_EQ(prompt->mType, c.kind);
    // Sent to the shop: the box screen closes.
    ASSERT_TRUE(prompt->_closeListener);
    prompt->_closeListener();
    Step();
    EXPECT_FALSE(engine::UIManager::IsOpen<UITreasureBox>());
    engine::UIManager::CloseAll();
    Step();
  }
}

TEST_F(TreasureBoxTest, AdvertsBringTheOpeningAnHourCloserThreeTimesADay) {
  SetQueue(false, 1, 3000);
  UITreasureBox* screen = Open();
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->troop.leftCount->text(), "3/3");
  const std::uint64_t before = Writes();
  Tap(screen->troop.btnAds.Get());
  ASSERT_EQ(sdk.rewardRequests, 1);
  sdk.rewardOk();
  Step();
  EXPECT_EQ(Writes(), before + 1);  // the count, the time and the advert quest at once
  EXPECT_EQ(Boxes().soldierStageBox.AdCnt, 1);
  // 3000 - 3600 s: ready at once, without an advert button.
  EXPECT_FALSE(Active(screen->troop.btnAds));
  EXPECT_FALSE(Active(screen->troop.currency));
  EXPECT_TRUE(screen->troop.jump->GetBool("JumpLoop"));
  EXPECT_EQ(screens.boxSlotRefreshes, 1);

  // The day's three adverts used: no advert button, the open button alone.
  engine::UIManager::CloseAll();
  Step();
  SetQueue(false, 1, 20000, 3);
  screen = Open();
  ASSERT_TRUE(screen);
  EXPECT_FALSE(Active(screen->troop.btnAds));
  EXPECT_FLOAT_EQ(screen->troop.btnOpen->transform()->localPosition().y,
                  UITreasureBox::kOpenAloneY);

  // The day changes at UTC+8 (16:00 UTC): the next build counts from 3 again.
  engine::UIManager::CloseAll();
  Step();
  now_ = kNoon + 4 * 3600;
  screen = Open();
  ASSERT_TRUE(screen);
  EXPECT_TRUE(Active(screen->troop.btnAds));
  EXPECT_EQ(screen->troop.leftCount->text(), "3/3");
  EXPECT_EQ(Boxes().soldierStageBox.AdCnt, 0);
  EXPECT_EQ(StoredRecord().Soldier_Stage_Box.AdCnt, 0);
}

// A troop card is granted at its draw row's level and shown at it (the shipped rows are level 2).
TEST_F(TreasureBoxTest, TroopBoxGrantsAndShowsTheSoldierAtItsRowLevel) {
  SetQueue(false, 1, 0);
  UITreasureBox* screen = Open();
  ASSERT_TRUE(screen);
  const std::int32_t exp = Mgr().PlayerData().PlayerExp();
  Tap(screen->troop.btnOpen.Get());
  UITavernSoldier* result = ResultAfterOpening();
  ASSERT_TRUE(result);
  EXPECT_FALSE(result->mresult.isHero);
  EXPECT_EQ(result->mresult.level, 2);
  const auto held = SoldiersOf(result->mresult.soldierId);
  ASSERT_EQ(held.size(), 1u);
  EXPECT_EQ(held[0].level, 2);
  EXPECT_EQ(result->addPlayerExp, Mgr().PlayerData().PlayerExp() - exp);
  EXPECT_EQ(screen->addPlayerExp, result->addPlayerExp);
}

TEST_F(TreasureBoxTest, CapoBoxGivesExperienceForANewHeroOnlyAndAFragmentForAnOwnedOne) {
  for (const bool owned : {false, true}) {
    SCOPED_TRACE(owned);
    if (owned)
      for (std::int32_t id : kCapoHeroes)
        if (Mgr().CheckIsNewHero(id)) Mgr().AddHeroData({id, SoldierType::Soldier, 0, 0, 0, true});
    SetQueue(true, 1, 0);
    UITreasureBox* screen = Open();
    ASSERT_TRUE(screen);
    const std::int32_t exp = Mgr().PlayerData().PlayerExp();
    const std::size_t heroes = Mgr().BagData().HeroList.size();
    Tap(screen->capo.btnOpen.Get());
    UITavernSoldier* result = ResultAfterOpening();
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->mresult.isHero);
    EXPECT_EQ(result->mresult.level, 1);
    const std::int32_t gained = Mgr().PlayerData().PlayerExp() - exp;
    EXPECT_EQ(result->addPlayerExp, gained);
    if (owned) {
      EXPECT_EQ(gained, 0);
      EXPECT_EQ(Mgr().BagData().HeroList.size(), heroes);
      EXPECT_EQ(Mgr().GetHeroData(result->mresult.soldierId).fragmentCount, 1);
    } else {
      EXPECT_GT(gained, 0);
      EXPECT_EQ(Mgr().BagData().HeroList.size(), heroes + 1);
    }
    engine::UIManager::CloseAll();
    Step();
  }
}

}  // namespace
}  // namespace game::test
