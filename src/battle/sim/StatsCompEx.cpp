/*
 * Gives bounds-checked access to the stat and timer arrays of a unit, addressed by flag. Reads and
 * writes go through StatSlot and TimerSlot, whose null result stands for a missing component or
 * slot. A stat write is also sent to the handlers on the unit's dispatcher, while a timer write is
 * silent.
 */
#include "battle/sim/StatsCompEx.h"

#include <cstddef>

#include "foundation/StatEvent.h"

namespace game {
namespace {

float* StatSlot(const GameEntity& entity, StatFlag flag) {
  auto* stats = entity.componentsBattleStatsComp();
  // A negative index converts to a huge unsigned one, so the single size test below rejects both
  // ends.
  const auto i = static_cast<std::size_t>(VarFlagExtension::ToIdx(flag));
  return stats && i < stats->Vars.size() ? &stats->Vars[i] : nullptr;
}

float* TimerSlot(const GameEntity& entity, TimerFlag flag) {
  auto* timers = entity.componentsBaseTimerComp();
  const auto i = static_cast<std::size_t>(TimerFlagEx::ToIdx(flag));
  return timers && i < timers->Timers.size() ? &timers->Timers[i] : nullptr;
}

EventDispatcher* DispatcherOf(const GameEntity& entity) {
  auto* stats = entity.componentsBattleStatsComp();
  return stats ? stats->EventDispatcher.get() : nullptr;
}

}  // namespace

float StatsCompEx::GetStat(const GameEntity& entity, StatFlag flag) {
  const float* v = StatSlot(entity, flag);
  return v ? *v : 0.f;
}

const GameEntity& StatsCompEx::SetStat(const GameEntity& entity, StatFlag flag, float value) {
  float* v = StatSlot(entity, flag);
  if (!v) return entity;
  *v = value;
  // Sent after the store, so a handler that reads the stat back gets the new value. It is sent
  // even when the value did not change.
  StatEventEx::NotifyStatChange(entity, flag, value);
  return entity;
}

float StatsCompEx::HpRatio(const GameEntity& entity) {
  const float max = GetStat(entity, StatFlag::MaxHp);
  return max > 0.f ? GetStat(entity, StatFlag::Hp) / max : 0.f;
}

void StatEventEx::NotifyStatChange(const GameEntity& entity, StatFlag flag, float value) {
  if (EventDispatcher* d = DispatcherOf(entity))
    d->Send(StatEvent::Change, StatChangeData{flag, value});
}

void StatEventEx::AddStatHandler(const GameEntity& entity,
                                 const EventHandler<StatChangeData>& handler) {
  // Without stats or a dispatcher the handler is not kept, so it must be added after the unit has
  // both.
  if (EventDispatcher* d = DispatcherOf(entity)) d->AddHandler(StatEvent::Change, handler);
}

void StatEventEx::RemoveStatHandler(const GameEntity& entity,
                                    const EventHandler<StatChangeData>& handler) {
  if (EventDispatcher* d = DispatcherOf(entity)) d->RemoveHandler(StatEvent::Change, handler);
}

void TimerCompEx::ResetTimer(const GameEntity& entity, TimerFlag flag, float value) {
  float* t = TimerSlot(entity, flag);
  if (!t) return;
  if (value < 0.f)
    value =
        flag == TimerFlag::AtkCD ? 1.f / StatsCompEx::GetStat(entity, StatFlag::AttackSpeed) : 0.f;
  *t = value;
}

bool TimerCompEx::CheckTimer(const GameEntity& entity, TimerFlag flag) {
  const float* t = TimerSlot(entity, flag);
  // A missing timer counts as not run out, so an entity without timers does not pass as ready.
  return t && *t <= 0.f;
}

}  // namespace game
