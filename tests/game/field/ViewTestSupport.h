#pragma once
// Fixture of the entity view, pool and effect tests: a clean engine and store, small effect,
// buff and skill tables, the battle field stand-in for the stage state, the entity lookup and the
// host's dispatcher, a pool manager, and unit, enemy and effect templates built as the asset
// catalogue builds models: the unit plays a shipped model's clips and has its anchors, shadow and
// a hidden vehicle.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "battle/field/CarView.h"
#include "battle/field/EffectView.h"
#include "battle/field/EnemyView.h"
#include "battle/field/NinjaHeroView.h"
#include "battle/field/NinjaView.h"
#include "battle/field/PoolManager.h"
#include "battle/sim/Contexts.h"
#include "battle/sim/StatsCompEx.h"
#include "battle/sim/systems/ComponentsBaseDestroyFlagEventSystem.h"
#include "engine/anim/ModelAnimation.h"
#include "engine/res/AssetCatalogue.h"
#include "engine/res/ResMgr.h"
#include "engine/scene/Prefabs.h"
#include "engine/script/PlayerLoop.h"
#include "game/battle/BattleFieldDouble.h"
#include "game/data/DataTestSupport.h"
#include "game/data/FixtureTables.h"

namespace game::test {

inline constexpr int kFx = 9001;        // a timed effect (and a straight missile)
inline constexpr int kArc = 9002;       // an arcing missile
inline constexpr int kSwitched = 9003;  // one the effect switch turns off
inline constexpr int kHeadFx = 9004;    // fixed to the Head anchor
inline constexpr int kDeathFx = 3012;
inline constexpr int kBlastFx = 3001;
inline constexpr int kBuff = 501;     // kind 1, shown by kHeadFx
inline constexpr int kOddBuff = 502;  // kind 7: no slot
inline constexpr int kSkill = 701;    // missiles kFx, hand effects kHeadFx, lasting kFx

// The clips and state machine of a shipped model.
inline engine::AnimatorControllerPtr ShippedController(std::string_view model) {
  static const engine::AssetCatalogue catalogue = [] {
    engine::AssetCatalogue c;
    c.LoadFile(std::string(CONVOY_CONTENT_DIR) + "/assets.json");
    return c;
  }();
  const engine::ModelAsset* asset = catalogue.FindModel(model);
  return asset ? engine::ModelAnimation::FromAsset(*asset) : nullptr;
}

template <class V>
void UnitTemplate(engine::GameObject& root, std::string_view model, bool withHead = true) {
  auto* animator = root.AddComponent<engine::Animator>();
  animator->SetController(ShippedController(model));
  auto child = [&](const char* name, engine::Vector3 pos) {
    engine::GameObject* go = engine::GameObject::Create(name, root.transform());
    go->transform()->SetLocalPosition(pos);
    return go;
  };
  auto* view = root.AddComponent<V>();
  view->animator = animator;
  view->PosArr = {nullptr, child("Gun", {0, 1, 0.5f})->transform(),
                  child("Foot", {0, 0, 0})->transform()};
  if (withHead) view->PosArr.emplace_back(child("Head", {0, 1.8f, 0})->transform());
  child("People_Shadow", {});
  engine::GameObject* moto = child("Moto", {});
  moto->SetActive(false);
  view->Vehecle = moto;
}

// A car model: its animator plays the shipped truck's loss poses; a shadow and two tails.
inline void CarTemplate(engine::GameObject& root) {
  auto* animator = root.AddComponent<engine::Animator>();
  animator->SetController(ShippedController("basetruckcar"));
  auto* view = root.AddComponent<CarView>();
  view->animator = animator;
  view->shadow = engine::GameObject::Create("shadow", root.transform());
  for (const char* tail : {"tail_l", "tail_r"})
    view->tails.emplace_back(engine::GameObject::Create(tail, root.transform()));
}

class ViewTest : public DataTest {
 protected:
  bool UseShippedConfig() const override { return false; }
  // Effect rows a suite adds to the fixture's.
  virtual std::string MoreEffects() const { return {}; }

