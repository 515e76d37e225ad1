/*
 * Checks how a unit entity gets its stats from the config tables, and the helpers that read and
 * change those stats afterwards. The fixture loads a few small tables, and most tests build a unit
 * from a soldier or hero id, a level and a star count, then compare its stats, timers and
 * components with values worked out by hand from the rows. The expected numbers therefore depend
 * on the fixture rows, and a change to a row must be carried into the cases. The clamps of single
 * stats are tested last, on a plain array without any entity or table.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "battle/sim/EntityUtil.h"
#include "battle/sim/StatsCompEx.h"
#include "engine/scene/GameObject.h"
#include "game/battle/BattleTestSupport.h"
#include "game/data/DataTestSupport.h"

namespace game::test {
namespace {

using engine::Vector3;
// The attack speed of a unit whose attack skill has no row; one over it makes the default attack
// cool-down almost nothing.
constexpr float kFloatMax = std::numeric_limits<float>::max();

// The fixed AtkSpeed, ReleaseDistance and SkillOutput become AttackSpeed, AttackRange and
// AtkStdRate of a unit that attacks with this skill. `attrs` holds "stat;amount" pairs parted by
// '|': "22;50|2;5" adds 50 to stat 22 (Hp) and 5 to stat 2 (Atk).
std::string Skill(int id, int type, float initCd = 0, std::string attrs = "NULL",
                  int castEffect = 0) {
  return Row("Skill", {{"Id", std::to_string(id)},
                       {"SkillType", std::to_string(type)},
                       {"InitCd", std::to_string(initCd)},
                       {"AtkSpeed", "1.5"},
                       {"ReleaseDistance", "3"},
                       {"SkillOutput", "1.2"},
                       {"Attrs", attrs},
                       {"CastEffect", std::to_string(castEffect)}});
}

// Level_Up is 1 for each soldier, so they all share the SoldierLevelUp rows whose RelateId is 1.
std::string Soldier(int id, std::string attack, std::string active, std::string passive,
                    std::string hp = "100") {
  return Row("Soldier", {{"ID", std::to_string(id)},
                         {"AttackSkill", attack},
                         {"ActiveSkills", active},
                         {"PassiveSkills", passive},
                         {"Atk", "10"},
                         {"Def", "5"},
                         {"Hp", hp},
                         {"Dodge", "0.1"},
                         {"Anti_Crit", "0.05"},
                         {"Critic", "0.2"},
                         {"Critic_Rate", "0.5"},
                         {"Move_Speed", "6"},
                         {"Level_Up", "1"}});
}

class UnitStatsTest : public BattleTest {
 protected:
  void LoadConfig() override {
    // Some rows are there to be ignored. The level 1 row with 999 hit points would show at once if
    // level 1 read the level table, and skill 0 is a blink with an InitCd of 7, so reading it for
    // the hero's empty second slot would give a cool-down of 7 and a skill mark of 8. Soldier 1002
    // names attack skill 9999, which has no row.
    LoadFixtureConfig({
        {"Skill", Skill(2001, 2) + Skill(3001, 1, 2) + Skill(3002, 4, 5) + Skill(3008, 8, 1) +
                      Skill(3009, 8, 3) +
                      // A row under id 0 must never be taken for an empty slot.
                      Skill(0, 8, 7) + Skill(4001, 0, 0, "22;50|2;5") +
                      Skill(4002, 0, 0, "22;20|1;30") + Skill(4009, 9, 0, "NULL", 55)},
        {"Soldier",
         Soldier(1001, "2001", "NULL", "NULL") + Soldier(1002, "9999", "NULL", "NULL") +
             Soldier(1003, "2001", "3001", "NULL") + Soldier(1004, "2001", "3008;3009", "NULL") +
             Soldier(1005, "2001", "NULL", "4001") + Soldier(1006, "2001", "NULL", "0;4002") +
             Soldier(1007, "2001", "NULL", "NULL", "0") + Soldier(1008, "2001", "NULL", "4009")},
        {"SoldierLevelUp",
         Row("SoldierLevelUp", {{"ID", "1"}, {"RelateId", "1"}, {"Level", "1"}, {"Hp", "999"}}) +
             Row("SoldierLevelUp", {{"ID", "2"},
                                    {"RelateId", "1"},
                                    {"Level", "4"},
                                    {"Atk", "30"},
                                    {"Def", "15"},
                                    {"Hp", "300"}})},
        {"Hero", Row("Hero", {{"ID", "10001"},
                              {"AttackSkill", "2001"},
                              {"ActiveSkills", "3001;0"},
                              {"Atk", "20"},
                              {"Def", "10"},
                              {"Hp", "200"},
                              {"Level_Up", "11"},
                              {"Star_Up", "21"}})},
        {"HeroLevelUp", Row("HeroLevelUp", {{"ID", "1"},
                                            {"Code", "11"},
                                            {"Level", "3"},
                                            {"Atk", "40"},
                                            {"Def", "20"},
                                            {"Hp", "400"}})},
        {"HeroStarUp", Row("HeroStarUp", {{"ID", "1"},
                                          {"Code", "21"},
                                          {"Level", "2"},
                                          {"Skill", "3001;3002"},
                                          {"Hp", "0.1"},
                                          {"Atk", "0.2"},
                                          {"Def", "0"}})},
    });
  }

  GameEntity Build(CfgData data, int parent = -1, int car = -1) {
    GameEntity e = game().CreateEntity();
    // The view has to be on the entity before AddStats, which may detach it from its parent or
    // show an effect on it.
    field->AddView(e);
    return EntityUtil::AddStats(e, data, parent, car);
  }
  static float Stat(const GameEntity& e, StatFlag f) { return StatsCompEx::GetStat(e, f); }
  // Timers are indexed by flag, and the component is not checked, so the entity must have been
  // through AddStats.
  static float Timer(const GameEntity& e, TimerFlag f) {
    return e.componentsBaseTimerComp()->Timers[static_cast<std::size_t>(f)];
  }
};

// One unit and what AddStats must give it. `data` lists hero or soldier, config id, level and
// star. `primCd` and `secCd` are the InitCd of the first and second active slot, 0 where there is
// no skill, and `skillBuff` is 8 for a unit with a blink skill.
struct StatsCase {
  const char* what;
  CfgData data;
  float hp, maxHp, atk, def;
  std::vector<int> skillSlots;  // empty: no SkillComp
  float primCd, secCd, skillBuff;
};

TEST_F(UnitStatsTest, StatsFollowTheRowsLevelsStarsAndSkills) {
  // The hero at level 3 with 2 stars takes 400, 40 and 20 from the level row, then the star row's
  // shares: 400 * 1.1 = 440 hit points, 40 * 1.2 = 48 attack, and defence stays 20. The star row
  // also replaces the skills 3001;0 with 3001;3002, hence the second cool-down of 5. Soldier 1006
  // gains 20 Hp and 30 MaxHp, which gives 120 of 130: the Hp bonus is not added to the maximum a
  // second time, which would make 150.
  const StatsCase cases[] = {
      {"level 1 keeps the table values", {false, 1001, 1, 0}, 100, 100, 10, 5, {}, 0, 0, 0},
      {"a level row replaces them", {false, 1001, 4, 0}, 300, 300, 30, 15, {}, 0, 0, 0},
      {"a level without a row keeps them", {false, 1001, 9, 0}, 100, 100, 10, 5, {}, 0, 0, 0},
      {"one active skill gives no slots", {false, 1003, 1, 0}, 100, 100, 10, 5, {}, 0, 0, 0},
      {"two blink skills mark 8 once", {false, 1004, 1, 0}, 100, 100, 10, 5, {3008, 3009}, 1, 3, 8},
      {"an empty slot is no skill", {true, 10001, 1, 0}, 200, 200, 20, 10, {3001, 0}, 2, 0, 0},
      {"level and stars", {true, 10001, 3, 2}, 440, 440, 48, 20, {3001, 3002}, 2, 5, 0},
      {"a star without a row", {true, 10001, 1, 4}, 200, 200, 20, 10, {3001, 0}, 2, 0, 0},
      {"a passive hit point bonus raises the maximum",
       {false, 1005, 1, 0},
       150,
       150,
       15,
       5,
       {},
       0,
       0,
       0},
      {"a passive naming the maximum too", {false, 1006, 1, 0}, 120, 130, 10, 5, {}, 0, 0, 0},
  };
  for (const StatsCase& c : cases) {
    SCOPED_TRACE(c.what);
    GameEntity e = Build(c.data);
    EXPECT_FLOAT_EQ(Stat(e, StatFlag::Hp), c.hp);
    EXPECT_FLOAT_EQ(Stat(e, StatFlag::MaxHp), c.maxHp);
    EXPECT_FLOAT_EQ(Stat(e, StatFlag::Atk), c.atk);
    EXPECT_FLOAT_EQ(Stat(e, StatFlag::Def), c.def);
    // An assertion, since the slots are read through the component next. A failure here ends the
    // whole test, so the cases after it do not run.
    ASSERT_EQ(e.hasComponentsBattleSkillComp(), !c.skillSlots.empty());
    if (!c.skillSlots.empty()) {
      EXPECT_EQ(e.componentsBattleSkillComp()->SkillSlots, c.skillSlots);
    }
    EXPECT_FLOAT_EQ(Timer(e, TimerFlag::PrimSkillCD), c.primCd);
    EXPECT_FLOAT_EQ(Timer(e, TimerFlag::SecSkillCD), c.secCd);
    EXPECT_FLOAT_EQ(Stat(e, StatFlag::SkillBuff), c.skillBuff);
  }
}

TEST_F(UnitStatsTest, TheAttackSkillAndTheRestOfTheStats) {
  GameEntity e = Build({false, 1001, 1, 0});
  ASSERT_TRUE(e.hasComponentsBattleAtkComp());
  EXPECT_EQ(e.componentsBattleAtkComp()->SkillID, 2001);
  EXPECT_EQ(e.componentsBattleAtkComp()->SkillSlots, std::vector<int>{2001});
  EXPECT_EQ(e.componentsBattleStatsComp()->Vars.size(), 27u);
  EXPECT_FLOAT_EQ(Stat(e, StatFlag::AttackSpeed), 1.5f);
  EXPECT_FLOAT_EQ(Stat(e, StatFlag::AttackRange), 3.f);
  EXPECT_FLOAT_EQ(Stat(e, StatFlag::AtkStdRate), 1.2f);
  EXPECT_FLOAT_EQ(Stat(e, StatFlag::Doge), 0.1f);
  EXPECT_FLOAT_EQ(Stat(e, StatFlag::AnitCrit), 0.05f);
  EXPECT_FLOAT_EQ(Stat(e, StatFlag::Crit), 0.2f);
  EXPECT_FLOAT_EQ(Stat(e, StatFlag::CritRate), 0.5f);
  EXPECT_FLOAT_EQ(Stat(e, StatFlag::Velocity), 6.f);
  // Both damage rates are factors and start at 1, which changes nothing; a start of 0 would cancel
  // the damage they scale.
  EXPECT_FLOAT_EQ(Stat(e, StatFlag::DmgUpRate), 1.f);
  EXPECT_FLOAT_EQ(Stat(e, StatFlag::DmgDownRate), 1.f);
  EXPECT_FLOAT_EQ(Stat(e, StatFlag::Accurate), 0.f);
  EXPECT_NE(e.componentsBattleStatsComp()->EventDispatcher, nullptr);

  // Without a row for its attack skill the unit gets no attack component, but its stats still hold
  // defined values.
  GameEntity noRow = Build({false, 1002, 1, 0});
  EXPECT_FALSE(noRow.hasComponentsBattleAtkComp());
  EXPECT_EQ(Stat(noRow, StatFlag::AttackSpeed), kFloatMax);
  EXPECT_EQ(Stat(noRow, StatFlag::AttackRange), 0.f);
  EXPECT_EQ(Stat(noRow, StatFlag::AtkStdRate), 0.f);
}

TEST_F(UnitStatsTest, LinksToTheParentAndTheCarUnlessTheUnitFlies) {
  GameEntity rider = Build({false, 1001, 1, 0}, 4, 7);
  EXPECT_EQ(rider.componentsBattleViewParentComp()->TargetId, 4);
  EXPECT_FALSE(rider.componentsBattleViewParentComp()->Executed);
  EXPECT_EQ(rider.componentsBattleAttachCarComp()->CarID, 7);
  // An id of -1 means no parent or no car, and then the component is not added at all.
  GameEntity alone = Build({false, 1001, 1, 0}, -1, -1);
  EXPECT_FALSE(alone.hasComponentsBattleViewParentComp());
  EXPECT_FALSE(alone.hasComponentsBattleAttachCarComp());

  // A flyer leaves its truck where it stands and shows its passive's effect for good.
  engine::GameObject* truck = engine::GameObject::Create("Truck");
  truck->transform()->SetPosition(Vector3{10, 0, 0});
  GameEntity flyer = game().CreateEntity();
  StandInView* view = field->AddView(flyer);
  // With `false` the view keeps its local position and so moves along to the truck at x = 10.
  // AddStats must detach it without losing that world position. Build is not used because the
  // parent has to be set between adding the view and adding the stats.
  view->transform()->SetParent(truck->transform(), false);
  EntityUtil::AddStats(flyer, {false, 1008, 1, 0}, 4, 7);
  EXPECT_FALSE(flyer.hasComponentsBattleViewParentComp());
  EXPECT_FALSE(flyer.hasComponentsBattleAttachCarComp());
  EXPECT_EQ(view->transform()->parent(), nullptr);
  EXPECT_FLOAT_EQ(view->transform()->position().x, 10.f);
  ASSERT_EQ(field->effects.size(), 1u);
  EXPECT_EQ(field->effects[0].id, 55);
  EXPECT_EQ(field->effects[0].view.Get(), view);
  EXPECT_FLOAT_EQ(field->effects[0].duration, 9999.f);
}

TEST_F(UnitStatsTest, ARowWithoutHitPointsGivesAZeroRatioNotNaN) {
  GameEntity e = Build({false, 1007, 1, 0});
  // The ratio would be 0 / 0 here, and NaN fails every ordered comparison made with it.
  EXPECT_EQ(Stat(e, StatFlag::MaxHp), 0.f);
  EXPECT_EQ(StatsCompEx::HpRatio(e), 0.f);
  GameEntity full = Build({false, 1001, 1, 0});
  StatsCompEx::SetStat(full, StatFlag::Hp, 25.f);
  EXPECT_FLOAT_EQ(StatsCompEx::HpRatio(full), 0.25f);
  EXPECT_EQ(StatsCompEx::HpRatio(game().CreateEntity()), 0.f);
}

TEST_F(UnitStatsTest, ResetTimerDefaultsAndCheckTimer) {
  GameEntity e = Build({false, 1001, 1, 0});
  // A negative time asks for the timer's default: one over AttackSpeed for AtkCD, here 1 / 1.5,
  // and 0 for Morph. Morph is first set to 4 so that the 0 can only come from the second reset.
  TimerCompEx::ResetTimer(e, TimerFlag::AtkCD, -1);
  EXPECT_FLOAT_EQ(Timer(e, TimerFlag::AtkCD), 1.f / 1.5f);
  TimerCompEx::ResetTimer(e, TimerFlag::Morph, 4);
  TimerCompEx::ResetTimer(e, TimerFlag::Morph, -1);
  EXPECT_EQ(Timer(e, TimerFlag::Morph), 0.f);
  EXPECT_TRUE(TimerCompEx::CheckTimer(e, TimerFlag::Morph));
  EXPECT_FALSE(TimerCompEx::CheckTimer(e, TimerFlag::AtkCD));

  GameEntity noAttack = Build({false, 1002, 1, 0});
  TimerCompEx::ResetTimer(noAttack, TimerFlag::AtkCD, -1);
  // About 2.9e-39, a subnormal float, so this holds only while the processor does not flush such
  // values to zero.
  EXPECT_GT(Timer(noAttack, TimerFlag::AtkCD), 0.f);  // 1 / the largest float
  EXPECT_LT(Timer(noAttack, TimerFlag::AtkCD), 1e-30f);
  EXPECT_FALSE(TimerCompEx::CheckTimer(game().CreateEntity(), TimerFlag::AtkCD));
}

TEST_F(UnitStatsTest, SetStatIsHeardOnTheUnitsOwnDispatcher) {
  GameEntity e = Build({false, 1001, 1, 0});
  std::vector<StatChangeData> heard;
  int key = 0;
  EventHandler<StatChangeData> h({&key, nullptr},
                                 [&](EventId, const StatChangeData& d) { heard.push_back(d); });
  StatEventEx::AddStatHandler(e, h);
  StatsCompEx::SetStat(e, StatFlag::Hp, 42.f);
  // After the removal the stat still changes to 41, but the handler hears nothing, so `heard`
  // keeps its single entry of 42.
  StatEventEx::RemoveStatHandler(e, h);
  StatsCompEx::SetStat(e, StatFlag::Hp, 41.f);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].StatFlag, StatFlag::Hp);
  EXPECT_EQ(heard[0].Value, 42.f);
  EXPECT_EQ(Stat(e, StatFlag::Hp), 41.f);

  GameEntity bare = game().CreateEntity();  // no stats: reads 0, writes nothing
  StatsCompEx::SetStat(bare, StatFlag::Hp, 5.f);
  EXPECT_EQ(Stat(bare, StatFlag::Hp), 0.f);
}

// `key` is the index of the stat, `start` its value before, and `value` the amount per level, so
// `value` times `level` is applied.
struct AttrCase {
  int key;
  float start, value;
  int level;
  float expect;
};

TEST(EntityUtilAddAttr, EachStatHasItsClamp) {
  // In the first row a = 0.3 * 2 = 0.6, and 1 * (1 - 0.6) = 0.4; in the second a = 1.2, and the
  // factor stops at 0 instead of turning negative. Other stats add: 0.1 + 0.2 * 2 = 0.5 for stat
  // 12, while stat 9 would reach 0.7 and is held at 0.5.
  const AttrCase cases[] = {
      {16, 1.f, 0.3f, 2, 0.4f},  // DmgDownRate: a factor of (1 - a)
      {16, 1.f, 0.6f, 2, 0.f},   // a over 1 gives 0
      {22, 2.0e9f, 2.0e8f, 1, EntityUtil::StatMaxValue},
      {2, 5.f, -10.f, 1, 0.f},
      {8, 0.f, -1.f, 1, -0.8f},     // AtkSpdUp
      {9, 0.4f, 0.3f, 1, 0.5f},     // CDUpRate
      {10, 0.9f, 0.3f, 1, 1.f},     // Doge
      {19, 0.5f, 1.f, 1, 1.f},      // IgnoreDefRate
      {1, 10.f, -20.f, 1, 0.f},     // MaxHp: no upper clamp but never below 0
      {1, 1.f, 3.0e9f, 1, 3.0e9f},  // above the cap of attack, defence and hit points
      {12, 0.1f, 0.2f, 2, 0.5f},
  };
  for (const AttrCase& c : cases) {
    SCOPED_TRACE(c.key);
    std::vector<float> attrs(27, 0.f);
    attrs[static_cast<std::size_t>(c.key)] = c.start;
    OrderedDict<int, float> up;
    up.Set(c.key, c.value);
    EntityUtil::AddAttr(up, c.level, attrs);
    EXPECT_FLOAT_EQ(attrs[static_cast<std::size_t>(c.key)], c.expect);
  }
  std::vector<float> attrs(27, 1.f);
  OrderedDict<int, float> outside;
  // The 27 stats have the indices 0 to 26, so 27 and -1 lie just outside on either side; such keys
  // are skipped and the array stays as it was.
  outside.Set(27, 5.f);
  outside.Set(-1, 5.f);
  EntityUtil::AddAttr(outside, 1, attrs);
  EXPECT_EQ(attrs, std::vector<float>(27, 1.f));
}

}  // namespace
}  // namespace game::test
