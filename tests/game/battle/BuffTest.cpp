#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/sim/BuffsCompEx.h"
#include "game/battle/CombatTestSupport.h"
#include "game/data/DataTestSupport.h"
#include "game/data/FixtureTables.h"

namespace game::test {
namespace {

// Buff rows in table order, so their slots are 0 to 5.
enum Buff {
  kStun = 1001,      // 1.5 s
  kGuard = 1002,     // defence +50 a level, up to 2 levels
  kFlatStun = 1003,  // a stun without levels
  kBurn = 1004,      // 3 ticks a second apart, for 10 s
  kShortDot = 1005,  // 5 ticks a second apart, but only for 2.5 s
  kOddKind = 1006,   // a kind past the known ones, attack +10
};
enum Skill { kBurnOnHit = 200, kShortDotOnHit = 201, kStrike = 202 };

std::string BuffRow(int id, int type, std::string duration, int maxOverlays,
                    std::string attrs = "NULL", int carom = 0, std::string output = "0",
                    std::string interval = "0") {
  return Row("Buff", {{"Id", std::to_string(id)},
                      {"BuffType", std::to_string(type)},
                      {"Duration", duration},
                      {"MaxOverlays", std::to_string(maxOverlays)},
                      {"Attrs", attrs},
                      {"CaromTimes", std::to_string(carom)},
                      {"SkillOutput", output},
                      {"IntervalTime", interval}});
}

// A skill hit that deals nothing itself (no hits) and gives its buff, or a plain strike.
std::string SkillRow(int id, int buff, int carom = 0) {
  return Row("Skill", {{"Id", std::to_string(id)},
                       {"SkillType", "1"},
                       {"Category", "2"},
                       {"SkillOutput", "1"},
                       {"CaromTimes", std::to_string(carom)},
                       {"Buffs", std::to_string(buff)}});
}

class BuffTest : public CombatTest {
 protected:
  void LoadConfig() override {
    LoadFixtureConfig({
        {"Buff", BuffRow(kStun, 1, "1.5", 1) + BuffRow(kGuard, 3, "4", 2, "3;50") +
                     BuffRow(kFlatStun, 1, "3", 0) +
                     BuffRow(kBurn, 4, "10", 3, "NULL", 3, "0.5", "1") +
                     BuffRow(kShortDot, 4, "2.5", 1, "NULL", 5, "1", "1") +
                     BuffRow(kOddKind, 7, "5", 1, "2;10")},
        {"Skill", SkillRow(kBurnOnHit, kBurn) + SkillRow(kShortDotOnHit, kShortDot) +
                      SkillRow(kStrike, 0, 1)},
    });
  }

