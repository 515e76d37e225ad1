/*
 * Decides for units with an attack or active skills whether they cast, attack, walk or wait.
 * Execute goes through the start delay, a morph running out, the two skill slots and lastly the
 * normal attack, and the CastingSkill stat keeps later steps from starting anything on a busy
 * unit. Casts other than a morph gather candidates into _targets through FindTargets, then turn
 * the unit and start the animation; missiles, area skills and normal attacks also record pending
 * damage. The target lists are scratch shared by all units, so a result must be used before the
 * next search.
 */
#include "battle/sim/systems/SkillSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "battle/sim/BuffsCompEx.h"
#include "battle/sim/ChangeVelCompEx.h"
#include "battle/sim/GameEntityEx.h"
#include "battle/sim/GameMatcher.h"
#include "battle/sim/IBattleField.h"
#include "battle/sim/SkillCfgEx.h"
#include "battle/sim/SkillEx.h"
#include "battle/sim/StatsCompEx.h"
#include "battle/sim/ViewCompEx.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Random.h"
#include "engine/scene/Transform.h"
#include "foundation/Extension.h"

namespace game {

using engine::Vector3;

namespace {

// The normal attack looks for a new target this often (seconds).
constexpr float kRefindTime = 6.f;
// The unit's cast effect lasts this long (seconds).
constexpr float kCastEffectTime = 3.f;
// SkillBuff of a unit that blinkers do not pick: a blinker, or a soldier already claimed.
constexpr float kBlinkClaimed = 8.f;

// The stat carries the skill id as a float: 0 means idle, and any other id blocks new casts and
// attacks until it is set back to 0.
void SetCastingSkill(const GameEntity& e, int skillId) {
  StatsCompEx::SetStat(e, StatFlag::CastingSkill, static_cast<float>(skillId));
}

int Id(const GameEntity& e) { return e.componentsBaseIdComp()->Value; }

// Turns the unit towards a point. On the point itself it keeps the way it looks, so a cone
// always has a direction.
void FaceTowards(const GameEntity& e, const Vector3& to) {
  const auto* pos = e.componentsTransformPosComp();
  if (!pos) return;
  const Vector3 dir = (to - pos->Value).normalized();
  if (dir == Vector3::zero()) return;
  // Writing in place is enough, because RotationSystem reads LookDir on every pass instead of
  // reacting to a change of the component.
  if (auto* rot = e.componentsTransformRotComp()) {
    rot->LookDir = dir;
  } else {
    e.AddComponentsTransformRotComp(dir);
  }
}

// Numbers first, in ascending key and then tie order; keys that are no number go last.
bool KeyBefore(const float a, const int aTie, const float b, const int bTie) {
  // Comparing a NaN with < is false both ways, which would break the strict order the sort relies
  // on, so NaN is settled first. For keys 2 and NaN this returns true, and false the other way
  // round; two NaN keys fall through to the tie.
  const bool aNaN = std::isnan(a), bNaN = std::isnan(b);
  if (aNaN != bNaN) return bNaN;
  if (!aNaN && a != b) return a < b;
  return aTie < bTie;
}

}  // namespace

SkillSystem::SkillSystem(Contexts& contexts)
    : _contexts(contexts),
      _skillGroup(contexts.game.GetGroup(GameMatcher::AnyOf(
          {GameMatcher::ComponentsBattleAtkComp(), GameMatcher::ComponentsBattleSkillComp()}))),
      _enemyGroup(contexts.game.GetGroup(GameMatcher::AllOf(
          {GameMatcher::ComponentsTagEnemyTag(), GameMatcher::ComponentsBattleStatsComp()}))),
      _playerGroup(contexts.game.GetGroup(GameMatcher::AllOf(
          {GameMatcher::ComponentsTagPlayerTag(), GameMatcher::ComponentsBattleStatsComp()}))) {}

GameEntity SkillSystem::GetEntity(int id) {
  return ContextsExtensions::GetEntityWithComponentsBaseIdComp(_contexts.game, id);
}

void SkillSystem::Execute() {
  if (CurrentStageState() != StageState::Battle) return;
  for (const GameEntity& e : _skillGroup.GetEntities()) {
    // The flag is cleared once the forecast timer has run out, so later passes no longer look at
    // that timer.
    if (e.isComponentsBattleSkillDelayFlag()) {
      if (!TimerCompEx::CheckTimer(e, TimerFlag::AtkForcast)) continue;
      e.isComponentsBattleSkillDelayFlag(false);
    }
    // Every step below needs an idle unit.
    if (!GameEntityEx::IsValid(e) || SkillEx::CastingSkill(e) != 0) continue;

    // The morph's time is up: its skill is played a second time as the change back. The casting
    // mark set here makes the skill and attack checks below refuse the unit for the rest of this
    // pass.
    if (const auto* morph = e.componentsTagMorphComp();
        morph && TimerCompEx::CheckTimer(e, TimerFlag::Morph)) {
      const int skillId = morph->SkillID;
      SetCastingSkill(e, skillId);
      PlaySkill(e, skillId);
      e.RemoveComponentsTagMorphComp();
    }

    // The short circuit gives slot 0 priority over slot 1 and allows one cast per pass. A casting
    // unit is stopped, since it may still be walking from an earlier attack check.
    if (e.hasComponentsBattleSkillComp() && (CheckPrimSkill(e) || CheckSecSkill(e))) {
      ChangeVelCompEx::ChangeVel(e, 0.f);
    } else {
      CheckAtk(e);
    }
  }
}

bool SkillSystem::CheckPrimSkill(const GameEntity& entity) {
  const auto* skills = entity.componentsBattleSkillComp();
  if (!skills || skills->SkillSlots.empty() || SkillEx::CastingSkill(entity) != 0 ||
      !TimerCompEx::CheckTimer(entity, TimerFlag::PrimSkillCD))
    return false;
  return CheckSkill(entity, TimerFlag::PrimSkillCD, skills->SkillSlots[0]);
}

bool SkillSystem::CheckSecSkill(const GameEntity& entity) {
  const auto* skills = entity.componentsBattleSkillComp();
  if (!skills || skills->SkillSlots.size() < 2 || SkillEx::CastingSkill(entity) != 0 ||
      !TimerCompEx::CheckTimer(entity, TimerFlag::SecSkillCD))
    return false;
  return CheckSkill(entity, TimerFlag::SecSkillCD, skills->SkillSlots[1]);
}

bool SkillSystem::CheckSkill(const GameEntity& entity, TimerFlag slotTimer, int skillId) {
  const EntityData_SkillCfg* row = SkillCfgEx::Get(skillId);
  if (!row) return false;
  bool cast = false;
  switch (static_cast<SkillTypes>(row->SkillType)) {
    case SkillTypes::Missile:
    case SkillTypes::Heal:
      cast = CastMissleSkill(entity, skillId, true);
      break;
    case SkillTypes::PosMissile:
      cast = CastMissleSkill(entity, skillId, false);
      break;
    case SkillTypes::AOE:
      cast = CastAOESkill(entity, skillId);
      break;
    case SkillTypes::SprintSlash:
      cast = CastDashSkill(entity, skillId);
      break;
    case SkillTypes::Morph:
      cast = CastMorphSkill(entity, skillId);
      break;
    case SkillTypes::Blink:
      // A blink that finds nobody to claim is no cast, so the unit may attack instead.
      return CastBlinkSkill(entity, skillId);
    default:
      return false;
  }
  if (cast) TimerCompEx::ResetTimer(entity, slotTimer, row->Cd);
  return cast;
}

bool SkillSystem::CheckAtk(const GameEntity& entity) {
  const auto* atk = entity.componentsBattleAtkComp();
  if (!atk || !TimerCompEx::CheckTimer(entity, TimerFlag::AtkCD) ||
      SkillEx::CastingSkill(entity) != 0 || BuffsCompEx::HasBuff(entity, BuffFlag::Stun))
    return false;

  // Dropping the target lets the search below choose again, so a unit does not stay on one target
  // while a better one is around.
  if (TimerCompEx::CheckTimer(entity, TimerFlag::AIRefind)) {
    ResetTarget(entity);
    TimerCompEx::ResetTimer(entity, TimerFlag::AIRefind, kRefindTime);
  }

  const EntityData_SkillCfg* row = SkillCfgEx::Get(atk->SkillID);
  // Cleared ahead of the early return, so the previous unit's targets are never taken for this
  // one's.
  _targets.clear();
  if (!row) return false;

  if (const auto* kept = entity.componentsTargetTargetComp()) {
    // Only a single-target attack can keep its target. With a TargetCount of 3 an empty entity
    // stands in, fails the validity test and forces a new search; with 1 the stored id is looked
    // up.
    GameEntity target = row->TargetCount > 1 ? GameEntity{} : GetEntity(kept->TargetId);
    bool keep = GameEntityEx::IsValid(target) && target.hasComponentsTransformPosComp();
    // A healer lets go of a target whose hit points are full.
    if (keep && SkillCfgEx::IsType(row, SkillTypes::Heal))
      keep = StatsCompEx::GetStat(target, StatFlag::Hp) <
             StatsCompEx::GetStat(target, StatFlag::MaxHp);
    if (keep) {
      _targets.push_back(target);
    } else {
      entity.RemoveComponentsTargetTargetComp();
    }
  }
  if (_targets.empty()) {
    // A range of -1 turns off the distance filter in FindTargets, so a melee unit can choose a far
    // target and walk to it, while others choose only within their attack range.
    const float range = SkillCfgEx::IsType(row, SkillTypes::Melee)
                            ? -1.f
                            : StatsCompEx::GetStat(entity, StatFlag::AttackRange);
    FindTargets(entity, *row, range, nullptr, row->TargetCount);
    // FindTargets trims only sorted results; a shuffled or unsorted list still holds every
    // candidate, so the cut is needed here.
    LimitTargetCnt(row->TargetCount);
    if (!_targets.empty()) entity.ReplaceComponentsTargetTargetComp(Id(_targets.front()));
  }

  if (_targets.empty()) {
    const std::vector<int>& slots = entity.componentsBattleAtkComp()->SkillSlots;
    if (slots.size() > 1 && slots[1] > 0) SkillEx::SwitchNinjaWeapon(entity);
    ResetTarget(entity);
    return false;
  }

  const Vector3 self = entity.componentsTransformPosComp()->Value;
  const Vector3 target = _targets.front().componentsTransformPosComp()->Value;
  FaceTowards(entity, target);
  const float range = StatsCompEx::GetStat(entity, StatFlag::AttackRange);
  // Squared lengths avoid a square root: with range 5 and distance 6, 36 > 25, so the unit walks
  // and its cool-down stays untouched. A range of 0 or less never makes it walk.
  if (range > 0.f && (target - self).sqrMagnitude() > range * range) {
    ChangeVelCompEx::ChangeVel(entity, StatsCompEx::GetStat(entity, StatFlag::Velocity));
    return false;
  }
  ChangeVelCompEx::ChangeVel(entity, 0.f);
  // A weapon switched earlier in this pass marked the unit finished; this attack is not.
  entity.isComponentsTagFinishSkillTag(false);
  SetCastingSkill(entity, entity.componentsBattleAtkComp()->SkillID);
  // AttackSpeed is used as the length of the cool-down, so a higher value means fewer attacks.
  TimerCompEx::ResetTimer(entity, TimerFlag::AtkCD,
                          StatsCompEx::GetStat(entity, StatFlag::AttackSpeed));
  Attack(entity);
  return true;
}

// Needs at least one entry in _targets; CheckAtk returns before this call when the list is empty.
void SkillSystem::Attack(const GameEntity& entity) {
  const int skillId = entity.componentsBattleAtkComp()->SkillID;
  SetCastingSkill(entity, skillId);
  PlaySkill(entity, skillId);
  SetSkillDmg(entity, skillId, true, _targets.front().componentsTransformPosComp()->Value);
}

void SkillSystem::PlaySkill(const GameEntity& entity, int skillId) {
  const EntityData_SkillCfg* row = SkillCfgEx::Get(skillId);
  if (!row) return;
  entity.ReplaceComponentsBaseAnimIdComp(engine::StringToHash(row->AnimState), true);
  if (row->CastEffect <= 0) return;
  IBattleField* field = IBattleField::Get();
  if (field && ViewCompEx::GetView(entity))
    field->CreateEffects(row->CastEffect, entity.componentsBaseViewComp()->View, kCastEffectTime);
}

void SkillSystem::SetSkillDmg(const GameEntity& entity, int skillId, bool atTargets,
                              const Vector3& pos) {
  // No list at all, as opposed to an empty one, is what marks the damage as an area hit at pos.
  std::optional<std::vector<int>> ids;
  if (atTargets) {
    ids.emplace();
    ids->reserve(_targets.size());
    for (const GameEntity& t : _targets) ids->push_back(Id(t));
  }
  entity.ReplaceComponentsBattleSkillDmgComp(std::move(ids), skillId, pos);
}

void SkillSystem::FindTargets(const GameEntity& entity, const EntityData_SkillCfg& row,
                              float range) {
  FindTargets(entity, row, range, nullptr, std::numeric_limits<int>::max());
}

void SkillSystem::FindTargets(const GameEntity& entity, const EntityData_SkillCfg& row, float range,
                              Accept accept, int keep) {
  // _targets and _targetPos are filled in step and share indices only until SortTargets reorders
  // the first. After that, a target's position has to be read from its component.
  _targets.clear();
  _targetPos.clear();
  const auto* selfPos = entity.componentsTransformPosComp();
  if (!selfPos) return;
  _selfPos = selfPos->Value;
  const bool ownSide = row.TargetType == static_cast<int>(TargetType::Self);
  const bool isPlayer = entity.isComponentsTagPlayerTag();
  // Equality covers all four cases: a player with a Self skill (true, true) and an enemy with any
  // other skill (false, false) search the players; the two mixed cases search the enemies.
  const GameGroup& group = ownSide == isPlayer ? _playerGroup : _enemyGroup;

  int block = -1;
  // A caster that hangs on no block has nothing to compare with, so its car-limited skill finds no
  // candidates.
  if (row.CarLimit > 0) {
    const auto* parent = entity.componentsBattleViewParentComp();
    if (!parent) return;
    block = parent->TargetId;
  }
  for (const GameEntity& candidate : group.GetEntities()) {
    if (!GameEntityEx::IsValid(candidate)) continue;
    const auto* pos = candidate.componentsTransformPosComp();
    if (!pos) continue;
    if (row.CarLimit > 0) {
      const auto* parent = candidate.componentsBattleViewParentComp();
      if (!parent || parent->TargetId != block) continue;
    }
    if (range > 0.f && !Extension::IsInArea(pos->Value, Vector3::forward(), _selfPos, 360.f, range))
      continue;
    if (accept && !accept(candidate)) continue;
    _targets.push_back(candidate);
    _targetPos.push_back(pos->Value);
  }
  // Values past the table keep the group's order (None).
  const bool known = row.Sort > 0 && row.Sort <= static_cast<int>(SortType::AtkHighest);
  SortTargets(known ? static_cast<SortType>(row.Sort) : SortType::None, keep);
}

// Random and None return with the full list whatever keep says, so callers that need a maximum
// call LimitTargetCnt afterwards.
void SkillSystem::SortTargets(SortType sort, int keep) {
  if (_targets.size() < 2) return;
  if (sort == SortType::Random) {
    std::shuffle(_targets.begin(), _targets.end(), engine::Random::generator());
    return;
  }
  if (sort == SortType::None) return;

  _keys.clear();
  for (int i = 0; i < static_cast<int>(_targets.size()); ++i) {
    const GameEntity& t = _targets[static_cast<std::size_t>(i)];
    const Vector3& pos = _targetPos[static_cast<std::size_t>(i)];
    float key = 0.f;
    int tie = i;
    switch (sort) {
      case SortType::Closest:
        key = (pos - _selfPos).sqrMagnitude();
        break;
      case SortType::Farest:  // the closest order reversed
        // Both key and tie are negated to get an exact reversal. Two candidates equally far away,
        // at indices 0 and 1, have ties 0 and -1, so index 1 comes first here but second under
        // Closest.
        key = -(pos - _selfPos).sqrMagnitude();
        tie = -i;
        break;
      case SortType::HPLowest:
        key = StatsCompEx::HpRatio(t);
        break;
      default:  // the highest attack first
        key = -StatsCompEx::GetStat(t, StatFlag::Atk);
        break;
    }
    _keys.push_back({key, tie, i});
  }
  // Keys and ties order the candidates wholly, so the first `keep` are those of a full sort.
  const auto before = [](const SortKey& a, const SortKey& b) {
    return KeyBefore(a.key, a.tie, b.key, b.tie);
  };
  // Clamped to what exists: with 5 candidates a keep of 2 gives 2, a keep of 0 gives 1, and the
  // int maximum passed by the public FindTargets gives 5.
  const auto first = static_cast<std::ptrdiff_t>(
      std::clamp<std::size_t>(static_cast<std::size_t>(std::max(keep, 1)), 1, _keys.size()));
  std::partial_sort(_keys.begin(), _keys.begin() + first, _keys.end(), before);
  _sorted.clear();
  for (auto k = _keys.begin(); k != _keys.begin() + first; ++k)
    _sorted.push_back(_targets[static_cast<std::size_t>(k->idx)]);
  // Swapping hands the old buffer to _sorted, so both vectors keep their capacity for the next
  // search.
  _targets.swap(_sorted);
}

void SkillSystem::LimitTargetCnt(int n) {
  const std::size_t keep = static_cast<std::size_t>(std::max(n, 1));
  if (_targets.size() > keep) _targets.resize(keep);
}

// With following set, the damage is tied to the ids of the chosen targets; without it only the
// first target's position at cast time is kept, and moving away does not change that point.
bool SkillSystem::CastMissleSkill(const GameEntity& entity, int skillId, bool following) {
  const EntityData_SkillCfg* row = SkillCfgEx::Get(skillId);
  if (!row) return false;
  FindTargets(entity, *row, row->ReleaseDistance, nullptr, row->TargetCount);
  LimitTargetCnt(row->TargetCount);
  if (_targets.empty()) return false;
  const Vector3 at = _targets.front().componentsTransformPosComp()->Value;
  FaceTowards(entity, at);
  SetCastingSkill(entity, skillId);
  PlaySkill(entity, skillId);
  SetSkillDmg(entity, skillId, following, at);
  return true;
}

// The targets decide whether the skill is cast, who gets the buff and where the caster looks. The
// buff lands at once, while the pending damage is centred on the caster's own position.
bool SkillSystem::CastAOESkill(const GameEntity& entity, int skillId) {
  const EntityData_SkillCfg* row = SkillCfgEx::Get(skillId);
  if (!row) return false;
  FindTargets(entity, *row, row->ReleaseDistance, nullptr, row->TargetCount);
  if (_targets.empty()) return false;
  LimitTargetCnt(row->TargetCount);
  if (row->Buffs > 0) {
    if (const auto* buff = EntityData_BuffCfgMgr::Instance().GetDataById(row->Buffs))
      for (const GameEntity& t : _targets) BuffsCompEx::AddBuff(t, row->Buffs, buff->Duration);
  }
  FaceTowards(entity, _targets.front().componentsTransformPosComp()->Value);
  SetCastingSkill(entity, skillId);
  PlaySkill(entity, skillId);
  SetSkillDmg(entity, skillId, false, entity.componentsTransformPosComp()->Value);
  return true;
}

bool SkillSystem::CastMorphSkill(const GameEntity& entity, int skillId) {
  const EntityData_SkillCfg* row = SkillCfgEx::Get(skillId);
  if (!row) return false;
  const auto* atk = entity.componentsBattleAtkComp();
  // The attack id is saved before the morph's own attack replaces it, because EndMorph has to put
  // it back. A unit without an attack component still morphs, with nothing to restore.
  const int kept = atk ? atk->SkillID : 0;
  if (atk)
    entity.ReplaceComponentsBattleAtkComp(SkillEx::ToSkillId(row->Ext("attackSkill")),
                                          atk->SkillSlots);
  PlaySkill(entity, skillId);
  SetCastingSkill(entity, skillId);
  entity.ReplaceComponentsTagMorphComp(skillId);
  TimerCompEx::ResetTimer(entity, TimerFlag::Morph, row->Time);
  // The attack comes back on the real clock; the change-back animation waits for the timer.
  if (atk) EndMorph(entity, kept, SkillEx::ToMilliseconds(row->Time));
  return true;
}

// The entity is taken by value because the coroutine outlives the caller's reference. It may be
// destroyed during the delay, hence the validity check before any component is touched.
engine::Task SkillSystem::EndMorph(GameEntity entity, int atkSkillId, int milliseconds) {
  co_await engine::Delay(milliseconds);
  if (!GameEntityEx::IsValid(entity)) co_return;
  // The list is the unit's own: a weapon switch during the morph stays.
  if (const auto* atk = entity.componentsBattleAtkComp())
    entity.ReplaceComponentsBattleAtkComp(atkSkillId, atk->SkillSlots);
}

// No damage is recorded here. The target component set below is what NinjaDashMoveSystem requires
// before it moves the unit, so it must be in place by the end of the animation; a failed search
// leaves the unit without a target.
bool SkillSystem::CastDashSkill(const GameEntity& entity, int skillId) {
  const EntityData_SkillCfg* row = SkillCfgEx::Get(skillId);
  if (!row) return false;
  ResetTarget(entity);
  FindTargets(entity, *row, row->ReleaseDistance, nullptr, 1);
  if (_targets.empty()) return false;
  const GameEntity& target = _targets.front();
  entity.ReplaceComponentsTargetTargetComp(Id(target));
  FaceTowards(entity, target.componentsTransformPosComp()->Value);
  PlaySkill(entity, skillId);
  SetCastingSkill(entity, skillId);
  return true;
}

bool SkillSystem::CastBlinkSkill(const GameEntity& entity, int skillId) {
  const EntityData_SkillCfg* row = SkillCfgEx::Get(skillId);
  if (!row) return false;
  ResetTarget(entity);
  // The first soldier on a truck that no blinker has claimed. Only those are ordered, so a
  // blink that keeps failing does not order the whole side every pass.
  FindTargets(
      entity, *row, row->ReleaseDistance,
      [](const GameEntity& t) {
        return StatsCompEx::GetStat(t, StatFlag::SkillBuff) != kBlinkClaimed &&
               !t.isComponentsTagHeroTag() && t.hasComponentsBattleAttachCarComp() &&
               t.hasComponentsBattleViewParentComp();
      },
      1);
  if (_targets.empty()) {
    SkillEx::SwitchNinjaWeapon(entity);
    return false;
  }
  // The soldier's data is copied out first, so nothing below depends on pointers into its
  // components while the token gains components of the same kinds.
  const GameEntity soldier = _targets.front();
  const Vector3 at = soldier.componentsTransformPosComp()->Value;
  const int block = soldier.componentsBattleViewParentComp()->TargetId;
  const int car = soldier.componentsBattleAttachCarComp()->CarID;

  SetCastingSkill(entity, skillId);
  // The claim takes effect at once, so another blinker handled later in the same pass is refused
  // this soldier by the filter above and picks a different one.
  StatsCompEx::SetStat(soldier, StatFlag::SkillBuff, kBlinkClaimed);
  FaceTowards(entity, at);
  PlaySkill(entity, skillId);

  const GameEntity token = _contexts.game.CreateEntity();
  IBattleField* field = IBattleField::Get();
  // The token carries the soldier's block and car. Its link starts as not done, so
  // ParentViewSystem can hang the token's view under the block, where it keeps the world position
  // set below and then moves along with the block.
  token.AddComponentsBattleViewParentComp(block, false);
  token.AddComponentsBattleAttachCarComp(car);
  // Without a view the token marks no place, and the blink move skips it.
  if (ViewRef view = field ? field->Spawn("NinjaToken") : ViewRef{}; view.IsAliveAndNotPending()) {
    token.AddComponentsBaseViewComp(view);
    field->Link(view, token);
    view->transform()->SetPosition(at);
  }
  entity.ReplaceComponentsBattleNinjaTokenComp(Id(token));
  return true;
}

void SkillSystem::ResetTarget(const GameEntity& entity) {
  if (entity.hasComponentsTargetTargetComp()) entity.RemoveComponentsTargetTargetComp();
}

}  // namespace game
