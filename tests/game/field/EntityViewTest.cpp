// The unit views' animation events, their buffs, velocity and death effect, and the effect
// views' lifetimes.
#include <gtest/gtest.h>

#include "battle/field/EffectsManager.h"
#include "battle/sim/GameEntityEx.h"
#include "foundation/GlobalEvent.h"
#include "game/field/ViewTestSupport.h"

namespace game::test {
namespace {

class EntityViewTest : public ViewTest {};

TEST_F(EntityViewTest, AnimationEventsDriveTheSkillTagsOnlyInBattle) {
  struct Case {
    const char* what;
    StageState state;
    const char* param;
    const char* event;
    // Whether the unit already carries skill damage when the event fires. Without it a damage
    // event has nothing to release.
    bool dmgPending;
    bool start, finish, dmg, destroy;
  };
  const Case cases[] = {
      {"skill start", StageState::Battle, "skill1", "start", false, true, false, false, false},
      {"attack start", StageState::Battle, "attack1", "start", false, false, false, false, false},
      {"attack end", StageState::Battle, "attack1", "end", false, false, true, false, false},
      {"die end", StageState::Battle, "die", "end", false, false, true, false, true},
      {"die end in Cheer", StageState::Cheer, "die", "end", false, false, false, false, false},
      {"skill start outside", StageState::Formation, "skill1", "start", false, false, false, false,
       false},
      {"damage pending", StageState::Battle, "attack1", "damage", true, false, false, true, false},
      {"damage, none pending", StageState::Battle, "attack1", "damage", false, false, false, false,
       false},
      {"damage in Cheer", StageState::Cheer, "attack1", "damage", true, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The state is set before the unit and its view are made, so the whole case runs in it.
    field->state = c.state;
    const GameEntity e = Unit(false);
    if (c.dmgPending) e.AddComponentsBattleSkillDmgComp(std::nullopt, kSkill, engine::Vector3{});
    auto* view = Linked<PlayerView>("test_unit", e);
    ASSERT_NE(view, nullptr);
    const int param = engine::Animator::StringToHash(c.param);
    view->PlayAnim(param);
    // The animation must really be playing, since the view judges an event by the parameter it
    // holds at that moment.
    ASSERT_EQ(view->_cur_param_id, param);
    view->animator->FireEvent(c.event);
    Notify();
    EXPECT_EQ(e.isComponentsTagStartSkillTag(), c.start);
    EXPECT_EQ(e.isComponentsTagFinishSkillTag(), c.finish);
    EXPECT_EQ(e.isComponentsTagCreateDmgTag(), c.dmg);
    EXPECT_EQ(e.isComponentsBaseDestroyFlag(), c.destroy);
    // An end event stops the animation in every state, even in Cheer, where it sets no tags.
    if (std::string_view(c.event) == "end") {
      EXPECT_EQ(view->_cur_param_id, 0) << "stopped";
    }
    // A removed unit's view is back in its pool.
    EXPECT_EQ(pools->PoolOf("test_unit")->IsIdle(view), c.destroy);
    // The dying unit in battle has already been removed by its own event, so only the others are
    // killed here.
    if (!c.destroy) Kill(e);
  }
}

TEST_F(EntityViewTest, PlayAnimIgnoresThePlayingAndUnknownParameters) {
  auto* view = Linked<PlayerView>("test_unit", Unit(false));
  const int attack = AnimView::Param_Atk_Normal;
  view->PlayAnim(attack);
  // Clearing the flag directly on the animator makes a repeated call visible: had PlayAnim set it
  // again, it would read true.
  view->animator->SetBool(attack, false);  // changed behind the view's back
  view->PlayAnim(attack);
  EXPECT_FALSE(view->animator->GetBool(attack)) << "the same parameter again changes nothing";
  // The test unit's animator has no such parameter, so the call must leave the playing one in
  // place.
  view->PlayAnim(engine::Animator::StringToHash("fly"));
  EXPECT_EQ(view->_cur_param_id, attack);
  view->StopAnim(AnimView::Param_Atk_Skill);
  EXPECT_EQ(view->_cur_param_id, attack) << "stopping another parameter changes nothing";
}

TEST_F(EntityViewTest, ABlinkerAndADasherEndTheirSkillTwice) {
  field->state = StageState::Battle;
  const GameEntity ninja = Unit(false);
  auto* blinker = Linked<NinjaView>("test_ninja", ninja);
  blinker->PlayAnim(AnimView::Param_Atk_Skill);
  // The first end event only starts the blink and keeps the skill open. The second one finishes
  // the skill and sets the step back to 0.
  blinker->animator->FireEvent("end");
  EXPECT_TRUE(ninja.isComponentsBattleNinjaBlinkMoveFlag());
  EXPECT_FALSE(ninja.isComponentsTagFinishSkillTag());
  blinker->animator->FireEvent("end");
  EXPECT_TRUE(ninja.isComponentsTagFinishSkillTag());
  EXPECT_EQ(blinker->skill_step, 0);

  const GameEntity hero = Unit(false);
  auto* dasher = Linked<NinjaHeroView>("test_dasher", hero);
  dasher->PlayAnim(AnimView::Param_Atk_Skill);
  dasher->animator->FireEvent("end");
  EXPECT_TRUE(hero.isComponentsBattleNinjaDashMoveFlag());
  EXPECT_FALSE(hero.isComponentsTagFinishSkillTag());
  dasher->animator->FireEvent("end");
  // The second end also takes the dash flag away, so the move does not outlast the skill.
  EXPECT_FALSE(hero.isComponentsBattleNinjaDashMoveFlag());
  EXPECT_TRUE(hero.isComponentsTagFinishSkillTag());
}

TEST_F(EntityViewTest, APooledBlinkerStartsItsStepsAfreshWithEachEntity) {
  field->state = StageState::Battle;
  const GameEntity first = Unit(false);
  auto* view = Linked<NinjaView>("test_ninja", first);
  view->PlayAnim(AnimView::Param_Atk_Skill);
  view->animator->FireEvent("end");  // blink started: step 1
  // The unit dies between its two end events, so its view goes back to the pool in the middle of a
  // skill.
  Kill(first);

  const GameEntity second = Unit(false);
  // The test means something only if the very same view comes back, hence the hard check.
  ASSERT_EQ(Linked<NinjaView>("test_ninja", second), view) << "the pool hands it out again";
  view->PlayAnim(AnimView::Param_Atk_Skill);
  view->animator->FireEvent("end");
  // With a step left over from the first unit, this end would finish the skill at once and skip
  // the blink.
  EXPECT_TRUE(second.isComponentsBattleNinjaBlinkMoveFlag()) << "the first end blinks";
  EXPECT_FALSE(second.isComponentsTagFinishSkillTag());
}

TEST_F(EntityViewTest, APooledUnitViewFollowsTheVelocityOfEachEntity) {
  field->state = StageState::Battle;
  // The second round runs after the first unit was killed, so a view that stopped listening on its
  // return to the pool would fail there.
  for (int fight = 0; fight < 2; ++fight) {
    SCOPED_TRACE(fight);
    const GameEntity e = Unit(false);
    auto* view = Linked<PlayerView>("test_unit", e);
    field->dispatcher.Send(GlobalEvent::ChangeVel, ChangeVelData{e.handle(), 2.5f});
    EXPECT_FLOAT_EQ(view->animator->GetFloat(AnimView::Param_Run), 2.5f);
    // The message goes to all listeners, and the view must compare the handle with its own
    // entity's.
    field->dispatcher.Send(GlobalEvent::ChangeVel, ChangeVelData{Unit(false).handle(), 7.f});
    EXPECT_FLOAT_EQ(view->OldVal, 2.5f) << "another unit's speed is not shown";
    Kill(e);
  }
}

TEST_F(EntityViewTest, AnEnemyViewFollowsEveryEnemyAndIsMirroredOnItsVehicle) {
  auto* view = Linked<EnemyView>("test_enemy", Unit(true));
  // The message names a different enemy from the one the view is linked to, and the view follows
  // it all the same. A unit of the other side is still ignored below.
  field->dispatcher.Send(GlobalEvent::ChangeVel, ChangeVelData{Unit(true).handle(), 3.f});
  EXPECT_FLOAT_EQ(view->OldVal, 3.f);
  field->dispatcher.Send(GlobalEvent::ChangeVel, ChangeVelData{Unit(false).handle(), 5.f});
  EXPECT_FLOAT_EQ(view->OldVal, 3.f);
  view->ShowVehicle(true);
  // Mirroring is a negative x scale, so leaving the vehicle has to turn the sign back.
  EXPECT_LT(view->transform()->localScale().x, 0.f);
  EXPECT_TRUE(view->isOnVehical());
  view->ShowVehicle(false);
  EXPECT_GT(view->transform()->localScale().x, 0.f);
}

TEST_F(EntityViewTest, AnEnemyShowsItsDeathEffectOnlyWithAHeadAnchorInTheFight) {
  struct Case {
    const char* model;
    StageState state;
    int effects;
  };
  // Cheer counts as part of the fight here, so the effect also shows then. The third case differs
  // from the first only in its model, and the last only in its state.
  const Case cases[] = {{"test_enemy", StageState::Battle, 1},
                        {"test_enemy", StageState::Cheer, 1},
                        {"test_enemy3", StageState::Battle, 0},
                        {"test_enemy", StageState::Formation, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.model << " " << static_cast<int>(c.state));
    field->state = c.state;
    const GameEntity e = Unit(true);
    Linked<EnemyView>(c.model, e);
    // Counted just before the death, so that only effects made by the death enter the difference.
    const int before = LiveEffects();
    Kill(e);
    EXPECT_EQ(LiveEffects() - before, c.effects);
    // Clears the entities so that each case starts with none from the last one.
    Contexts::sharedInstance().game.Reset();
    for (int i = 0; i < 120; ++i) Frame();  // 3 s: the effect ends
  }
}

TEST_F(EntityViewTest, ABuffOfAShownKindRestartsItsEffect) {
  field->state = StageState::Battle;
  auto* view = Linked<PlayerView>("test_unit", Unit(false));
  view->AddBuff(kBuff, 2.f);
  EffectView* shown = view->BuffArr[1].Get();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->transform()->parent(), view->GetAnchorPos(3)) << "on the row's anchor";
  // Time has to pass first, or the restart to 0 could not be told from an effect that had only
  // just begun.
  for (int i = 0; i < 30; ++i) Frame();
  view->AddBuff(kBuff, 4.f);
  // The running effect is reused: the same object gets the new duration, and no second one is
  // stacked on the unit.
  EXPECT_EQ(view->BuffArr[1].Get(), shown);
  EXPECT_FLOAT_EQ(shown->stayTime, 0.f);
  EXPECT_FLOAT_EQ(shown->effectTime, 4.f);
  EXPECT_EQ(LiveEffects(), 1);
  view->AddBuff(kOddBuff, 4.f);  // a kind without a slot
  EXPECT_EQ(LiveEffects(), 1);
}

TEST_F(EntityViewTest, AnEffectMadeInTheFightGoesWhenTheFightEnds) {
  auto& effects = Manager::EffectsManager::Instance();
  field->state = StageState::Battle;
  effects.CreateEffects(kFx, engine::Vector3{}, 10.f);
  // Without this frame the effect would first run after the state has changed and would not count
  // as made in the fight.
  Frame();  // it starts in the fight
  field->state = StageState::Formation;
  effects.CreateEffects(kFx, engine::Vector3{}, 1.5f);
  // One frame outside the fight is enough to end the first effect, although most of its 10 s were
  // left.
  Frame();
  EXPECT_EQ(LiveEffects(), 1) << "the fight's effect went at once";
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(LiveEffects(), 1) << "the other lives its full time";
  // The effect made outside lives on after 31 frames and is gone after 51, so its 1.5 s end falls
  // between the two checks.
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_EQ(LiveEffects(), 0);
}

TEST_F(EntityViewTest, EffectsOnARecycledUnitGoAndItsMissilesStay) {
  field->state = StageState::Battle;
  const GameEntity caster = Unit(false);
  const GameEntity target = Unit(true, 0, {0, 0, 10});
  auto* view = Linked<PlayerView>("test_unit", caster);
  Linked<EnemyView>("test_enemy", target);
  // The pending damage names the target's id, which gives the missile something to fly to.
  caster.AddComponentsBattleSkillDmgComp(std::vector<int>{target.componentsBaseIdComp()->Value},
                                         kSkill, engine::Vector3{});
  view->animator->FireEvent("left");    // a hand effect on the head anchor
  view->animator->FireEvent("effect");  // a hidden missile to the target
  auto onUnit = [view] {
    int n = 0;
    // Hidden effects are searched as well, and those already marked for destruction are left out,
    // because they stay in the hierarchy until the frame ends.
    for (EffectView* fx : view->GetComponentsInChildren<EffectView>(true))
      n += fx->IsPendingDestroy() ? 0 : 1;
    return n;
  };
  // Two effects are alive but only one hangs on the unit. The missile is not its child, which is
  // why it survives when the unit is recycled.
  ASSERT_EQ(onUnit(), 1);
  EXPECT_EQ(LiveEffects(), 2);
  Kill(caster);
  EXPECT_EQ(LiveEffects(), 1) << "the hand effect went with the unit, the missile stays";
  EXPECT_EQ(onUnit(), 0);
}

TEST_F(EntityViewTest, ACarBreaksUpExplodesAndLeavesByItsLossPose) {
  struct Case {
    StageState state;
    int explosions;
    bool destroyed;
  };
  // The explosion comes in Battle and in Cheer, but only Battle lets the end of the pose flag the
  // car for destruction.
  for (const Case& c : {Case{StageState::Battle, 1, true}, Case{StageState::Cheer, 1, false},
                        Case{StageState::Formation, 0, false}}) {
    SCOPED_TRACE(static_cast<int>(c.state));
    field->state = c.state;
    const GameEntity e = Contexts::sharedInstance().game.CreateEntity();
    // The pool hands out the base view type, so the cast also checks that the model carries a
    // CarView.
    auto* car = dynamic_cast<CarView*>(pools->Spawn("test_car"));
    ASSERT_NE(car, nullptr);
    car->Link(&Contexts::sharedInstance(), e);
    car->ShowTail(true);
    Frame();
    EXPECT_TRUE(car->shadow->activeSelf());
    car->PlayAnim(engine::Animator::StringToHash("Pose1Boom"));
    EXPECT_EQ(car->animator->currentStateName(), "Pose1Boom");
    const int before = LiveEffects();
    car->animator->FireEvent("damage");
    // The shadow and the tail vanish in all three states. The state decides only about the
    // explosion.
    EXPECT_FALSE(car->shadow->activeSelf());
    EXPECT_FALSE(car->tails[0]->activeSelf());
    EXPECT_EQ(LiveEffects() - before, c.explosions);
    car->animator->FireEvent("end");
    EXPECT_EQ(e.isComponentsBaseDestroyFlag(), c.destroyed);
    Kill(e);
    // The car must be back in its pool before the next case takes one from it.
    EXPECT_TRUE(pools->PoolOf("test_car")->IsIdle(car));
  }
}

}  // namespace
}  // namespace game::test
