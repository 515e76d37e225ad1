#pragma once
// Fixture of the combat tests: the 25 systems run on every frame the test steps, units are made
// as the battle host links them (stats, timers, position, a view and one buff slot per Buff
// row), and the unit views' animation events are fired as the views fire them, at the clip
// times of the shipped asset catalogue.
#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "battle/sim/GameEntityEx.h"
#include "battle/sim/GameSystems.h"
#include "battle/sim/StatFlag.h"
#include "battle/sim/StatsCompEx.h"
#include "battle/sim/systems/DmgSystem.h"
#include "config/ConfigRecords.h"
#include "engine/core/Time.h"
#include "engine/res/AssetCatalogue.h"
#include "engine/script/PlayerLoop.h"
#include "foundation/EventPayloads.h"
#include "foundation/GlobalEvent.h"
#include "game/battle/BattleTestSupport.h"
#include "game/battle/StandInBattle.h"

namespace game::test {

using StatList = std::initializer_list<std::pair<StatFlag, float>>;

class CombatTest : public BattleTest {
 protected:
  // One frame of the engine, at 30 frames a second unless told otherwise.
  static constexpr float kFrame = 1.f / 30.f;

  void SetUp() override {
    BattleTest::SetUp();
    systems.Start();
    engine::PlayerLoop::AddHook(engine::Phase::Update, [this](float) { systems.Tick(); });
    for (std::size_t i = 0; i < systems.size(); ++i)
      if (auto* d = dynamic_cast<DmgSystem*>(systems.SystemAt(i))) dmgSystem = d;
    ASSERT_NE(dmgSystem, nullptr);
    field->dispatcher.AddHandler(
        GlobalEvent::ChangeHp,
        EventHandler<ChangeHpData>(
            HandlerKey{this, nullptr}, [this](EventId, const ChangeHpData& d) {
              hpChanges.push_back({d.Target, d.ChangeValue, engine::Time::timeAsDouble(),
                                   engine::Time::unscaledTimeAsDouble()});
            }));
  }

  void Frame(float seconds = kFrame) { engine::PlayerLoop::Step(seconds); }
  void Frames(float seconds, float step = kFrame) {
    for (float t = 0; t < seconds - 1e-4f; t += step) Frame(step);
  }

  // A unit of one side: attack 100, no defence, 1000 of 1000 hit points and neutral factors,
  // then the given stats.
  GameEntity Unit(bool player, StatList stats = {}, engine::Vector3 pos = {}, bool hero = false) {
    GameEntity e = game().CreateEntity();
    e.isComponentsTagPlayerTag(player);
    e.isComponentsTagEnemyTag(!player);
    e.isComponentsTagHeroTag(hero);
    e.AddComponentsTransformPosComp(pos);
    e.AddComponentsTransformRotComp(engine::Vector3{0, 0, player ? 1.f : -1.f});
    e.AddComponentsBaseTimerComp(std::vector<float>(static_cast<std::size_t>(TimerFlag::All)));
    std::vector<float> vars(static_cast<std::size_t>(StatFlag::All), 0.f);
    auto set = [&vars](StatFlag f, float v) { vars[static_cast<std::size_t>(f)] = v; };
    set(StatFlag::Atk, 100);
    set(StatFlag::MaxHp, 1000);
    set(StatFlag::Hp, 1000);
    set(StatFlag::DmgUpRate, 1);
    set(StatFlag::DmgDownRate, 1);
    for (const auto& [f, v] : stats) set(f, v);
    e.AddComponentsBattleStatsComp(std::move(vars), nullptr);
    e.AddComponentsBattleBuffsComp(BuffSlots());
    field->AddView(e);
    return e;
  }

  // One slot per Buff row, at the row's place in the table, as the battle host fills them.
  std::vector<BuffData> BuffSlots() {
    std::vector<BuffData> slots(static_cast<std::size_t>(field->lookups.BuffSlotCount()));
    for (const auto& [id, row] : EntityData_BuffCfgMgr::Instance().Dict()) {
      int idx = 0;
      if (field->lookups.TryGetBuffIdx(id, idx))
        slots[static_cast<std::size_t>(idx)] = {id, static_cast<BuffFlag>(row.BuffType), 0,
                                                row.MaxOverlays, 0.f};
    }
    return slots;
  }

  // The pending damage of a cast, as the skill system leaves it: at the targets, or an area hit
  // at pos when there are none.
  void Cast(const GameEntity& caster, int skillId, std::vector<GameEntity> targets,
            engine::Vector3 pos = {}) {
    std::optional<std::vector<int>> ids;
    if (!targets.empty()) {
      ids.emplace();
      for (const GameEntity& t : targets) ids->push_back(Id(t));
      pos = targets.front().componentsTransformPosComp()->Value;
    }
    StatsCompEx::SetStat(caster, StatFlag::CastingSkill, static_cast<float>(skillId));
    caster.ReplaceComponentsBattleSkillDmgComp(std::move(ids), skillId, pos);
  }

  // The unit view's damage event.
  static void DamageEvent(const GameEntity& caster) {
    if (GameEntityEx::IsValid(caster) && caster.hasComponentsBattleSkillDmgComp())
      caster.isComponentsTagCreateDmgTag(true);
  }

  // Plays a clip of a catalogue model on the caster's view for its whole length, firing its
  // damage and end events (as a unit view does) in the frame in which their time is reached.
  void PlayClip(const GameEntity& caster, const std::string& model, const std::string& clip) {
    const engine::AnimClipData* c =
        Catalogue().FindModel(model) ? Catalogue().FindModel(model)->FindClip(clip) : nullptr;
    ASSERT_NE(c, nullptr) << model << " " << clip;
    float t = 0;
    std::size_t next = 0;
    while (next < c->events.size()) {
      Frame();
      t += kFrame;
      for (; next < c->events.size() && c->events[next].time <= t + 1e-4f; ++next) {
        if (c->events[next].name == "damage") DamageEvent(caster);
        if (c->events[next].name == "end" && GameEntityEx::IsValid(caster))
          caster.isComponentsTagFinishSkillTag(true);
      }
    }
  }

  static const engine::AssetCatalogue& Catalogue() { return ShippedCatalogue(); }

  static int Id(const GameEntity& e) { return e.componentsBaseIdComp()->Value; }
  static float Hp(const GameEntity& e) { return StatsCompEx::GetStat(e, StatFlag::Hp); }
  static const BuffData& Slot(const GameEntity& e, int idx) {
    return e.componentsBattleBuffsComp()->Buffs[static_cast<std::size_t>(idx)];
  }
  // The changes sent for one unit.
  std::vector<float> ChangesOf(const GameEntity& e) const {
    std::vector<float> out;
    for (const auto& c : hpChanges)
      if (c.target == e.handle()) out.push_back(c.value);
    return out;
  }

  struct HpChange {
    engine::ecs::Entity target;
    float value;
    double time, realTime;
  };

  GameSystems systems{contexts};
  DmgSystem* dmgSystem = nullptr;
  std::vector<HpChange> hpChanges;
};

}  // namespace game::test
