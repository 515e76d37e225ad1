/*
 * Collects hit point changes in a list on the unit instead of applying them. Each accepted change
 * is appended, the component is replaced to signal it, and the event goes out last, when the queue
 * already holds the change.
 */
#include "battle/sim/ChangeHpCompEx.h"

#include <cmath>

#include "battle/sim/GameEntityEx.h"
#include "battle/sim/IBattleField.h"
#include "engine/core/Log.h"
#include "foundation/EventPayloads.h"
#include "foundation/GlobalEvent.h"

namespace game {

const GameEntity& ChangeHpCompEx::ChangeHp(const GameEntity& entity, float change) {
  if (!GameEntityEx::IsValid(entity)) return entity;
  // NaN would turn any hit point sum it enters into NaN, so it is stopped before it is queued.
  if (std::isnan(change)) {
    engine::Log::Error("battle: a hit point change that is not a number is dropped");
    return entity;
  }
  using Comp = Components::Battle::ChangeHpComp;
  if (!entity.hasComponentsBattleChangeHpComp()) {
    // The pooled object keeps its list's capacity from earlier battles.
    Comp* fresh = entity.PooledComponent<Comp>(GameComponentsLookup::ComponentsBattleChangeHpComp);
    // Removes changes left in the reused list, which would otherwise count for this unit.
    fresh->ChangeList.clear();
    fresh->Dirty = true;
    entity.AddComponentsBattleChangeHpComp(*fresh);
  }
  Comp* comp = entity.componentsBattleChangeHpComp();
  comp->ChangeList.push_back(change);
  comp->Dirty = true;
  entity.ReplaceComponentsBattleChangeHpComp(*comp);  // wakes the hit point system again
  if (IBattleField* field = IBattleField::Get())
    field->Send(GlobalEvent::ChangeHp, ChangeHpData{entity.handle(), change});
  return entity;
}

}  // namespace game
