// The formation board's rules on the records: the four move kinds by target, the last-soldier
// rule, hero seat changes, merge hints and merge-all, each move written once and read back
// the same after a restart.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "battle/field/BoardRules.h"
#include "data/BagData.h"
#include "data/DailyQuestData.h"
#include "data/GameDataMgr.h"
#include "data/PlatformData.h"
#include "data/UIHelp.h"
#include "engine/audio/AudioManager.h"
#include "engine/res/AssetCatalogue.h"
#include "engine/res/ResMgr.h"
#include "engine/store/PlayerPrefs.h"
#include "game/data/DataTestSupport.h"
#include "game/field/FormationFixture.h"

namespace game::test {
namespace {

// Drives the board's rules against real saved records while a fake stands in for the trucks. Each
// test seeds a formation through the fixture, which also sets the write baseline and subscribes to
// the manager's events, then makes moves on the live records. Results are read back from several
// places: the records, the fake's call list, the recorded events, the SDK's analytics, the audio
// history and the store's write counter. Seeding has to come first, because write counts are
// differences from its baseline and events count from its subscription.
constexpr SoldierData A3{1001, SoldierType::Soldier, 3, 0, 0, false};
constexpr SoldierData A2{1001, SoldierType::Soldier, 2, 0, 0, false};
constexpr SoldierData B3{1002, SoldierType::Soldier, 3, 0, 0, false};
constexpr SoldierData B1{1002, SoldierType::Soldier, 1, 0, 0, false};
constexpr SoldierData None{};

// Works on a copy, so the shared constants stay as they are: Up(A3) is soldier 1001 at level 4
// with its other fields unchanged, the card that two A3 merge into.
SoldierData Up(SoldierData c) {
  ++c.level;
  return c;
}

// Shows nothing and only records what the rules ask of the trucks, with each grid written as
// team/grid, so "0/2" is grid 2 of truck 0.
class FakeTrucks : public IBoardTrucks {
 public:
  // The answer is whatever the test put in hit, whatever the ray; left unset, the cast is a miss.
  // Ray and length are kept so that the geometry can be checked separately.
  std::optional<BoardSlot> MarkerHit(const engine::Ray& r, float length) override {
    rays.push_back({r, length});
    return hit;
  }
  void UpdateGrid(int team, int grid) override { calls.push_back("grid " + Key(team, grid)); }
  void UpdateContent(int team) override { calls.push_back("content " + std::to_string(team)); }
  void UpdateHero(int team) override { calls.push_back("hero " + std::to_string(team)); }
  engine::Transform* SquadTransform(int team, int grid) override {
    // Logged as "effect", and null is returned because there is no scene object behind the fake.
    // The merge cases therefore also run the rules with no transform to hang the effect on.
    calls.push_back("effect " + Key(team, grid));
    return nullptr;
  }
  void ShowMergeTip(int team, int grid) override { tips.push_back(Key(team, grid)); }
  static std::string Key(int team, int grid) {
    return std::to_string(team) + "/" + std::to_string(grid);
  }
  // All refreshes share one list, so a test checks their order as well as their presence: a merge
  // on the board expects "effect 0/0" before "content 0".
  std::vector<std::string> calls;
  std::vector<std::string> tips;
  std::optional<BoardSlot> hit;
  std::vector<std::pair<engine::Ray, float>> rays;
};

class BoardRulesTest : public DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    ASSERT_TRUE(
        engine::AssetCatalogue::Main().LoadFile(std::string(CONVOY_CONTENT_DIR) + "/assets.json"));
    engine::AudioManager::Reset();
    // The facade is given a raw pointer and the fixture keeps ownership. TearDown unregisters it
    // first, so replacing the fake on a second SetUp leaves no dangling pointer behind.
    sdk_ = std::make_unique<FakeSdk>();
    ISdkFacade::Register(sdk_.get());
  }
  void TearDown() override {
    ISdkFacade::Register(nullptr);
    engine::AudioManager::Reset();
    engine::AssetCatalogue::Main().Clear();
    engine::ResMgr::Reset();
    DataTest::TearDown();
  }

