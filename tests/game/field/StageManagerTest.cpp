// The stage state machine: the frame check's outcomes, the victory and defeat roads with their
// real-time waits, the attack sound, the one-time "first_fail" mark, and a late end that must
// not reach a battle entered again.
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "battle/field/FieldServices.h"
#include "data/PlayerDataInfo.h"
#include "game/field/FieldTestSupport.h"

namespace game::test {
namespace {

class StageManagerTest : public FieldTest {
 protected:
  // A fight of n player and m enemy units at `level`.
  void StartFight(int players, int enemies, int level = 5) {
    Mgr().PlayerData().SetStage(level);
    for (int i = 0; i < players; ++i) ours.push_back(Unit(true));
    for (int i = 0; i < enemies; ++i) theirs.push_back(Unit(false));
    stage->Battle();
  }

  std::vector<GameEntity> ours, theirs;
};

class FakeBattleScreen : public IBattleScreen {
 public:
  FakeBattleScreen() { Register(this); }
  ~FakeBattleScreen() override { Register(nullptr); }
  RecruitSkillData* GetRecruitSkillData() override { return &data; }
  void OnUpdateBattlePos(engine::Vector3) override {}
  void updateArmyNum(int our, int enemy) override { counts.emplace_back(our, enemy); }
  RecruitSkillData data;
  std::vector<std::pair<int, int>> counts;
};

TEST_F(StageManagerTest, TheFrameCheckDeclaresTheOutcomeOfTheSideLeft) {
  struct Case {
    int killOurs, killTheirs;  // of 2 and 3
    StageState state;
    int stageAfter;
    const char* sound;
  };
  const Case cases[] = {
      {0, 0, StageState::Battle, 5, nullptr},
      {1, 3, StageState::Cheer, 6, "fight_end_win"},
      {2, 1, StageState::Cheer, 5, "fight_end_lose"},
      {2, 3, StageState::Cheer, 5, "fight_end_lose"},  // both sides empty: a defeat
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.killOurs << " of ours, " << c.killTheirs);
    FakeBattleScreen screen;
    StartFight(2, 3);
    EXPECT_EQ(PanelsOpened().back(), "UIBattleLayer");
    auto* data = OpenedWith<UIBattleLayerData>("UIBattleLayer");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->armyTotalNum, 2);
    EXPECT_EQ(data->enemyTotalNum, 3);
    Step();
    for (int i = 0; i < c.killOurs; ++i) ours[static_cast<std::size_t>(i)].Destroy();
    for (int i = 0; i < c.killTheirs; ++i) theirs[static_cast<std::size_t>(i)].Destroy();
    engine::AudioManager::ClearHistory();
    Step();
    EXPECT_EQ(stage->State, c.state);
    // The counts shown are those of the frame's own check.
    EXPECT_EQ(screen.counts.back(), std::make_pair(2 - c.killOurs, 3 - c.killTheirs));
    EXPECT_EQ(Mgr().PlayerData().Stage(), c.stageAfter);
    EXPECT_EQ(StoredRecord().Level, c.stageAfter);  // saved at once
    if (c.sound) {
      EXPECT_EQ(SoundsPlayed(), std::vector<std::string>{c.sound});
      EXPECT_FALSE(engine::UIManager::GetByName("UIBattleLayer"));  // closed by the cheer
    }
    host->End();
    ours.clear();
    theirs.clear();
    Step(70);  // any routine of the fight runs out
  }
}

