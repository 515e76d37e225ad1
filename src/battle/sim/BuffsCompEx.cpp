/*
 * Works on a unit's buff array, where the battle host translates a buff id into a slot. AddBuff
 * and RemoveBuff change a slot through SlotOf, while HasBuff and TryGetBuffAttrs walk the whole
 * array and count a slot only while its time is above 0. The damage over time is a separate
 * component that AddBuff starts and RemoveBuff takes away, so slot and component have to be
 * changed together.
 */
#include "battle/sim/BuffsCompEx.h"

#include <algorithm>
#include <cstddef>

#include "battle/sim/EntityUtil.h"
#include "battle/sim/IBattleField.h"
#include "battle/sim/StatsCompEx.h"
#include "battle/sim/ViewCompEx.h"
#include "config/ConfigRecords.h"

namespace game {
namespace {

// The unit's slot of the buff; null when the id has no slot or the unit's array is too short.
BuffData* SlotOf(const GameEntity& entity, int buffId) {
  auto* buffs = entity.componentsBattleBuffsComp();
  IBattleField* field = IBattleField::Get();
  int idx = -1;
  if (!buffs || !field || !field->TryGetBuffIdx(buffId, idx)) return nullptr;
  // Checked before indexing, as the slot number comes from the host and the array belongs to the
  // unit.
  if (idx < 0 || static_cast<std::size_t>(idx) >= buffs->Buffs.size()) return nullptr;
  return &buffs->Buffs[static_cast<std::size_t>(idx)];
}

}  // namespace

const GameEntity& BuffsCompEx::AddBuff(const GameEntity& entity, int buffId, float keepTime,
                                       const GameEntity& source) {
  BuffData* slot = SlotOf(entity, buffId);
  if (!slot) return entity;
  // Giving the buff again stacks it: with Max 3 the level goes 1, 2, 3 and then stays at 3, while
  // the time is replaced by keepTime and not added up.
  slot->BuffID = buffId;
  // A maximum below 0 counts as 0.
  slot->Level = std::max(0, std::min(slot->Level + 1, slot->Max));
  slot->Time = keepTime;

  const EntityData_BuffCfg* row = EntityData_BuffCfgMgr::Instance().GetDataById(buffId);
  // The slot is already active here; a missing row only skips the effect and the damage over time.
  if (!row) return entity;
  // A unit view has one effect for each kind from None to Dot; it is not asked to show another.
  IBattleField* field = IBattleField::Get();
  if (field && ViewCompEx::GetView(entity) && row->BuffType >= 0 &&
      row->BuffType < VarBuffExtension::ToIdx(BuffFlag::All))
    field->AddBuff(entity.componentsBaseViewComp()->View, buffId, keepTime);

  // The source's stats are copied now, so later changes to the source do not alter the running
  // damage. Replacing the component restarts the count at 0, with the level just reached.
  if (source && slot->Flag == BuffFlag::Dot) {
    Components::Battle::DotComp dot;
    dot.DotCurCnt = 0;
    dot.DotMaxCnt = row->CaromTimes;
    dot.DotLevel = slot->Level;
    dot.DotCD = row->IntervalTime;
    dot.Atk = StatsCompEx::GetStat(source, StatFlag::Atk);
    dot.DmgUpRate = StatsCompEx::GetStat(source, StatFlag::DmgUpRate);
    dot.IgnoreDef = StatsCompEx::GetStat(source, StatFlag::IgnoreDefRate);
    dot.DmgStdRate = row->SkillOutput;
    entity.ReplaceComponentsBattleDotComp(dot);
  }
  return entity;
}

void BuffsCompEx::RemoveBuff(const GameEntity& entity, int buffId) {
  BuffData* slot = SlotOf(entity, buffId);
  if (!slot) return;
  // BuffID, Flag and Max stay, so the same slot can take the buff again.
  slot->Level = 0;
  slot->Time = 0.f;
  if (slot->Flag == BuffFlag::Dot && entity.hasComponentsBattleDotComp())
    entity.RemoveComponentsBattleDotComp();
}

bool BuffsCompEx::HasBuff(const GameEntity& entity, BuffFlag flag) {
  const auto* buffs = entity.componentsBattleBuffsComp();
  if (!buffs) return false;
  return std::any_of(buffs->Buffs.begin(), buffs->Buffs.end(),
                     [flag](const BuffData& b) { return b.Flag == flag && b.Time > 0.f; });
}

bool BuffsCompEx::TryGetBuffAttrs(const GameEntity& entity, std::span<float> attrs) {
  std::fill(attrs.begin(), attrs.end(), 0.f);
  const auto* stats = entity.componentsBattleStatsComp();
  if (!stats) return false;
  // Copies no more than both sides hold: 10 stats into 12 attrs leave the last two at the 0 filled
  // in above. The stats go in first because the buffs are added on top of them.
  std::copy_n(stats->Vars.begin(), std::min(stats->Vars.size(), attrs.size()), attrs.begin());
  if (const auto* buffs = entity.componentsBattleBuffsComp()) {
    for (const BuffData& b : buffs->Buffs) {
      if (!(b.Time > 0.f)) continue;
      if (const auto* row = EntityData_BuffCfgMgr::Instance().GetDataById(b.BuffID))
        EntityUtil::AddAttr(row->Attrs, b.Level, attrs);
    }
  }
  return true;
}

}  // namespace game
