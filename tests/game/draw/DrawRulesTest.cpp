// The tavern's draw rules, seeded: the pity card, a hero every tenth gem card, the free first
// hero, player and tavern experience, honour and quests per batch, one write per batch, the
// missing-currency prompt and the refusal of pools that cannot draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "config/ConfigRecords.h"
#include "data/PlayerDataInfo.h"
#include "engine/core/Random.h"
#include "engine/store/PlayerPrefs.h"
#include "game/draw/TavernFixture.h"
#include "ui/draw/UITavernSoldier.h"
#include "ui/draw/UITavernSoldierThirty.h"
#include "ui/draw/UITavernSoldierThree.h"
#include "ui/draw/UITavernTenItems.h"
#include "ui/home/UIBuyDiamondTips.h"

namespace game::test {
namespace {

using Batch = ItemDrawSlot::Batch;

// Pool row 1 (gems, pool 101, pity at 5 from guarantee group 23) and row 2 (cash, pool 102).
const char* kPools =
    "1,101,200001,250,2250,5,23\n"
    "2,102,100001,6000,54000,100,11\n";
// The same without the pity card coming into play.
const char* kPoolsWithoutPity =
    "1,101,200001,250,2250,100,23\n"
    "2,102,100001,6000,54000,100,11\n";
// Soldiers 1001 (common) and 1004 (rare) in group 11; hero 10002 in group 21; the guarantee
// heroes 10401 and 10403 in group 23.
const char* kGroups =
    "1,11,1001,0,1,100,0\n"
    "2,11,1004,0,1,100,0\n"
    "3,21,10002,0,0,100,0\n"
    "4,23,10401,0,0,100,0\n"
    "5,23,10403,0,0,100,0\n";

// Gem pool 101 from soldier group 11 and hero group with the given weights; cash pool 102 from
// group 11 alone.
std::string DrawPools(int soldierWeight, int heroWeight, int heroGroup = 21) {
  // DrawPools(90, 10) yields "1,101,11,90,1,1", "2,101,21,10,2,2" and "3,102,11,100,1,1". The
  // weights and the hero group touch pool 101, while the cash row stays fixed, so a test can skew
  // gem draws and leave cash draws as they were.
  return "1,101,11," + std::to_string(soldierWeight) + ",1,1\n" + "2,101," +
         std::to_string(heroGroup) + "," + std::to_string(heroWeight) + ",2,2\n" +
         "3,102,11,100,1,1\n";
}

// Each test starts from a 90 to 10 split between soldiers and heroes with the tavern open. A test
// that needs other tables calls Load again before it sets balances or counters.
class DrawRulesTest : public TavernTest {
 protected:
  void SetUp() override {
    TavernTest::SetUp();
    // A fatal assertion in the base SetUp returns from that function alone, so without this check
    // Load would run on a half-built fixture.
    if (HasFatalFailure()) return;
    Load(DrawPools(90, 10));
  }
  // Replaces the draw tables, sets the default pools again and opens the tavern on them.
  void Load(const std::string& drawPools, const std::string& groups = kGroups,
            const std::string& pools = kPools) {
    // The old tavern is closed and a frame stepped before the tables are replaced, so that the
    // screen opened below is built from the new rows.
    engine::UIManager::Close<UITavernLayer>();
    Step();
    LoadShippedConfigWithTables({{"Pool", pools}, {"DrawPool", drawPools}, {"DrawGroup", groups}});
    UsePools();
    // With the flag cleared, the first gem card is a paid one. The free-draw test has to set it
    // again after calling Load.
    Counters().SetHeroPoolFirst(false);
    TrackDrawQuests();
    ASSERT_TRUE(OpenTavern());
    // Seeding comes last, so every Load leaves the generator in the same state whatever ran before
    // it, and the draws that follow are repeatable.
    engine::Random::Seed(3);
  }
  // One paid batch, as its confirm or draw-again runs it.
  static void Buy(Batch b) {
    (b == Batch::GemOne || b == Batch::GemTen ? GemSlot() : CashSlot())->Buy(b);
  }
  // Without an open single-card screen this returns a default card, so a refused draw shows up as
  // a mismatch in the caller and not as a null access.
  static CardResult LastGemCard() {
    auto* screen = engine::UIManager::Get<UITavernSoldier>();
    return screen ? screen->mresult : CardResult{};
  }
  static bool Owns(std::int32_t hero) { return !Mgr().CheckIsNewHero(hero); }
};

TEST_F(DrawRulesTest, ThePityCardComesFromTheGuaranteeGroupAtItsCountAndResetsIt) {
  SetGems(100000);
  // Pity is set at 5, so four cards only raise the count. Hero 10002 may turn up among them
  // without resetting it, because that hero is in group 21 and not in guarantee group 23.
  for (int i = 1; i <= 4; ++i) {
    Buy(Batch::GemOne);
    ASSERT_NE(LastGemCard().soldierId, 10401);
    ASSERT_NE(LastGemCard().soldierId, 10403);
    EXPECT_EQ(Counters().DefaultGuarantee(), i);
  }
  EXPECT_TRUE(Sent("70DrawTrigger").empty());
  Buy(Batch::GemOne);
  const CardResult fifth = LastGemCard();
  EXPECT_TRUE(fifth.isHero);
  EXPECT_TRUE(fifth.soldierId == 10401 || fifth.soldierId == 10403) << fifth.soldierId;
  EXPECT_EQ(Counters().DefaultGuarantee(), 0);
  ASSERT_EQ(Sent("70DrawTrigger").size(), 1u);
  const auto* trigger = LastSent("70DrawTrigger");
  // The "capo" value is the id of the DrawGroup row, not of the hero: row 4 holds 10401 and row 5
  // holds 10403.
  EXPECT_EQ(*trigger, (ISdkFacade::EventParams{{"level", "1"},
                                               {"capo", fifth.soldierId == 10401 ? "4" : "5"}}));
}

TEST_F(DrawRulesTest, AGuaranteeHeroDrawnEarlyResetsThePity) {
  // The gem pool's hero group is the guarantee group itself, and always picked.
  Load(DrawPools(0, 100, 23));
  SetGems(1000);
  // A count of 2 makes the next card the third, short of the pity at 5. The reset to 0 must
  // therefore come from drawing a group 23 hero, which is also why no trigger event is expected.
  Counters().SetDefaultGuarantee(2);
  Buy(Batch::GemOne);
  EXPECT_TRUE(LastGemCard().isHero);
  EXPECT_EQ(Counters().DefaultGuarantee(), 0);
  EXPECT_TRUE(Sent("70DrawTrigger").empty());
}

TEST_F(DrawRulesTest, AGuaranteeGroupWhoseRowsAllWeighNothingGivesItsFirstRow) {
  std::string groups = kGroups;
  // The table is cut where row 4 begins and both guarantee rows are added again with weight 0,
  // leaving groups 11 and 21 as they were.
  groups = groups.substr(0, groups.find("4,23")) + "4,23,10401,0,0,0,0\n5,23,10403,0,0,0,0\n";
  // A pity count of 1 makes the very first card a guarantee card, so a single purchase reaches the
  // weightless group.
  Load(DrawPools(90, 10), groups, "1,101,200001,250,2250,1,23\n2,102,100001,6000,54000,100,11\n");
  SetGems(1000);
  Buy(Batch::GemOne);
  EXPECT_EQ(LastGemCard(), (CardResult{true, 10401, 0}));
}

TEST_F(DrawRulesTest, EveryTenthGemCardIsAHero) {
  // A first pick that practically never lands on the hero group.
  Load(DrawPools(1000000, 1), kGroups, kPoolsWithoutPity);
  SetGems(100000);
  // The tip shows ten minus the running count: 10 at a count of 0, and 1 after nine cards without
  // a hero.
  EXPECT_EQ(GemSlot()->OneBuyTips->text(), "A capo within 10 draws");
  for (int i = 0; i < 9; ++i) {
    Buy(Batch::GemOne);
    ASSERT_FALSE(LastGemCard().isHero) << "card " << i;
  }
  EXPECT_EQ(Counters().HeroGuarantee10(), 9);
  EXPECT_EQ(GemSlot()->OneBuyTips->text(), "A capo within 1 draws");
  Buy(Batch::GemOne);
  // Group 21 has a single row, so the forced hero can be checked exactly, despite its weight of 1
  // against 1000000.
  EXPECT_EQ(LastGemCard(), (CardResult{true, 10002, 0}));
  EXPECT_EQ(Counters().HeroGuarantee10(), 0);
  EXPECT_EQ(GemSlot()->OneBuyTips->text(), "A capo within 10 draws");
}

TEST_F(DrawRulesTest, ADuplicateNewHeroGivesItsExperienceOnce) {
  // Every gem card is hero 10002 (quality 2: 120 experience as a new hero).
  Load(DrawPools(0, 100), kGroups, kPoolsWithoutPity);
  // Two ten-card batches at 2250 each use up the 4500 gems.
  SetGems(4500);
  ASSERT_FALSE(Owns(10002));
  const std::int32_t expBefore = Mgr().PlayerData().PlayerExp();
  const std::int64_t honourBefore = Balance(ConstValue::ITEM_HONOR);
  Buy(Batch::GemTen);
  auto* screen = engine::UIManager::Get<UITavernTenItems>();
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->cardResults, std::vector<CardResult>(10, CardResult{true, 10002, 0}));
  // The first copy unlocks the hero and the other nine become fragments.
  EXPECT_EQ(Mgr().GetHeroData(10002).fragmentCount, 9);
  // This counter holds the experience of the latest batch, not a running total, which is why it
  // reads 0 after the second batch below. The player's own total is compared as a difference.
  EXPECT_EQ(Counters().PlayerExp(), 120);
  EXPECT_EQ(Mgr().PlayerData().PlayerExp() - expBefore, 120);
  EXPECT_EQ(Balance(ConstValue::ITEM_HONOR) - honourBefore, 200);  // ten times 20
  EXPECT_EQ(QuestProgress(QuestType::PubGemsCard), 10);
  // Hero cards count toward the gem card quest but not toward the soldier quest.
  EXPECT_EQ(QuestProgress(QuestType::GetSoldier), 0);

