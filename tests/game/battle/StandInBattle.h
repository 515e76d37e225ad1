#pragma once
// A battle of the shipped content run headless as the battle field will run it: units, cars and
// blocks linked to entities as the battle host links them, unit and car views whose animators
// play their models' clips from the asset catalogue and turn the clips' events into the tags
// that drive combat, and missiles made as battle entities. Header only and free of the test
// framework: the headless battle test and the pipeline benchmark share it.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "battle/sim/CfgData.h"
#include "battle/sim/ChangeVelCompEx.h"
#include "battle/sim/EntityUtil.h"
#include "battle/sim/SkillCfgEx.h"
#include "battle/sim/StatsCompEx.h"
#include "config/ConfigRecords.h"
#include "config/ConstKey.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ModelAnimation.h"
#include "engine/core/Random.h"
#include "engine/res/AssetCatalogue.h"
#include "engine/scene/Transform.h"
#include "game/battle/BattleFieldDouble.h"

namespace game::test {

// The shipped asset catalogue, loaded once.
inline const engine::AssetCatalogue& ShippedCatalogue() {
  static const engine::AssetCatalogue catalogue = [] {
    engine::AssetCatalogue c;
    c.LoadFile(std::string(CONVOY_CONTENT_DIR) + "/assets.json");
    return c;
  }();
  return catalogue;
}

// A unit view: its animator plays the skill parameters the systems ask for, and the clip events
// release the damage, launch the missiles and end the skill. A blinker's view starts its blink
// at the first end of its skill and a dasher's its dash; a dying unit leaves at the end of
// "die". Events act in Battle only; outside it an end only stops the animation.
class StandInUnitView : public StandInView {
 public:
  enum class Kind { Unit, Blink, Dash };

  void PlayAnim(int paramId) override {
    if (paramId == cur || !HasParam(paramId)) return;
    cur = paramId;
    animator->SetBool(paramId, true);
  }
  void StopAnim(int paramId) override {
    if (paramId != cur) return;
    if (HasParam(paramId)) animator->SetBool(paramId, false);
    cur = 0;
  }
  void OnDisable() override { cur = 0; }

  void OnAnimationEvent(const std::string& name) override {
    const bool battle = CurrentStageState() == StageState::Battle;
    if (name == "end") {
      if (battle)
        End();
      else
        StopAnim(cur);
      return;
    }
    if (!battle) return;
    if (name == "start") {
      if (cur == Hash("skill1") && GameEntityEx::IsValid(entity))
        entity.isComponentsTagStartSkillTag(true);
    } else if (name == "damage") {
      if (kind == Kind::Dash)
        if (const auto* row = CastingRow(); row && row->CastEffect > 0)
          Field()->CreateEffects(row->CastEffect, ViewRef(this), 3.f);
      if (GameEntityEx::IsValid(entity) && entity.hasComponentsBattleSkillDmgComp())
        entity.isComponentsTagCreateDmgTag(true);
    } else if (name == "effect") {
      const auto* row = CastingRow();
      const auto* pending = entity ? entity.componentsBattleSkillDmgComp() : nullptr;
      if (!row || row->MissileEffect <= 0 || !pending || !pending->TargetIDs) return;
      const std::vector<int> targets = *pending->TargetIDs;
      for (int id : targets)
        Field()->CreateEffects(row->MissileEffect, ViewRef(this), id, row->MissileSpeed);
    }
  }

  engine::Animator* animator = nullptr;
  Kind kind = Kind::Unit;
  int cur = 0;
  int skillStep = 0;

