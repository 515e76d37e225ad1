#pragma once
// A stand-in for the battle field, so that the battle simulation runs and is tested without it:
// registered as the battle field while it lives, it answers from the loaded configuration
// (level, star and buff slot tables), holds a settable stage state and missile state, spawns
// stand-in views and records what the simulation asks of the views, effects, camera and screen.
// Header only and free of the test framework: the benchmarks use it too.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/sim/BattleLookups.h"
#include "battle/sim/Contexts.h"
#include "battle/sim/GameEntityEx.h"
#include "battle/sim/IAnimatorPlayer.h"
#include "battle/sim/IBattleField.h"
#include "battle/sim/SkillCfgEx.h"
#include "battle/sim/StatFlag.h"
#include "config/ConstKey.h"
#include "engine/scene/GameObject.h"
#include "engine/script/MonoBehaviour.h"

namespace game::test {

// A view: a scene component linked to one entity. When its entity is flagged for destruction
// it stops listening, forgets the entity and hides, as a pooled view does.
class StandInView : public engine::Cloneable<StandInView, engine::MonoBehaviour>,
                    public IComponentsBaseDestroyFlagListener,
                    public IAnimatorPlayer {
 public:
  void OnComponentsBaseDestroyFlag(GameEntity e) override {
    ++destroyFlagsHeard;
    e.RemoveComponentsBaseDestroyFlagListener(this);
    entity = {};
    gameObject()->SetActive(false);
  }
  void PlayAnim(int paramId) override { played.push_back(paramId); }
  void StopAnim(int paramId) override { stopped.push_back(paramId); }

  GameEntity entity;
  int destroyFlagsHeard = 0;
  std::vector<int> played, stopped;
  std::vector<engine::Vector3> anchors;  // local positions of anchors 0, 1, ...
  bool onVehicle = false;
};

class BattleFieldDouble : public IBattleField {
 public:
  struct HpBar {
    ViewRef view;
    float hp, max;
  };
  struct Buff {
    ViewRef view;
    int id;
    float time;
  };
  struct Effect {
    int id;
    std::optional<engine::Vector3> pos;  // at a point, or
    ViewRef view;                        // on a unit view
    float duration;
  };
  struct Missile {
    int id;
    ViewRef from;
    std::optional<engine::Vector3> start, end;
    int targetId;
    float speed;
  };

  explicit BattleFieldDouble(Contexts& contexts) : contexts_(contexts) {
    lookups.Build();
    Register(this);
  }
  ~BattleFieldDouble() override {
    if (Get() == this) Register(nullptr);
  }
  BattleFieldDouble(const BattleFieldDouble&) = delete;
  BattleFieldDouble& operator=(const BattleFieldDouble&) = delete;

  // A view of an asset, linked to the entity and kept as its ViewComp.
  StandInView* AddView(const GameEntity& entity, std::string_view abName = "unit") {
    ViewRef view = Spawn(abName);
    entity.ReplaceComponentsBaseViewComp(view);
    Link(view, entity);
    return static_cast<StandInView*>(view.Get());
  }
  static StandInView* ViewOf(const ViewRef& v) { return dynamic_cast<StandInView*>(v.Get()); }

  // ---- IBattleField ----
  GameEntity GetEntity(int id) override {
    return ContextsExtensions::GetEntityWithComponentsBaseIdComp(contexts_.game, id);
  }
  bool TryGetBuffIdx(int buffId, int& idx) override { return lookups.TryGetBuffIdx(buffId, idx); }
  const EntityData_SoldierLevelUpCfg* TryGetSdLvData(int configID, int Lv) override {
    return lookups.TryGetSdLvData(configID, Lv);
  }
  const EntityData_HeroLevelUpCfg* TryGetHeroLvData(int configID, int Lv) override {
    return lookups.TryGetHeroLvData(configID, Lv);
  }
  const EntityData_HeroStarUpCfg* TryGetHeroStarData(int configID, int star) override {
    return lookups.TryGetHeroStarData(configID, star);
  }
  // A player-side caster with the strike's attack and output, as the battle host makes it: no
  // view and no position.
  GameEntity GetHelecopter() override {
    if (GameEntityEx::IsValid(helecopter)) return helecopter;
    helecopter = contexts_.game.CreateEntity();
    std::vector<float> vars(static_cast<std::size_t>(StatFlag::All), 0.f);
    vars[static_cast<std::size_t>(StatFlag::Atk)] =
        static_cast<float>(ConstantTable::NumInt(ConstKey::Skill_Attack));
    if (const auto* row = SkillCfgEx::Get(ConstantTable::NumInt(ConstKey::Skill_Id)))
      vars[static_cast<std::size_t>(StatFlag::SkillStdRate)] = row->SkillOutput;
    vars[static_cast<std::size_t>(StatFlag::DmgUpRate)] = 1.f;
    vars[static_cast<std::size_t>(StatFlag::DmgDownRate)] = 1.f;
    helecopter.AddComponentsBattleStatsComp(std::move(vars), nullptr);
    helecopter.AddComponentsTransformRotComp(engine::Vector3{0, 0, 1});
    helecopter.isComponentsTagPlayerTag(true);
    helecopter.AddComponentsBattleBuffsComp(
        std::vector<BuffData>(static_cast<std::size_t>(lookups.BuffSlotCount())));
    return helecopter;
  }
  EventDispatcher* HostDispatcher() override { return &dispatcher; }
  StageState State() override { return state; }