  // Stage 3: trucks 0 and 1 are open. Truck 0 holds A3 A3 B3 and three empty grids.
  void Board(std::vector<SoldierData> truck0, std::vector<SoldierData> bag,
             std::vector<SoldierData> heroes = {}, std::vector<SoldierData> heroBag = {}) {
    SetFormation(3, truck0, heroes, std::move(bag), std::move(heroBag));
    // Today's quests are drawn at random: make sure one counts merges.
    UIHelp::IsNextDay();
    DailyQuestData& quests = Mgr().DailyQuestData();
    // Without such a quest UpSoldierCount would give -1 both before and after a merge, and the
    // difference would be 0 where the merge cases expect 1.
    if (!quests.GetQuestItemDataByType(QuestType::UpSoldier))
      quests.questitemdata.Set(105, {105, QuestType::UpSoldier, 0, 0, 5});
    // Saving before the baseline is taken keeps the seeding's own writes out of Writes().
    Mgr().SaveData();
    writes_ = engine::PlayerPrefs::Store().WriteCount();
    // Subscribed last, so events raised while seeding are not in seen and a test may expect the
    // list to be empty.
    events_.OnMgr({"OnUpdateSoldierCard", "OnUpdateBattlePower", "OnUpdateArmyNum", "DeleteEffect",
                   "OnShowMergTips", "DeleteEffectStartDrag", "DeleteEffectEndDrag"});
  }
  // A reference into the live record, not a copy. Tests hand it to the rules as target or dragged
  // grid, and also edit it directly to set up a position; such an edit does not add to Writes().
  GridData& Grid(int team, int grid) {
    return Mgr().PlatformData().platformList[team].TeamList[grid];
  }
  std::vector<SoldierData> Truck0() {
    std::vector<SoldierData> out;
    for (const GridData& g : Mgr().PlatformData().platformList[0].TeamList)
      out.push_back(g.SoldierData);
    return out;
  }
  std::vector<SoldierData>& Bag() { return Mgr().BagData().SoldierList; }
  std::uint64_t Writes() const { return engine::PlayerPrefs::Store().WriteCount() - writes_; }
  std::vector<std::string> Sounds() const {
    std::vector<std::string> out;
    for (const auto& r : engine::AudioManager::History()) out.push_back(r.clip);
    return out;
  }
  // The absolute count means little on its own, and -1 means that no such quest exists; callers
  // compare the values before and after a move.
  std::int32_t UpSoldierCount() {
    DailyQuestData& q = Mgr().DailyQuestData();
    const auto* item = q.questitemdata.find(q.GetQuestItemDataByType(QuestType::UpSoldier));
    return item ? item->passCount : -1;
  }
  int Seen(const std::string& name) const {
    int n = 0;
    for (const auto& s : events_.seen) n += s.name == name;
    return n;
  }

  std::unique_ptr<FakeSdk> sdk_;
  EventRecorder events_;
  FakeTrucks trucks_;
  std::uint64_t writes_ = 0;
};

// Where a move's target or dragged item comes from: a grid of truck 0, a bag card, or an empty
// card under the pointer.
struct Ref {
  enum { Grid, BagCard, Empty } from;
  int index;
};

// One move and everything it may touch. Kinds 0 to 3 run board to board, bag to board, bag to bag
// and board to bag.
struct SoldierCase {
  const char* name;
  int kind;
  Ref target;
  Ref dragged;
  std::vector<SoldierData> truck0;  // after the move
  std::vector<SoldierData> bag;     // after the move
  std::vector<std::string> sounds;
  std::string analytics;  // "" for none
  // When set, the merge parameters are expected; when empty, those of a plain exchange. It is not
  // read if analytics is empty.
  std::string soldierLevel;
  int quest;  // UpSoldier steps
  int cardEvents;
  // Stands for three counts that move together: store writes, OnUpdateBattlePower and
  // DeleteEffect. An unequal drop inside the bag has 0 for all of them, while a grid dropped on
  // itself still has 1.
  int saves;
  std::vector<std::string> refreshes;
};

