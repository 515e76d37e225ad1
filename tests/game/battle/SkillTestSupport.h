#pragma once
// Fixture of the skill tests: a small Skill table with one row of each kind, a stun buff, and
// units that carry attacks and active skills as the battle host gives them.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "battle/sim/StatsCompEx.h"
#include "battle/sim/systems/SkillCleanUpSystem.h"
#include "battle/sim/systems/SkillSystem.h"
#include "game/battle/CombatTestSupport.h"
#include "game/data/DataTestSupport.h"
#include "game/data/FixtureTables.h"

namespace game::test {

enum SkillId {
  // normal attacks
  kMelee = 200,
  kShot = 201,    // range from the unit's AttackRange
  kVolley = 202,  // three targets
  kHealShot = 203,
  // active skills, one per kind
  kMissile = 300,
  kHealSkill = 301,
  kPosMissile = 302,
  kAoe = 303,  // a 90 degree cone of radius 5 that stuns every unit it finds
  kMorph = 304,
  kDash = 305,
  kBlink = 306,
  kMeleeSkill = 307,
  kAura = 308,
  kFly = 309,
  kHeli = 310,
  kSecWeapon = 311,
  kUnknownType = 312,
  kNoRow = 399,
};
constexpr int kStunBuff = 1001;
constexpr int kBlinkLanding = 77;  // the blink's cast effect
constexpr float kCd = 4.f;

struct SkillCells {
  int id, type;
  std::string anim = "skill1";
  int targetType = 2, targetCount = 1, sort = 1;
  std::string releaseDistance = "5", cd = "4", time = "0", ext = "NULL";
  int category = 2, buffs = 0, castEffect = 0;
  std::string radius = "0", angle = "360";
};

inline std::string SkillRow(const SkillCells& c) {
  return Row("Skill", {{"Id", std::to_string(c.id)},
                       {"SkillType", std::to_string(c.type)},
                       {"AnimState", c.anim},
                       {"Category", std::to_string(c.category)},
                       {"CaromTimes", "1"},
                       {"SkillOutput", "1"},
                       {"AtkSpeed", "1"},
                       {"Cd", c.cd},
                       {"ReleaseDistance", c.releaseDistance},
                       {"TargetType", std::to_string(c.targetType)},
                       {"TargetCount", std::to_string(c.targetCount)},
                       {"Sort", std::to_string(c.sort)},
                       {"Radius", c.radius},
                       {"Angle", c.angle},
                       {"Buffs", std::to_string(c.buffs)},
                       {"Time", c.time},
                       {"ExtValue", c.ext},
                       {"CastEffect", std::to_string(c.castEffect)}});
}

class SkillTest : public CombatTest {
 protected:
  void LoadConfig() override {
    const SkillCells rows[] = {
        {.id = kMelee, .type = 2, .anim = "attack1", .category = 1},
        {.id = kShot, .type = 1, .anim = "attack1", .category = 1},
        {.id = kVolley, .type = 1, .anim = "attack1", .targetCount = 3, .category = 1},
        {.id = kHealShot, .type = 3, .anim = "attack1", .targetType = 1, .sort = 2, .category = 1},
        {.id = kMissile, .type = 1, .targetCount = 2},
        {.id = kHealSkill, .type = 3, .targetType = 1},
        {.id = kPosMissile, .type = 12},
        {.id = kAoe, .type = 4, .targetCount = 5, .buffs = kStunBuff, .radius = "5", .angle = "90"},
        {.id = kMorph, .type = 5, .cd = "15", .time = "3", .ext = "attackSkill;201"},
        {.id = kDash, .type = 6, .releaseDistance = "10", .ext = "sprintDistance;3|sprintTime;0.5"},
        {.id = kBlink, .type = 8, .releaseDistance = "99", .castEffect = kBlinkLanding},
        {.id = kMeleeSkill, .type = 2},
        {.id = kAura, .type = 7},
        {.id = kFly, .type = 9},
        {.id = kHeli, .type = 10},
        {.id = kSecWeapon, .type = 11},
        {.id = kUnknownType, .type = 13},
    };
    std::string skills;
    for (const SkillCells& r : rows) skills += SkillRow(r);
    LoadFixtureConfig({{"Skill", skills},
                       {"Buff", Row("Buff", {{"Id", std::to_string(kStunBuff)},
                                             {"BuffType", "1"},
                                             {"Duration", "2"},
                                             {"MaxOverlays", "1"}})}});
  }

  void SetUp() override {
    CombatTest::SetUp();
    for (std::size_t i = 0; i < systems.size(); ++i)
      if (auto* s = dynamic_cast<SkillSystem*>(systems.SystemAt(i))) skills = s;
    ASSERT_NE(skills, nullptr);
  }

  // An empty battle for the next case of a table: every entity goes, ids start again at 0.
  void Fresh() { contexts.game.Reset(); }

  // A unit with a normal attack (and the stats it brings) and, when given, two active skills.
  GameEntity Fighter(bool player, engine::Vector3 pos, std::vector<int> attacks,
                     std::vector<int> active = {}, StatList stats = {}) {
    GameEntity e = Unit(player, stats, pos);
    if (!attacks.empty()) {
      e.AddComponentsBattleAtkComp(attacks.front(), attacks);
      StatsCompEx::SetStat(e, StatFlag::AttackSpeed, 1.f);
      if (StatsCompEx::GetStat(e, StatFlag::AttackRange) == 0.f)
        StatsCompEx::SetStat(e, StatFlag::AttackRange, 4.f);
    }
    if (!active.empty()) e.AddComponentsBattleSkillComp(std::move(active));
    return e;
  }

  // A soldier riding car `car` of block `block`.
  static void OnTruck(const GameEntity& e, int block, int car) {
    e.ReplaceComponentsBattleViewParentComp(block, false);
    e.ReplaceComponentsBattleAttachCarComp(car);
  }

  // The unit's skill has ended and its attack cool-down is over.
  static void ReadyToAttack(const GameEntity& e) {
    SkillCleanUpSystem::FinishSkill(e);
    TimerCompEx::ResetTimer(e, TimerFlag::AtkCD, 0);
  }
  static float Timer(const GameEntity& e, TimerFlag f) {
    return e.componentsBaseTimerComp()->Timers[static_cast<std::size_t>(f)];
  }
  static int Casting(const GameEntity& e) {
    return static_cast<int>(StatsCompEx::GetStat(e, StatFlag::CastingSkill));
  }
  static float Speed(const GameEntity& e) {
    const auto* v = e.componentsTransformVelComp();
    return v ? v->Value : NAN;
  }
  static engine::Vector3 Look(const GameEntity& e) {
    return e.componentsTransformRotComp()->LookDir;
  }
  static engine::Vector3 Pos(const GameEntity& e) { return e.componentsTransformPosComp()->Value; }
  static StandInView* ViewOf(const GameEntity& e) {
    return BattleFieldDouble::ViewOf(e.componentsBaseViewComp()->View);
  }
  // The ids the pending damage aims at; empty for none, {-1} for an area hit.
  static std::vector<int> Pending(const GameEntity& e) {
    const auto* d = e.componentsBattleSkillDmgComp();
    if (!d) return {};
    return d->TargetIDs ? *d->TargetIDs : std::vector<int>{-1};
  }
  std::vector<int> TargetIds() const {
    std::vector<int> ids;
    for (const GameEntity& t : skills->Targets()) ids.push_back(Id(t));
    return ids;
  }

  SkillSystem* skills = nullptr;
};

inline void ExpectNear(const engine::Vector3& a, const engine::Vector3& b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}

}  // namespace game::test
