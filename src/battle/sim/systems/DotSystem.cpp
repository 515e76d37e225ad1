/*
 * Gives a valid unit at most one tick per run: once its timer has run out and ticks remain, the
 * count goes up, the timer restarts and the loss goes to ChangeHpCompEx as a hit point change.
 */
#include "battle/sim/systems/DotSystem.h"

#include "battle/sim/ChangeHpCompEx.h"
#include "battle/sim/GameEntityEx.h"
#include "battle/sim/GameMatcher.h"
#include "battle/sim/StatsCompEx.h"
#include "battle/sim/systems/DmgSystem.h"

namespace game {

DotSystem::DotSystem(Contexts& contexts)
    : _group(contexts.game.GetGroup(GameMatcher::AllOf(
          {GameMatcher::ComponentsBattleDotComp(), GameMatcher::ComponentsBattleStatsComp()}))) {}

void DotSystem::Execute() {
  for (const GameEntity& e : _group.GetEntities()) {
    if (!GameEntityEx::IsValid(e)) continue;
    auto* dot = e.componentsBattleDotComp();
    // A dot that has used up its count stays on the unit and does nothing here.
    if (!TimerCompEx::CheckTimer(e, TimerFlag::DotCD) || dot->DotCurCnt >= dot->DotMaxCnt) continue;
    ++dot->DotCurCnt;
    TimerCompEx::ResetTimer(e, TimerFlag::DotCD, dot->DotCD);
    // The unit's plain stats: no buffs, no dodge, no critical hit.
    const float damage =
        DmgSystem::BaseDmg(dot->Atk, StatsCompEx::GetStat(e, StatFlag::Def), dot->IgnoreDef) *
        dot->DmgStdRate * dot->DmgUpRate * StatsCompEx::GetStat(e, StatFlag::DmgDownRate);
    // Negative because it is a loss: 70 damage after the rates at level 3 passes -210.
    ChangeHpCompEx::ChangeHp(e, -damage * static_cast<float>(dot->DotLevel));
  }
}

}  // namespace game
