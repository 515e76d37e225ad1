/*
 * Exercises what happens when items are granted and spent: the held count, the events raised, the
 * stored record and the screens shown. The first fixture records events next to those checks,
 * while the second replaces the tables with a few rows of its own and seeds the random source, so
 * that the contents of a box are known before it is opened. Both register a fake as the board and
 * the draw service, and the tests read back what it was asked to show. Case tables run in order
 * against one inventory, so later rows and the closing checks depend on the rows before them.
 */
#include <gtest/gtest.h>

#include "config/ConfigRecords.h"
#include "config/ConstValue.h"
#include "config/SheetGenCommonFunc.h"
#include "data/BagData.h"
#include "data/DailyQuestData.h"
#include "data/ItemListData.h"
#include "data/PlatformData.h"
#include "data/PlayerDataInfo.h"
#include "foundation/ListenerType.h"
#include "game/data/DataTestSupport.h"

namespace game::test {
namespace {

using LT = ListenerType;

class ItemListDataTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    // Only the events listed here are recorded, so an empty expectation in a case means that none
    // of these seven was raised, not that nothing at all was.
    events.OnListener({LT::OnRefreshMoneyText, LT::OnTopLayerGoldChangeEff, LT::OnRefreshGemText,
                       LT::OnTopLayerGemChangeEff, LT::OnTopLayerExpChangeEff,
                       LT::OnTopLayerPassExpChangeEff, LT::OnTopLayerPlayerExpChangeEff});
    IBoardService::Register(&screens);
    IDrawService::Register(&screens);
  }
  ItemListData& Items() { return Mgr().ItemListData(); }
  // Flattens each recorded event to its name, followed by a colon and the number if it carried
  // one. A gold grant of 250 with its effect reads "OnRefreshMoneyText", then
  // "OnTopLayerGoldChangeEff:250". Order is kept, so comparing two lists also checks the sequence.
  std::vector<std::string> Seen() const {
    std::vector<std::string> out;
    for (const auto& s : events.seen)
      out.push_back(s.name + (s.value ? ":" + std::to_string(*s.value) : ""));
    return out;
  }

  EventRecorder events;
  FakeScreens screens;
};

TEST_F(ItemListDataTest, GrantsByTypeWithTheirEventsAndCap) {
  struct Case {
    std::int32_t id;
    std::int64_t num;
    bool playEffect;
    std::int64_t change;  // of the held count
    std::vector<std::string> events;
  } cases[] = {
      {100001, 250, true, 250, {"OnRefreshMoneyText", "OnTopLayerGoldChangeEff:250"}},
      {100001, 0, true, 0, {"OnRefreshMoneyText", "OnTopLayerGoldChangeEff:0"}},
      {100001, 40, false, 40, {"OnRefreshMoneyText"}},
      {200001, 3, true, 3, {"OnRefreshGemText", "OnTopLayerGemChangeEff:3"}},
      {400001, 7, true, 7, {"OnTopLayerExpChangeEff:7"}},
      {400001, 7, false, 7, {}},
      {300001, 5, false, 5, {"OnTopLayerPassExpChangeEff:5"}},
      // Refused: negative amounts and unknown items change nothing and raise nothing.
      {100001, -500, true, 0, {}},
      {400001, -1, true, 0, {}},
      {999999, 10, true, 0, {}},
  };
  for (const auto& c : cases) {
    events.seen.clear();
    // The count is read afresh for each row because the rows add up: gold appears in several of
    // them and already starts above zero in a new game.
    const std::int64_t before = Items().GetItemNum(c.id);
    const std::string storedBefore = Stored();
    Items().AddItemNum(c.id, c.num, true, c.playEffect);
    EXPECT_EQ(Items().GetItemNum(c.id), before + c.change) << c.id << " " << c.num;
    EXPECT_EQ(Seen(), c.events) << c.id << " " << c.num;
    // A grant of zero is not a refusal. It leaves the count alone but still raises its events,
    // with 0 as the amount, whereas a refused grant must leave the stored text identical.
    const bool refused = c.num < 0 || c.id == 999999;
    if (refused) {
      EXPECT_EQ(Stored(), storedBefore) << c.id << " " << c.num;
    }
  }
  // Every accepted grant was written; the copies of the currencies follow the inventory.
  const SaveData stored = StoredRecord();
  // A new game holds 1500 gold and the accepted gold rows add 250, 0 and 40, which gives 1790 both
  // in the item list and in Cash.
  EXPECT_EQ(stored.Item_List.find(100001)->Cnt, 1500 + 290);
  EXPECT_EQ(stored.Cash, 1790);
  EXPECT_EQ(stored.Gem, 3);
  // Two grants of 7 make 14, so the one that asked for no effect, and raised no event, still
  // counted.
  EXPECT_EQ(stored.Badge, 14);
  EXPECT_EQ(stored.Item_List.find(400001)->ID, 400001);
}

