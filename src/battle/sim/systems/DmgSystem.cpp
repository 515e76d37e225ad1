/*
 * Resolves damage events into hit point changes. ExecuteOn strikes the named target if it is
 * valid; otherwise CheckIsInArea picks the units of one side that lie in the event's area. Both
 * paths end in ProcessDamage, which reads the attributes of both units, rolls for a dodge, adds
 * the skill's buff and works out a signed amount, negative for damage. Damage then splits that
 * amount into hits, landed at once or spread over real time. The attribute arrays are scratch
 * space that each ProcessDamage call overwrites.
 */
#include "battle/sim/systems/DmgSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "battle/sim/BuffsCompEx.h"
#include "battle/sim/ChangeHpCompEx.h"
#include "battle/sim/GameEntityEx.h"
#include "battle/sim/SkillCfgEx.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "foundation/Extension.h"

namespace game {
namespace {

constexpr float kFloatMax = std::numeric_limits<float>::max();
// The radius of an area event whose skill has none.
constexpr float kWholeField = 999.f;

// clamp without its precondition: a lower bound above the upper one gives the upper one.
float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }

// A slot beyond the span reads as 0.
float At(std::span<const float> attrs, StatFlag flag) {
  const auto i = static_cast<std::size_t>(VarFlagExtension::ToIdx(flag));
  return i < attrs.size() ? attrs[i] : 0.f;
}

}  // namespace

DmgPorp DmgPorp::From(std::span<const float> attrs, float dmgStdRate, bool canDodge) {
  DmgPorp p;
  p.CanDodge = canDodge;
  p.Accurate = At(attrs, StatFlag::Accurate);
  p.Doge = At(attrs, StatFlag::Doge);
  p.Crit = At(attrs, StatFlag::Crit);
  p.AnitCrit = At(attrs, StatFlag::AnitCrit);
  p.CritRate = At(attrs, StatFlag::CritRate);
  p.DmgUpRate = At(attrs, StatFlag::DmgUpRate);
  p.DmgDownRate = At(attrs, StatFlag::DmgDownRate);
  p.Atk = At(attrs, StatFlag::Atk);
  p.Def = At(attrs, StatFlag::Def);
  p.DmgStdRate = dmgStdRate;
  p.IgnoreDef = At(attrs, StatFlag::IgnoreDefRate);
  return p;
}

DmgSystem::DmgSystem(Contexts& contexts)
    : GameReactiveSystem(contexts, GameMatcher::ComponentsBattleDmgComp()),
      _enemyGroup(contexts.game.GetGroup(GameMatcher::AllOf(
          {GameMatcher::ComponentsTagEnemyTag(), GameMatcher::ComponentsBattleStatsComp(),
           GameMatcher::ComponentsTransformPosComp()}))),
      _playerGroup(contexts.game.GetGroup(GameMatcher::AllOf(
          {GameMatcher::ComponentsTagPlayerTag(), GameMatcher::ComponentsBattleStatsComp(),
           GameMatcher::ComponentsTransformPosComp()}))),
      _roll([] { return engine::Random::value(); }) {}

void DmgSystem::SetRoll(Roll roll) {
  // An empty function restores the default random source, so _roll can be called without a test.
  _roll = roll ? std::move(roll) : Roll([] { return engine::Random::value(); });
}

GameEntity DmgSystem::GetEntity(int id) {
  return ContextsExtensions::GetEntityWithComponentsBaseIdComp(_contexts.game, id);
}

void DmgSystem::ExecuteOn(std::span<const GameEntity> entities) {
  for (const GameEntity& e : entities) {
    auto* dmg = e.componentsBattleDmgComp();
    if (!dmg) continue;
    if (GameEntity target = GetEntity(dmg->TargetID); GameEntityEx::IsValid(target)) {
      ProcessDamage(target, *dmg);
    } else {
      // No target, or it has gone since the cast: an area hit around the event's position.
      if (dmg->Radias <= 0.f) dmg->Radias = kWholeField;
      const bool ownSide = dmg->TargetType == TargetType::Self;
      // Equal flags pick the player group: a player's event aimed at Self, or an enemy's event
      // aimed at the other side. The two mixed cases pick the enemy group.
      CheckIsInArea(e, ownSide == dmg->IsPlayer ? _playerGroup : _enemyGroup);
    }
    // The event is used up whether or not it touched anyone.
    e.isComponentsBaseDestroyFlag(true);
  }
}

void DmgSystem::CheckIsInArea(const GameEntity& dmgEntity, const GameGroup& group) {
  const auto* dmg = dmgEntity.componentsBattleDmgComp();
  const auto* pos = dmgEntity.componentsTransformPosComp();
  if (!dmg || !pos) return;
  const GameEntity source = GetEntity(dmg->SourceID);
  if (!GameEntityEx::IsValid(source)) return;  // a caster that is gone touches nobody
  const auto* rot = source.componentsTransformRotComp();
  const engine::Vector3 forward = rot ? rot->LookDir : engine::Vector3{};
  for (const GameEntity& unit : group.GetEntities()) {
    // Dead units take no further part.
    if (!GameEntityEx::IsValid(unit)) continue;
    const auto* unitPos = unit.componentsTransformPosComp();
    if (unitPos &&
        Extension::IsInArea(pos->Value, forward, unitPos->Value, dmg->Angle, dmg->Radias))
      ProcessDamage(unit, *dmg);
  }
}

