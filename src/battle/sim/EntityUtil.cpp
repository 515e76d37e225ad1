/*
 * Turns a unit's configuration row into the components it fights with. AddStats gathers the row,
 * level and star values in a local UnitRow, derives the skill slots and timers from it, fills a
 * local stat array and lets each passive skill change that array through AddAttr. The array goes
 * to the entity only as the last step, when it is complete. AddAttr works on any span indexed by
 * stat, not only on a unit under construction.
 */
#include "battle/sim/EntityUtil.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "battle/sim/IBattleField.h"
#include "battle/sim/SkillCfgEx.h"
#include "battle/sim/StatFlag.h"
#include "config/ConfigRecords.h"
#include "engine/core/Log.h"
#include "engine/scene/Transform.h"

namespace game {
namespace {

constexpr float kFloatMax = std::numeric_limits<float>::max();
// All serves as the number of stats and so as the array size; it has to stay behind the last real
// stat, and the same holds for TimerFlag::All.
constexpr int kStatCount = static_cast<int>(StatFlag::All);
constexpr int kTimerCount = static_cast<int>(TimerFlag::All);
// Long enough to outlast a battle: 9999 seconds are about 2 hours 46 minutes.
constexpr int kPassiveEffectSeconds = 9999;

// What a Hero or Soldier row gives a unit.
struct UnitRow {
  // A copy of the row's values, so the level and star steps can overwrite them without touching
  // the shared configuration table.
  float Atk = 0, Def = 0, Hp = 0, Dodge = 0, Anti_Crit = 0, Critic = 0, Critic_Rate = 0,
        Move_Speed = 0;
  std::vector<int> AttackSkill, ActiveSkills, PassiveSkills;
};

// One template serves both row types because they name these fields alike. The braces fill UnitRow
// by position, so the order here has to match its declaration; two swapped floats would still
// compile and exchange two stats.
template <class Row>
UnitRow FromRow(const Row& r) {
  return {r.Atk,         r.Def,        r.Hp,          r.Dodge,        r.Anti_Crit,    r.Critic,
          r.Critic_Rate, r.Move_Speed, r.AttackSkill, r.ActiveSkills, r.PassiveSkills};
}

// A hero id is looked up only in the Hero table and any other id only in the Soldier table. A
// missing row is logged and gives zeros and empty skill lists, and AddStats carries on with those.
UnitRow ReadUnitRow(const CfgData& data) {
  if (data.isHero) {
    if (const auto* r = EntityData_HeroCfgMgr::Instance().GetDataByID(data.configID))
      return FromRow(*r);
  } else if (const auto* r = EntityData_SoldierCfgMgr::Instance().GetDataByID(data.configID)) {
    return FromRow(*r);
  }
  engine::Log::Error(std::string("battle: no ") + (data.isHero ? "Hero" : "Soldier") + " row " +
                     std::to_string(data.configID));
  return {};
}

// The index is not checked, so vars must already have kStatCount elements.
float& Stat(std::vector<float>& vars, StatFlag f) {
  return vars[static_cast<std::size_t>(VarFlagExtension::ToIdx(f))];
}

// A timer of an entity that AddTimer has given its timers.
float& Timer(const GameEntity& e, TimerFlag f) {
  return e.componentsBaseTimerComp()->Timers[static_cast<std::size_t>(TimerFlagEx::ToIdx(f))];
}

}  // namespace

const GameEntity& EntityUtil::AddTimer(const GameEntity& entity) {
  entity.AddComponentsBaseTimerComp(std::vector<float>(kTimerCount, 0.f));
  return entity;
}

const GameEntity& EntityUtil::AddStats(const GameEntity& gameEntity, const CfgData& data,
                                       int parentEntityID, int carId) {
  if (!gameEntity) {
    engine::Log::Error("battle: stats for an entity that is not alive");
    return gameEntity;
  }
  // Has to come before the skill slots below, which write their first cooldowns through Timer()
  // and need the TimerComp to be there.
  AddTimer(gameEntity);
  UnitRow u = ReadUnitRow(data);
  IBattleField* field = IBattleField::Get();

  // A level row replaces hit points, defence and attack; the other stats stay those of the base
  // row. At level 1, without a battle field or without a level row, the base values stand.
  if (data.Lv > 1 && field) {
    if (data.isHero) {
      if (const auto* lv = field->TryGetHeroLvData(data.configID, data.Lv)) {
        u.Hp = lv->Hp;
        u.Def = lv->Def;
        u.Atk = lv->Atk;
      }
    } else if (const auto* lv = field->TryGetSdLvData(data.configID, data.Lv)) {
      u.Hp = lv->Hp;
      u.Def = lv->Def;
      u.Atk = lv->Atk;
    }
  }
  if (data.isHero && data.Star > 0 && field) {
    // Star bonuses are fractions on top of the values chosen above, so this step follows the level
    // step: 1000 hit points with a star value of 0.2 become 1200. The star's skill list replaces
    // the active skills and must therefore be known before the slots are filled.
    if (const auto* star = field->TryGetHeroStarData(data.configID, data.Star)) {
      u.ActiveSkills = star->Skill;
      u.Hp *= 1.f + star->Hp;
      u.Atk *= 1.f + star->Atk;
      u.Def *= 1.f + star->Def;
    }
  }

  // These values stay when the first attack skill has no row: the unit then gets no AtkComp, a
  // range of 0 and the largest float as attack speed.
  float attackSpeed = kFloatMax, attackRange = 0.f, atkStdRate = 0.f;
  const int attackId = u.AttackSkill.empty() ? 0 : u.AttackSkill.front();
  if (const EntityData_SkillCfg* atk = SkillCfgEx::Get(attackId)) {
    gameEntity.AddComponentsBattleAtkComp(attackId, u.AttackSkill);
    attackSpeed = atk->AtkSpeed;
    attackRange = atk->ReleaseDistance;
    atkStdRate = atk->SkillOutput;
  }

  float skillBuff = 0.f;
  // The first two entries are the primary and secondary slot, and each starts with its own InitCd
  // on its timer. A slot whose row is missing leaves its timer at 0, yet its id still goes into
  // SkillComp.
  if (u.ActiveSkills.size() >= 2) {
    const EntityData_SkillCfg* prim = SkillCfgEx::Get(u.ActiveSkills[0]);
    const EntityData_SkillCfg* sec = SkillCfgEx::Get(u.ActiveSkills[1]);
    if (prim) Timer(gameEntity, TimerFlag::PrimSkillCD) = prim->InitCd;
    if (sec) Timer(gameEntity, TimerFlag::SecSkillCD) = sec->InitCd;
    // The stat holds the number of the skill type as a float, not an amount; it is 0 when neither
    // slot is a Blink skill.
    if (SkillCfgEx::IsType(prim, SkillTypes::Blink) || SkillCfgEx::IsType(sec, SkillTypes::Blink))
      skillBuff = static_cast<float>(SkillTypes::Blink);
    gameEntity.AddComponentsBattleSkillComp(u.ActiveSkills);
  }

  // Stats not named below start at 0, among them AtkSpdUp, CDUpRate and IgnoreDefRate.
  std::vector<float> vars(kStatCount, 0.f);
  Stat(vars, StatFlag::MaxHp) = u.Hp;
  Stat(vars, StatFlag::Hp) = u.Hp;
  Stat(vars, StatFlag::Atk) = u.Atk;
  Stat(vars, StatFlag::Def) = u.Def;
  Stat(vars, StatFlag::AttackSpeed) = attackSpeed;
  Stat(vars, StatFlag::Doge) = u.Dodge;
  Stat(vars, StatFlag::Crit) = u.Critic;
  Stat(vars, StatFlag::AnitCrit) = u.Anti_Crit;
  Stat(vars, StatFlag::CritRate) = u.Critic_Rate;
  Stat(vars, StatFlag::Velocity) = u.Move_Speed;
  Stat(vars, StatFlag::AttackRange) = attackRange;
  Stat(vars, StatFlag::AtkStdRate) = atkStdRate;
  Stat(vars, StatFlag::SkillBuff) = skillBuff;
  // The two damage rates are factors, so their neutral start is 1. A start of 0 would hold
  // DmgDownRate at 0 for good, because AddAttr multiplies it.
  Stat(vars, StatFlag::DmgUpRate) = 1.f;
  Stat(vars, StatFlag::DmgDownRate) = 1.f;

  const auto* viewComp = gameEntity.componentsBaseViewComp();
  // An entity without a ViewComp gives an empty view; its passives still change the stats, but
  // create no effects.
  const ViewRef view = viewComp ? viewComp->View : ViewRef();
  bool flyer = false;
  for (int id : u.PassiveSkills) {
    // Ids of 0 or below are skipped silently, while a positive id without a row is logged.
    if (id <= 0) continue;
    const EntityData_SkillCfg* passive = SkillCfgEx::Get(id);
    if (!passive) {
      engine::Log::Error("battle: passive skill " + std::to_string(id) + " has no Skill row");
      continue;
    }
    // Kept so that the maximum can grow by what was really gained after the clamp, not by the
    // amount in the row.
    const float hpBefore = Stat(vars, StatFlag::Hp);
    AddAttr(passive->Attrs, 1, vars);
    // A bonus on hit points raises the maximum with them, else the first change clamps it away.
    if (passive->Attrs.contains(VarFlagExtension::ToIdx(StatFlag::Hp)) &&
        !passive->Attrs.contains(VarFlagExtension::ToIdx(StatFlag::MaxHp))) {
      float& maxHp = Stat(vars, StatFlag::MaxHp);
      // With 1000 of 1000 hit points and a passive of +200, Hp becomes 1200 and the maximum 1000 +
      // 1200 - 1000 = 1200. A passive that lists MaxHp itself is left out, or the maximum would
      // rise twice.
      maxHp = std::clamp(maxHp + Stat(vars, StatFlag::Hp) - hpBefore, 0.f, kFloatMax);
    }
    if (SkillCfgEx::IsType(passive, SkillTypes::Fly)) flyer = true;
    if (passive->CastEffect > 0 && field && view)
      field->CreateEffects(passive->CastEffect, view, static_cast<float>(kPassiveEffectSeconds));
  }

  // Decided after the loop, so one Fly passive anywhere in the list is enough.
  if (flyer) {
    if (view) view->transform()->SetParent(nullptr, true);
  } else {
    // 0 is a valid id for both links; a negative one means no link.
    if (parentEntityID >= 0) gameEntity.AddComponentsBattleViewParentComp(parentEntityID, false);
    if (carId >= 0) gameEntity.AddComponentsBattleAttachCarComp(carId);
  }
  // Added last, so whatever reacts to StatsComp finds the timers, skills and links already in
  // place. The array is moved out, so vars must not be read after this line.
  gameEntity.AddComponentsBattleStatsComp(std::move(vars), std::make_unique<EventDispatcher>());
  return gameEntity;
}

// The key is both the index into attrs and the StatFlag that picks the clamp. Results are stored
// at once, so a repeated call builds on the clamped value and not on the raw sum.
void EntityUtil::AddAttr(const OrderedDict<int, float>& upArr, int level, std::span<float> attrs) {
  for (const auto& [key, value] : upArr) {
    // The second bound lets a caller pass a shorter span; stats beyond its end are skipped.
    if (key < 0 || key >= kStatCount || static_cast<std::size_t>(key) >= attrs.size()) continue;
    const float a = value * static_cast<float>(level);
    float& v = attrs[static_cast<std::size_t>(key)];
    switch (static_cast<StatFlag>(key)) {
      case StatFlag::DmgDownRate:
        // Reductions multiply instead of adding up: from 1, two bonuses of 0.2 give 0.8 and then
        // 0.64. A product of value and level of 1 or more brings the factor to 0.
        v = std::clamp(v * (1.f - a), 0.f, 1.f);
        break;
      case StatFlag::Atk:
      case StatFlag::Def:
      case StatFlag::Hp:
        v = std::clamp(v + a, 0.f, StatMaxValue);
        break;
      case StatFlag::AtkSpdUp:
        // The only stat here that may go negative, down to -0.8.
        v = std::clamp(v + a, -0.8f, kFloatMax);
        break;
      case StatFlag::CDUpRate:
        // Capped at one half: 0.4 plus 0.3 gives 0.5.
        v = std::clamp(v + a, 0.f, 0.5f);
        break;
      case StatFlag::Doge:
      case StatFlag::IgnoreDefRate:
        v = std::clamp(v + a, 0.f, 1.f);
        break;
      default:
        // The remaining stats, MaxHp and DmgUpRate among them, have a floor of 0 and no practical
        // ceiling.
        v = std::clamp(v + a, 0.f, kFloatMax);
        break;
    }
  }
}

}  // namespace game