 private:
  static int Hash(std::string_view name) { return engine::Animator::StringToHash(name); }
  static IBattleField* Field() { return IBattleField::Get(); }
  bool HasParam(int id) const {
    return animator && animator->runtimeAnimatorController() &&
           animator->runtimeAnimatorController()->FindParameter(id) >= 0;
  }
  const EntityData_SkillCfg* CastingRow() const {
    if (!entity || !entity.hasComponentsBattleStatsComp()) return nullptr;
    return SkillCfgEx::Get(static_cast<int>(StatsCompEx::GetStat(entity, StatFlag::CastingSkill)));
  }
  void End() {
    const bool skill = cur == Hash("skill1");
    if (kind == Kind::Blink) {
      if (skill && skillStep == 0) {
        skillStep = 1;
        if (entity) entity.isComponentsBattleNinjaBlinkMoveFlag(true);
        return;
      }
      skillStep = 0;
    } else if (kind == Kind::Dash && skill && entity) {
      const bool dashed = entity.isComponentsBattleNinjaDashMoveFlag();
      entity.isComponentsBattleNinjaDashMoveFlag(!dashed);
      if (!dashed) return;
    }
    if (GameEntityEx::IsValid(entity)) entity.isComponentsTagFinishSkillTag(true);
    if (cur == Hash("die") && entity) entity.isComponentsBaseDestroyFlag(true);
    StopAnim(cur);
  }
};

// A car view: it plays the pose it is given at once and, at the pose's end in Battle, flags its
// car for destruction.
class StandInCarView : public StandInView {
 public:
  void PlayAnim(int paramId) override {
    if (animator && gameObject()->activeInHierarchy()) animator->Play(paramId);
  }
  void StopAnim(int) override {}
  void OnAnimationEvent(const std::string& name) override {
    if (name == "end" && CurrentStageState() == StageState::Battle && entity)
      entity.isComponentsBaseDestroyFlag(true);
  }

  engine::Animator* animator = nullptr;
};

// The battle field of a headless battle: views come from pools by asset name (a view whose
// entity was destroyed waits for its next spawn), unit and car views animate their catalogue
// models, and missiles are battle entities with homing or arcing flight by their Effect row.
class StandInBattleField : public BattleFieldDouble {
 public:
  StandInBattleField(Contexts& contexts, const engine::AssetCatalogue& catalogue)
      : BattleFieldDouble(contexts), contexts_(contexts), catalogue_(catalogue) {}

  ViewRef Spawn(std::string_view abName) override { return ViewRef(Take<StandInView>(abName)); }

  StandInUnitView* SpawnUnit(std::string_view model, StandInUnitView::Kind kind) {
    auto* view = Take<StandInUnitView>(model);
    view->kind = kind;
    view->onVehicle = false;
    view->animator = Animate(view, model);
    // Gun, foot and head anchors after anchor 0.
    view->anchors = {{0, 1, 0}, {0.3f, 1.2f, 0.5f}, {0, 0, 0}, {0, 1.8f, 0}};
    return view;
  }
  StandInCarView* SpawnCar(std::string_view model) {
    auto* view = Take<StandInCarView>(model);
    view->animator = Animate(view, model);
    return view;
  }

  // A pooled view starts its skill steps afresh with each entity.
  void Link(const ViewRef& view, const GameEntity& entity) override {
    BattleFieldDouble::Link(view, entity);
    if (auto* unit = dynamic_cast<StandInUnitView*>(view.Get())) unit->skillStep = 0;
  }

  void CreateEffects(int id, const ViewRef& unitView, int targetId, float movespeed) override {
    BattleFieldDouble::CreateEffects(id, unitView, targetId, movespeed);
    const auto* row = EntityData_EffectCfgMgr::Instance().GetDataById(id);
    StandInView* from = ViewOf(unitView);
    if (!row || !from) return;
    const GameEntity target = GetEntity(targetId);
    const auto* targetPos = target ? target.componentsTransformPosComp() : nullptr;
    const auto start = GetAnchorPos(unitView, row->Position);
    Missile(*row, start ? *start : from->transform()->position(),
            targetPos ? targetPos->Value : engine::Vector3{}, targetId, movespeed);
  }
  void CreateEffects(int id, engine::Vector3 pos, engine::Vector3 endpos,
                     float movespeed) override {
    BattleFieldDouble::CreateEffects(id, pos, endpos, movespeed);
    if (const auto* row = EntityData_EffectCfgMgr::Instance().GetDataById(id))
      Missile(*row, pos, endpos, -1, movespeed);
  }

  // Forgets what was shown (buffs, effects, missiles, bars), which a long run would pile up.
  void ClearRecords() {
    spawned.clear();
    hpBars.clear();
    buffs.clear();
    effects.clear();
    missiles.clear();
    battlePositions.clear();
  }