TEST_F(ItemListDataTest, CountsStopAtTheCap) {
  // The first grant stops five short of the cap. The second would take the sum to nearly twice the
  // cap, and has to be cut back to it.
  Items().AddItemNum(ConstValue::ITEM_GEM, ConstValue::ITEM_MAXNUM - 5);
  Items().AddItemNum(ConstValue::ITEM_GEM, ConstValue::ITEM_MAXNUM);
  EXPECT_EQ(Items().GetGemNum(), ConstValue::ITEM_MAXNUM);
  // The limit also holds when an ItemData is built directly: a count one above the largest allowed
  // value comes back lowered by one.
  ItemData d(1, 10000000000000);
  EXPECT_EQ(d.Num(), 9999999999999);
  // Saturates rather than overflowing.
  Items().AddItemById(ConstValue::ITEM_GEM, INT64_MAX);
  // The count was already at the cap, so a plain 64-bit addition of INT64_MAX would have
  // overflowed before any comparison with the cap could be made.
  EXPECT_EQ(Items().GetGemNum(), ConstValue::ITEM_MAXNUM);
}

TEST_F(ItemListDataTest, ResultListHoldsPlainItemsAndMerges) {
  auto list = Items().AddItemNum(ConstValue::ITEM_GEM, 3);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].ItemId, 200001);
  EXPECT_EQ(list[0].Num(), 3);
  // The list already has an entry for 200001, so the amount joins it and 3 becomes 5. The next id
  // is not in the list yet and is appended behind it, which keeps the order of first appearance.
  ItemListData::AddItemNumToList(list, 200001, 2);
  ItemListData::AddItemNumToList(list, 100001, 9);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].Num(), 5);
  EXPECT_EQ(list[1].ItemId, 100001);
  EXPECT_TRUE(Items().AddItemNum(510001).empty());  // a hero card is not stored
}

TEST_F(ItemListDataTest, SpendsOnlyWhatIsHeldAndRaisesNothingWhenRefused) {
  // Gives the spending rows a known balance of 99 gems. The effect is switched off here, and each
  // row clears the recorder anyway before it spends.
  Items().AddItemNum(ConstValue::ITEM_GEM, 99, true, false);
  struct Case {
    std::int32_t id;
    std::int32_t num;
    bool ok;
    std::int64_t left;
    std::vector<std::string> events;
  } cases[] = {
      {200001, 100, false, 99, {}},
      {200001, -5, false, 99, {}},
      {300001, 1, false, 0, {}},  // not held
      {999999, 1, false, 0, {}},  // unknown
      {200001, 40, true, 59, {"OnRefreshGemText", "OnTopLayerGemChangeEff:-40"}},
      {100001, 1500, true, 0, {"OnRefreshMoneyText", "OnTopLayerGoldChangeEff:-1500"}},
      {200001, 0, true, 59, {"OnRefreshGemText", "OnTopLayerGemChangeEff:0"}},
  };
  for (const auto& c : cases) {
    events.seen.clear();
    const std::string storedBefore = Stored();
    // A refused spend must return false, raise none of the recorded events and leave the stored
    // text as it was. A spend of zero succeeds and raises its events with 0; otherwise the event
    // carries the spent amount as a negative number.
    EXPECT_EQ(Items().DelItemNum(c.id, c.num), c.ok) << c.id << " " << c.num;
    EXPECT_EQ(Items().GetItemNum(c.id), c.left) << c.id << " " << c.num;
    EXPECT_EQ(Seen(), c.events) << c.id << " " << c.num;
    if (!c.ok) {
      EXPECT_EQ(Stored(), storedBefore);
    }
  }
  // Gems went from 99 to 59 through the single spend of 40, and the 1500 starting gold was spent
  // to the last piece, so spending the whole balance is allowed.
  EXPECT_EQ(StoredRecord().Gem, 59);
  EXPECT_EQ(StoredRecord().Cash, 0);
}