TEST_F(BoardRulesTest, SoldierMovesByKindAndTarget) {
  const std::vector<SoldierData> board{A3, A3, B3, None, None, None};
  // The two A3 allow a merge inside the bag and also show which card leaves: when card 1 goes to
  // the board, {A2, B1, A3} remains, so the first equal card went and the later one stayed.
  const std::vector<SoldierData> bag{A2, A3, B1, A3};
  // Equal id and level merge on the target, anything else changes places. B3 on grid 2 hit by A2
  // from the bag goes to the bag's end: {A3, B1, A3, B3}. A merge inside the bag removes both
  // cards and appends the result, so cards 1 and 3 of {A2, A3, B1, A3} leave {A2, B1, level 4}.
  const std::vector<SoldierCase> cases{
      {"board equal",
       0,
       {Ref::Grid, 0},
       {Ref::Grid, 1},
       {Up(A3), None, B3, None, None, None},
       bag,
       {"merge"},
       "playerCombineSoldier",
       "4",
       1,
       1,
       1,
       {"effect 0/0", "content 0"}},
      {"board unequal",
       0,
       {Ref::Grid, 2},
       {Ref::Grid, 1},
       {A3, B3, A3, None, None, None},
       bag,
       {},
       "positionExchange",
       "",
       0,
       1,
       1,
       {"content 0"}},
      {"board empty",
       0,
       {Ref::Grid, 3},
       {Ref::Grid, 1},
       {A3, None, B3, A3, None, None},
       bag,
       {},
       "positionExchange",
       "",
       0,
       1,
       1,
       {"content 0"}},
      {"board self",
       0,
       {Ref::Grid, 1},
       {Ref::Grid, 1},
       board,
       bag,
       {},
       "",
       "",
       0,
       1,
       1,
       {"content 0"}},
      {"bag to board equal",
       1,
       {Ref::Grid, 0},
       {Ref::BagCard, 1},
       {Up(A3), A3, B3, None, None, None},
       {A2, B1, A3},
       {"merge"},
       "playerCombineSoldier",
       "4",
       1,
       1,
       1,
       {"effect 0/0", "content 0"}},
      {"bag to board unequal",
       1,
       {Ref::Grid, 2},
       {Ref::BagCard, 0},
       {A3, A3, A2, None, None, None},
       {A3, B1, A3, B3},
       {"soldier_on_car"},
       "positionExchange",
       "",
       0,
       1,
       1,
       {"content 0"}},
      {"bag to board empty",
       1,
       {Ref::Grid, 3},
       {Ref::BagCard, 2},
       {A3, A3, B3, B1, None, None},
       {A2, A3, A3},
       {"soldier_on_car"},
       "positionExchange",
       "",
       0,
       1,
       1,
       {"content 0"}},
      {"bag equal",
       2,
       {Ref::BagCard, 1},
       {Ref::BagCard, 3},
       board,
       {A2, B1, Up(A3)},
       {"merge"},
       "playerCombineSoldier",
       "4",
       1,
       1,
       1,
       {}},
      {"bag unequal",
       2,
       {Ref::BagCard, 0},
       {Ref::BagCard, 2},
       board,
       bag,
       {"in_barracks"},
       "",
       "",
       0,
       0,
       0,
       {}},
      {"bag self",
       2,
       {Ref::BagCard, 1},
       {Ref::BagCard, 1},
       board,
       bag,
       {"in_barracks"},
       "",
       "",
       0,
       0,
       0,
       {}},
      {"board to bag equal",
       3,
       {Ref::BagCard, 1},
       {Ref::Grid, 0},
       {None, A3, B3, None, None, None},
       {A2, B1, A3, Up(A3)},
       {"merge"},
       "playerCombineSoldier",
       "4",
       1,
       1,
       1,
       {"grid 0/0"}},
      {"board to bag unequal",
       3,
       {Ref::BagCard, 0},
       {Ref::Grid, 2},
       {A3, A3, None, None, None, None},
       {A2, A3, B1, A3, B3},
       {"in_barracks"},
       "positionExchange",
       "",
       0,
       1,
       1,
       {"grid 0/2"}},
      {"board to bag empty card",
       3,
       {Ref::Empty, 0},
       {Ref::Grid, 2},
       {A3, A3, None, None, None, None},
       {A2, A3, B1, A3, B3},
       {"in_barracks"},
       "positionExchange",
       "",
       0,
       1,
       1,
       {"grid 0/2"}},
  };
  for (const SoldierCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case needs fresh records, audio history and SDK events. The calls stay balanced with
    // the framework's own: its SetUp pairs with the first TearDown here, and its final TearDown
    // with the last SetUp.
    TearDown();
    SetUp();
    trucks_ = {};
    events_ = {};
    Board(board, bag);
    const std::int32_t quest = UpSoldierCount();
    BoardRules rules(trucks_);

    std::vector<GridData> bagCards;
    // resolve returns references into this vector, so it must not reallocate between the two calls
    // or target would dangle. A case adds at most two cards.
    bagCards.reserve(8);
    // Asking twice for the same bag card returns the same object, so "bag self" passes one address
    // as both target and dragged, just as a grid dropped on itself does.
    auto resolve = [&](Ref r) -> GridData& {
      if (r.from == Ref::Grid) return Grid(0, r.index);
      for (GridData& g : bagCards)
        if (g.GridId == -100 - r.index) return g;
      GridData& card =
          bagCards.emplace_back(r.from == Ref::BagCard ? GridData(Bag()[r.index]) : GridData());
      card.GridId = -100 - r.index;  // tells the test's bag cards apart, not read by the rules
      card.TeamId = -1;
      return card;
    };
    GridData& target = resolve(c.target);
    GridData& dragged = resolve(c.dragged);
    // The tags have done their work once both references are resolved. From here the bag cards
    // carry -1 for both ids, so the rules get no bag index from them.
    for (GridData& g : bagCards) g.GridId = -1;

    rules.ExchangeSoldierGrid(target, dragged, c.kind);

    EXPECT_EQ(Truck0(), c.truck0);
    EXPECT_EQ(Bag(), c.bag);
    EXPECT_EQ(Sounds(), c.sounds);
    if (c.analytics.empty()) {
      EXPECT_TRUE(sdk_->events.empty());
    } else {
      // Exactly one event must exist before the first is read below; the fatal check ends the test
      // otherwise.
      ASSERT_EQ(sdk_->EventNames(), std::vector<std::string>{c.analytics});
      const auto& params = sdk_->events[0].second;
      if (!c.soldierLevel.empty()) {
        EXPECT_EQ(params, (ISdkFacade::EventParams{
                              {"level", "3"}, {"soldier", "1001"}, {"soldierLevel", "4"}}));
      } else {
        // Soldier moves report exchange type 1; the hero test expects 2.
        EXPECT_EQ(params, (ISdkFacade::EventParams{{"exchangeType", "1"}}));
      }
    }
    EXPECT_EQ(UpSoldierCount() - quest, c.quest);
    EXPECT_EQ(Seen("OnUpdateSoldierCard"), c.cardEvents);
    EXPECT_EQ(Seen("OnUpdateBattlePower"), c.saves);
    EXPECT_EQ(Seen("DeleteEffect"), c.saves);
    EXPECT_EQ(Writes(), static_cast<std::uint64_t>(c.saves));
    EXPECT_EQ(trucks_.calls, c.refreshes);
    // What was written is the board and the bag as they stand, and comes back after a restart.
    const SaveData stored = StoredRecord();
    // The stored soldiers are one flat list that starts with truck 0, so its six grids are the
    // first six entries.
    EXPECT_EQ(std::vector<SoldierData>(stored.Member_Car_Soldier.begin(),
                                       stored.Member_Car_Soldier.begin() + 6),
              c.truck0);
    EXPECT_EQ(stored.Soldier_Bag, c.bag);
    Restart();
    EXPECT_EQ(Truck0(), c.truck0);
    EXPECT_EQ(Bag(), c.bag);
  }
}