 private:
  template <class V>
  V* Take(std::string_view abName) {
    auto& pool = pools_[std::string(abName)];
    for (const engine::Handle<engine::Component>& h : pool) {
      auto* v = dynamic_cast<V*>(h.Get());
      if (v && !v->entity && !v->gameObject()->activeSelf()) {
        v->transform()->SetParent(nullptr, false);
        v->gameObject()->SetActive(true);
        return v;
      }
    }
    auto* v = engine::GameObject::Create(std::string(abName))->AddComponent<V>();
    pool.emplace_back(v);
    return v;
  }
  engine::Animator* Animate(StandInView* view, std::string_view model) {
    auto* animator = view->gameObject()->GetComponent<engine::Animator>();
    if (!animator) animator = view->gameObject()->AddComponent<engine::Animator>();
    auto& controller = controllers_[std::string(model)];
    if (!controller)
      if (const engine::ModelAsset* asset = catalogue_.FindModel(model))
        controller = engine::ModelAnimation::FromAsset(*asset);
    animator->SetController(controller);
    return animator;
  }
  // A missile entity: hidden at its start until the projectile systems fly it.
  void Missile(const EntityData_EffectCfg& row, engine::Vector3 start, engine::Vector3 end,
               int targetId, float speed) {
    const ViewRef view = Spawn(row.Path);
    const GameEntity e = contexts_.game.CreateEntity();
    e.AddComponentsTransformPosComp(start);
    Link(view, e);
    e.AddComponentsBaseViewComp(view);
    view->gameObject()->SetActive(false);
    if (row.BulletMove == 0) {
      e.AddComponentsTransformFollowTargetComp(targetId, speed, start, row.HitEffect, end);
      return;
    }
    const GameEntity target = GetEntity(targetId);
    const auto* targetView = target ? target.componentsBaseViewComp() : nullptr;
    if (!GameEntityEx::IsValid(target) || !targetView || !targetView->View) {
      e.isComponentsBaseDestroyFlag(true);
      return;
    }
    e.AddComponentsTransformParabolicFollowTargetComp(targetId, 0.f, start, row.HitEffect,
                                                      targetView->View->transform()->position());
  }

  Contexts& contexts_;
  const engine::AssetCatalogue& catalogue_;
  std::unordered_map<std::string, std::vector<engine::Handle<engine::Component>>> pools_;
  std::unordered_map<std::string, engine::AnimatorControllerPtr> controllers_;
};

// The battle host's linking of a fight: blocks, their cars and the heroes and soldiers on them
// become entities, and the formation slots of both sides lie face to face along z.
class StandInHost {
 public:
  struct Squad {
    int soldierId;
    int level;
    int persons;  // 0: as many as the soldier's level row says
  };

  StandInHost(Contexts& contexts, StandInBattleField& field) : contexts_(contexts), field_(field) {
    for (int i = 0; i < 6; ++i) {
      // Slot row r, column c: columns run away from the enemy, row 1 to each side's left.
      const float x = (i < 3 ? 3.f : -3.f), z = 8.f + 6.f * static_cast<float>(i % 3);
      field_.selfSlots[static_cast<std::size_t>(i)] = {x, 0, -z};
      field_.enemySlots[static_cast<std::size_t>(i)] = {-x, 0, z};
    }
  }

  GameEntity LinkBlock(const ViewRef& view, bool isPlayer, int posIdx) {
    const GameEntity e = Side(contexts_.game.CreateEntity(), isPlayer);
    e.AddComponentsBaseViewComp(view);
    field_.Link(view, e);
    e.AddComponentsTransformPosComp(view->transform()->position());
    e.AddComponentsBattleVehicalComp(posIdx);
    return e;
  }
  GameEntity LinkCar(const ViewRef& view, int parentEntityID, bool isPlayer) {
    const GameEntity e = contexts_.game.CreateEntity();
    e.isComponentsTagCarTag(true);
    e.AddComponentsBaseViewComp(view);
    field_.Link(view, e);
    if (parentEntityID >= 0) e.AddComponentsBattleViewParentComp(parentEntityID, false);
    if (!isPlayer) view->transform()->SetLocalScale({-1, 1, 1});
    return e;
  }
  GameEntity LinkUnit(const ViewRef& view, const CfgData& configData, bool isPlayer,
                      int parentEntityID, int carId) {
    const GameEntity e = Side(contexts_.game.CreateEntity(), isPlayer);
    e.isComponentsTagHeroTag(configData.isHero);
    e.isSystemsBattleDeadFlag(false);
    e.AddComponentsTransformPosComp(view->transform()->position());
    ChangeVelCompEx::ChangeVel(e, 0.f);
    e.AddComponentsTransformRotComp(engine::Vector3{});
    e.AddComponentsBaseViewComp(view);
    e.isComponentsBattleSkillDelayFlag(true);
    EntityUtil::AddStats(e, configData, parentEntityID, carId);
    TimerCompEx::ResetTimer(
        e, TimerFlag::AtkForcast,
        engine::Random::Range(0.f, ConstantTable::Num(ConstKey::RandomBattleWaitTIme)));
    std::vector<BuffData> buffs(static_cast<std::size_t>(field_.lookups.BuffSlotCount()));
    for (const auto& [id, row] : EntityData_BuffCfgMgr::Instance().Dict()) {
      int idx = 0;
      if (field_.TryGetBuffIdx(id, idx))
        buffs[static_cast<std::size_t>(idx)] = {id, static_cast<BuffFlag>(row.BuffType), 0,
                                                row.MaxOverlays, 0.f};
    }
    e.AddComponentsBattleBuffsComp(std::move(buffs));
    field_.Link(view, e);
    return e;
  }