  ViewRef Spawn(std::string_view abName) override {
    spawned.emplace_back(abName);
    engine::GameObject* go = engine::GameObject::Create(std::string(abName));
    return ViewRef(go->AddComponent<StandInView>());
  }
  void Link(const ViewRef& view, const GameEntity& entity) override {
    StandInView* v = ViewOf(view);
    if (!v) return;
    v->entity = entity;
    entity.AddComponentsBaseDestroyFlagListener(v);
    if (const auto* pos = entity.componentsTransformPosComp())
      v->transform()->SetPosition(pos->Value);
  }
  void SetHpBar(const ViewRef& unitView, float currHp, float maxHp) override {
    hpBars.push_back({unitView, currHp, maxHp});
  }
  void AddBuff(const ViewRef& unitView, int buffID, float buffTime) override {
    buffs.push_back({unitView, buffID, buffTime});
  }
  std::optional<engine::Vector3> GetAnchorPos(const ViewRef& unitView, int index) override {
    StandInView* v = ViewOf(unitView);
    if (!v || index < 0 || index >= static_cast<int>(v->anchors.size())) return std::nullopt;
    return v->transform()->TransformPoint(v->anchors[static_cast<std::size_t>(index)]);
  }
  bool IsOnVehical(const ViewRef& unitView) override {
    StandInView* v = ViewOf(unitView);
    return v && v->onVehicle;
  }
  void CreateEffects(int id, engine::Vector3 pos, float effectduration) override {
    effects.push_back({id, pos, {}, effectduration});
  }
  bool CreateEffects(int id, const ViewRef& unitView, float effectduration) override {
    effects.push_back({id, std::nullopt, unitView, effectduration});
    return true;
  }
  void CreateEffects(int id, const ViewRef& unitView, int targetId, float movespeed) override {
    missiles.push_back({id, unitView, std::nullopt, std::nullopt, targetId, movespeed});
  }
  void CreateEffects(int id, engine::Vector3 pos, engine::Vector3 endpos,
                     float movespeed) override {
    missiles.push_back({id, {}, pos, endpos, -1, movespeed});
  }
  engine::Vector3 GetSelfPosByTeamId(int teamId) override { return Slot(selfSlots, teamId); }
  engine::Vector3 GetEnemyPosByTeamId(int teamId) override { return Slot(enemySlots, teamId); }
  void ResetBattleCam(const GameGroup&, const GameGroup&) override { ++camResets; }
  RecruitSkillData* GetRecruitSkillData() override { return battleScreen.get(); }
  void OnUpdateBattlePos(engine::Vector3 pos) override { battlePositions.push_back(pos); }

  // ---- settings and records ----
  StageState state = StageState::Battle;
  BattleLookups lookups;
  EventDispatcher dispatcher;
  GameEntity helecopter;
  // The open battle screen's missile state; each screen opened has a record of its own, and a
  // closed screen's record is gone.
  void OpenBattleScreen() { battleScreen = std::make_unique<RecruitSkillData>(); }
  void CloseBattleScreen() { battleScreen.reset(); }
  std::unique_ptr<RecruitSkillData> battleScreen = std::make_unique<RecruitSkillData>();
  std::array<engine::Vector3, 6> selfSlots{}, enemySlots{};
  std::vector<std::string> spawned;
  std::vector<HpBar> hpBars;
  std::vector<Buff> buffs;
  std::vector<Effect> effects;
  std::vector<Missile> missiles;
  int camResets = 0;
  std::vector<engine::Vector3> battlePositions;

 private:
  static engine::Vector3 Slot(const std::array<engine::Vector3, 6>& slots, int i) {
    return i >= 0 && i < 6 ? slots[static_cast<std::size_t>(i)] : engine::Vector3{};
  }
  Contexts& contexts_;
};

}  // namespace game::test