TEST_F(BoardRulesTest, TheLastSoldierOfTheBoardStays) {
  Board({None, A3}, {B1});
  BoardRules rules(trucks_);
  // One soldier stands on the board. B1 in the bag does not count towards the rule.
  EXPECT_TRUE(BoardRules::IsEnd());
  GridData empty;
  rules.ExchangeSoldierGrid(empty, Grid(0, 1), kBoardToBag);
  EXPECT_EQ(Truck0()[1], A3);
  EXPECT_EQ(Bag(), std::vector<SoldierData>{B1});
  // A refused move leaves no trace in the records or events; the toast is the only sign of it.
  EXPECT_EQ(Writes(), 0u);
  EXPECT_TRUE(events_.seen.empty());
  EXPECT_NE(engine::GameObject::Find("UIRoot/ToastNode"), nullptr);

  // A soldier on the second open truck makes two: the move goes through.
  Grid(1, 0).UpdateSoldierData(B3);
  EXPECT_FALSE(BoardRules::IsEnd());
  // Truck 0 is left empty by this, which is allowed because B3 still stands on truck 1.
  rules.ExchangeSoldierGrid(empty, Grid(0, 1), kBoardToBag);
  EXPECT_EQ(Bag(), (std::vector<SoldierData>{B1, A3}));
  EXPECT_EQ(Writes(), 1u);

  // A soldier on a locked truck does not count.
  Grid(1, 0).ClearSoldierData();
  Grid(0, 0).UpdateSoldierData(A2);
  Grid(2, 0).UpdateSoldierData(A2);
  // Two soldiers are on the board, but only the A2 on truck 0 stands on an open truck, so it is
  // still the last one.
  EXPECT_TRUE(BoardRules::IsEnd());
}

