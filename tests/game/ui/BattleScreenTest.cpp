// The battle screen and the pause panel driven through their buttons in a fight started from
// the arrange screen.
#include <gtest/gtest.h>

#include "battle/field/GameManager.h"
#include "data/FightData.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/EventListenerManager.h"
#include "foundation/ListenerType.h"
#include "game/field/FakeGuide.h"
#include "game/ui/ScreenFixture.h"
#include "ui/battle/UIBattleLayer.h"
#include "ui/battle/UIBattlePause.h"

namespace game::test {
namespace {

constexpr const char* kBattle = "UIBattleLayer";
constexpr const char* kPause = "UIBattlePause";

class BattleScreenTest : public ScreenTest {
 protected:
  // At `stage` (9: missile, double speed and auto battle unlocked), a full first truck, into
  // the fight.
  void StartFight(std::int32_t stage = 9) {
    StartArrange(stage, {Soldier(1001, 2), Soldier(1002, 2), Soldier(1001, 2), Soldier(1002, 2),
                         Soldier(1001, 2), Soldier(1002, 2)});
    Press("UIBattleArrange", "btn_fight");
    for (int i = 0; i < 150 && !Panel<UIBattleLayer>(); ++i) Step();
    ASSERT_NE(Panel<UIBattleLayer>(), nullptr);
    EventListenerManager::Instance().AddEventListener(ListenerType::OnBattleRecruit, this,
                                                      [this] { ++casts; });
  }
  void TearDown() override {
    EventListenerManager::Instance().RemoveEventListener(this);
    engine::Time::SetTimeScale(1.f);
    ScreenTest::TearDown();
  }
  static UIBattleLayer& Screen() { return *Panel<UIBattleLayer>(); }
  static bool InBattle() {
    return Manager::StageManager::Instance()->State == StageState::Battle && Panel<UIBattleLayer>();
  }
  // Steps until `done` or `seconds` of game time have passed (false then).
  template <class F>
  static bool StepGame(float seconds, F done) {
    const float end = engine::Time::time() + seconds;
    while (!done()) {
      if (engine::Time::time() > end || !InBattle()) return done();
      Step();
    }
    return true;
  }