  void Hit(const GameEntity& caster, int skill, const GameEntity& target) {
    Cast(caster, skill, {target});
    DamageEvent(caster);
    Frame();
  }
  // Scaled times of the changes sent for the unit, from the first one on.
  std::vector<double> TickTimes(const GameEntity& e) const {
    std::vector<double> out;
    for (const HpChange& c : hpChanges)
      if (c.target == e.handle()) out.push_back(c.time);
    return out;
  }
};

TEST_F(BuffTest, ApplicationsStackUpToTheMaximumAndTakeTheLastTime) {
  struct Case {
    const char* what;
    int buff, slot;
    std::vector<float> times;
    int level;
    bool stunned, shown;
  };
  const Case cases[] = {
      {"one application", kStun, 0, {1.5f}, 1, true, true},
      {"three applications of a two-level buff", kGuard, 1, {4, 1, 2}, 2, false, true},
      {"a stun without levels still stuns", kFlatStun, 2, {3}, 0, true, true},
      {"a kind past the view's five", kOddKind, 5, {5}, 1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameEntity unit = Unit(false);
    field->buffs.clear();
    for (float t : c.times) BuffsCompEx::AddBuff(unit, c.buff, t);
    const BuffData& slot = Slot(unit, c.slot);
    EXPECT_EQ(slot.BuffID, c.buff);
    EXPECT_EQ(slot.Level, c.level);
    EXPECT_FLOAT_EQ(slot.Time, c.times.back());
    EXPECT_EQ(BuffsCompEx::HasBuff(unit, BuffFlag::Stun), c.stunned);
    EXPECT_FALSE(unit.hasComponentsBattleDotComp());
    // The view shows every application with its time, if it has an effect for the kind.
    ASSERT_EQ(field->buffs.size(), c.shown ? c.times.size() : 0u);
    if (!c.shown) continue;
    EXPECT_EQ(field->buffs.back().view, unit.componentsBaseViewComp()->View);
    EXPECT_FLOAT_EQ(field->buffs.back().time, c.times.back());
  }
}

TEST_F(BuffTest, BuffsRunOutOnScaledTime) {
  GameEntity unit = Unit(false);
  BuffsCompEx::AddBuff(unit, kStun, 1.5f);
  BuffsCompEx::AddBuff(unit, kGuard, 4);
  engine::Time::SetTimeScale(0);
  Frames(2);
  EXPECT_FLOAT_EQ(Slot(unit, 0).Time, 1.5f);

  engine::Time::SetTimeScale(1);
  Frames(1.6f);
  EXPECT_FALSE(BuffsCompEx::HasBuff(unit, BuffFlag::Stun));
  EXPECT_EQ(Slot(unit, 0).Level, 0);
  EXPECT_EQ(Slot(unit, 0).Time, 0.f);
  EXPECT_NEAR(Slot(unit, 1).Time, 2.4f, 1e-3f);
  EXPECT_EQ(Slot(unit, 1).Level, 1);

  engine::Time::SetTimeScale(2);
  Frames(1.3f);
  EXPECT_EQ(Slot(unit, 1).Level, 0);
  EXPECT_EQ(Slot(unit, 1).Time, 0.f);
}

TEST_F(BuffTest, ActiveBuffsAddTheirAttributesTimesTheirLevelToTheHit) {
  GameEntity attacker = Unit(true, {{StatFlag::Atk, 200}});
  GameEntity target = Unit(false);
  BuffsCompEx::AddBuff(target, kGuard, 1);
  BuffsCompEx::AddBuff(target, kGuard, 1);      // level 2: defence +100
  BuffsCompEx::AddBuff(attacker, kOddKind, 1);  // whatever its kind: attack +10

  std::vector<float> attrs(static_cast<std::size_t>(StatFlag::All));
  ASSERT_TRUE(BuffsCompEx::TryGetBuffAttrs(target, attrs));
  EXPECT_FLOAT_EQ(attrs[static_cast<std::size_t>(StatFlag::Def)], 100);
  EXPECT_FLOAT_EQ(StatsCompEx::GetStat(target, StatFlag::Def), 0) << "the stats stay as they are";

  Hit(attacker, kStrike, target);
  EXPECT_FLOAT_EQ(Hp(target), 1000 - 110);
  Frames(1.1f);
  Hit(attacker, kStrike, target);
  EXPECT_FLOAT_EQ(Hp(target), 1000 - 110 - 200) << "buffs that ran out add nothing";

  GameEntity noStats = game().CreateEntity();
  EXPECT_FALSE(BuffsCompEx::TryGetBuffAttrs(noStats, attrs));
  EXPECT_FLOAT_EQ(attrs[static_cast<std::size_t>(StatFlag::Def)], 0);
}

TEST_F(BuffTest, BuffsWithoutASlotChangeNothing) {
  struct Case {
    const char* what;
    int buff;
    std::size_t slots;  // of the unit's array
  };
  const Case cases[] = {
      {"an id that is no Buff row", 9999, 6},
      {"a unit without slots, as the strike's caster", kBurn, 0},
      {"a slot past the unit's array", kShortDot, 2},
  };
  GameEntity source = Unit(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameEntity unit = Unit(false);
    unit.componentsBattleBuffsComp()->Buffs.resize(c.slots);
    field->buffs.clear();
    BuffsCompEx::AddBuff(unit, c.buff, 5, source);
    for (const BuffData& b : unit.componentsBattleBuffsComp()->Buffs) EXPECT_EQ(b.Time, 0.f);
    EXPECT_FALSE(unit.hasComponentsBattleDotComp());
    EXPECT_TRUE(field->buffs.empty());
    BuffsCompEx::RemoveBuff(unit, c.buff);
  }
}

// Without a battle field there are no slots to find: a buff given to a unit with a view, or
// taken from it, changes nothing and reaches for no field.
TEST_F(BuffTest, WithoutABattleFieldBuffsChangeNothing) {
  GameEntity source = Unit(true);
  GameEntity unit = Unit(false);
  IBattleField::Register(nullptr);
  BuffsCompEx::AddBuff(unit, kBurn, 5, source);
  BuffsCompEx::AddBuff(unit, kStun, 5);
  EXPECT_FALSE(BuffsCompEx::HasBuff(unit, BuffFlag::Stun));
  for (const BuffData& b : unit.componentsBattleBuffsComp()->Buffs) EXPECT_EQ(b.Level, 0);
  EXPECT_FALSE(unit.hasComponentsBattleDotComp());
  BuffsCompEx::RemoveBuff(unit, kBurn);
  EXPECT_TRUE(field->buffs.empty());
}

TEST_F(BuffTest, DamageOverTimeTicksAtItsIntervalUpToItsCountAndRenews) {
  GameEntity attacker = Unit(true, {{StatFlag::Atk, 100}, {StatFlag::IgnoreDefRate, 0.5f}});
  GameEntity target = Unit(false, {{StatFlag::Def, 20},
                                   {StatFlag::DmgDownRate, 0.5f},
                                   {StatFlag::MaxHp, 5000},
                                   {StatFlag::Hp, 5000}});
  Hit(attacker, kBurnOnHit, target);
  const double hitAt = engine::Time::timeAsDouble();
  ASSERT_TRUE(target.hasComponentsBattleDotComp());
  // The attack as it was when the buff was given counts, not as it is later.
  StatsCompEx::SetStat(attacker, StatFlag::Atk, 1000);
  Frames(2.5f);
  // (100 - 20 x 0.5) x 0.5 x 1 x 0.5 at level 1: the first in the run of the hit.
  EXPECT_EQ(ChangesOf(target), (std::vector<float>{-22.5f, -22.5f, -22.5f}));
  const std::vector<double> at = TickTimes(target);
  ASSERT_EQ(at.size(), 3u);
  for (std::size_t i = 0; i < at.size(); ++i) {
    EXPECT_GE(at[i] - hitAt, static_cast<double>(i) - 1e-4) << i;
    EXPECT_LE(at[i] - hitAt, static_cast<double>(i) + kFrame + 1e-4) << i;
  }

  // A second application: level 2, the count starts again from the new attack.
  Hit(attacker, kBurnOnHit, target);
  Frames(3);
  const std::vector<float> changes = ChangesOf(target);
  ASSERT_EQ(changes.size(), 6u);
  EXPECT_FLOAT_EQ(changes[3], -2 * (1000 - 10) * 0.5f * 0.5f);
  EXPECT_FLOAT_EQ(Hp(target), 5000 - 3 * 22.5f - 3 * 495);
}

TEST_F(BuffTest, DamageOverTimeEndsWithItsBuffAndNeedsASource) {
  GameEntity attacker = Unit(true);
  GameEntity target = Unit(false);
  Hit(attacker, kShortDotOnHit, target);
  Frames(3);
  EXPECT_EQ(ChangesOf(target).size(), 3u) << "ticks at 0, 1 and 2 s of the 2.5 s";
  EXPECT_FALSE(target.hasComponentsBattleDotComp());

  // Without a source (an area skill, the air strike) the buff deals nothing over time.
  GameEntity other = Unit(false);
  BuffsCompEx::AddBuff(other, kBurn, 10);
  EXPECT_EQ(Slot(other, 3).Level, 1);
  EXPECT_FALSE(other.hasComponentsBattleDotComp());

  // Ending the buff ends its damage over time.
  BuffsCompEx::AddBuff(other, kBurn, 10, attacker);
  ASSERT_TRUE(other.hasComponentsBattleDotComp());
  BuffsCompEx::RemoveBuff(other, kBurn);
  EXPECT_FALSE(other.hasComponentsBattleDotComp());
  EXPECT_FALSE(BuffsCompEx::HasBuff(other, BuffFlag::Dot));
}

}  // namespace
}  // namespace game::test