TEST_F(ItemListDataTest, SoldierCardsGrantSoldiersAndShowThemOnce) {
  Items().AddItemNum(520001, 2);  // soldier 1001, quality 1
  // New game: grids 0..2 taken, so the two go to grids 3 and 4 of truck 0.
  const auto& trucks = Mgr().PlatformData().platformList;
  EXPECT_EQ(trucks[0].TeamList[3].SoldierData.soldierId, 1001);
  EXPECT_EQ(trucks[0].TeamList[4].SoldierData.soldierId, 1001);
  EXPECT_EQ(trucks[0].TeamList[5].SoldierData.soldierId, 0);
  // Two soldiers from one grant open one screen, which lists the soldier once with an amount of 2
  // instead of once per card.
  ASSERT_EQ(screens.soldierGets.size(), 1u);
  const auto& shown = screens.soldierGets[0];
  EXPECT_FALSE(shown.showBoxAnim);
  EXPECT_EQ(shown.soldier, (std::vector<std::pair<std::int32_t, std::int32_t>>{{1001, 2}}));
  EXPECT_EQ(shown.addPlayerExp, 2);  // one card: PlayerExp row (1, 1), quality 1
  EXPECT_EQ(Mgr().PlayerData().PlayerExp(), 2);
  // The stored formation is one flat array in which the grids of truck 0 come first, so grid 4 of
  // that truck is element 4.
  EXPECT_EQ(StoredRecord().Member_Car_Soldier[4].soldierId, 1001);
}

TEST_F(ItemListDataTest, SoldierBoxShowsThePicksTogetherInFirstPickOrder) {
  Items().AddItemNum(540001, 3, true, true);  // three picks of 3 level-1 soldiers each
  ASSERT_EQ(screens.soldierGets.size(), 1u);
  const auto& shown = screens.soldierGets[0];
  EXPECT_TRUE(shown.showBoxAnim);
  std::int32_t total = 0;
  for (const auto& [id, amount] : shown.soldier) {
    // The picks are random here, so only facts that hold for any outcome are checked. Each pick
    // gives three soldiers, so even after equal ids are merged every amount is a multiple of 3.
    EXPECT_EQ(amount % 3, 0);
    total += amount;
  }
  EXPECT_EQ(total, 9);
  // New soldiers may land on a free grid or in the bag, so both places are counted. Grids with
  // soldier id 0 are empty. The 3 in the expected sum are the soldiers a new game starts with.
  std::size_t onBoardOrBag = Mgr().BagData().SoldierList.size();
  for (const auto& t : Mgr().PlatformData().platformList)
    for (const auto& g : t.TeamList) onBoardOrBag += g.SoldierData.soldierId != 0;
  EXPECT_EQ(onBoardOrBag, 3u + 9u);
  EXPECT_GT(shown.addPlayerExp, 0);
  // The box is opened as it is granted and never becomes an inventory entry itself.
  EXPECT_TRUE(Items().ItemList().find(540001) == nullptr);
}

TEST_F(ItemListDataTest, HeroCardsRevealNewHeroesAndAddFragments) {
  Items().AddItemNum(510001, 3);  // hero 10001, not owned
  ASSERT_EQ(screens.reveals.size(), 1u);
  // The screen is told the hero and the full number of cards, 3. The bag entry below has 2
  // fragments because the first card unlocks the hero and only the others turn into fragments.
  EXPECT_EQ(screens.reveals[0], (std::pair<std::int32_t, std::int32_t>{10001, 3}));
  const auto& bag = Mgr().BagData().HeroList;
  ASSERT_EQ(bag.size(), 1u);
  EXPECT_EQ(bag[0].fragmentCount, 2);
  EXPECT_TRUE(bag[0].isUnlock);
  EXPECT_EQ(Mgr().PlayerData().UnlockHeroList(), std::vector<std::int32_t>{10001});
  // The reveal's close raises the experience the new hero was worth (row (0, 0), quality 1).
  events.seen.clear();
  // Stays null unless the first argument really is a 32-bit integer. Afterwards the pointer is
  // only compared with null and not read, since the arguments it came from belong to an event that
  // is over.
  const std::int32_t* width = nullptr;
  EventListenerManager::Instance().AddEventListener(
      LT::OnTopLayerPlayerExpChangeEff, &width,
      [&](const EventArgs& a) { width = a.Get<std::int32_t>(0); });
  screens.revealCallbacks[0]();
  EXPECT_EQ(Seen(), std::vector<std::string>{"OnTopLayerPlayerExpChangeEff:60"});
  EXPECT_NE(width, nullptr) << "the amount is not a 32-bit integer";
  // The listener captures a local variable by reference while the manager is a shared instance, so
  // it has to be removed before this test returns. The address of `width` is the key it was added
  // under.
  EventListenerManager::Instance().RemoveEventListener(&width);
  // An owned hero is worth nothing more.
  Items().AddItemNum(510001, 1);
  // One more card takes the fragments from 2 to 3, while the player's experience stays at the 60
  // that the new hero brought.
  EXPECT_EQ(Mgr().BagData().HeroList[0].fragmentCount, 3);
  EXPECT_EQ(Mgr().PlayerData().PlayerExp(), 60);
}

