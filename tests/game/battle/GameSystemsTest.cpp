/*
 * Runs the complete list of battle systems one frame at a time and checks what a run as a whole
 * guarantees: system order, the stage states that let it run, scaled timers and the destruction of
 * flagged entities. Stepping the player loop fires an Update hook, the hook ticks the systems, and
 * a monitor notes each system and step it is told of. The last test calls RunOnce directly, which
 * works even in a state where a tick does nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "battle/sim/GameSystems.h"
#include "engine/core/Time.h"
#include "engine/script/PlayerLoop.h"
#include "game/battle/BattleTestSupport.h"

namespace game::test {
namespace {

using Step = engine::ecs::Systems::Step;

class GameSystemsTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    systems.Start();
    // The name arrives as a string_view, so it is copied into a string that stays valid after the
    // call. The list grows from frame to frame until a test clears it.
    systems.SetMonitor(
        [this](std::string_view name, Step step) { ran.emplace_back(std::string(name), step); });
    engine::PlayerLoop::AddHook(engine::Phase::Update, [this](float) { systems.Tick(); });
  }
  void Frame(float seconds = 0.1f) { engine::PlayerLoop::Step(seconds); }

  GameSystems systems{contexts};
  std::vector<std::pair<std::string, Step>> ran;
};

TEST_F(GameSystemsTest, TheRunExecutesTheSystemsInOrderThenCleansUp) {
  const std::vector<std::string> order = {"InputSystem",
                                          "UpdateTimerSystem",
                                          "UpdateBuffSystem",
                                          "FollowTargetSystem",
                                          "ParabolicFollowTargetSystem",
                                          "MoveSystem",
                                          "RotationSystem",
                                          "AddViewSystem",
                                          "SkillSystem",
                                          "NinjaBlinkMoveSystem",
                                          "NinjaDashMoveSystem",
                                          "CreateDmgSystem",
                                          "DmgSystem",
                                          "DotSystem",
                                          "HpSystem",
                                          "ParentViewSystem",
                                          "CarSystem",
                                          "VehicalSystem",
                                          "AnimationSystem",
                                          "LerpToDestSystem",
                                          "SyncPosSystem",
                                          "GameEventSystems",
                                          "SkillCleanUpSystem",
                                          "PosCleanUpSystem",
                                          "DestroySystem"};
  // Stops the test on a size mismatch, since the loop below indexes both lists with the same
  // range.
  ASSERT_EQ(systems.size(), order.size());
  for (std::size_t i = 0; i < order.size(); ++i) EXPECT_EQ(systems.NameAt(i), order[i]);

  Frame();
  std::vector<std::pair<std::string, Step>> expected;
  // Indices 0 to 21 execute, GameEventSystems being the last of them at 21. The three at 22 to 24
  // appear in the cleanup step only, so one frame gives 22 + 1 + 3 = 26 entries.
  for (std::size_t i = 0; i < 22; ++i) expected.emplace_back(order[i], Step::Execute);
  expected.emplace_back("GameEventSystems", Step::Cleanup);  // a list takes part in every step
  for (std::size_t i = 22; i < 25; ++i) expected.emplace_back(order[i], Step::Cleanup);
  EXPECT_EQ(ran, expected);
}

TEST_F(GameSystemsTest, NothingRunsOutsideBattleAndCheer) {
  const std::pair<StageState, bool> cases[] = {
      {StageState::Formation, false}, {StageState::CutScene, false}, {StageState::Battle, true},
      {StageState::Cheer, true},      {StageState::Result, false},   {StageState::None, false},
  };
  for (const auto& [state, runs] : cases) {
    SCOPED_TRACE(static_cast<int>(state));
    field->state = state;
    // Without this, the entries left by Battle and Cheer would make the Result case look as if it
    // had run.
    ran.clear();
    Frame();
    EXPECT_EQ(!ran.empty(), runs);
  }
  field.reset();  // no battle field: the state is None
  ran.clear();
  Frame();
  EXPECT_TRUE(ran.empty());
}

// Frame one takes 0.1 from each running timer: 1 becomes 0.9, and 0.05 is held at 0 instead of
// going negative. Scale 0 changes nothing. Scale 2 takes 0.2, giving 0.7, and the timer of 2 ends
// at 2 - 0.1 - 0.2 = 1.7.
TEST_F(GameSystemsTest, TimersCountDownByScaledTimeAndStopAtZero) {
  GameEntity e = game().CreateEntity();
  e.AddComponentsBaseTimerComp(std::vector<float>{1.f, 0.05f, 0.f, 2.f, 0.f, 0.f, 0.f});
  Frame(0.1f);
  const auto& t = e.componentsBaseTimerComp()->Timers;
  EXPECT_FLOAT_EQ(t[0], 0.9f);
  EXPECT_EQ(t[1], 0.f);
  EXPECT_EQ(t[2], 0.f);
  engine::Time::SetTimeScale(0.f);
  Frame(0.1f);
  EXPECT_FLOAT_EQ(t[0], 0.9f);
  engine::Time::SetTimeScale(2.f);
  Frame(0.1f);
  EXPECT_FLOAT_EQ(t[0], 0.7f);
  EXPECT_FLOAT_EQ(t[3], 1.7f);
}

TEST_F(GameSystemsTest, AFlaggedEntityIsGoneAfterTheRunAndItsViewWasTold) {
  GameEntity unit = game().CreateEntity();
  StandInView* view = field->AddView(unit);
  // Read while the entity lives; after the frame the handle is empty and only the id is left to
  // look it up by.
  const int id = unit.componentsBaseIdComp()->Value;
  engine::Time::SetTimeScale(0.f);  // paused: what was collected is still handled
  unit.isComponentsBaseDestroyFlag(true);
  Frame();
  EXPECT_EQ(view->destroyFlagsHeard, 1);
  EXPECT_FALSE(unit);
  EXPECT_TRUE(Entity(id).isNone());
}

TEST_F(GameSystemsTest, TheLastRunOfABattleDestroysEverythingWhateverTheState) {
  std::vector<StandInView*> views;
  for (int i = 0; i < 3; ++i) views.push_back(field->AddView(game().CreateEntity()));
  field->state = StageState::None;
  std::vector<GameEntity> all;
  game().GetEntities(all);
  for (const GameEntity& e : all) e.isComponentsBaseDestroyFlag(true);
  // The state is None, in which Tick runs no system, so the run is made directly.
  systems.RunOnce();
  EXPECT_EQ(game().count(), 0);
  for (StandInView* v : views) EXPECT_EQ(v->destroyFlagsHeard, 1);
  game().Reset();
  // Ids start again at 0 after the reset, although three were handed out before.
  EXPECT_EQ(game().CreateEntity().componentsBaseIdComp()->Value, 0);
}

}  // namespace
}  // namespace game::test