TEST_F(BoardRulesTest, DropsOnNoMarkerOrAHeroSeatChangeNothing) {
  Board({A3, A3}, {});
  BoardRules rules(trucks_);
  rules.DropSoldier(nullptr, Grid(0, 1), kBoardToBoard);
  EXPECT_EQ(Seen("DeleteEffect"), 1);
  // A seat slot has no grid, hence -1. Grid 0 of the same truck holds an equal A3, so an unchanged
  // level there shows that the seat was not taken for a grid.
  const BoardSlot seat{0, -1, true};
  rules.DropSoldier(&seat, Grid(0, 1), kBoardToBoard);
  EXPECT_EQ(Truck0()[0], A3);
  EXPECT_EQ(Writes(), 0u);
  const BoardSlot grid{0, 0, false};
  rules.DropSoldier(&grid, Grid(0, 1), kBoardToBoard);
  EXPECT_EQ(Truck0()[0], Up(A3));
  EXPECT_EQ(Writes(), 1u);

  // The model's drop casts down from height 10, slightly forward, 100 long for a soldier and
  // 1000 for a hero; a miss puts the hero nowhere.
  trucks_.hit = std::nullopt;
  rules.DetectionMergKuang({2.f, 0.5f, -3.f}, Grid(0, 0), kBoardToBoard);
  rules.DetectionHeroMergKuang({2.f, 0.5f, -3.f}, {}, 0, kBoardToBoard);
  // Fatal, because both entries are indexed below.
  ASSERT_EQ(trucks_.rays.size(), 2u);
  const engine::Ray& ray = trucks_.rays[0].first;
  EXPECT_FLOAT_EQ(ray.origin.x, 2.f);
  EXPECT_FLOAT_EQ(ray.origin.y, 10.f);
  EXPECT_FLOAT_EQ(ray.origin.z, -3.f);
  EXPECT_LT(ray.direction.y, 0.f);
  // The ratio holds whatever the direction's length. At 0.05 forward per unit down, a ray from
  // height 10 reaches height 0 half a unit further on, here at z = -2.5.
  EXPECT_NEAR(ray.direction.z / -ray.direction.y, 0.05f, 1e-5f);
  EXPECT_EQ(trucks_.rays[0].second, 100.f);
  EXPECT_EQ(trucks_.rays[1].second, 1000.f);
  // A running total since the board was seeded, not the count for the last drop.
  EXPECT_EQ(Seen("DeleteEffect"), 3);
  EXPECT_EQ(Writes(), 1u);
}