TEST_F(ItemListDataTest, HeroBoxShowsEveryPick) {
  Items().AddItemNum(530001, 4);
  // Unlike the soldier box, a hero box does not merge its picks: four boxes give four results of
  // one card each, even if the same hero comes up twice.
  ASSERT_EQ(screens.cardResults.size(), 4u);
  for (const auto& c : screens.cardResults) {
    EXPECT_TRUE(c.result.isHero);
    EXPECT_EQ(c.result.level, 1);
    EXPECT_EQ(c.num, 1);
  }
  EXPECT_FALSE(Mgr().BagData().HeroList.empty());
}

TEST_F(ItemListDataTest, LevelRewardsAreRecordedOnce) {
  EXPECT_FALSE(Items().IsCollectLevelReward(2));
  Items().RecordLevelReward(2);
  // The repeated call must not add a second entry, so the stored list still holds a single 2.
  Items().RecordLevelReward(2);
  EXPECT_TRUE(Items().IsCollectLevelReward(2));
  EXPECT_EQ(StoredRecord().Player_Level_Reward, std::vector<std::int32_t>{2});
}

// Boxes whose picks the test fixes: a soldier box of entries (A, 2), (B, 1), (A, 1) and a hero
// box of heroes H1 and H2, all of weight 1, with quests of kinds 16 and 17 running.
class FixtureBoxTest : public DataTest {
 protected:
  static constexpr std::int32_t kA = 1001, kB = 1002, kH1 = 10001, kH2 = 10002;
  static constexpr std::int32_t kSoldierBox = 901, kHeroBox = 902;

  bool UseShippedConfig() const override { return false; }
  void SetUp() override {
    DataTest::SetUp();
    // In ExtValue the entries are split by '|' and their fields by ';', with the id first and the
    // amount second. Quality selects the entry in a PlayerExp list, so soldier A is worth 2 and B
    // 5, and hero H1 is worth 60 and H2 100.
    LoadFixtureConfig({
        {"Constant", Row("Constant", {{"ID", "11"}, {"numValues", "1002"}}) +
                         Row("Constant", {{"ID", "12"}, {"numValue", "0"}})},
        {"Item",
         Row("Item",
             {{"Id", "901"}, {"Type", "9"}, {"ExtValue", "1001;2;1;1|1002;1;1;1|1001;1;1;1"}}) +
             Row("Item", {{"Id", "902"}, {"Type", "8"}, {"ExtValue", "10001;1;1|10002;1;1"}})},
        {"Soldier", Row("Soldier", {{"ID", "1001"}, {"Quality", "1"}}) +
                        Row("Soldier", {{"ID", "1002"}, {"Quality", "2"}})},
        {"Hero", Row("Hero", {{"ID", "10001"}, {"Quality", "1"}}) +
                     Row("Hero", {{"ID", "10002"}, {"Quality", "2"}})},
        {"PlayerExp",
         Row("PlayerExp",
             {{"ID", "1"}, {"SourceType", "0"}, {"Level", "0"}, {"PlayerExp", "60;100"}}) +
             Row("PlayerExp",
                 {{"ID", "2"}, {"SourceType", "1"}, {"Level", "1"}, {"PlayerExp", "2;5"}})},
        {"DailyQuest", Row("DailyQuest", {{"ID", "1"},
                                          {"Questtype", "16"},
                                          {"Questlist", "1"},
                                          {"QuestNo", "2"},
                                          {"QuestTimes", "10"}}) +
                           Row("DailyQuest", {{"ID", "2"},
                                              {"Questtype", "17"},
                                              {"Questlist", "1"},
                                              {"QuestNo", "2"},
                                              {"QuestTimes", "10"}})},
    });
    Mgr().saveData.Offline_Stamp = now_;  // no daily reset due
    IBoardService::Register(&screens);
    IDrawService::Register(&screens);
  }
  // Seeds the random source so that the box's picks are the entries `want`, in order.
  static void SeedForPicks(std::int32_t box, const std::vector<int>& want) {
    // The candidate list is rebuilt from the box's own row, because a pick is an index and means
    // the same entry only if the order matches that of the table.
    const auto* row = EntityData_ItemCfgMgr::Instance().GetDataById(box);
    ASSERT_NE(row, nullptr);
    std::vector<UIHelp::RewardWeight> weights;
    const auto parts = SheetGenCommonFunc::GetListString(row->ExtValue, '|');
    ASSERT_TRUE(parts.has_value());
    for (const auto& part : *parts) {
      const auto v = SheetGenCommonFunc::GetListInt(part, ';');
      ASSERT_TRUE(v && v->size() >= 2);
      // Every entry gets weight 1, so this search fits only boxes whose entries weigh the same.
      // The sum of the weights is then simply the number of entries.
      weights.push_back({(*v)[0], 1.f, (*v)[1], 0});
    }
    // Tries seeds until one gives the wanted picks in sequence. This relies on a box drawing one
    // number per pick from the same range. With three entries and three picks, about one seed in
    // 27 fits, so the limit is ample.
    for (std::uint32_t seed = 1; seed < 10000; ++seed) {
      engine::Random::Seed(seed);
      bool match = true;
      const float sum = static_cast<float>(weights.size());
      for (int index : want)
        match = match && UIHelp::PickIndex(weights, engine::Random::Range(0.f, sum)) == index;
      if (match) {
        // Checking the seed used up its first numbers, so it is set again to let the box draw the
        // same ones.
        engine::Random::Seed(seed);
        return;
      }
    }
    FAIL() << "no seed gives the picks";
  }
  FakeScreens screens;
};