  void SetUp() override {
    DataTest::SetUp();
    engine::Prefabs::Clear();
    engine::ResMgr::Reset();
    LoadFixtureConfig({
        {"Effect", Fx(kFx, 0, 0) + Fx(kArc, 1, 0) + Fx(kSwitched, 0, 1) + Fx(kHeadFx, 0, 0, 3) +
                       Fx(kDeathFx, 0, 1) + Fx(kBlastFx, 0, 1) + MoreEffects()},
        {"Buff", Row("Buff", {{"Id", std::to_string(kBuff)},
                              {"BuffType", "1"},
                              {"EffectId", std::to_string(kHeadFx)}}) +
                     Row("Buff", {{"Id", std::to_string(kOddBuff)},
                                  {"BuffType", "7"},
                                  {"EffectId", std::to_string(kHeadFx)}})},
        {"Skill", Row("Skill", {{"Id", std::to_string(kSkill)},
                                {"MissileEffect", std::to_string(kFx)},
                                {"MissileSpeed", "10"},
                                {"CastEffectLefthand", std::to_string(kHeadFx)},
                                {"ContinuousEffect", std::to_string(kFx)}})},
    });
    static const bool ids = [] {
      ContextsIdExtensions::SubscribeId(Contexts::sharedInstance());
      return true;
    }();
    (void)ids;
    field = std::make_unique<BattleFieldDouble>(Contexts::sharedInstance());
    destroyEvents =
        std::make_unique<ComponentsBaseDestroyFlagEventSystem>(Contexts::sharedInstance());
    engine::Prefabs::Register(
        "test_unit", [](engine::GameObject& r) { UnitTemplate<PlayerView>(r, "player_warrior"); });
    engine::Prefabs::Register(
        "test_enemy", [](engine::GameObject& r) { UnitTemplate<EnemyView>(r, "enemy_warrior"); });
    engine::Prefabs::Register("test_enemy3", [](engine::GameObject& r) {
      UnitTemplate<EnemyView>(r, "enemy_warrior", false);
    });
    engine::Prefabs::Register(
        "test_ninja", [](engine::GameObject& r) { UnitTemplate<NinjaView>(r, "player_shadow"); });
    engine::Prefabs::Register(
        "test_dasher", [](engine::GameObject& r) { UnitTemplate<NinjaHeroView>(r, "ibuki_hero"); });
    engine::Prefabs::Register("test_car", CarTemplate);
    engine::Prefabs::Register("test_fx",
                              [](engine::GameObject& r) { r.AddComponent<EffectView>(); });
    pools = engine::GameObject::Create("GameManager")->AddComponent<Manager::PoolManager>();
  }
  void TearDown() override {
    destroyEvents.reset();
    Contexts::sharedInstance().game.Reset();
    field.reset();
    engine::Prefabs::Clear();
    engine::ResMgr::Reset();
    DataTest::TearDown();
  }

  static std::string Fx(int id, int bulletMove, int effectSwitch, int position = 0) {
    return Row("Effect", {{"Id", std::to_string(id)},
                          {"Path", "test_fx"},
                          {"BulletMove", std::to_string(bulletMove)},
                          {"EffectSwitch", std::to_string(effectSwitch)},
                          {"Position", std::to_string(position)}});
  }

  static void Frame() { engine::PlayerLoop::Step(1.f / 30.f); }
  // Tells the views of the entities flagged since the last call, as the battle's event system
  // does each frame.
  void Notify() { destroyEvents->Execute(); }
  void Kill(const GameEntity& e) {
    e.isComponentsBaseDestroyFlag(true);
    Notify();
  }

  // A unit entity with stats, casting `skill`, at `pos`.
  static GameEntity Unit(bool enemy, int skill = kSkill, engine::Vector3 pos = {}) {
    GameEntity e = Contexts::sharedInstance().game.CreateEntity();
    e.isComponentsTagEnemyTag(enemy);
    e.isComponentsTagPlayerTag(!enemy);
    e.AddComponentsTransformPosComp(pos);
    e.AddComponentsBattleStatsComp(std::vector<float>(static_cast<std::size_t>(StatFlag::All), 0.f),
                                   nullptr);
    StatsCompEx::SetStat(e, StatFlag::CastingSkill, static_cast<float>(skill));
    return e;
  }
  // A view of the template spawned from its pool, linked to the entity, started.
  template <class V>
  V* Linked(std::string_view name, const GameEntity& e) {
    auto* view = dynamic_cast<V*>(pools->Spawn(name));
    EXPECT_NE(view, nullptr) << name;
    if (!view) return nullptr;
    e.ReplaceComponentsBaseViewComp(ViewRef(view));
    view->Link(&Contexts::sharedInstance(), e);
    Frame();  // its start hook binds the animation events
    return view;
  }
  // Live effect views under the pool manager and anywhere else.
  static int LiveEffects() {
    int n = 0;
    for (engine::GameObject* go : engine::SceneManager::GetActiveScene().GetRootGameObjects())
      for (EffectView* v : go->GetComponentsInChildren<EffectView>(true))
        n += v->IsPendingDestroy() ? 0 : 1;
    return n;
  }

  std::unique_ptr<BattleFieldDouble> field;
  std::unique_ptr<ComponentsBaseDestroyFlagEventSystem> destroyEvents;
  Manager::PoolManager* pools = nullptr;
};

}  // namespace game::test
