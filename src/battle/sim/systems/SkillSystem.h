#pragma once
// Units wait for their start delay, pick targets, walk, attack and cast skills. A cast only
// starts the skill's animation and leaves its damage pending on the unit (SkillDmgComp); the
// unit view's damage event releases it and its end event finishes the skill.
#include <vector>

#include "battle/sim/BattleEnums.h"
#include "battle/sim/Contexts.h"
#include "battle/sim/StatFlag.h"
#include "config/ConfigRecords.h"
#include "engine/core/Math.h"
#include "engine/ecs/Systems.h"
#include "engine/script/Routine.h"

namespace game {

class SkillSystem : public engine::ecs::IExecuteSystem {
 public:
  explicit SkillSystem(Contexts& contexts);

  // One pass over every unit with an attack or active skills, in stage state Battle only.
  void Execute() override;

  // The active skill of slot 0 / slot 1 when the unit is idle and the slot's cool-down is over.
  bool CheckPrimSkill(const GameEntity& entity);
  bool CheckSecSkill(const GameEntity& entity);
  // Casts the skill by its type and restarts the slot's cool-down; true when it was cast. A
  // cast that finds no target leaves the cool-down at 0, so it is tried again next pass.
  bool CheckSkill(const GameEntity& entity, TimerFlag slotTimer, int skillId);
  // The normal attack: keeps or finds a target, walks towards it or attacks it. True when an
  // attack started.
  bool CheckAtk(const GameEntity& entity);

  // The candidates of the skill for the unit, in the row's order: the unit's own side for a
  // Self skill (the unit included), the other side otherwise; within the range (none for a
  // range of 0 or less) and, for a skill limited to the car, on the unit's own block.
  void FindTargets(const GameEntity& entity, const EntityData_SkillCfg& row, float range);
  // Keeps the first n candidates; a count of 0 or less keeps one.
  void LimitTargetCnt(int n);
  const std::vector<GameEntity>& Targets() const { return _targets; }

 private:
  struct SortKey {
    float key;
    int tie;
    int idx;
  };

  using Accept = bool (*)(const GameEntity&);

  // FindTargets over the candidates that `accept` takes (all when null), of which only the
  // first `keep` remain (the caller keeps no more): only those need their place in the order.
  void FindTargets(const GameEntity& entity, const EntityData_SkillCfg& row, float range,
                   Accept accept, int keep);
  // Orders the candidates and keeps the first `keep` of them (all of them when shuffled).
  void SortTargets(SortType sort, int keep);
  // Plays the skill's animation parameter and shows its cast effect on the unit view.
  static void PlaySkill(const GameEntity& entity, int skillId);
  void Attack(const GameEntity& entity);
  bool CastMissleSkill(const GameEntity& entity, int skillId, bool following);
  bool CastAOESkill(const GameEntity& entity, int skillId);
  bool CastMorphSkill(const GameEntity& entity, int skillId);
  bool CastDashSkill(const GameEntity& entity, int skillId);
  bool CastBlinkSkill(const GameEntity& entity, int skillId);
  static void ResetTarget(const GameEntity& entity);
  // The pending damage at every candidate, or an area hit at pos without them.
  void SetSkillDmg(const GameEntity& entity, int skillId, bool atTargets,
                   const engine::Vector3& pos);
  static engine::Task EndMorph(GameEntity entity, int atkSkillId, int milliseconds);
  GameEntity GetEntity(int id);

  Contexts& _contexts;
  GameGroup _skillGroup;
  GameGroup _enemyGroup;
  GameGroup _playerGroup;
  std::vector<GameEntity> _targets;
  std::vector<engine::Vector3> _targetPos;  // each candidate's position, while it is ordered
  std::vector<GameEntity> _sorted;
  std::vector<SortKey> _keys;
  engine::Vector3 _selfPos;
};

}  // namespace game