TEST_F(FixtureBoxTest, SoldierBoxMergesPicksInFirstPickOrderAndCountsEverySoldier) {
  SeedForPicks(kSoldierBox, {0, 1, 2});  // (A, 2), (B, 1), (A, 1)
  // Taken after seeding and right before the grant, so the later comparison shows that three picks
  // with their soldiers, experience and quest progress are saved in a single write.
  const std::uint64_t writes = engine::PlayerPrefs::Store().WriteCount();
  Mgr().ItemListData().AddItemNum(kSoldierBox, 3);
  ASSERT_EQ(screens.soldierGets.size(), 1u);
  const auto& shown = screens.soldierGets[0];
  // The picks are A twice, B once and A once more. A comes first because it was picked first, and
  // its amounts 2 and 1 are joined to 3.
  EXPECT_EQ(shown.soldier, (std::vector<std::pair<std::int32_t, std::int32_t>>{{kA, 3}, {kB, 1}}));
  EXPECT_EQ(shown.addPlayerExp, 3 * 2 + 5);  // the experience of every soldier
  auto& quests = Mgr().DailyQuestData().questitemdata;
  // Progress counts the four soldiers received, not the three picks or the one grant.
  EXPECT_EQ(quests.find(1)->passCount, 4);  // kind 16
  EXPECT_EQ(quests.find(2)->passCount, 4);  // kind 17
  EXPECT_EQ(engine::PlayerPrefs::Store().WriteCount(), writes + 1);
  const SaveData stored = StoredRecord();
  EXPECT_EQ(stored.Daily_Quest_List.find(1)->Cnt, 4);
  EXPECT_EQ(stored.EXP, 11);
}

TEST_F(FixtureBoxTest, HeroBoxShowsEachPickWithItsOwnExperience) {
  SeedForPicks(kHeroBox, {0, 0, 1});  // H1 new, H1 owned, H2 new
  Mgr().ItemListData().AddItemNum(kHeroBox, 3);
  ASSERT_EQ(screens.cardResults.size(), 3u);
  // Experience belongs to the single pick: H1 is new and worth 60, the second H1 is already owned
  // and worth 0, and H2 is new and worth 100 by its quality of 2.
  const std::vector<std::pair<std::int32_t, std::int32_t>> expected = {
      {kH1, 60}, {kH1, 0}, {kH2, 100}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(screens.cardResults[i].result.soldierId, expected[i].first) << i;
    EXPECT_EQ(screens.cardResults[i].exp, expected[i].second) << i;
  }
  // The second H1 became a fragment, and the three picks together stored 60 + 0 + 100 = 160
  // experience.
  EXPECT_EQ(Mgr().BagData().HeroList[0].fragmentCount, 1);
  EXPECT_EQ(StoredRecord().EXP, 160);
}

}  // namespace
}  // namespace game::test