TEST_F(StageManagerTest, VictoryOpensItsScreenAfterOneRealSecondAndEndsTheBattleOneLater) {
  StartFight(1, 3, 12);
  engine::UIManager::OpenByName("UIGuide");
  Step();
  theirs[0].Destroy();
  Step();
  for (std::size_t i = 1; i < theirs.size(); ++i) theirs[i].Destroy();
  Step();
  ASSERT_EQ(stage->State, StageState::Cheer);
  EXPECT_EQ(Mgr().PlayerData().Stage(), 13);
  const float decided = engine::Time::unscaledTime();
  engine::Time::SetTimeScale(0.f);  // a paused game: the waits are real time

  StepReal(0.95f);
  EXPECT_EQ(stage->State, StageState::Cheer);
  StepReal(0.1f);
  EXPECT_EQ(stage->State, StageState::Result);
  EXPECT_FALSE(engine::UIManager::GetByName("UIGuide"));
  ASSERT_EQ(PanelsOpened().back(), "UIVictoryLayer");
  EXPECT_NEAR(PanelLog().back().realTime - decided, 1.f, kFrame + 1e-3f);
  auto* victory = OpenedWith<UIVictoryLayerData>("UIVictoryLayer");
  ASSERT_TRUE(victory);
  EXPECT_EQ(victory->enemyDeathNum, 3);

  StepReal(1.f);
  EXPECT_EQ(stage->State, StageState::None);
  EXPECT_EQ(Game().count(), 0);
  EXPECT_EQ(Game().CreateEntity().componentsBaseIdComp()->Value, 0);
  engine::Time::SetTimeScale(1.f);
}

TEST_F(StageManagerTest, DefeatOpensItsScreenAndMarksOnlyTheFirstFailedStage) {
  // (stored before, stage of the defeat, stored after)
  const std::tuple<int, int, int> cases[] = {{0, 12, 12}, {12, 15, 12}, {-1, 15, -1}};
  for (const auto& [before, level, after] : cases) {
    SCOPED_TRACE(level);
    engine::PlayerPrefs::SetInt("first_fail", before);
    StartFight(1, 2, level);
    Step();
    ours[0].Destroy();
    Step();
    EXPECT_EQ(stage->State, StageState::Cheer);
    StepReal(1.05f);
    EXPECT_EQ(stage->State, StageState::Result);
    ASSERT_EQ(PanelsOpened().back(), "UIDefeatLayer");
    ASSERT_TRUE(OpenedWith<UIDefeatLayerData>("UIDefeatLayer"));
    EXPECT_EQ(OpenedWith<UIDefeatLayerData>("UIDefeatLayer")->enemyDeathNum, 0);
    StepReal(1.05f);
    EXPECT_EQ(stage->State, StageState::None);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("first_fail"), after);
    EXPECT_EQ(Mgr().PlayerData().Stage(), level);
    engine::UIManager::CloseAll();
    ours.clear();
    theirs.clear();
  }
}

TEST_F(StageManagerTest, TheAttackSoundRepeatsAfterMoreThanSevenSecondsOfBattle) {
  StartFight(1, 1);
  EXPECT_EQ(SoundsPlayed(), std::vector<std::string>{"bgm_battle_attack"});
  engine::AudioManager::ClearHistory();
  Step(7 * 30);  // 7 s, not more
  EXPECT_TRUE(SoundsPlayed().empty());
  Step(2);
  EXPECT_EQ(SoundsPlayed(), std::vector<std::string>{"bgm_battle_attack"});
  engine::AudioManager::ClearHistory();
  engine::Time::SetTimeScale(0.f);  // paused: no scaled time passes
  Step(9 * 30);
  EXPECT_TRUE(SoundsPlayed().empty());
  engine::Time::SetTimeScale(1.f);
}

TEST_F(StageManagerTest, AResultLeftEarlyKeepsItsLateEndOutOfTheNextBattle) {
  StartFight(1, 1);
  Step();
  theirs[0].Destroy();
  Step();
  StepReal(1.05f);
  ASSERT_EQ(PanelsOpened().back(), "UIVictoryLayer");
  // The player leaves the victory screen at once and goes straight into the next fight.
  host->End();
  engine::UIManager::CloseAll();
  stage->State = StageState::Formation;
  ours.clear();
  theirs.clear();
  StartFight(2, 2, Mgr().PlayerData().Stage());
  StepReal(1.5f);
  EXPECT_EQ(stage->State, StageState::Battle);
  for (const GameEntity& u : ours) EXPECT_TRUE(u);
  EXPECT_EQ(Game().count(), 4);
}

}  // namespace
}  // namespace game::test