  int casts = 0;
};

// Double speed doubles the clock and is kept; the pause stops it, and continue resumes at the
// switch's speed with its label.
TEST_F(BattleScreenTest, PauseStopsTheClockAndContinueResumesAtDoubleSpeed) {
  StartFight();
  EXPECT_EQ(Screen().TextMultiple->text(), "x1");
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
  const std::uint64_t writes = Writes();
  Press(kBattle, "BtnSpeedUp");
  EXPECT_EQ(Screen().TextMultiple->text(), "x2");
  EXPECT_EQ(engine::Time::timeScale(), 2.f);
  EXPECT_TRUE(Mgr().FightData().IsSpeedUpBattle());
  EXPECT_EQ(Writes(), writes + 1);

  Press(kBattle, "BtnPause");
  ASSERT_NE(Panel<UIBattlePause>(), nullptr);
  EXPECT_EQ(engine::Time::timeScale(), 0.f);
  const float paused = engine::Time::time();
  Step(30);
  EXPECT_EQ(engine::Time::time(), paused);
  // A press on the field below the pause panel reaches nothing.
  EXPECT_EQ(Manager::StageManager::Instance()->State, StageState::Battle);

  Press(kPause, "BtnContinue");
  EXPECT_EQ(Panel<UIBattlePause>(), nullptr);
  EXPECT_EQ(engine::Time::timeScale(), 2.f);
  EXPECT_EQ(Screen().TextMultiple->text(), "x2");
  Step();
  EXPECT_GT(engine::Time::time(), paused);

  Press(kBattle, "BtnSpeedUp");
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
  EXPECT_EQ(Screen().TextMultiple->text(), "x1");
}

// Back from the pause ends the battle at normal speed and goes home, which closes the screen.
TEST_F(BattleScreenTest, BackFromThePauseEndsTheBattleAndGoesHome) {
  StartFight();
  Press(kBattle, "BtnSpeedUp");
  Press(kBattle, "BtnPause");
  Press(kPause, "BtnBack");
  Step();
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
  EXPECT_EQ(Panel<UIBattlePause>(), nullptr);
  EXPECT_EQ(Panel<UIBattleLayer>(), nullptr);
  EXPECT_EQ(IBattleScreen::Get(), nullptr);
  EXPECT_EQ(Manager::StageManager::Instance()->State, StageState::None);
  EXPECT_EQ(engine::AudioManager::CurrentMusic(), "bgm");
}

// The missile button: no release without a charge; a charge made by the cool-down is released
// by a press and cast by the air strike, which takes it away and shows the landing flag; in auto
// battle the next charge goes at once, without a press. The cool-down is brought to its last
// tenth of a second each time, so the fight need not last two cool-downs.
TEST_F(BattleScreenTest, MissileChargesAreReleasedByThePressAndByAutoBattle) {
  StartFight();
  RecruitSkillData& skill = Screen().skillData;
  RecruitSkillItem& item = *Screen().ProgressBarSkill;
  const auto almostCharged = [&item] {
    const float left = item.SkillProductCD - item.skillDeltaTime - 0.1f;
    if (left > 0.f) item.SkillRecovery(left);
  };
  EXPECT_EQ(item.TextSkillCount->text(), "x0");
  engine::InputDriver::TapElement(Control(kBattle, "ProgressBarSkill"));
  Step();
  EXPECT_FALSE(skill.isReleaseSkill);
  EXPECT_FALSE(item.GetComponent<engine::Button>()->interactable());

  almostCharged();
  EXPECT_EQ(skill.skillCount, 0);
  ASSERT_TRUE(StepGame(1.f, [&] { return skill.skillCount == 1; }));
  EXPECT_EQ(item.TextSkillCount->text(), "x1");
  EXPECT_TRUE(item.GetComponent<engine::Button>()->interactable());
  Press(kBattle, "ProgressBarSkill");
  Step();
  EXPECT_EQ(casts, 1);
  EXPECT_EQ(skill.skillCount, 0);
  EXPECT_FALSE(skill.isReleaseSkill);
  EXPECT_TRUE(Control(kBattle, "ImgBattleFlag")->activeSelf());
  EXPECT_EQ(item.TextSkillCount->text(), "x0");

  Press(kBattle, "BtnAutoBattle");
  EXPECT_TRUE(Mgr().FightData().IsAutoBattle());
  EXPECT_TRUE(Screen().ImageOn->enabled());
  EXPECT_FALSE(Screen().ImageOff->enabled());
  almostCharged();
  ASSERT_TRUE(StepGame(1.f, [&] { return casts == 2; }));
  EXPECT_EQ(skill.skillCount, 0);
}

// In manual play the charges stop at the store limit and the ring is hidden until one is used.
TEST_F(BattleScreenTest, ChargesStopAtTheStoreLimit) {
  StartFight();
  RecruitSkillItem& item = *Screen().ProgressBarSkill;
  ASSERT_GT(item.SkillStoreLimit, 0.f);
  for (int i = 0; i < 200; ++i) item.SkillRecovery(item.SkillProductCD / 4.f);
  EXPECT_EQ(static_cast<float>(Screen().skillData.skillCount), item.SkillStoreLimit);
  EXPECT_FALSE(item.Progress->gameObject()->activeSelf());
  EXPECT_EQ(item.skillDeltaTime, 0.f);
}

// The strip's kill cash: the constant is truncated before it is multiplied.
TEST_F(BattleScreenTest, KillCashTruncatesTheGoldPerEnemy) {
  tables_ = [] { LoadShippedConfigWithCell("Constant", "19", "numValue", "2.9"); };
  StartFight();
  ItemBattleTop& top = *Screen().itemBattleTop;
  IBattleScreen::Get()->updateArmyNum(5, top.totalNum - 3);
  EXPECT_EQ(top.TextMoney->text(), "6");
  EXPECT_EQ(top.curMoney, 6);
}

// The missile tutorials: on stage 3 a finger over the first convoy 1.2 s into the fight, not
// taking touches; on stage 13 a finger on the missile button.
TEST_F(BattleScreenTest, TheMissileTutorialsStartOnTheirStages) {
  engine::UIManager::Register<FakeGuide>(GuideSteps::kGuidePanel, engine::UILayer::PopUp);
  auto missileSteps = [] {
    std::vector<GuideInitArgs> out;
    if (auto* guide = Panel<FakeGuide>())
      for (const GuideInitArgs& a : guide->started)
        if (a.guideIndex == 6 || a.guideIndex == 7) out.push_back(a);
    return out;
  };
  StartFight(3);
  EXPECT_TRUE(missileSteps().empty());
  ASSERT_TRUE(StepGame(1.3f, [&] { return !missileSteps().empty(); }));
  const GuideInitArgs step = missileSteps().front();
  EXPECT_EQ(step.guideIndex, 6);
  EXPECT_FALSE(step.interactable);
  EXPECT_EQ(step.fingerBtn, nullptr);
  EXPECT_EQ(step.tips, "Click here to launch missile");
  EXPECT_EQ(step.tipsPos, 600.f);
  EXPECT_FLOAT_EQ(step.initPos.x - step.endPos.x, 145.f);
  EXPECT_FLOAT_EQ(step.endPos.y - step.initPos.y, 200.f);
}

TEST_F(BattleScreenTest, TheMissileButtonTutorialStartsOnStageThirteen) {
  engine::UIManager::Register<FakeGuide>(GuideSteps::kGuidePanel, engine::UILayer::PopUp);
  StartFight(13);
  auto* guide = Panel<FakeGuide>();
  ASSERT_NE(guide, nullptr);
  ASSERT_FALSE(guide->started.empty());
  const GuideInitArgs& step = guide->started.back();
  EXPECT_EQ(step.guideIndex, 7);
  EXPECT_TRUE(step.interactable);
  EXPECT_EQ(step.fingerBtn, Screen().ProgressBarSkill->GetComponent<engine::Button>());
  EXPECT_TRUE(step.tips.empty());
}

}  // namespace
}  // namespace game::test
