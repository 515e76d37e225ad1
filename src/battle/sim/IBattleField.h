#pragma once
// What the battle simulation needs of the battle field: the battle host's lookups and event
// dispatcher, the stage state, the views (spawned from the pools, linked to entities, the unit
// views' hit point bars, buffs and anchors), effects, the formation slots, the battle camera
// and the battle screen's missile state. The battle field registers it at start-up; until
// then the simulation finds no entities, rows or views and the stage state is None.
#include <optional>
#include <string_view>

#include "battle/sim/BattleEnums.h"
#include "battle/sim/Components.h"
#include "battle/sim/GameContext.h"
#include "battle/sim/RecruitSkillData.h"
#include "config/ConfigRecords.h"
#include "data/ServiceSlot.h"
#include "engine/core/Math.h"
#include "foundation/EventDispatcher.h"

namespace game {

class IBattleField : public ServiceSlot<IBattleField> {
 public:
  virtual ~IBattleField() = default;

  // ---- battle host ----
  // The game entity with that id, or none.
  virtual GameEntity GetEntity(int id) = 0;
  // The slot of a buff row in a unit's buff array.
  virtual bool TryGetBuffIdx(int buffId, int& idx) = 0;
  // Level and star rows of a unit, or null.
  virtual const EntityData_SoldierLevelUpCfg* TryGetSdLvData(int configID, int Lv) = 0;
  virtual const EntityData_HeroLevelUpCfg* TryGetHeroLvData(int configID, int Lv) = 0;
  virtual const EntityData_HeroStarUpCfg* TryGetHeroStarData(int configID, int star) = 0;
  // The air strike's caster of this battle, made on first use.
  virtual GameEntity GetHelecopter() = 0;
  // The battle host's dispatcher of battle-wide events; null while there is none.
  virtual EventDispatcher* HostDispatcher() = 0;
  template <class T>
  void Send(EventId id, const T& payload) {
    if (EventDispatcher* d = HostDispatcher()) d->Send(id, payload);
  }

  // ---- stage ----
  virtual StageState State() = 0;

  // ---- views ----
  // A view of that asset from its pool; empty when the asset has none.
  virtual ViewRef Spawn(std::string_view abName) = 0;
  // Links the view to the entity: it listens to the entity's destroy flag and goes to the
  // entity's position.
  virtual void Link(const ViewRef& view, const GameEntity& entity) = 0;
  virtual void SetHpBar(const ViewRef& unitView, float currHp, float maxHp) = 0;
  // Shows a buff on the unit view for that long: one effect per kind (the Buff row's BuffType),
  // asked only for the view's five kinds, 0 to 4.
  virtual void AddBuff(const ViewRef& unitView, int buffID, float buffTime) = 0;
  // World position of the unit view's anchor; none for an index it lacks.
  virtual std::optional<engine::Vector3> GetAnchorPos(const ViewRef& unitView, int index) = 0;
  // The unit view stands on its vehicle (it does not turn).
  virtual bool IsOnVehical(const ViewRef& unitView) = 0;

  // ---- effects (rows of the Effect table) ----
  // At a point for a time.
  virtual void CreateEffects(int id, engine::Vector3 pos, float effectduration) = 0;
  // Fixed to the unit view's anchor for a time; false when none was made.
  virtual bool CreateEffects(int id, const ViewRef& unitView, float effectduration) = 0;
  // A missile from the unit view to the target entity.
  virtual void CreateEffects(int id, const ViewRef& unitView, int targetId, float movespeed) = 0;
  // A missile from a point towards another, with no target entity.
  virtual void CreateEffects(int id, engine::Vector3 pos, engine::Vector3 endpos,
                             float movespeed) = 0;

  // ---- formation and camera ----
  // World position of formation slot teamId of the player's side or of the enemy's.
  virtual engine::Vector3 GetSelfPosByTeamId(int teamId) = 0;
  virtual engine::Vector3 GetEnemyPosByTeamId(int teamId) = 0;
  // Chooses the battle camera from the blocks left on both sides.
  virtual void ResetBattleCam(const GameGroup& playerBlocks, const GameGroup& enemyBlocks) = 0;

  // ---- battle screen ----
  // The open battle screen's missile state; null without a battle screen.
  virtual RecruitSkillData* GetRecruitSkillData() = 0;
  // Moves the screen's landing flag over that world point.
  virtual void OnUpdateBattlePos(engine::Vector3 pos) = 0;
};

// The stage state of the registered battle field; None without one.
inline StageState CurrentStageState() {
  IBattleField* field = IBattleField::Get();
  return field ? field->State() : StageState::None;
}

}  // namespace game