  // One truck or convoy at formation slot `slot`: its block, the car (the hero's own, else
  // `defaultCar`), the hero on the car when heroId is not 0, and the squads on grids 0 to 5;
  // the car's form puts a grid on the car or on motorbikes (car id -1).
  void AddBlock(bool isPlayer, int slot, int heroId, int heroLv, int heroStar,
                const std::vector<Squad>& squads, int defaultCar) {
    ViewRef blockView = field_.Spawn(isPlayer ? "truck" : "convoy");
    blockView->transform()->SetPosition(isPlayer ? field_.GetSelfPosByTeamId(slot)
                                                 : field_.GetEnemyPosByTeamId(slot));
    if (!isPlayer) blockView->transform()->SetForward({0, 0, -1});
    const int block = Id(LinkBlock(blockView, isPlayer, slot));

    const auto* hero = EntityData_HeroCfgMgr::Instance().GetDataByID(heroId);
    const auto* car = EntityData_CarCfgMgr::Instance().GetDataByID(hero ? hero->Car : defaultCar);
    int carId = -1;
    if (car) {
      StandInCarView* carView = field_.SpawnCar(car->Model);
      Place(carView, blockView, {-car->InitialX, 0, 0});
      carId = Id(LinkCar(ViewRef(carView), block, isPlayer));
    }
    if (hero) {
      const CfgData cfg{true, heroId, heroLv, heroStar};
      StandInUnitView* view =
          field_.SpawnUnit(isPlayer ? hero->Model : hero->EnemyModel, KindOf(cfg));
      Place(view, blockView,
            car ? engine::Vector3{car->HeroPos(0), car->HeroPos(1), car->HeroPos(2)}
                : engine::Vector3{});
      units.push_back(LinkUnit(ViewRef(view), cfg, isPlayer, block, carId));
    }
    for (std::size_t k = 0; k < squads.size() && k < 6; ++k) {
      const Squad& s = squads[k];
      const auto* row = EntityData_SoldierCfgMgr::Instance().GetDataByID(s.soldierId);
      if (!row) continue;
      const CfgData cfg{false, s.soldierId, s.level, 0};
      int persons = s.persons;
      if (persons <= 0) {
        const auto* lv = field_.TryGetSdLvData(s.soldierId, s.level);
        persons = lv ? lv->Number : 1;
      }
      const int squadCar = car && car->FormAt(k) != 0 ? carId : -1;
      for (int p = 0; p < persons; ++p) {
        StandInUnitView* view =
            field_.SpawnUnit(isPlayer ? row->Model : row->EnemyModel, KindOf(cfg));
        view->onVehicle = squadCar < 0 && car;  // a motorbike: the rider does not turn
        const float gridX = -1.2f + 1.2f * static_cast<float>(k % 3);
        Place(view, blockView,
              {gridX + 0.3f * static_cast<float>(p % 3), 1.1f,
               (k < 3 ? 1.f : -1.f) + 0.3f * static_cast<float>(p / 3)});
        units.push_back(LinkUnit(ViewRef(view), cfg, isPlayer, block, squadCar));
      }
    }
  }

