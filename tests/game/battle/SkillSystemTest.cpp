/*
 * Checks how skills choose targets, when they may be cast and what a cast leaves on the unit. Some
 * tests call the skill system directly; others go through Frame() and Frames(), where timers, view
 * events and the end of a skill take part as well. FindTargets stores its result in the system,
 * where Targets() reads it and LimitTargetCnt shortens it. A cast shows up as the running skill,
 * its pending damage and, for skills that restart it, a cool-down; the damage itself lands after a
 * view event. Tables that change units call Fresh() for each case, so no timer, buff or cast
 * carries over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "battle/sim/BuffsCompEx.h"
#include "battle/sim/ChangeVelCompEx.h"
#include "battle/sim/SkillCfgEx.h"
#include "battle/sim/systems/SkillCleanUpSystem.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Random.h"
#include "game/battle/SkillTestSupport.h"

namespace game::test {
namespace {

using engine::Vector3;

// The tables hold sorts as plain ints, so that they can also carry values outside the enumeration,
// such as 9 and 70000.
constexpr int Sort(SortType s) { return static_cast<int>(s); }

// Fields not set here stay zero. By default the row looks for the other side on any block; target
// type 1 means the caster's own side, and a car limit of 1 keeps the search to the caster's block.
EntityData_SkillCfg Targeting(int sort, int targetType = 2, int carLimit = 0) {
  EntityData_SkillCfg row{};
  row.Sort = sort;
  row.TargetType = targetType;
  row.CarLimit = carLimit;
  return row;
}

// Three enemies of the caster at the origin: A far, half hurt, middling attack; B near, barely
// hurt, strong; C between them, badly hurt, weak.
class TargetOrderTest : public SkillTest {
 protected:
  void SetUp() override {
    SkillTest::SetUp();
    Build();
  }
  // The order of creation is also the group order that unsorted searches and ties are expected to
  // keep. The distances are 3, 1 and 2, the hit point shares 0.5, 0.9 and 0.2, so each sort under
  // test gives an order of its own.
  void Build() {
    caster = Fighter(true, {}, {kShot});
    a = Unit(false, {{StatFlag::Hp, 500}, {StatFlag::Atk, 120}}, {0, 0, 3});
    b = Unit(false, {{StatFlag::Hp, 900}, {StatFlag::Atk, 200}}, {0, 0, 1});
    c = Unit(false, {{StatFlag::Hp, 200}, {StatFlag::Atk, 50}}, {2, 0, 0});
  }
  // Returns a copy, so a result stays valid for comparison after the next search replaces the list
  // in the system. The default range of -1 sets no limit.
  std::vector<GameEntity> Found(const EntityData_SkillCfg& row, float range = -1) {
    skills->FindTargets(caster, row, range);
    return skills->Targets();
  }

 public:  // the cases of a table name them
  GameEntity caster, a, b, c;
};

TEST_F(TargetOrderTest, EachSortOrdersTheCandidates) {
  struct Case {
    const char* what;
    int sort;
    std::function<void(TargetOrderTest&)> tweak;
    // Members are named instead of entities because Build() makes new units for each case; an
    // entity stored in the table would belong to an earlier world.
    std::vector<GameEntity TargetOrderTest::*> expected;
  };
  using T = TargetOrderTest;
  // The returned function captures the member, stat and value by copy, since it runs long after
  // this call has ended.
  auto set = [](GameEntity T::*e, StatFlag f, float v) {
    return [=](T& t) { StatsCompEx::SetStat(t.*e, f, v); };
  };
  // The cases with NAN matter because any ordering comparison with it is false, which breaks the
  // strict ordering a sort relies on. Such a unit has to go last whether the sort is ascending or
  // descending, while the others keep their proper order.
  const Case cases[] = {
      {"closest first", Sort(SortType::Closest), {}, {&T::b, &T::c, &T::a}},
      {"lowest hit point share first", Sort(SortType::HPLowest), {}, {&T::c, &T::a, &T::b}},
      {"farthest first", Sort(SortType::Farest), {}, {&T::a, &T::c, &T::b}},
      {"highest attack first", Sort(SortType::AtkHighest), {}, {&T::b, &T::a, &T::c}},
      {"no sort keeps the group order", Sort(SortType::None), {}, {&T::a, &T::b, &T::c}},
      {"an unknown sort keeps the group order", 9, {}, {&T::a, &T::b, &T::c}},
      {"a sort past any enumeration too", 70000, {}, {&T::a, &T::b, &T::c}},
      {"an attack that is no number goes last",
       Sort(SortType::AtkHighest),
       set(&T::b, StatFlag::Atk, NAN),
       {&T::a, &T::c, &T::b}},
      {"hit points that are no number go last",
       Sort(SortType::HPLowest),
       set(&T::c, StatFlag::Hp, NAN),
       {&T::a, &T::b, &T::c}},
      {"a position that is no number goes last (closest)",
       Sort(SortType::Closest),
       [](T& t) {
         // B was the closest at distance 1. With no usable distance it drops behind C at 2 and A
         // at 3.
         t.b.ReplaceComponentsTransformPosComp(Vector3{NAN, 0, 0});
       },
       {&T::c, &T::a, &T::b}},
      {"a position that is no number goes last (farthest)",
       Sort(SortType::Farest),
       [](T& t) {
         // A would have led this sort at distance 3, so its fall to the end shows that the
         // unusable value is not taken for a very large distance.
         t.a.ReplaceComponentsTransformPosComp(Vector3{0, NAN, 0});
       },
       {&T::c, &T::b, &T::a}},
      {"equal attacks keep the group order",
       Sort(SortType::AtkHighest),
       [](T& t) {
         // With three equal values the sort has nothing to decide, so the result shows that ties
         // stay in group order.
         for (GameEntity* e : {&t.a, &t.b, &t.c}) StatsCompEx::SetStat(*e, StatFlag::Atk, 7);
       },
       {&T::a, &T::b, &T::c}},
  };
  for (const Case& k : cases) {
    Fresh();
    Build();
    // The tweak runs after Build(), because it changes the units just made. An empty function
    // means the case uses them as they are.
    if (k.tweak) k.tweak(*this);
    std::vector<GameEntity> expected;
    for (auto m : k.expected) expected.push_back(this->*m);
    EXPECT_EQ(Found(Targeting(k.sort)), expected) << k.what;
  }
}

TEST_F(TargetOrderTest, ARandomSortIsAShuffleOfTheSeededSource) {
  engine::Random::Seed(7);
  const std::vector<GameEntity> first = Found(Targeting(Sort(SortType::Random)));
  // Seeding again with the same value puts the random source back to the same start, so the same
  // three candidates must come out in the same order.
  engine::Random::Seed(7);
  EXPECT_EQ(Found(Targeting(Sort(SortType::Random))), first);
  std::vector<GameEntity> sorted = first;
  std::vector<GameEntity> all{a, b, c};
  auto byId = [](const GameEntity& x, const GameEntity& y) { return Id(x) < Id(y); };
  // Sorted by id, the shuffled list has to equal the units in order of creation, which shows that
  // shuffling neither loses nor repeats one.
  std::sort(sorted.begin(), sorted.end(), byId);
  EXPECT_EQ(sorted, all);

  // Over a few seeds the order changes.
  bool changed = false;
  // Three units have just six orders, so a single other seed could well repeat the first result.
  // The loop tries up to 19 seeds and stops at the first that differs.
  for (std::uint32_t seed = 1; seed < 20 && !changed; ++seed) {
    engine::Random::Seed(seed);
    changed = Found(Targeting(Sort(SortType::Random))) != first;
  }
  EXPECT_TRUE(changed);
}

TEST_F(SkillTest, TargetsComeFromTheRightSideWithinRangeAndBlock) {
  GameEntity caster = Fighter(true, {}, {kShot});
  GameEntity ally = Unit(true, {}, {0, 0, 2});
  GameEntity ally2 = Unit(true, {}, {0, 0, 3});
  GameEntity atRange = Unit(false, {}, {0, 0, 5});
  GameEntity past = Unit(false, {}, {0, 0, 5.01f});
  // The dead unit and the one being destroyed stand at distance 1, inside the ranges used for
  // enemies. Their absence from the results therefore comes from their flags and not from
  // distance.
  GameEntity dead = Unit(false, {}, {0, 0, 1});
  dead.isSystemsBattleDeadFlag(true);
  GameEntity leaving = Unit(false, {}, {0, 0, 1});
  leaving.isComponentsBaseDestroyFlag(true);
  OnTruck(caster, 50, 51);
  OnTruck(ally, 50, 51);
  // This ally is on another block, and at distance 3 it also lies outside the 2.5 range case. The
  // own side searches can thus leave it out for either reason.
  OnTruck(ally2, 60, 61);
  OnTruck(atRange, 50, 51);

  struct Case {
    const char* what;
    EntityData_SkillCfg row;
    float range;
    std::vector<GameEntity> expected;
  };
  // The expected lists follow the order of creation, since sort 0 does not reorder. With a range
  // of 2.5 on the own side, the caster at 0 and the ally at 2 stay, and the ally at 3 drops out.
  const Case cases[] = {
      {"enemies up to the range, the edge included", Targeting(0), 5, {atRange}},
      {"a range of 0 has no limit", Targeting(0), 0, {atRange, past}},
      {"a negative range has no limit", Targeting(0), -1, {atRange, past}},
      {"any target type but Self is the other side", Targeting(0, 3), 5, {atRange}},
      {"own side, the caster included", Targeting(0, 1), 2.5f, {caster, ally}},
      {"own block only", Targeting(0, 1, 1), -1, {caster, ally}},
      {"own block and within range", Targeting(0, 1, 1), 1, {caster}},
      {"the other side on the own block", Targeting(0, 2, 1), -1, {atRange}},
  };
  for (const Case& c : cases) {
    skills->FindTargets(caster, c.row, c.range);
    EXPECT_EQ(skills->Targets(), c.expected) << c.what;
  }

  // Without a block of its own the caster does not even find itself, although a search of its own
  // side normally includes it.
  caster.RemoveComponentsBattleViewParentComp();
  skills->FindTargets(caster, Targeting(0, 1, 1), -1);
  EXPECT_TRUE(skills->Targets().empty()) << "a unit on no block finds none on its block";
}

TEST_F(SkillTest, TargetCountKeepsTheFirstAndAtLeastOne) {
  GameEntity caster = Fighter(true, {}, {kShot});
  std::vector<int> all;
  // Distance grows with the order of creation, so the ids in this list are also in order from
  // nearest to farthest.
  for (int i = 1; i <= 5; ++i) all.push_back(Id(Unit(false, {}, {0, 0, float(i)})));
  struct Case {
    int n;
    // A count above the number found keeps all five, while 0 and -2 are raised to 1, so limiting a
    // non-empty list never empties it.
    std::size_t kept;
  } cases[] = {{3, 3}, {5, 5}, {10, 5}, {1, 1}, {0, 1}, {-2, 1}};
  for (const Case& c : cases) {
    // The search is repeated for each case because limiting cuts the stored list itself: after a
    // count of 3, a count of 5 would find just three left.
    skills->FindTargets(caster, Targeting(1), -1);
    skills->LimitTargetCnt(c.n);
    EXPECT_EQ(TargetIds(), std::vector<int>(all.begin(), all.begin() + c.kept)) << c.n;
  }
}

TEST_F(SkillTest, ActiveSkillsCastByTypeAndRestartTheirCoolDown) {
  enum class Dmg { None, AtTargets, Area };
  struct Case {
    const char* what;
    int skill;
    float enemyAt;  // distance of the one enemy; 0 for none
    bool enemyIsHero, cast;
    float timer;
    Dmg dmg;
  };
  // A refused skill must leave no trace: no cool-down, no running skill, no pending damage and no
  // animation. A cast does not always restart the cool-down, as the blink shows with its 0, and
  // the morph sets 15 instead of the common value.
  const Case cases[] = {
      {"missile", kMissile, 3, false, true, kCd, Dmg::AtTargets},
      {"missile out of range", kMissile, 6, false, false, 0, Dmg::None},
      {"heal on the own side", kHealSkill, 0, false, true, kCd, Dmg::AtTargets},
      {"missile at a position", kPosMissile, 3, false, true, kCd, Dmg::Area},
      {"missile at a position with nobody", kPosMissile, 0, false, false, 0, Dmg::None},
      {"area", kAoe, 3, false, true, kCd, Dmg::Area},
      {"area with nobody", kAoe, 0, false, false, 0, Dmg::None},
      {"dash", kDash, 3, false, true, kCd, Dmg::None},
      {"dash with nobody", kDash, 0, false, false, 0, Dmg::None},
      {"morph needs nobody", kMorph, 0, false, true, 15, Dmg::None},
      {"blink keeps its cool-down", kBlink, 3, false, true, 0, Dmg::None},
      {"blink with only a hero to pick", kBlink, 3, true, false, 0, Dmg::None},
      {"melee is no active skill", kMeleeSkill, 3, false, false, 0, Dmg::None},
      {"aura", kAura, 3, false, false, 0, Dmg::None},
      {"fly", kFly, 3, false, false, 0, Dmg::None},
      {"helicopter", kHeli, 3, false, false, 0, Dmg::None},
      {"second weapon", kSecWeapon, 3, false, false, 0, Dmg::None},
      {"a type past the table", kUnknownType, 3, false, false, 0, Dmg::None},
      {"no row", kNoRow, 3, false, false, 0, Dmg::None},
  };
  for (const Case& c : cases) {
    Fresh();
    // The skill under test fills the first slot, the one CheckPrimSkill reads; the 0 leaves the
    // second slot empty.
    GameEntity caster = Fighter(true, {}, {kShot}, {c.skill, 0});
    OnTruck(caster, 40, 41);
    GameEntity enemy;
    if (c.enemyAt > 0) {
      enemy = Unit(false, {}, {0, 0, c.enemyAt}, c.enemyIsHero);
      // The enemy gets a block and car because a blink hands those of the claimed soldier on to
      // its token.
      OnTruck(enemy, 50, 51);
    }
    EXPECT_EQ(skills->CheckPrimSkill(caster), c.cast) << c.what;
    EXPECT_FLOAT_EQ(Timer(caster, TimerFlag::PrimSkillCD), c.timer) << c.what;
    EXPECT_EQ(Casting(caster), c.cast ? c.skill : 0) << c.what;
    std::vector<int> dmg;
    // The heal case has no enemy, so the caster, which counts as part of its own side, becomes its
    // own target. An area skill stores -1 in place of ids.
    if (c.dmg == Dmg::AtTargets) dmg = {Id(c.skill == kHealSkill ? caster : enemy)};
    if (c.dmg == Dmg::Area) dmg = {-1};
    EXPECT_EQ(Pending(caster), dmg) << c.what;
    if (c.cast) {
      EXPECT_EQ(caster.componentsBaseAnimIdComp()->ParamerId, engine::StringToHash("skill1"))
          << c.what;
    } else {
      EXPECT_FALSE(caster.hasComponentsBaseAnimIdComp()) << c.what;
    }
  }
}

TEST_F(SkillTest, SkillsWaitForTheirSlotAndAnIdleUnit) {
  GameEntity caster = Fighter(true, {}, {kShot}, {kMissile, kPosMissile});
  GameEntity enemy = Unit(false, {}, {0, 0, 3});
  const std::vector<int> atEnemy{Id(enemy)};

  // Blocking the first slot's timer for a second leaves the second slot free, which shows that
  // each slot waits for its own cool-down.
  TimerCompEx::ResetTimer(caster, TimerFlag::PrimSkillCD, 1);
  EXPECT_FALSE(skills->CheckPrimSkill(caster));
  EXPECT_TRUE(skills->CheckSecSkill(caster));
  EXPECT_EQ(Casting(caster), kPosMissile);
  EXPECT_FALSE(skills->CheckSecSkill(caster)) << "busy casting";

  // Through the pass: the caster stops to cast, a missile and its damage at the enemy.
  SkillCleanUpSystem::FinishSkill(caster);
  TimerCompEx::ResetTimer(caster, TimerFlag::PrimSkillCD, 0);
  // A speed other than 0 is set beforehand, so that the 0 checked after the pass can come from the
  // cast stopping the unit.
  ChangeVelCompEx::ChangeVel(caster, 5);
  Frame();
  EXPECT_EQ(Casting(caster), kMissile);
  EXPECT_EQ(Pending(caster), atEnemy);
  EXPECT_EQ(Speed(caster), 0);
}

TEST_F(SkillTest, TheAttackWalksUntilTheTargetIsInRangeAndNotWhileStunned) {
  struct Case {
    const char* what;
    float distance;
    bool stunned, attacks;
    float speed;
  };
  // The attack range is 4 and includes its edge: at 4 the unit stands and attacks, at 4.01 it
  // walks at its Velocity stat of 5.
  const Case cases[] = {
      {"exactly at the range", 4, false, true, 0},
      {"past the range", 4.01f, false, false, 5},
      {"stunned: no attack, the speed is kept", 4, true, false, 7},
  };
  for (const Case& c : cases) {
    Fresh();
    GameEntity unit = Fighter(true, {}, {kMelee}, {}, {{StatFlag::Velocity, 5}});
    GameEntity enemy = Unit(false, {}, {c.distance, 0, 0});
    // The starting speed of 7 differs from both 0 and 5, so the result tells apart a unit that
    // stopped, one that walks and one whose speed was left alone.
    ChangeVelCompEx::ChangeVel(unit, 7);
    if (c.stunned) BuffsCompEx::AddBuff(unit, kStunBuff, 2);
    EXPECT_EQ(skills->CheckAtk(unit), c.attacks) << c.what;
    EXPECT_EQ(Speed(unit), c.speed) << c.what;
    EXPECT_EQ(Casting(unit), c.attacks ? kMelee : 0) << c.what;
    EXPECT_FLOAT_EQ(Timer(unit, TimerFlag::AtkCD), c.attacks ? 1.f : 0.f) << c.what;
    // A unit that is walking or stunned must not queue damage; the enemy's id may appear here just
    // when the attack really starts.
    EXPECT_EQ(Pending(unit), c.attacks ? std::vector<int>{Id(enemy)} : std::vector<int>{})
        << c.what;
    if (!c.stunned) ExpectNear(Look(unit), {1, 0, 0}, c.what);
  }
}

TEST_F(SkillTest, AnAttackCycleRunsOnTheViewsEventsAndKeepsItsTarget) {
  GameEntity unit = Fighter(true, {}, {kMelee});
  GameEntity near = Unit(false, {}, {0, 0, 3});
  // At 3.5 this unit is within the attack range of 4 too, so the first choice depends on which
  // enemy is nearer and not on which can be reached.
  GameEntity far = Unit(false, {}, {0, 0, 3.5f});

  Frame();
  ASSERT_EQ(Casting(unit), kMelee);
  EXPECT_EQ(unit.componentsTargetTargetComp()->TargetId, Id(near));
  // Playing the clip raises the events that the attack waits for. The damage and the end of the
  // skill are then handled in the frame that follows.
  PlayClip(unit, "player_warrior", "attack1");
  Frame();  // the run that ends the skill
  EXPECT_FLOAT_EQ(Hp(near), 900);
  EXPECT_EQ(Casting(unit), 0);
  EXPECT_FALSE(unit.hasComponentsBattleSkillDmgComp());

  // The next attack, once the cool-down is over, goes to the same target even when another
  // has come closer.
  far.ReplaceComponentsTransformPosComp(Vector3{0, 0, 1});
  // The view is moved along with the position component, so that both agree on where the unit
  // stands.
  ViewOf(far)->transform()->SetPosition({0, 0, 1});
  Frames(0.2f);
  EXPECT_EQ(Casting(unit), kMelee);
  EXPECT_EQ(Pending(unit), std::vector<int>{Id(near)});

  // Dead, it is dropped and another is found in the same pass.
  PlayClip(unit, "player_warrior", "attack1");
  // The attacker still holds this target's id when it dies. The next search has to notice the
  // death and not wait for the six seconds between searches to run out.
  near.isSystemsBattleDeadFlag(true);
  Frames(1.f);
  EXPECT_EQ(Pending(unit), std::vector<int>{Id(far)});
}

TEST_F(SkillTest, TheTargetIsSearchedAgainEverySixSeconds) {
  GameEntity unit = Fighter(true, {}, {kMelee});
  GameEntity first = Unit(false, {}, {0, 0, 3});
  GameEntity second = Unit(false, {}, {0, 0, 5});
  EXPECT_TRUE(skills->CheckAtk(unit));
  EXPECT_FLOAT_EQ(Timer(unit, TimerFlag::AIRefind), 6);
  // The second enemy moves from 5 to 1 and becomes the nearest, yet the running search timer
  // should keep the unit on the first one at 3.
  second.ReplaceComponentsTransformPosComp(Vector3{0, 0, 1});

  // The unit has just attacked, so it must be made ready again; otherwise its running skill and
  // cool-down would block the next check.
  ReadyToAttack(unit);
  EXPECT_TRUE(skills->CheckAtk(unit));
  EXPECT_EQ(unit.componentsTargetTargetComp()->TargetId, Id(first)) << "kept";

  ReadyToAttack(unit);
  // Setting the timer to 0 stands in for waiting six seconds, and the search then picks the enemy
  // at 1 over the one at 3.
  TimerCompEx::ResetTimer(unit, TimerFlag::AIRefind, 0);
  EXPECT_TRUE(skills->CheckAtk(unit));
  EXPECT_EQ(unit.componentsTargetTargetComp()->TargetId, Id(second)) << "searched again";
}

TEST_F(SkillTest, AMultiTargetAttackHitsUpToItsCountAndSearchesBeforeEveryAttack) {
  GameEntity unit = Fighter(true, {}, {kVolley}, {}, {{StatFlag::AttackRange, 10}});
  std::vector<GameEntity> enemies;
  for (int i = 1; i <= 4; ++i) enemies.push_back(Unit(false, {}, {0, 0, float(i)}));
  EXPECT_TRUE(skills->CheckAtk(unit));
  // The skill's count is 3, so of the enemies at 1, 2, 3 and 4 the farthest is left out.
  EXPECT_EQ(Pending(unit), (std::vector<int>{Id(enemies[0]), Id(enemies[1]), Id(enemies[2])}));

  // At 9 this enemy is still inside the range of 10, so it loses its place through the new order
  // and not through the range. No search timer is reset here, which shows that such an attack
  // searches again anyway.
  enemies[0].ReplaceComponentsTransformPosComp(Vector3{0, 0, 9});
  ReadyToAttack(unit);
  EXPECT_TRUE(skills->CheckAtk(unit));
  EXPECT_EQ(Pending(unit), (std::vector<int>{Id(enemies[1]), Id(enemies[2]), Id(enemies[3])}));
}

TEST_F(SkillTest, AHealerKeepsItsTargetUntilItIsFull) {
  GameEntity healer = Fighter(true, {}, {kHealShot}, {}, {{StatFlag::AttackRange, 10}});
  GameEntity a = Unit(true, {{StatFlag::Hp, 500}}, {0, 0, 2});
  GameEntity b = Unit(true, {{StatFlag::Hp, 300}}, {0, 0, 3});
  // Each call is one full attack: it makes the healer ready, casts, and returns the ids the heal
  // is meant for.
  auto healOnce = [&] {
    ReadyToAttack(healer);
    EXPECT_TRUE(skills->CheckAtk(healer));
    return Pending(healer);
  };
  EXPECT_EQ(healOnce(), std::vector<int>{Id(b)}) << "the lowest share";
  // At 900 of 1000 this ally is less hurt than the other at 500, so a new search would switch. The
  // healer stays because its target is not yet full.
  StatsCompEx::SetStat(b, StatFlag::Hp, 900);
  EXPECT_EQ(healOnce(), std::vector<int>{Id(b)}) << "kept while hurt";
  StatsCompEx::SetStat(b, StatFlag::Hp, 1000);
  EXPECT_EQ(healOnce(), std::vector<int>{Id(a)}) << "full: the lowest share again";
}

TEST_F(SkillTest, UnitsJoinAfterTheirStartDelayAndActInThatPass) {
  GameEntity unit = Fighter(true, {}, {kShot});
  Unit(false, {}, {0, 0, 3});
  unit.isComponentsBattleSkillDelayFlag(true);
  TimerCompEx::ResetTimer(unit, TimerFlag::AtkForcast, 0.5f);
  Frames(0.4f);
  EXPECT_EQ(Casting(unit), 0);
  EXPECT_TRUE(unit.isComponentsBattleSkillDelayFlag());
  // Waits on the timer itself, since a sum of float frame times need not land exactly on 0.5.
  // While it still runs there may be no cast, and the frame that ends it must already contain the
  // attack.
  while (Timer(unit, TimerFlag::AtkForcast) > 0) {
    EXPECT_EQ(Casting(unit), 0);
    Frame();
  }
  EXPECT_FALSE(unit.isComponentsBattleSkillDelayFlag());
  EXPECT_EQ(Casting(unit), kShot);
}

TEST_F(SkillTest, AConeCastBeforeAnyAttackAimsAtItsFirstTarget) {
  GameEntity caster = Fighter(true, {}, {kShot}, {kAoe, 0});
  caster.ReplaceComponentsTransformRotComp(Vector3{});  // as linked: no direction yet
  // Measures the angle from the x axis on the ground plane, so at(0, 3) is (3, 0, 0), straight
  // along the direction the caster is expected to take.
  auto at = [](float degrees, float r) {
    const float rad = degrees * engine::Mathf::Deg2Rad;
    return Vector3{r * std::cos(rad), 0, r * std::sin(rad)};
  };
  GameEntity first = Unit(false, {}, at(0, 3));
  // The two units at 44 and 46 degrees lie on either side of the cone's edge, 45 degrees from its
  // middle, and at the same distance, so the angle alone decides who is hit.
  GameEntity inside = Unit(false, {}, at(44, 4));
  GameEntity outside = Unit(false, {}, at(46, 4));

  ASSERT_TRUE(skills->CheckPrimSkill(caster));
  ExpectNear(Look(caster), {1, 0, 0}, "aimed at the first target");
  // The cast only stores the damage. It takes this event and the following frame to apply it, by
  // which time the caster has its direction.
  DamageEvent(caster);
  Frame();
  EXPECT_FLOAT_EQ(Hp(first), 900);
  EXPECT_FLOAT_EQ(Hp(inside), 900);
  EXPECT_FLOAT_EQ(Hp(outside), 1000);
  // The stun of the cast goes to every unit found, in the cone or not.
  for (const GameEntity& e : {first, inside, outside})
    EXPECT_TRUE(BuffsCompEx::HasBuff(e, BuffFlag::Stun));
}

TEST_F(SkillTest, AMorphLendsItsAttackForItsTimeOnTheRealClock) {
  GameEntity unit = Fighter(true, {}, {kMelee}, {kMorph, 0});
  ASSERT_TRUE(skills->CheckPrimSkill(unit));
  EXPECT_EQ(unit.componentsBattleAtkComp()->SkillID, kShot);
  // The lent attack replaces the current one while the unit's own attack remains in the slots,
  // from where it can be brought back.
  EXPECT_EQ(unit.componentsBattleAtkComp()->SkillSlots, std::vector<int>{kMelee});
  EXPECT_EQ(unit.componentsTagMorphComp()->SkillID, kMorph);
  EXPECT_FLOAT_EQ(Timer(unit, TimerFlag::Morph), 3);
  // Ends the cast by hand, so that the later cast of the same skill must come from the change
  // back.
  unit.isComponentsTagFinishSkillTag(true);

  // Paused, the attack still comes back after 3 s, but the change back waits for game time.
  engine::Time::SetTimeScale(0);
  Frames(2.9f);
  EXPECT_EQ(unit.componentsBattleAtkComp()->SkillID, kShot);
  Frames(0.2f);
  EXPECT_EQ(unit.componentsBattleAtkComp()->SkillID, kMelee);
  EXPECT_EQ(Casting(unit), 0);
  EXPECT_TRUE(unit.hasComponentsTagMorphComp());

  engine::Time::SetTimeScale(1);
  // The morph timer did not run down during the pause, so nearly its full 3 s are left and 3.1 s
  // of game time are needed to finish it.
  Frames(3.1f);
  EXPECT_FALSE(unit.hasComponentsTagMorphComp());
  EXPECT_EQ(Casting(unit), kMorph);
  EXPECT_EQ(unit.componentsBaseAnimIdComp()->ParamerId, engine::StringToHash("skill1"));
}

TEST_F(SkillTest, AFailedBlinkSwitchesOnceToTheSecondAttackAndAttacks) {
  GameEntity blinker = Fighter(false, {}, {kMelee, kShot}, {kBlink, 0});
  // The only enemy is a hero, which a blink cannot claim. That makes the cast fail although an
  // enemy is close by.
  GameEntity hero = Unit(true, {}, {0, 0, 3}, true);
  OnTruck(hero, 50, 51);

  Frame();
  const auto* atk = blinker.componentsBattleAtkComp();
  EXPECT_EQ(atk->SkillID, kShot);
  // Both slots are cleared by the switch, so a further failed blink finds no second attack to
  // change to and leaves the current one running.
  EXPECT_EQ(atk->SkillSlots, (std::vector<int>{0, 0}));
  // The range stat has to follow the new attack; otherwise the unit would go on judging distances
  // by the attack it gave up.
  EXPECT_FLOAT_EQ(StatsCompEx::GetStat(blinker, StatFlag::AttackRange), 5);
  EXPECT_FALSE(blinker.hasComponentsBattleNinjaTokenComp());
  // It attacks in the same pass, and the switch does not end that attack.
  EXPECT_EQ(Casting(blinker), kShot);
  EXPECT_EQ(Pending(blinker), std::vector<int>{Id(hero)});
  DamageEvent(blinker);
  Frame();
  EXPECT_FLOAT_EQ(Hp(hero), 900);

  // While nobody can be claimed it keeps attacking, and tries the blink again every pass.
  PlayClip(blinker, "player_warrior", "attack1");
  Frames(0.3f);
  EXPECT_EQ(Casting(blinker), kShot);
  EXPECT_EQ(atk->SkillID, kShot);
  // As soon as there is a soldier to claim, the blink that kept failing succeeds. The current
  // attack is played to its end first, since a busy unit casts nothing.
  GameEntity soldier = Unit(true, {}, {0, 0, 4});
  OnTruck(soldier, 50, 52);
  PlayClip(blinker, "player_warrior", "attack1");
  Frames(1.f);
  EXPECT_EQ(Casting(blinker), kBlink);
  EXPECT_TRUE(blinker.hasComponentsBattleNinjaTokenComp());
}

TEST_F(SkillTest, ADeadUnitIsSkippedAndAFinishedSkillEndsOnlyOnAValidUnit) {
  GameEntity unit = Fighter(true, {}, {kShot});
  Unit(false, {}, {0, 0, 3});
  unit.isSystemsBattleDeadFlag(true);
  Frame();
  EXPECT_EQ(Casting(unit), 0);

  // Clearing the flag makes the same unit attack, which shows that nothing but the flag held it
  // back in the frame before.
  unit.isSystemsBattleDeadFlag(false);
  Frame();
  ASSERT_EQ(Casting(unit), kShot);
  unit.isSystemsBattleDeadFlag(true);
  // The finish tag arrives on a unit that is already dead. The skill, the tag and the pending
  // damage must all stay as they are, because the step that ends skills passes over such a unit.
  unit.isComponentsTagFinishSkillTag(true);
  Frame();
  EXPECT_EQ(Casting(unit), kShot);
  EXPECT_TRUE(unit.isComponentsTagFinishSkillTag());
  EXPECT_TRUE(unit.hasComponentsBattleSkillDmgComp());
}

TEST_F(SkillTest, NothingIsCastOutsideTheBattleState) {
  GameEntity unit = Fighter(true, {}, {kShot}, {kMissile, 0});
  Unit(false, {}, {0, 0, 3});
  // Both the attack and the missile are ready and the enemy stands within reach, so the stage
  // state is the one thing that can keep the unit idle for the whole second.
  field->state = StageState::Cheer;
  Frames(1.f);
  EXPECT_EQ(Casting(unit), 0);
}

}  // namespace
}  // namespace game::test