  // Copies of a hero owned before the batch give nothing.
  Buy(Batch::GemTen);
  EXPECT_EQ(Counters().PlayerExp(), 0);
}

TEST_F(DrawRulesTest, EachBatchGrantsItsCardsTavernExperienceQuestsAndOneWrite) {
  struct Case {
    Batch batch;
    std::size_t cards;
    std::int32_t tavernExp;
    QuestType drawQuest;
    const char* event;
  };
  // Tavern experience is 10 for a gem card and 1 for a cash card. A single cash purchase deals 3
  // cards and the large one 30, hence 3 and 30.
  const Case cases[] = {
      {Batch::GemOne, 1, 10, QuestType::PubGemsCard, "gemSingleDraw"},
      {Batch::CashOne, 3, 3, QuestType::PubCashCard, "cashSingleDraw"},
      {Batch::GemTen, 10, 100, QuestType::PubGemsCard, "gemTenDraw"},
      {Batch::CashTen, 30, 30, QuestType::PubCashCard, "cashThirtyDraw"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    // Loading anew for each case sets the quests up again, so progress can be compared with this
    // batch's card count directly, while tavern experience needs a difference.
    Load(DrawPools(90, 10));
    SetGems(2250);
    SetCash(54000);
    const std::size_t soldiersBefore = SoldierCards(StoredRecord());
    const std::int32_t tavernBefore = Counters().TavernExp();
    // The write count is read after the balances are set, so that what is measured is the batch
    // alone.
    const std::uint64_t writes = engine::PlayerPrefs::Store().WriteCount();
    Buy(c.batch);
    EXPECT_EQ(engine::PlayerPrefs::Store().WriteCount() - writes, 1u);

    std::vector<CardResult> cards;
    // Each batch size has its own result screen, and the cards are taken from whichever one is
    // open.
    if (auto* one = engine::UIManager::Get<UITavernSoldier>(); one && c.batch == Batch::GemOne)
      cards = {one->mresult};
    if (auto* three = engine::UIManager::Get<UITavernSoldierThree>()) cards = three->mresults;
    if (auto* ten = engine::UIManager::Get<UITavernTenItems>()) cards = ten->cardResults;
    if (auto* thirty = engine::UIManager::Get<UITavernSoldierThirty>()) cards = thirty->cardResults;
    ASSERT_EQ(cards.size(), c.cards);
    // Gem batches may hold heroes, so the expected soldier count is taken from the cards actually
    // dealt and not from the batch size.
    const auto soldiers = static_cast<std::int32_t>(
        std::count_if(cards.begin(), cards.end(), [](const CardResult& r) { return !r.isHero; }));
    const auto rare = static_cast<std::int32_t>(std::count_if(
        cards.begin(), cards.end(), [](const CardResult& r) { return r.soldierId == 1004; }));
    EXPECT_EQ(Counters().TavernExp() - tavernBefore, c.tavernExp);
    EXPECT_EQ(QuestProgress(c.drawQuest), static_cast<std::int32_t>(c.cards));
    EXPECT_EQ(QuestProgress(QuestType::GetSoldier), soldiers);
    EXPECT_EQ(QuestProgress(QuestType::GetRareSoldier), rare);
    // The soldiers are saved on the trucks or in the bag.
    EXPECT_EQ(SoldierCards(StoredRecord()) - soldiersBefore, static_cast<std::size_t>(soldiers));
    // The stored record must equal the one in memory, which shows that the single write came after
    // all the batch's changes.
    EXPECT_EQ(StoredRecord(), Mgr().saveData);

    std::string reward;
    // Larger batches report each id with a semicolon in front, so cards 1001, 1004 and 1001 give
    // ";1001;1004;1001". A single gem card reports the bare id.
    for (const auto& r : cards) reward += ";" + std::to_string(r.soldierId);
    if (c.batch == Batch::GemOne) reward = std::to_string(cards.front().soldierId);
    const auto* sent = LastSent(c.event);
    ASSERT_TRUE(sent);
    EXPECT_EQ(*sent, (ISdkFacade::EventParams{{"level", "1"}, {"reward", reward}}));
    // Screens left open would supply the next case with this case's cards.
    engine::UIManager::CloseAll();
    Step();
  }
}

TEST_F(DrawRulesTest, TheFreeFirstDrawSpendsNothingAndGivesTheFirstHero) {
  Counters().SetHeroPoolFirst(true);
  Load(DrawPools(90, 10));
  // Load has cleared the flag and opened the slot as a paid one, so the flag is set again and the
  // slot refilled to show the free price.
  Counters().SetHeroPoolFirst(true);
  GemSlot()->SetData(Counters().HeroDrawPoolCfg(), true);
  SetGems(0);
  EXPECT_EQ(GemSlot()->TextPriceOne->text(), "Free");
  const std::int32_t tavernExp = Counters().TavernExp();
  // The tap goes through the real button with no gems held, so both a confirm tip and a
  // missing-currency prompt would be caught here.
  Tap(GemSlot()->BtnOne.Get());
  EXPECT_FALSE(engine::UIManager::GetByName("UICommonTips"));
  EXPECT_FALSE(engine::UIManager::GetByName("UIBuyDiamondTips"));
  // Hero 10001 is in none of the draw groups loaded here, so this card cannot have come from a
  // weighted pick.
  EXPECT_EQ(LastGemCard(), (CardResult{true, 10001, 0}));
  EXPECT_TRUE(Owns(10001));
  EXPECT_EQ(Balance(ConstValue::ITEM_GEM), 0);
  EXPECT_EQ(Counters().TavernExp(), tavernExp);
  // The free card advances neither guarantee, so the paid draws after it start from 0.
  EXPECT_EQ(Counters().DefaultGuarantee(), 0);
  EXPECT_EQ(Counters().HeroGuarantee10(), 0);
  EXPECT_FALSE(Counters().heroPoolFirst());
  EXPECT_FALSE(StoredRecord().First_Draw_Hero);
  EXPECT_EQ(GemSlot()->TextPriceOne->text(), "250");
}

TEST_F(DrawRulesTest, AShortBalanceOpensThePromptWithTheShortfallAndSpendsNothing) {
  struct Case {
    Batch batch;
    std::int64_t gems, cash;
    std::int64_t lack;
    int kind;
  };
  // The shortfall is the price less the balance: 250 - 100 = 150, 2250 - 2249 = 1 and 6000 - 5000
  // = 1000. Kind 2 goes with gems and 3 with cash. Two cases hold 999999 of the other currency,
  // which must not make up the difference.
  const Case cases[] = {
      {Batch::GemOne, 100, 0, 150, 2},
      {Batch::GemTen, 2249, 999999, 1, 2},
      {Batch::CashOne, 999999, 5000, 1000, 3},
      {Batch::CashTen, 0, 0, 54000, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lack);
    Load(DrawPools(90, 10));
    SetGems(c.gems);
    SetCash(c.cash);
    const std::string before = Stored();
    Buy(c.batch);
    auto* prompt = engine::UIManager::Get<UIBuyDiamondTips>();
    ASSERT_TRUE(prompt);
    EXPECT_EQ(prompt->mLackNum, c.lack);
    EXPECT_EQ(prompt->mType, c.kind);
    EXPECT_EQ(Stored(), before);
    // Both pity counts are added, so one check covers the gem and the cash pool.
    EXPECT_EQ(Counters().DefaultGuarantee() + Counters().ActivityGuarantee(), 0);
    // The way to the shop closes the tavern.
    ASSERT_TRUE(prompt->_closeListener);
    prompt->_closeListener();
    Step();
    EXPECT_FALSE(Tavern());
    engine::UIManager::CloseAll();
    Step();
  }
}

TEST_F(DrawRulesTest, APoolThatCannotDrawIsRefusedBeforeAnythingIsSpent) {
  struct Case {
    const char* name;
    std::string drawPools;
    std::string groups;
  };
  const std::string groups = kGroups;
  // Group 22 has no rows in the group table, and the last case gives the soldier rows of both
  // pools a kind of 3, where the other tables use 1 and 2.
  const Case cases[] = {
      {"every group weighs nothing", DrawPools(0, 0), groups},
      {"a gem pool without a hero group", DrawPools(100, 0), groups},
      {"a group without cards", DrawPools(90, 10, 22), groups},
      {"a group whose cards weigh nothing", DrawPools(90, 10),
       "1,11,1001,0,1,0,0\n2,11,1004,0,1,0,0\n3,21,10002,0,0,100,0\n4,23,10401,0,0,100,0\n"},
      {"a group of neither kind", "1,101,11,90,3,1\n2,101,21,10,2,2\n3,102,11,100,3,1\n", groups},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load(c.drawPools, c.groups);
    // Both balances exceed the price of all the batches tried, 2500 gems and 60000 cash, so a
    // refusal cannot be due to a lack of currency.
    SetGems(100000);
    SetCash(100000);
    const std::string before = Stored();
    for (Batch b : {Batch::GemOne, Batch::GemTen}) Buy(b);
    // Cash batches are tried in this case because its table changes the cash pool's row as well.
    if (std::string(c.name) == "a group of neither kind")
      for (Batch b : {Batch::CashOne, Batch::CashTen}) Buy(b);
    EXPECT_EQ(Stored(), before);
    EXPECT_EQ(Balance(ConstValue::ITEM_GEM), 100000);
    EXPECT_EQ(Balance(ConstValue::ITEM_MONEY), 100000);
    // Asking the slot for a card directly must also give no value, apart from the purchase path
    // tested above.
    EXPECT_FALSE(GemSlot()->OpenAChest().has_value());
    EXPECT_FALSE(engine::UIManager::GetByName("UITavernSoldier"));
    EXPECT_FALSE(engine::UIManager::GetByName("UITavernTenItems"));
  }
}

}  // namespace
}  // namespace game::test