  // A convoy of the Motorcade table, as the enemy's board builds it.
  void AddConvoy(int slot, const EntityData_MotorcadeCfg& row, int levelAdd) {
    std::vector<Squad> squads;
    std::size_t start = 0;
    while (start <= row.Enemy.size()) {
      const std::size_t bar = std::min(row.Enemy.find('|', start), row.Enemy.size());
      const std::string entry = row.Enemy.substr(start, bar - start);
      const std::size_t semi = entry.find(';');
      const int id = std::atoi(entry.c_str());
      const int level = semi == std::string::npos ? 1 : std::atoi(entry.c_str() + semi + 1);
      squads.push_back({id, level + levelAdd, 0});  // an id of 0 leaves its grid empty
      start = bar + 1;
    }
    AddBlock(false, slot, row.Hero, row.Level, row.star, squads, 20001);
  }

  // The entities of one side's units that are still in the battle (the stage's army count).
  int Count(bool isPlayer) const {
    int n = 0;
    for (const GameEntity& u : units)
      if (u && (isPlayer ? u.isComponentsTagPlayerTag() : u.isComponentsTagEnemyTag())) ++n;
    return n;
  }

  std::vector<GameEntity> units;  // in the order they were linked

 private:
  static GameEntity Side(GameEntity e, bool isPlayer) {
    e.isComponentsTagPlayerTag(isPlayer);
    e.isComponentsTagEnemyTag(!isPlayer);
    return e;
  }
  static int Id(const GameEntity& e) { return e.componentsBaseIdComp()->Value; }
  static void Place(StandInView* view, const ViewRef& parent, engine::Vector3 local) {
    view->transform()->SetParent(parent->transform(), false);
    view->transform()->SetLocalPosition(local);
    view->transform()->SetLocalRotation(engine::Quaternion::identity());
  }
  // The view class of a unit: a blinker's or a dasher's by its active skills.
  StandInUnitView::Kind KindOf(const CfgData& cfg) const {
    std::vector<int> active;
    if (cfg.isHero) {
      const auto* hero = EntityData_HeroCfgMgr::Instance().GetDataByID(cfg.configID);
      if (hero) active = hero->ActiveSkills;
      if (const auto* star = field_.TryGetHeroStarData(cfg.configID, cfg.Star);
          star && cfg.Star > 0)
        active = star->Skill;
    } else if (const auto* s = EntityData_SoldierCfgMgr::Instance().GetDataByID(cfg.configID)) {
      active = s->ActiveSkills;
    }
    for (int id : active) {
      const auto* skill = SkillCfgEx::Get(id);
      if (SkillCfgEx::IsType(skill, SkillTypes::Blink)) return StandInUnitView::Kind::Blink;
      if (SkillCfgEx::IsType(skill, SkillTypes::SprintSlash)) return StandInUnitView::Kind::Dash;
    }
    return StandInUnitView::Kind::Unit;
  }

  Contexts& contexts_;
  StandInBattleField& field_;
};

// The benchmarks' battle: six trucks a side, a hero on each and soldiers of every kind on its
// six grids, `unitsPerSide` units a side, every unit with `toughness` times its tables' hit
// points.
inline void AddShippedConvoys(StandInHost& host, int unitsPerSide, float toughness) {
  const int heroes[] = {10001, 10002, 10301, 10404, 10401, 10403};
  const int soldiers[] = {1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1010, 1011, 1016};
  const int perGrid = (unitsPerSide - 6) / 36, extra = (unitsPerSide - 6) % 36;
  for (bool player : {true, false}) {
    for (int slot = 0; slot < 6; ++slot) {
      std::vector<StandInHost::Squad> squads;
      for (int k = 0; k < 6; ++k) {
        const int grid = slot * 6 + k;
        squads.push_back({soldiers[grid % 11], 6 + grid % 3, perGrid + (grid < extra ? 1 : 0)});
      }
      host.AddBlock(player, slot, heroes[slot], 10, 3, squads, player ? 20000 : 20001);
    }
  }
  for (const GameEntity& u : host.units) {
    const float hp = toughness * StatsCompEx::GetStat(u, StatFlag::MaxHp);
    StatsCompEx::SetStat(u, StatFlag::MaxHp, hp);
    StatsCompEx::SetStat(u, StatFlag::Hp, hp);
  }
}

}  // namespace game::test