TEST_F(BoardRulesTest, HeroesMoveBetweenSeatsAndTheBag) {
  const SoldierData h1{10001, SoldierType::Hero, 1, 1, 0, true};
  const SoldierData h2{10002, SoldierType::Hero, 1, 1, 0, true};
  Board({A3}, {}, {h1}, {h2});
  BoardRules rules(trucks_);
  auto& trucks = Mgr().PlatformData().platformList;
  // Read before any move, since the car is expected to travel with its hero.
  const std::int32_t car1 = trucks[0].CarId;
  // If truck 0 began with the default car, the later checks that the car moves and then resets
  // would prove nothing.
  ASSERT_NE(car1, TeamGroup::kDefaultCar);

  // Back onto its own truck: nothing.
  const BoardSlot ownGrid{0, 2, false};
  rules.DropHero(&ownGrid, h1, 0, kBoardToBoard);
  EXPECT_EQ(Writes(), 0u);
  EXPECT_TRUE(events_.seen.empty());

  // Onto a soldier grid of truck 1: it takes that seat, its car follows, truck 0 is empty.
  const BoardSlot otherGrid{1, 3, false};
  rules.DropHero(&otherGrid, h1, 0, kBoardToBoard);
  EXPECT_EQ(trucks[1].Hero, h1);
  EXPECT_EQ(trucks[1].CarId, car1);
  EXPECT_EQ(trucks[0].Hero, None);
  EXPECT_EQ(trucks[0].CarId, TeamGroup::kDefaultCar);
  EXPECT_EQ(Writes(), 1u);
  // The truck that was left is refreshed before the one that was reached.
  EXPECT_EQ(trucks_.calls, (std::vector<std::string>{"hero 0", "hero 1"}));

  // From the bag onto truck 1's seat: the seated hero goes to the bag.
  rules.DropHero(&otherGrid, h2, -1, kBagToBoard);
  EXPECT_EQ(trucks[1].Hero, h2);
  // The seat and the bag trade places: h2 is gone from the bag and h1 has come in.
  EXPECT_EQ(Mgr().BagData().HeroList, std::vector<SoldierData>{h1});

  // The only hero on the board into the bag: the seat empties.
  rules.ExchangeHeroData(None, -1, h2, 1, kBoardToBag);
  // Unlike the last soldier, the last hero may leave the board, and the seat's car falls back to
  // the default.
  EXPECT_EQ(trucks[1].Hero, None);
  EXPECT_EQ(trucks[1].CarId, TeamGroup::kDefaultCar);
  EXPECT_EQ(Mgr().BagData().HeroList, (std::vector<SoldierData>{h1, h2}));
  // One write for each of the three moves that took effect; the drop on its own truck added none.
  EXPECT_EQ(Writes(), 3u);
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"capo_on_car", "capo_on_car", "in_barracks"}));
  for (const auto& e : sdk_->events)
    EXPECT_EQ(e, (std::pair<std::string, ISdkFacade::EventParams>{"positionExchange",
                                                                  {{"exchangeType", "2"}}}));
  Restart();
  EXPECT_EQ(Mgr().BagData().HeroList, (std::vector<SoldierData>{h1, h2}));
  EXPECT_EQ(Mgr().PlatformData().platformList[1].Hero, None);
}

