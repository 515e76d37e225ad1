/*
 * Each run steps the positive buff times, and a buff's end steps run in the one frame where its
 * time reaches 0.
 */
#include "battle/sim/systems/UpdateBuffSystem.h"

#include <algorithm>

#include "battle/sim/GameMatcher.h"
#include "engine/core/Time.h"

namespace game {

UpdateBuffSystem::UpdateBuffSystem(Contexts& contexts)
    : _group(contexts.game.GetGroup(GameMatcher::ComponentsBattleBuffsComp())) {}

void UpdateBuffSystem::Execute() {
  const float dt = engine::Time::deltaTime();
  for (const GameEntity& e : _group.GetEntities()) {
    for (BuffData& b : e.componentsBattleBuffsComp()->Buffs) {
      // Entries already at 0 are passed over, so the ending is not repeated.
      if (!(b.Time > 0.f)) continue;
      b.Time = std::max(b.Time - dt, 0.f);
      if (b.Time > 0.f) continue;
      b.Level = 0;
      // The entity stays in _group, which is chosen by the buffs component alone.
      if (b.Flag == BuffFlag::Dot && e.hasComponentsBattleDotComp())
        e.RemoveComponentsBattleDotComp();
    }
  }
}

}  // namespace game
