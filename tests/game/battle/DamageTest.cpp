/*
 * Checks the way from a cast to changed hit points: the damage formula alone, then dodging,
 * critical hits, healing, split and area hits, buffs given by hits, death and the announced
 * changes. A test usually makes units, leaves pending damage on the caster with Cast, tags it with
 * DamageEvent and steps a frame, in which the systems resolve the damage and sum it into the hit
 * points. The fixture logs announced changes with their scaled and real times in hpChanges, so a
 * test can check when a hit landed as well as its size. Where chance decides, the roll is fixed
 * through dmgSystem.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle/sim/BuffsCompEx.h"
#include "battle/sim/ChangeHpCompEx.h"
#include "battle/sim/ChangeVelCompEx.h"
#include "battle/sim/DmgCompEx.h"
#include "battle/sim/systems/HpSystem.h"
#include "game/battle/CombatTestSupport.h"
#include "game/data/DataTestSupport.h"
#include "game/data/FixtureTables.h"

namespace game::test {
namespace {

using engine::Vector3;

// The ids are the link between the rows in LoadConfig and the casts below. The rows differ in just
// the columns a test needs, so changing one shifts the expected numbers of each test that casts
// it.
enum Skill {
  kNormal = 100,  // a normal attack that stuns
  kMainSkill = 101,
  kHeal = 102,      // a healing normal attack
  kOver3In3 = 103,  // three hits over 3 s
  kOver3In2 = 104,
  kNoHits = 105,  // stuns, but has no hits
  kCone = 106,    // radius 5, 90 degrees
  kHealOwnSide = 107,
  kTwoAtOnce = 108,
  kNegativeTime = 109,
};
constexpr int kStun = 1001;

// The output scales the attack, carom is the number of hits and time the seconds they are spread
// over. By default a skill lands at once, gives no buff, has no radius and is aimed at the other
// side (target type 2). Type 3 makes it a heal.
std::string SkillRow(int id, int type, int category, std::string output, int carom,
                     std::string time = "0", int buff = 0, std::string radius = "0",
                     std::string angle = "0", int targetType = 2) {
  return Row("Skill", {{"Id", std::to_string(id)},
                       {"SkillType", std::to_string(type)},
                       {"Category", std::to_string(category)},
                       {"SkillOutput", output},
                       {"CaromTimes", std::to_string(carom)},
                       {"Time", time},
                       {"Buffs", std::to_string(buff)},
                       {"Radius", radius},
                       {"Angle", angle},
                       {"TargetType", std::to_string(targetType)}});
}

class DamageTest : public CombatTest {
 protected:
  // kNormal and kNoHits both give the stun, so its Buff row has to be here; the slots of every
  // unit are built from that table.
  void LoadConfig() override {
    LoadFixtureConfig({
        {"Skill",
         SkillRow(kNormal, 2, 1, "1", 1, "0", kStun) + SkillRow(kMainSkill, 4, 2, "1", 1) +
             SkillRow(kHeal, 3, 1, "0.5", 1) + SkillRow(kOver3In3, 1, 2, "1", 3, "3") +
             SkillRow(kOver3In2, 1, 2, "1", 3, "2") + SkillRow(kNoHits, 1, 2, "1", 0, "0", kStun) +
             SkillRow(kCone, 4, 2, "1", 1, "0", 0, "5", "90") +
             SkillRow(kHealOwnSide, 3, 2, "1", 1, "0", 0, "0", "360", 1) +
             SkillRow(kTwoAtOnce, 1, 2, "1", 2, "0") + SkillRow(kNegativeTime, 1, 2, "1", 2, "-1")},
        {"Buff", Row("Buff", {{"Id", std::to_string(kStun)},
                              {"BuffType", "1"},
                              {"Duration", "1.5"},
                              {"MaxOverlays", "1"}})},
    });
  }

  // The caster hits the targets with the skill: the cast, then the view's damage event, then
  // the run that resolves it.
  void Hit(const GameEntity& caster, int skill, std::vector<GameEntity> targets) {
    Cast(caster, skill, std::move(targets));
    // Has to follow the cast: the tag is set only on a caster that already has pending damage, and
    // without the tag the frame resolves nothing.
    DamageEvent(caster);
    Frame();
  }
};

// The defaults are neutral: factors of 1, no defence ignored and no chance of a critical hit, so a
// case names just what it is about.
DmgPorp Attacker(float atk, float ignore = 0, float stdRate = 1, float up = 1, float crit = 0,
                 float critRate = 0) {
  DmgPorp p;
  p.Atk = atk;
  p.IgnoreDef = ignore;
  p.DmgStdRate = stdRate;
  p.DmgUpRate = up;
  p.Crit = crit;
  p.CritRate = critRate;
  return p;
}
// Neutral defaults again: a damage factor of 1 and nothing taken off the attacker's critical
// chance.
DmgPorp Defender(float def, float down = 1, float antiCrit = 0) {
  DmgPorp p;
  p.Def = def;
  p.DmgDownRate = down;
  p.AnitCrit = antiCrit;
  return p;
}

// The attack less the defence that is not ignored, but at least a tenth of the attack, is
// multiplied by the three factors: 100 x 1.5 x 2 x 0.5 = 150. A critical hit multiplies by 1 +
// CritRate. Its chance is Crit less AnitCrit, 0.75 - 0.25 = 0.5 in the cases: a roll of exactly
// 0.5 still counts and 0.5001 does not. A chance of 0 or less never hits critically, even on a
// roll of 0.
TEST(DamageFormulaTest, DefenceIgnoreFactorsAndCriticalHits) {
  struct Case {
    const char* what;
    DmgPorp a, d;
    float roll, expected;
  };
  const Case cases[] = {
      {"defence above the attack leaves a tenth", Attacker(100), Defender(200), 1, 10},
      {"half the defence ignored", Attacker(100, 0.5f), Defender(50), 1, 75},
      {"no defence ignored", Attacker(100), Defender(50), 1, 50},
      {"all defence ignored", Attacker(100, 1), Defender(50), 1, 100},
      {"ignoring still leaves a tenth", Attacker(100, 0.5f), Defender(1000), 1, 10},
      {"skill, attacker and defender factors", Attacker(100, 0, 1.5f, 2), Defender(0, 0.5f), 1,
       150},
      {"a roll within the chance is critical", Attacker(100, 0, 1, 1, 0.75f, 0.5f),
       Defender(0, 1, 0.25f), 0.5f, 150},
      {"a roll past the chance is not", Attacker(100, 0, 1, 1, 0.75f, 0.5f), Defender(0, 1, 0.25f),
       0.5001f, 100},
      {"a chance of 0 with a roll of 0", Attacker(100, 0, 1, 1, 0, 0.5f), Defender(0), 0, 100},
      {"anti-critical cancels the chance", Attacker(100, 0, 1, 1, 0.25f, 0.5f),
       Defender(0, 1, 0.25f), 0, 100},
      {"anti-critical above the chance", Attacker(100, 0, 1, 1, 0.25f, 0.5f), Defender(0, 1, 0.5f),
       0, 100},
      {"a certain critical hit", Attacker(100, 0, 1, 1, 1, 0.5f), Defender(0), 1, 150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The roll is passed in, so the formula is checked without the fixture or any random source.
    EXPECT_FLOAT_EQ(DmgSystem::CalculateFinalDmg(c.a, c.d, c.roll), c.expected);
  }
}

// The chance is Doge less Accurate, and a roll equal to it still dodges. With 0.5 and 0.25 the
// chance is 0.25, so a roll of 0.5 hits. The roll of 0 against a chance of 0 shows that the chance
// must be above 0 as well.
TEST_F(DamageTest, OnlyNormalAttacksAreDodgedWithinAChanceAboveZero) {
  struct Case {
    const char* what;
    float doge, accurate, roll;
    int skill;
    bool dodged;
  };
  const Case cases[] = {
      {"a roll within the chance", 0.5f, 0, 0.5f, kNormal, true},
      {"a roll past it", 0.5f, 0, 0.75f, kNormal, false},
      {"accuracy lowers the chance", 0.5f, 0.25f, 0.5f, kNormal, false},
      {"accuracy above the dodge", 0.25f, 0.5f, 0, kNormal, false},
      {"a chance of 0 with a roll of 0", 0, 0, 0, kNormal, false},
      {"a certain dodge", 1, 0, 1, kNormal, true},
      {"a skill is never dodged", 1, 0, 0, kMainSkill, false},
      {"a heal is never dodged", 1, 0, 0, kHeal, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The roll is copied into the function, so it does not depend on the loop variable.
    dmgSystem->SetRoll([roll = c.roll] { return roll; });
    GameEntity attacker = Unit(true, {{StatFlag::Accurate, c.accurate}});
    // Starting at 500 of 1000 leaves room both ways, so a heal that lands changes the hit points
    // just as damage does.
    GameEntity target = Unit(false, {{StatFlag::Doge, c.doge}, {StatFlag::Hp, 500}});
    Hit(attacker, c.skill, {target});
    Frame();
    // Any change at all means that the hit landed; the amount is checked in other tests.
    EXPECT_EQ(Hp(target) == 500, c.dodged) << Hp(target);
    // A dodged hit gives no buff either.
    if (c.skill == kNormal) {
      EXPECT_EQ(BuffsCompEx::HasBuff(target, BuffFlag::Stun), !c.dodged);
    }
  }
}

TEST_F(DamageTest, HitsUseTheStatsOfBothSidesWithACriticalRoll) {
  // Just on the edge: the chance is 0.5 - 0.25 = 0.25, and a roll equal to it is critical. The
  // main skill cannot be dodged, so the roll decides nothing else here.
  dmgSystem->SetRoll([] { return 0.25f; });
  GameEntity attacker = Unit(true, {{StatFlag::Atk, 200},
                                    {StatFlag::IgnoreDefRate, 0.5f},
                                    {StatFlag::DmgUpRate, 1.5f},
                                    {StatFlag::Crit, 0.5f},
                                    {StatFlag::CritRate, 1}});
  GameEntity target = Unit(false, {{StatFlag::Def, 100}, {StatFlag::AnitCrit, 0.25f}});
  Hit(attacker, kMainSkill, {target});
  // (200 - 50) x 1.5, doubled by the critical hit.
  EXPECT_FLOAT_EQ(Hp(target), 1000 - 450);
}

TEST_F(DamageTest, HealsScaleWithBothHealRatesAndStopAtTheMaximum) {
  struct Case {
    const char* what;
    // The heal rates are added to 1, so 0 is neutral, unlike the damage factors, whose neutral
    // value is 1. The second case heals 0.5 x 100 x (1 + 1) x (1 + 0.5) = 150, from 100 to 250.
    float hp, atk, healUp, beHealUp, expected;
  };
  const Case cases[] = {
      {"capped at the maximum", 900, 200, 0, 0, 1000},
      {"both rates", 100, 100, 1, 0.5f, 100 + 0.5f * 100 * 2 * 1.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameEntity healer = Unit(true, {{StatFlag::Atk, c.atk}, {StatFlag::HealUpRate, c.healUp}});
    GameEntity target = Unit(true, {{StatFlag::Hp, c.hp}, {StatFlag::BeHealUpRate, c.beHealUp}});
    Hit(healer, kHeal, {target});
    EXPECT_FLOAT_EQ(Hp(target), c.expected);
  }
}

// The time of a skill is divided by its hits and rounded to milliseconds: 2 s over 3 hits gives
// 667 ms, so the last hit is due at 2.001 s, slightly after the skill's own time. The first hit
// waits one interval as well.
TEST_F(DamageTest, SplitHitsLandAtTheirRealTimesWhilePaused) {
  struct Case {
    const char* what;
    int skill;
    std::vector<double> due;  // seconds after the hit, real time
  };
  const Case cases[] = {
      {"one a second", kOver3In3, {1, 2, 3}},
      {"rounded milliseconds, not whole seconds", kOver3In2, {0.667, 1.334, 2.001}},
      {"no time: all in the run of the hit", kTwoAtOnce, {0, 0}},
      {"a time below 0 waits nothing", kNegativeTime, {0, 0}},
  };
  constexpr float kStep = 0.01f;
  // Scaled time stands still for the whole test, so hits that waited on it would never land.
  engine::Time::SetTimeScale(0.f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An attack of 90 divides evenly by two and by three, so the parts are exactly 45 or 30.
    GameEntity attacker = Unit(true, {{StatFlag::Atk, 90}});
    GameEntity target = Unit(false);
    Cast(attacker, c.skill, {target});
    DamageEvent(attacker);
    Frame(kStep);
    // Read after the frame that resolved the hit, so a change sent in that frame lies at 0.
    const double start = engine::Time::unscaledTimeAsDouble();
    if (c.due.back() == 0) {
      EXPECT_FLOAT_EQ(Hp(target), 910) << "summed in the same run";
    }
    // Long enough for the latest hit, due at 3 s, with some frames to spare.
    Frames(3.2f, kStep);

    std::vector<double> at;
    for (const HpChange& h : hpChanges)
      if (h.target == target.handle()) {
        at.push_back(h.realTime - start);
        EXPECT_FLOAT_EQ(h.value, -90.f / static_cast<float>(c.due.size()));
      }
    ASSERT_EQ(at.size(), c.due.size());
    for (std::size_t i = 0; i < at.size(); ++i) {
      // A hit lands in the first frame at or after its due time, so it may be late by up to one
      // step but never early.
      EXPECT_GE(at[i], c.due[i] - 1e-6) << i;
      EXPECT_LT(at[i], c.due[i] + kStep + 1e-6) << i;
    }
    EXPECT_FLOAT_EQ(Hp(target), 910);
    hpChanges.clear();
  }
}

// The buff does not depend on the number of hits: with none, the target is stunned and no change
// is sent. A split hit checks its target again each time a part falls due.
TEST_F(DamageTest, AHitWithoutHitsStillGivesItsBuffAndLaterHitsSkipTheDead) {
  GameEntity attacker = Unit(true);
  GameEntity stunned = Unit(false);
  Hit(attacker, kNoHits, {stunned});
  EXPECT_TRUE(BuffsCompEx::HasBuff(stunned, BuffFlag::Stun));
  EXPECT_TRUE(ChangesOf(stunned).empty());

  GameEntity dying = Unit(false);
  Hit(attacker, kOver3In3, {dying});
  // The parts fall due at 1, 2 and 3 s. The first has landed by now; the frames after the death
  // cover the other two.
  Frames(1.1f);
  dying.isSystemsBattleDeadFlag(true);
  Frames(2.f);
  EXPECT_EQ(ChangesOf(dying).size(), 1u);
}

// The hero has 40 hit points, loses 60 and gains 0.5 x 100 = 50 in the same run, ending at 30. If
// the changes were applied one at a time with the damage first, the hero would be at -20 and die.
TEST_F(DamageTest, ChangesOfARunAreSummedBeforeDeathAndOnlyLiveHeroesShowTheirBar) {
  GameEntity enemy = Unit(false, {{StatFlag::Atk, 60}});
  GameEntity healer = Unit(true, {{StatFlag::Atk, 100}});
  GameEntity hero = Unit(true, {{StatFlag::Hp, 40}}, {}, true);
  Cast(enemy, kMainSkill, {hero});
  DamageEvent(enemy);
  Cast(healer, kHeal, {hero});
  DamageEvent(healer);
  Frame();
  EXPECT_FLOAT_EQ(Hp(hero), 30);
  // Two changes but one bar update: the bar is sent once for the sum, not for each change.
  ASSERT_EQ(field->hpBars.size(), 1u);
  EXPECT_FLOAT_EQ(field->hpBars[0].hp, 30);
  EXPECT_FLOAT_EQ(field->hpBars[0].max, 1000);

  // 60 damage against the 30 left is the killing hit.
  Hit(enemy, kMainSkill, {hero});
  EXPECT_FALSE(hero) << "destroyed at the clean-up of the run";
  EXPECT_EQ(field->hpBars.size(), 1u) << "no bar for the killing hit";

  // Made without the hero tag, which is the only reason for it to have no bar; the hit itself
  // counts as usual.
  GameEntity soldier = Unit(true);
  Hit(enemy, kMainSkill, {soldier});
  EXPECT_FLOAT_EQ(Hp(soldier), 940);
  EXPECT_EQ(field->hpBars.size(), 1u) << "a soldier has no bar";
}

// A dead unit whose view never ends its "die" animation still leaves the battle, after the
// time-out in Battle; the dying stay through Cheer and a pause.
TEST_F(DamageTest, ADeadUnitLeavesAfterTheTimeOutWithoutItsDieEnd) {
  GameEntity dead = Unit(false);
  GameEntity other = Unit(false);
  // Taken while the unit exists, as its view component cannot be read once it has been destroyed.
  StandInView* view = BattleFieldDouble::ViewOf(dead.componentsBaseViewComp()->View);
  dead.isSystemsBattleDeadFlag(true);
  // This second in Battle counts. The paused 10 s and the 10 s in Cheer that follow must add
  // nothing to it.
  Frames(1.f);
  engine::Time::SetTimeScale(0.f);
  Frames(10.f);
  engine::Time::SetTimeScale(1.f);
  field->state = StageState::Cheer;
  Frames(10.f);
  field->state = StageState::Battle;
  // Takes off the second already counted and stops two frames short of the time-out; the three
  // frames after it then pass the limit, with a frame of slack on either side for rounding.
  Frames(HpSystem::kDeadTimeout - 1.f - 2 * kFrame);
  EXPECT_TRUE(dead) << "dead for less than the time-out in Battle";
  Frames(3 * kFrame);
  EXPECT_FALSE(dead);
  EXPECT_EQ(view->destroyFlagsHeard, 1) << "its view is given back";
  EXPECT_TRUE(other);

  // A unit that dies later counts from its own death.
  GameEntity next = Unit(false);
  next.isSystemsBattleDeadFlag(true);
  // Would already be too long if the count of the first unit carried over to this one.
  Frames(HpSystem::kDeadTimeout - 2 * kFrame);
  EXPECT_TRUE(next);
}

// The cast stores the ids of its targets and the position of the first one, (0, 0, 3), so the hit
// still has a place to strike when the id no longer leads to a unit.
TEST_F(DamageTest, AHitWhoseTargetHasGoneStrikesAroundItsPosition) {
  GameEntity attacker = Unit(true);
  GameEntity gone = Unit(false, {}, {0, 0, 3});
  // 897 away from the recorded position and so within 999; the next one, at 1097, is beyond it.
  GameEntity far = Unit(false, {}, {0, 0, 900});
  GameEntity farther = Unit(false, {}, {0, 0, 1100});
  GameEntity ally = Unit(true, {}, {0, 0, 3});
  Cast(attacker, kMainSkill, {gone});
  gone.isComponentsBaseDestroyFlag(true);
  // Lets the clean-up remove the flagged target before the damage event comes.
  Frame();
  DamageEvent(attacker);
  Frame();
  // The skill has no radius: 999 around the recorded position, on the other side only.
  EXPECT_FLOAT_EQ(Hp(far), 900);
  EXPECT_FLOAT_EQ(Hp(farther), 1000);
  EXPECT_FLOAT_EQ(Hp(ally), 1000);

  // A heal for the own side reaches the caster's side, the caster too.
  GameEntity healer = Unit(true, {}, {0, 0, 0});
  GameEntity hurt = Unit(true, {{StatFlag::Hp, 100}}, {0, 0, 50});
  // An empty target list makes this an area hit at the position passed in. The row gives the full
  // attack, so the hurt unit goes from 100 to 200.
  Cast(healer, kHealOwnSide, {}, {0, 0, 0});
  DamageEvent(healer);
  Frame();
  EXPECT_FLOAT_EQ(Hp(hurt), 200);
  EXPECT_FLOAT_EQ(Hp(far), 900);

  // A caster that has gone before its damage resolves deals nothing.
  Cast(attacker, kMainSkill, {}, {0, 0, 900});
  DamageEvent(attacker);
  // Set after the damage event but before the run, so the caster was able to release the damage
  // yet is dead when it would be dealt.
  attacker.isSystemsBattleDeadFlag(true);
  Frame();
  EXPECT_FLOAT_EQ(Hp(far), 900);
}

// 90 degrees means 45 to either side of the look direction. The cone starts at the position of the
// hit, not at the caster: (0, 0, -2) lies in front of the caster at z = -10 but behind the centre
// and is missed. (2, 0, 4) and (4, 0, 2) are both about 4.47 away, so only the angle tells them
// apart. A unit exactly at the centre has no direction and is hit.
TEST_F(DamageTest, AnAreaHitReachesTheConeAroundTheCastersLookDirection) {
  struct Case {
    Vector3 pos;
    bool hit;
  };
  const Case cases[] = {
      {{0, 0, 0}, true},     {{0, 0, 5}, true},  // exactly at the radius
      {{0, 0, 5.1f}, false}, {{2, 0, 4}, true},  // 27 degrees off
      {{4, 0, 2}, false},                        // 63 degrees off
      {{0, 0, -2}, false},
  };
  GameEntity caster = Unit(true, {}, {0, 0, -10});  // looks along +z
  std::vector<GameEntity> units;
  for (const Case& c : cases) units.push_back(Unit(false, {}, c.pos));
  // Well inside the cone, so only its death can keep it from being hit.
  GameEntity dead = Unit(false, {}, {0, 0, 1});
  dead.isSystemsBattleDeadFlag(true);
  Cast(caster, kCone, {}, {0, 0, 0});
  DamageEvent(caster);
  Frame();
  for (std::size_t i = 0; i < units.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Hp(units[i]) < 1000, cases[i].hit);
  }
  EXPECT_FLOAT_EQ(Hp(dead), 1000);
}

TEST_F(DamageTest, EveryDamageEventOfTheAnimationReleasesThePendingDamage) {
  GameEntity attacker = Unit(true);
  GameEntity a = Unit(false), b = Unit(false);
  Cast(attacker, kMainSkill, {a, b});
  // Stays below 0 if the clip has no damage event, which the assertion below reports before any
  // timing is compared.
  float damageAt = -1;
  for (const auto& ev : Catalogue().FindModel("player_warrior")->FindClip("attack1")->events)
    if (ev.name == "damage") damageAt = ev.time;
  ASSERT_GT(damageAt, 0);
  const double start = engine::Time::timeAsDouble();
  PlayClip(attacker, "player_warrior", "attack1");
  EXPECT_FLOAT_EQ(Hp(a), 900);
  EXPECT_FLOAT_EQ(Hp(b), 900);
  ASSERT_EQ(hpChanges.size(), 2u);
  // Released in the run after the frame that reached the event.
  EXPECT_GE(hpChanges[0].time - start, damageAt);
  // PlayClip sets the tag after the frame that reached the event, which can itself be up to a
  // frame late, so the damage comes within two frames.
  EXPECT_LE(hpChanges[0].time - start, damageAt + 2 * kFrame + 1e-4);
  // The tag is used up when the damage is released; left in place it would deal the damage again
  // in every run.
  EXPECT_FALSE(attacker.isComponentsTagCreateDmgTag());

  // The pending damage stays until the skill ends: a second damage event deals it again.
  DamageEvent(attacker);
  Frame();
  EXPECT_FLOAT_EQ(Hp(a), 800);
  EXPECT_FLOAT_EQ(Hp(b), 800);
}

TEST_F(DamageTest, ADamageEventCarriesItsSkillRow) {
  GameEntity healer = Unit(true);
  GameEntity e = game().CreateEntity();
  // The target id is stored as given; no unit with the id 7 has been made here.
  DmgCompEx::CreateDmg(e, healer, 7, kHealOwnSide);
  const auto* d = e.componentsBattleDmgComp();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->SourceID, Id(healer));
  EXPECT_EQ(d->TargetID, 7);
  EXPECT_TRUE(d->IsPlayer);
  EXPECT_FALSE(d->IsDamage);
  // Target type 1, category 2 and type 3 of the row become the own side, a main skill and a heal.
  // TargetID and IsPlayer come from the arguments instead.
  EXPECT_EQ(d->TargetType, TargetType::Self);
  EXPECT_EQ(d->Category, SkillCategory::MainSkill);
  EXPECT_FLOAT_EQ(d->Angle, 360);

  // A skill without a row makes an event that deals nothing, from no source at all.
  GameEntity none = game().CreateEntity();
  // The empty entity stands for a missing source and is recorded as -1.
  DmgCompEx::CreateDmg(none, {}, -1, 4242);
  EXPECT_EQ(none.componentsBattleDmgComp()->SourceID, -1);
  EXPECT_EQ(none.componentsBattleDmgComp()->Fragment, 0.f);
}

TEST_F(DamageTest, HitPointAndSpeedChangesAreAnnouncedOnlyForLiveUnits) {
  GameEntity unit = Unit(true);
  ChangeHpCompEx::ChangeHp(unit, -5);
  // Not a number is dropped before it is queued or announced; a single one in the sum would spoil
  // the hit points for good.
  ChangeHpCompEx::ChangeHp(unit, std::nanf(""));
  EXPECT_EQ(unit.componentsBattleChangeHpComp()->ChangeList, std::vector<float>{-5});
  // Announced at the call itself, before any frame, while the hit points change only in the next
  // run.
  EXPECT_EQ(ChangesOf(unit), std::vector<float>{-5});
  Frame();
  EXPECT_FLOAT_EQ(Hp(unit), 995);
  // The list must be emptied once applied, or the same change would count again in the next run.
  EXPECT_TRUE(unit.componentsBattleChangeHpComp()->ChangeList.empty());

  unit.isSystemsBattleDeadFlag(true);
  ChangeHpCompEx::ChangeHp(unit, -5);
  // Still the one change from before: the call on the dead unit announces nothing.
  EXPECT_EQ(ChangesOf(unit).size(), 1u);

  std::vector<ChangeVelData> speeds;
  field->dispatcher.AddHandler(
      GlobalEvent::ChangeVel,
      EventHandler<ChangeVelData>(
          HandlerKey{&speeds, nullptr},
          [&speeds](EventId, const ChangeVelData& d) { speeds.push_back(d); }));
  GameEntity walker = game().CreateEntity();
  // The walker has no speed component yet; the call adds it and announces the new speed without a
  // frame.
  ChangeVelCompEx::ChangeVel(walker, 6);
  ASSERT_TRUE(walker.hasComponentsTransformVelComp());
  EXPECT_EQ(walker.componentsTransformVelComp()->Value, 6);
  ASSERT_EQ(speeds.size(), 1u);
  EXPECT_EQ(speeds[0].Target, walker.handle());
  EXPECT_EQ(speeds[0].ChangeValue, 6);
}

}  // namespace
}  // namespace game::test
