#pragma once
// The battle host: a scene component made from the template "GameManager" and kept across
// scene loads. It holds the shared contexts, owns the ordered system list and ticks it while
// the stage is in Battle or Cheer, keeps the two unit groups and the level, star and buff slot
// lookups, links the scene views of blocks, cars and units to new battle entities, ends a
// battle, makes the air strike's caster, plays the cheer, forwards typed battle events and
// delivers the first-purchase hero. It is the battle field of the simulation (IBattleField):
// views and effects go to the pools, the stage state to the stage manager, the formation
// slots and the battle screen's missile state to what registers them (FieldServices.h).
//
// A newer host destroys the older one's object and takes its place.
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "battle/sim/BattleLookups.h"
#include "battle/sim/CfgData.h"
#include "battle/sim/Contexts.h"
#include "battle/sim/GameSystems.h"
#include "battle/sim/IBattleField.h"
#include "engine/script/MonoBehaviour.h"
#include "foundation/EventDispatcher.h"

namespace game::Manager {

enum class ActorTeam : std::int32_t { Player = 0, Enemy = 1, None = 2 };

class GameManager : public engine::Cloneable<GameManager, engine::MonoBehaviour>,
                    public IBattleField {
 public:
  GameManager() = default;
  // A template's copy starts empty: contexts, systems and tables are taken when it wakes.
  GameManager(const GameManager& other);
  ~GameManager() override;

  // The current host, or null.
  static GameManager* Instance();
  // Registers the component classes of the "GameManager" template (GameManager, PoolManager,
  // StageManager) for the asset catalogue, those not registered yet; before the template is
  // instantiated.
  static void RegisterTemplateClasses();

  // The unit group of a side of the current host; an empty group (count 0) for
  // ActorTeam::None or without a host. The host's other lookups, its dispatcher and its events
  // are those of IBattleField, reached through IBattleField::Get() or Instance().
  static GameGroup GetGroup(ActorTeam team);

  // ---- instance operations ----
  // Initialises the systems again and activates the reactive ones (each fight start).
  void ReStart();
  // Ends the battle: state None, every entity flagged and cleaned up by one last run, the game
  // context reset (ids from 0 again), every sound stopped. A second run only sets None and
  // stops the sounds.
  void End();
  // The three links of a fight's start (a scene view: a View or one of its kinds); each gives
  // the new entity, or none for a view that is gone.
  GameEntity LinkBlock(const ViewRef& view, bool isPlayer, int posIdx);
  GameEntity LinkCar(const ViewRef& view, int parentEntityID, bool isPlayer);
  GameEntity LinkUnit(const ViewRef& view, const CfgData& configData, bool isPlayer,
                      int parentEntityID, int carId);
  // Every unit left with a view plays "win".
  void Cheer();
  // The first-purchase hero: granted and saved now, shown on the hero reveal 0.5 s later when
  // RightAway, else 2 s later (scaled time).
  void SendHero(bool RightAway);

  // The number of battle ends so far in the run: a wait that belongs to one battle compares it
  // to tell whether its battle is still the one on the field.
  static std::uint32_t BattleSerial();

  // ---- IBattleField ----
  GameEntity GetEntity(int id) override;
  bool TryGetBuffIdx(int buffId, int& idx) override;
  const EntityData_SoldierLevelUpCfg* TryGetSdLvData(int configID, int Lv) override;
  const EntityData_HeroLevelUpCfg* TryGetHeroLvData(int configID, int Lv) override;
  const EntityData_HeroStarUpCfg* TryGetHeroStarData(int configID, int star) override;
  GameEntity GetHelecopter() override;
  EventDispatcher* HostDispatcher() override { return &_eventDispatcher; }
  StageState State() override;
  ViewRef Spawn(std::string_view abName) override;
  void Link(const ViewRef& view, const GameEntity& entity) override;
  void SetHpBar(const ViewRef& unitView, float currHp, float maxHp) override;
  void AddBuff(const ViewRef& unitView, int buffID, float buffTime) override;
  std::optional<engine::Vector3> GetAnchorPos(const ViewRef& unitView, int index) override;
  bool IsOnVehical(const ViewRef& unitView) override;
  void CreateEffects(int id, engine::Vector3 pos, float effectduration) override;
  bool CreateEffects(int id, const ViewRef& unitView, float effectduration) override;
  void CreateEffects(int id, const ViewRef& unitView, int targetId, float movespeed) override;
  void CreateEffects(int id, engine::Vector3 pos, engine::Vector3 endpos, float movespeed) override;
  engine::Vector3 GetSelfPosByTeamId(int teamId) override;
  engine::Vector3 GetEnemyPosByTeamId(int teamId) override;
  void ResetBattleCam(const GameGroup& playerBlocks, const GameGroup& enemyBlocks) override;
  RecruitSkillData* GetRecruitSkillData() override;
  void OnUpdateBattlePos(engine::Vector3 pos) override;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine HeroReveal(std::int32_t heroId, std::int32_t exp, float wait);
  bool IsCurrent() const;

  Contexts* _contexts = nullptr;
  std::unique_ptr<GameSystems> _gameSystems;
  EventDispatcher _eventDispatcher;
  std::unordered_map<ActorTeam, GameGroup> _entityGroupDic;
  BattleLookups _lookups;  // _soldierLvUp, _heroLvUp, _heroStarUp and _buffCvt
  GameEntity _helecopter;
  bool _started = false;
};

}  // namespace game::Manager
