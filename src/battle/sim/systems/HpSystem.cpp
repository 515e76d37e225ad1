/*
 * Turns the changes queued on units into new hit points, then counts how long the dead have lain
 * there. Both paths end in the destroy flag; no entity is destroyed here. The time per dead unit
 * lives in a map that is pruned before it is advanced.
 */
#include "battle/sim/systems/HpSystem.h"

#include <algorithm>
#include <cmath>

#include "battle/sim/IBattleField.h"
#include "battle/sim/StatsCompEx.h"
#include "engine/core/Time.h"

namespace game {

HpSystem::HpSystem(Contexts& contexts)
    : GameReactiveSystem(contexts, GameMatcher::ComponentsBattleChangeHpComp()),
      _deadGroup(contexts.game.GetGroup(GameMatcher::AllOf(
          {GameMatcher::SystemsBattleDeadFlag(), GameMatcher::ComponentsBattleStatsComp()}))) {}

void HpSystem::Execute() {
  GameReactiveSystem::Execute();
  RemoveOverdueDead();
}

// In Cheer the dying stay until the battle's end, as their views leave them.
void HpSystem::RemoveOverdueDead() {
  if (CurrentStageState() != StageState::Battle) return;
  // Entries of units gone, no longer dead or already flagged go first, so a later death counts
  // from zero again.
  for (auto it = _deadFor.begin(); it != _deadFor.end();) {
    const GameEntity e(&_contexts.game, it->first);
    if (e && e.isSystemsBattleDeadFlag() && !e.isComponentsBaseDestroyFlag())
      ++it;
    else
      it = _deadFor.erase(it);
  }
  const float dt = engine::Time::deltaTime();
  for (const GameEntity& e : _deadGroup.GetEntities()) {
    if (e.isComponentsBaseDestroyFlag()) continue;
    // The first sight of a dead unit creates its entry at 0.
    float& dead = _deadFor[e.handle()];
    dead += dt;
    if (dead >= kDeadTimeout) e.isComponentsBaseDestroyFlag(true);
  }
}

void HpSystem::ExecuteOn(std::span<const GameEntity> entities) {
  IBattleField* field = IBattleField::Get();
  for (const GameEntity& e : entities) {
    auto* change = e.componentsBattleChangeHpComp();
    if (!change) continue;
    const float old = StatsCompEx::GetStat(e, StatFlag::Hp);
    float hp = old;
    for (float c : change->ChangeList) hp += c;
    // Opposite infinite changes cancel to no number: the hit points stay as they were.
    if (std::isnan(hp)) hp = old;
    const float maxHp = StatsCompEx::GetStat(e, StatFlag::MaxHp);
    // Clamped once, after the whole sum: 80 of 100 with +50 and -20 makes 110, so 100. A maximum
    // of 0 or less kills the unit.
    hp = std::min(std::max(hp, 0.f), maxHp);
    if (hp <= 0.f) {
      e.isComponentsBaseDestroyFlag(true);
    } else {
      if (e.isComponentsTagHeroTag() && field) {
        if (const auto* view = e.componentsBaseViewComp(); view && view->View)
          field->SetHpBar(view->View, hp, maxHp);
      }
      StatsCompEx::SetStat(e, StatFlag::Hp, hp);
    }
    // Emptied on death too, so no change is applied twice.
    change->ChangeList.clear();
  }
}

}  // namespace game