void DmgSystem::ProcessDamage(const GameEntity& target, const Components::Battle::DmgComp& dmg) {
  const GameEntity source = GetEntity(dmg.SourceID);
  if (!GameEntityEx::IsValid(source)) return;
  // The arrays are members reused for every pair of units, so values of the previous pair must be
  // cleared first.
  ClearBuffArr();
  BuffsCompEx::TryGetBuffAttrs(source, _atkBuffAttr);
  BuffsCompEx::TryGetBuffAttrs(target, _defBuffAttr);
  // Skills and heals cannot be dodged, only normal attacks that deal damage.
  const bool canDodge = dmg.Category == SkillCategory::NormalAtk && dmg.IsDamage;
  const DmgPorp atk = DmgPorp::From(_atkBuffAttr, dmg.DmgStdRate, canDodge);
  const DmgPorp def = DmgPorp::From(_defBuffAttr, dmg.DmgStdRate, canDodge);

  // A dodge ends the whole hit, so the skill's buff is not added either.
  if (atk.CanDodge && RollSucceeds(def.Doge - atk.Accurate, _roll())) return;

  // The attributes were read before this point, so a buff added here does not alter the amount of
  // the hit that brings it.
  if (const EntityData_SkillCfg* row = SkillCfgEx::Get(dmg.SkillID); row && row->Buffs > 0) {
    if (const auto* buff = EntityData_BuffCfgMgr::Instance().GetDataById(row->Buffs))
      BuffsCompEx::AddBuff(target, row->Buffs, buff->Duration, source);
  }

  float amount;
  if (dmg.IsDamage) {
    amount = -CalculateFinalDmg(atk, def, _roll());
  } else {
    // With a rate of 2, Atk 100, HealUpRate 0.1 and BeHealUpRate 0.2 the heal is 2 * 100 * 1.1 *
    // 1.2 = 264.
    amount = dmg.DmgStdRate * atk.Atk * (1.f + At(_atkBuffAttr, StatFlag::HealUpRate)) *
             (1.f + At(_defBuffAttr, StatFlag::BeHealUpRate));
  }
  Damage(target, amount, dmg.KeepTime, dmg.Fragment);
}

float DmgSystem::BaseDmg(float atk, float def, float ignoreDefRate) {
  // Atk 100 against Def 30 with half ignored gives 100 - 15 = 85. Def 500 with none ignored would
  // give -400 and is raised to the floor of 10, a tenth of Atk. An ignore rate above 1 counts as
  // no defence, not as a bonus.
  return Clamp(atk - Clamp((1.f - ignoreDefRate) * def, 0.f, kFloatMax), 0.1f * atk, kFloatMax);
}

float DmgSystem::CalculateFinalDmg(const DmgPorp& a, const DmgPorp& d, float critRoll) {
  // DmgUpRate and DmgDownRate are plain factors, so 1 leaves the damage as it is. A base of 85
  // with rates 1.5, 1.2 and 0.9 gives 137.7, and a critical hit with CritRate 0.5 makes it 206.55.
  float result = BaseDmg(a.Atk, d.Def, a.IgnoreDef) * a.DmgStdRate * a.DmgUpRate * d.DmgDownRate;
  if (RollSucceeds(a.Crit - d.AnitCrit, critRoll)) result *= 1.f + a.CritRate;
  return result;
}

void DmgSystem::Damage(const GameEntity& target, float amount, float keepTime, float fragments) {
  if (!(fragments > 0.f)) return;  // no hits (also for a count that is not a number)
  // A keepTime of 1 in 3 fragments is 333.33 ms each, rounded to 0.333 s. Below half a millisecond
  // it rounds to 0 and the hits all land in this call.
  const double per = static_cast<double>(keepTime) / fragments;
  // Whole milliseconds per hit; a time that is not above 0 (or not a number) waits nothing.
  const double perSeconds = per > 0.0 ? std::round(per * 1000.0) / 1000.0 : 0.0;
  const float each = amount / fragments;
  if (perSeconds > 0.0) {
    LandSplitHits(target, each, fragments, perSeconds);
    return;
  }
  for (int i = 0; static_cast<float>(i) < fragments; ++i) ChangeHpCompEx::ChangeHp(target, each);
}

// The target is taken by value because the coroutine outlives the call that started it; a
// reference could dangle after the first wait.
engine::Task DmgSystem::LandSplitHits(GameEntity target, float each, float fragments,
                                      double perSeconds) {
  // Each hit is due at its own time from the start, so waiting for frames does not add up.
  const double start = engine::Time::unscaledTimeAsDouble();
  for (int i = 0; static_cast<float>(i) < fragments; ++i) {
    // With 0.25 s per hit, hits fall due at 0.25, 0.5, 0.75 and 1 s. If a frame comes at 0.6 s,
    // the second hit lands and the third waits only 0.15 s. A hit already overdue lands without
    // waiting.
    const double wait = start + (i + 1) * perSeconds - engine::Time::unscaledTimeAsDouble();
    if (wait > 0.0) co_await engine::WaitForSecondsRealtime(static_cast<float>(wait));
    ChangeHpCompEx::ChangeHp(target, each);  // left alone when the target is no longer valid
  }
}

void DmgSystem::ClearBuffArr() {
  _atkBuffAttr.fill(0.f);
  _defBuffAttr.fill(0.f);
}

}  // namespace game
