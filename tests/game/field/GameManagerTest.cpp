// The battle host: the states its systems run in, the end of a battle, the links of a fight's
// start, the cheer, the first-purchase hero and a newer host taking the place of an older one.
#include <gtest/gtest.h>

#include <vector>

#include "battle/sim/StatsCompEx.h"
#include "config/ConstKey.h"
#include "data/FirstRechargeData.h"
#include "engine/anim/Animator.h"
#include "foundation/EventListenerManager.h"
#include "foundation/ListenerType.h"
#include "game/battle/BattleFieldDouble.h"
#include "game/field/FieldTestSupport.h"

namespace game::test {
namespace {

using GameManagerTest = FieldTest;

// The object belongs to the scene, so the returned pointer is borrowed and stays usable until the
// fixture's teardown resets the player loop.
StandInView* NewView(const char* name = "view") {
  return engine::GameObject::Create(name)->AddComponent<StandInView>();
}

// A destroy-flagged entity is the probe: the systems' clean-up removes it during a step, so
// whether its handle has gone dead after one frame tells whether the systems ran in that state.
TEST_F(GameManagerTest, SystemsRunOnlyInBattleAndCheer) {
  const std::pair<StageState, bool> cases[] = {
      {StageState::Formation, false}, {StageState::CutScene, false}, {StageState::Battle, true},
      {StageState::Cheer, true},      {StageState::Result, false},   {StageState::None, false}};
  for (const auto& [state, runs] : cases) {
    SCOPED_TRACE(static_cast<int>(state));
    stage->State = state;
    GameEntity flagged = Game().CreateEntity();
    flagged.isComponentsBaseDestroyFlag(true);  // the clean-up would take it
    Step();
    EXPECT_EQ(!flagged, runs);
    // Where the systems stood still the flagged entity is left over; clearing it gives the next
    // state an empty context.
    Game().Reset();
  }
}

TEST_F(GameManagerTest, EndClearsTheBattleRestartsIdsAndStopsSoundsOnlyOnce) {
  stage->State = StageState::Battle;
  // Gives two player units (i = 0 and 2) and one enemy, so End has entities of both sides to
  // clear.
  for (int i = 0; i < 3; ++i) Unit(i % 2 == 0);
  const GameEntity caster = host->GetHelecopter();
  EXPECT_EQ(host->GetHelecopter(), caster);  // one caster per battle
  // Music and a sound play together so that the checks after End can tell them apart: the sound
  // must stop while the music goes on.
  engine::AudioManager::PlayMusic("bgm_battle");
  engine::AudioManager::PlaySound("fight_end_win");
  const auto serial = GameManager::BattleSerial();

  host->End();
  EXPECT_EQ(stage->State, StageState::None);
  EXPECT_EQ(Game().count(), 0);
  EXPECT_TRUE(engine::AudioManager::PlayingSounds().empty());
  EXPECT_TRUE(engine::AudioManager::IsMusicPlaying());
  EXPECT_NE(GameManager::BattleSerial(), serial);
  // Ids count from 0 again after End, so this entity takes 0 and the caster made next takes 1.
  // That 1 also shows the caster was made anew, not kept from the ended battle.
  const GameEntity next = Game().CreateEntity();
  EXPECT_EQ(next.componentsBaseIdComp()->Value, 0);
  const GameEntity newCaster = host->GetHelecopter();
  EXPECT_NE(newCaster, next);
  EXPECT_EQ(newCaster.componentsBaseIdComp()->Value, 1);

  // The state is None already, yet two entities were made since the first End. The second call has
  // to clear them all the same.
  host->End();  // leaving the result screen ends it again
  EXPECT_EQ(stage->State, StageState::None);
  EXPECT_EQ(Game().count(), 0);
}

TEST_F(GameManagerTest, LinksMakeBlocksCarsAndUnitsOfTheirSide) {
  StandInView* block = NewView("block");
  // The position is set before linking, because the entity's position component is expected to
  // hold the view's place.
  block->transform()->SetPosition({3, 0, -8});
  const GameEntity b = host->LinkBlock(ViewRef(block), false, 4);
  EXPECT_TRUE(b.isComponentsTagEnemyTag());
  EXPECT_FALSE(b.isComponentsTagPlayerTag());
  EXPECT_EQ(b.componentsBattleVehicalComp()->PosIdx, 4);
  EXPECT_EQ(b.componentsTransformPosComp()->Value, (engine::Vector3{3, 0, -8}));

  // Only an enemy's car is mirrored.
  for (bool isPlayer : {true, false}) {
    StandInView* car = NewView("car");
    // A scale other than 1 separates setting from multiplying: the enemy's car must end at (-1, 1,
    // 1), not (-2, 2, 2), while the player's keeps (2, 2, 2).
    car->transform()->SetLocalScale({2, 2, 2});
    // Both cars hang on the same enemy block, so the mirroring follows the isPlayer argument and
    // not the side of the block.
    const GameEntity c = host->LinkCar(ViewRef(car), b.componentsBaseIdComp()->Value, isPlayer);
    EXPECT_TRUE(c.isComponentsTagCarTag());
    EXPECT_EQ(c.componentsBattleViewParentComp()->TargetId, b.componentsBaseIdComp()->Value);
    const engine::Vector3 scale = isPlayer ? engine::Vector3{2, 2, 2} : engine::Vector3{-1, 1, 1};
    EXPECT_EQ(car->transform()->localScale(), scale);
  }
  // A block id of -1 means no parent: the car is linked without a parent component.
  EXPECT_FALSE(host->LinkCar(ViewRef(NewView()), -1, true).hasComponentsBattleViewParentComp());

  StandInView* soldier = NewView("soldier");
  soldier->transform()->SetPosition({1, 1, 1});
  // The first CfgData field marks a hero and is false here; the last argument, -1, links the
  // soldier without a car.
  const GameEntity u = host->LinkUnit(ViewRef(soldier), CfgData{false, 1001, 3, 0}, true,
                                      b.componentsBaseIdComp()->Value, -1);
  EXPECT_TRUE(u.isComponentsTagPlayerTag());
  EXPECT_FALSE(u.isComponentsTagHeroTag());
  EXPECT_EQ(u.componentsTransformPosComp()->Value, (engine::Vector3{1, 1, 1}));
  EXPECT_GT(StatsCompEx::GetStat(u, StatFlag::MaxHp), 0.f);
  // A slot per buff row, each holding its own row.
  const auto& buffs = u.componentsBattleBuffsComp()->Buffs;
  const auto& rows = EntityData_BuffCfgMgr::Instance().Dict();
  ASSERT_EQ(buffs.size(), rows.size());
  for (const auto& [id, row] : rows) {
    int idx = -1;
    // Buff ids are not positions in the list; the host's lookup turns an id into its slot. The
    // assertion stops the test before an idx still at -1 could be used as an index.
    ASSERT_TRUE(host->TryGetBuffIdx(id, idx));
    EXPECT_EQ(buffs[static_cast<std::size_t>(idx)].BuffID, id);
    EXPECT_EQ(buffs[static_cast<std::size_t>(idx)].Max, row.MaxOverlays);
  }
  // Two player cars are linked by now, one in the loop and one without a parent, yet the count is
  // 1: the soldier alone.
  EXPECT_EQ(GameManager::GetGroup(ActorTeam::Player).count(), 1);
  EXPECT_EQ(GameManager::GetGroup(ActorTeam::Enemy).count(), 0);  // a block is no unit
  EXPECT_EQ(GameManager::GetGroup(ActorTeam::None).count(), 0);
}

// Neither unit has a block or a car (-1, -1), so the cheer must reach units by their side alone.
// Comparing whole lists also proves that each view played one clip, once.
TEST_F(GameManagerTest, CheerPlaysWinOnTheUnitsOfBothSides) {
  StandInView* ours = NewView();
  StandInView* theirs = NewView();
  host->LinkUnit(ViewRef(ours), CfgData{false, 1001, 1, 0}, true, -1, -1);
  host->LinkUnit(ViewRef(theirs), CfgData{false, 1001, 1, 0}, false, -1, -1);
  host->Cheer();
  const int win = engine::Animator::StringToHash("win");
  EXPECT_EQ(ours->played, std::vector<int>{win});
  EXPECT_EQ(theirs->played, std::vector<int>{win});
}

TEST_F(GameManagerTest, TheFirstPurchaseHeroIsSavedAtOnceAndOnlyItsRevealWaits) {
  // Each pair holds the flag given to UpdateState and the seconds until the reveal is due: half a
  // second when true, two when false.
  for (const auto& [rightAway, wait] : {std::pair{true, 0.5f}, std::pair{false, 2.f}}) {
    SCOPED_TRACE(rightAway);
    // State and bag are emptied on each pass; otherwise the hero from the first pass would still
    // be in the bag when the second expects exactly one.
    Mgr().FirstRechargeData().state = 0;
    Mgr().saveData.Hero_Bag.clear();
    FakeScreens screens;
    IDrawService::Register(&screens);
    EventRecorder events;
    // Listening starts before the purchase, so an event sent too early would be recorded and fail
    // the check made ahead of the reveal's closing.
    events.OnListener({ListenerType::OnTopLayerPlayerExpChangeEff});

    Mgr().FirstRechargeData().UpdateState(1, rightAway);
    // The stored record is read before any frame is stepped, which proves that the save does not
    // wait for the reveal.
    const SaveData saved = StoredRecord();
    ASSERT_EQ(saved.Hero_Bag.size(), 1u);
    EXPECT_EQ(saved.Hero_Bag[0].soldierId, FirstRechargeData::kHeroId);
    EXPECT_EQ(saved.First_Purchase_Hero, 0);

    // Stops one frame short of the wait: 0.5 s is 15 frames, so 14 pass without a reveal, and the
    // two steps that follow reach frame 16. For 2 s the frames are 59 and 61.
    Step(static_cast<int>(wait * 30) - 1);
    EXPECT_TRUE(screens.reveals.empty());
    Step(2);
    ASSERT_EQ(
        screens.reveals,
        (std::vector<std::pair<std::int32_t, std::int32_t>>{{FirstRechargeData::kHeroId, 1}}));
    EXPECT_TRUE(events.seen.empty());
    screens.revealCallbacks[0]();  // the reveal closes
    EXPECT_EQ(events.Names(), std::vector<std::string>{"OnTopLayerPlayerExpChangeEff"});
    // The recorder and the screens are locals of this pass, so both are unregistered before they
    // go out of scope and leave dangling pointers behind.
    EventListenerManager::Instance().RemoveEventListener(&events);
    IDrawService::Register(nullptr);
  }
}

TEST_F(GameManagerTest, ANewerHostTakesThePlaceOfTheOlder) {
  // A handle is used instead of the raw pointer because it reads as false once its object is
  // destroyed, which is checked after the step.
  const engine::Handle<engine::GameObject> older(hostObject);
  engine::GameObject* newer = engine::GameObject::Create("GameManager(Clone)");
  GameManager* second = newer->AddComponent<GameManager>();
  Step();
  EXPECT_FALSE(older);
  EXPECT_EQ(GameManager::Instance(), second);
  EXPECT_EQ(IBattleField::Get(), second);
  // Linking through the newer host shows that it works after the takeover and that its unit lands
  // in the shared player group.
  second->LinkUnit(ViewRef(NewView()), CfgData{false, 1001, 1, 0}, true, -1, -1);
  EXPECT_EQ(GameManager::GetGroup(ActorTeam::Player).count(), 1);
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

class HostTablesTest : public DataTest {
 protected:
  // With the shipped tables off, the lookups are built from just the rows the test loads.
  bool UseShippedConfig() const override { return false; }
};

TEST_F(HostTablesTest, ARepeatedLevelRowKeepsTheFirstAndLaterHeroesStillGetTheirRows) {
  auto level = [](int id, int code, int lv, int atk) {
    return Row("HeroLevelUp", {{"ID", std::to_string(id)},
                               {"Code", std::to_string(code)},
                               {"Level", std::to_string(lv)},
                               {"Atk", std::to_string(atk)}});
  };
  // A hero's Level_Up names the Code of its level rows. Rows 1 and 2 both claim code 1, level 1,
  // and rows 3 and 4 come after the repeat to show that it does not cut the build short.
  LoadFixtureConfig({
      {"Hero", Row("Hero", {{"ID", "10001"}, {"Level_Up", "1"}}) +
                   Row("Hero", {{"ID", "10002"}, {"Level_Up", "2"}}) +
                   Row("Hero", {{"ID", "10003"}, {"Level_Up", "3"}})},
      {"HeroLevelUp",
       level(1, 1, 1, 10) + level(2, 1, 1, 20) + level(3, 1, 2, 15) + level(4, 2, 1, 30)},
  });
  BattleLookups lookups;
  // Build comes after the fixture tables are loaded, since it indexes the rows present at that
  // moment.
  lookups.Build();
  ASSERT_TRUE(lookups.TryGetHeroLvData(10001, 1));
  EXPECT_EQ(lookups.TryGetHeroLvData(10001, 1)->Atk, 10.f);  // the second row is refused
  ASSERT_TRUE(lookups.TryGetHeroLvData(10001, 2));
  ASSERT_TRUE(lookups.TryGetHeroLvData(10002, 1));
  EXPECT_EQ(lookups.TryGetHeroLvData(10002, 1)->Atk, 30.f);
  EXPECT_FALSE(lookups.TryGetHeroLvData(10003, 1));  // a code without rows
}

}  // namespace
}  // namespace game::test
