#pragma once
// Reading and writing a unit's stats and timers, and the unit's stat event.
#include "battle/sim/GameEntity.h"
#include "battle/sim/StatFlag.h"
#include "foundation/EventDispatcher.h"
#include "foundation/EventPayloads.h"

namespace game {

struct StatsCompEx {
  // The stat; 0 for an entity without stats.
  static float GetStat(const GameEntity& entity, StatFlag flag);
  // Stores the stat and announces it on the unit's dispatcher (StatEventEx). An entity
  // without stats is left alone.
  static const GameEntity& SetStat(const GameEntity& entity, StatFlag flag, float value);
  // Hit points as a share of the maximum, for ordering units: 0 when the maximum is 0 or
  // less (never NaN).
  static float HpRatio(const GameEntity& entity);
};

struct StatEventEx {
  // Sends StatEvent::Change with the stat and its value on the unit's own dispatcher.
  static void NotifyStatChange(const GameEntity& entity, StatFlag flag, float value);
  static void AddStatHandler(const GameEntity& entity, const EventHandler<StatChangeData>& handler);
  static void RemoveStatHandler(const GameEntity& entity,
                                const EventHandler<StatChangeData>& handler);
};

struct TimerCompEx {
  // A negative value sets the default: 1 / AttackSpeed for AtkCD, 0 for the others.
  static void ResetTimer(const GameEntity& entity, TimerFlag flag, float value);
  // The entity has timers and this one has run out.
  static bool CheckTimer(const GameEntity& entity, TimerFlag flag);
};

}  // namespace game