TEST_F(BoardRulesTest, MergeHintsLightEqualGridsButTheDraggedOne) {
  Board({A3, A3, B3, A2}, {});
  Grid(1, 4).UpdateSoldierData(A3);
  BoardRules rules(trucks_);
  rules.CreateSoldierMergeTips(A3, 0, 1, -1);
  // Grid 0/1 is the dragged one. 0/2 differs in id and 0/3 in level, so neither lights, while 1/4
  // shows that the search covers the other truck too.
  EXPECT_EQ(trucks_.tips, (std::vector<std::string>{"0/0", "1/4"}));
  ASSERT_GE(events_.seen.size(), 2u);
  EXPECT_EQ(events_.seen[0].name, "OnShowMergTips");
  EXPECT_EQ(events_.seen[0].value, 1001);
  EXPECT_EQ(events_.seen[1].name, "DeleteEffectStartDrag");

  // A bag card lights every equal grid; a hero card lights nothing.
  trucks_.tips.clear();
  rules.CreateSoldierMergeTips(A3, 2, -1, -1);
  // With no grid of its own to leave out, 0/1 lights as well.
  EXPECT_EQ(trucks_.tips, (std::vector<std::string>{"0/0", "0/1", "1/4"}));
  trucks_.tips.clear();
  events_.seen.clear();
  rules.CreateSoldierMergeTips({10001, SoldierType::Hero, 3}, 0, 0, -1);
  EXPECT_TRUE(trucks_.tips.empty());
  EXPECT_TRUE(events_.seen.empty());
  rules.DestroySoldierMergeTips();
  EXPECT_EQ(events_.Names(), std::vector<std::string>{"DeleteEffectEndDrag"});
}

// A soldier of level n weighs 2^n, and each id's total is split back into powers of two. Four of
// level 3 make 4 x 8 = 32 = 2^5, one soldier of level 5; levels 1 and 2 make 6 = 2 + 4 and stay as
// they are. Each merge turns two soldiers into one, so the returned number is the drop in list
// size: 4 - 1 = 3.
TEST_F(BoardRulesTest, MergeAllCarriesPowersOfTwoPerSoldier) {
  auto cards = [](std::int32_t id, std::vector<std::int32_t> levels) {
    std::vector<SoldierData> out;
    for (std::int32_t l : levels) out.push_back({id, SoldierType::Soldier, l, 0, 0, false});
    return out;
  };
  auto join = [](std::vector<SoldierData> a, const std::vector<SoldierData>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  struct Case {
    const char* name;
    std::vector<SoldierData> in;
    std::vector<SoldierData> out;
    std::int32_t merged;
  };
  const std::vector<Case> cases{
      {"four level 3", cards(1001, {3, 3, 3, 3}), cards(1001, {5}), 3},
      {"1 1 2", cards(1001, {1, 1, 2}), cards(1001, {3}), 2},
      {"1 2 stays", cards(1001, {1, 2}), cards(1001, {1, 2}), 0},
      {"ids apart", join(cards(1001, {2}), join(cards(1002, {2}), cards(1001, {2}))),
       join(cards(1001, {3}), cards(1002, {2})), 1},
      // Past 31 bits: the sum would wrap in 32 bits, and at 62 it passes 2^63.
      {"high levels", cards(1001, {40, 40, 62, 62}), cards(1001, {41, 63}), 2},
      {"absurd levels stay", join(cards(1002, {0, -4, 5000}), cards(1001, {4, 4})),
       join(cards(1002, {0, -4, 5000}), cards(1001, {5})), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The merge edits the list in place, so each constant case is copied first.
    std::vector<SoldierData> list = c.in;
    EXPECT_EQ(BoardRules::MergeAllSoldiers(list), c.merged);
    EXPECT_EQ(list, c.out);
  }
}

}  // namespace
}  // namespace game::test
