/*
 * Holds the player's progress, draw counters and switches as members loaded from the save record.
 * Each setter changes its member and then calls SaveData, which copies all saved members back and
 * asks GameDataMgr to write. Area, chapter and player level are derived from stage and experience
 * and are not saved here.
 */
#include "data/PlayerDataInfo.h"

#include <algorithm>

#include "config/ConfigRecords.h"
#include "config/ConstKey.h"
#include "config/ConstValue.h"
#include "data/GameDataMgr.h"
#include "data/PlatformData.h"
#include "foundation/EventListenerManager.h"
#include "foundation/ListenerType.h"

namespace game {
namespace {
std::int32_t AreaOf(std::int32_t stage) { return (stage - 1) / ConstValue::AREA_STAGE_NUM + 1; }
// Stages count from 1: stage 100 gives 99 / 100 + 1 = 1, and stage 101 gives 2.
std::int32_t ChapterOf(std::int32_t stage) { return (stage - 1) / 100 + 1; }
}  // namespace

PlayerDataInfo::PlayerDataInfo(game::SaveData& save) : _save(save) {
  // Members are filled directly, because the setters would write the record while it is still
  // being read.
  _stage = save.Level;
  _playerExp = save.EXP;
  _buyCardCount = save.Draw_Soldier_Times;
  _luckyPoint = save.Draw_Soldier_Lucky;
  _lastUnlockSoldier = save.Last_Unlock_Soldier;
  _idleRewardReceivedTime = save.Offline_Claim_Point;
  _isVibrateOn = save.Shake_Switch;
  _isEffectOn = save.Effect_Switch;
  _isNotificateOn = save.Notice_Switch;
  _lastDrawSoldierLevel = save.Last_Soldier_Draw_Level;
  _area = AreaOf(Stage());
  _chapter = ChapterOf(Stage());
}

// _stage may hold more than kMaxStage; readers and the record get the limited value.
std::int32_t PlayerDataInfo::Stage() const { return std::min(_stage, kMaxStage); }

void PlayerDataInfo::SetStage(std::int32_t v) {
  _stage = v;
  _area = AreaOf(v);
  _chapter = ChapterOf(v);
  const auto& unlock = ConstantTable::NumValues(ConstKey::Unlock_Car);
  auto& trucks = GameDataMgr::Instance().PlatformData().platformList;
  // Trucks are only ever opened here, so a lower stage does not lock them again. This precedes the
  // events, so listeners see the new locks.
  for (std::size_t i = 0; i < unlock.size() && i < trucks.size(); ++i)
    if (v >= unlock[i] && trucks[i].IsLocked) trucks[i].IsLocked = false;
  auto& bus = EventListenerManager::Instance();
  bus.Trigger(ListenerType::OnChangeLevel);
  bus.Trigger(ListenerType::OnUpdateUnlockFunction);
  SaveData();
}

void PlayerDataInfo::SetPlayerExp(std::int32_t v) {
  _playerExp = v;
  SaveData();
}
void PlayerDataInfo::SetBuyCardCount(std::int32_t v) {
  _buyCardCount = v;
  SaveData();
}
void PlayerDataInfo::SetLuckyPoint(std::int32_t v) {
  _luckyPoint = v;
  // Raised after the member changes, so listeners read the new value.
  EventListenerManager::Instance().Trigger(ListenerType::OnRefreshLuckyValue);
  SaveData();
}
void PlayerDataInfo::SetLastUnlockSoldier(IntPair v) {
  _lastUnlockSoldier = v;
  SaveData();
}
void PlayerDataInfo::SetIdleRewardReceivedTime(std::int64_t v) {
  _idleRewardReceivedTime = v;
  SaveData();
}
void PlayerDataInfo::SetIsVibrateOn(bool v) {
  _isVibrateOn = v;
  SaveData();
}
void PlayerDataInfo::SetIsEffectOn(bool v) {
  _isEffectOn = v;
  SaveData();
}
void PlayerDataInfo::SetIsNotificateOn(bool v) {
  _isNotificateOn = v;
  SaveData();
}
void PlayerDataInfo::SetLastDrawSoldierLevel(std::int16_t v) {
  _lastDrawSoldierLevel = v;
  SaveData();
}

std::int32_t PlayerDataInfo::LevelForExp(std::int32_t exp) {
  std::int32_t level = 1;
  for (const auto& [key, row] : EntityData_PlayerLevelCfgMgr::Instance().Dict()) {
    // Relies on rows in rising RequiredExp order. With 0, 100 and 300 for levels 1 to 3, 250
    // experience stops at the third row and gives level 2.
    if (row.RequiredExp > exp) break;
    level = row.Level;
  }
  return level;
}

std::int32_t PlayerDataInfo::PlayerLevel() const { return LevelForExp(_playerExp); }

void PlayerDataInfo::SaveData() {
  _save.Level = Stage();
  _save.EXP = _playerExp;
  _save.Draw_Soldier_Times = _buyCardCount;
  _save.Draw_Soldier_Lucky = _luckyPoint;
  _save.Last_Unlock_Soldier = _lastUnlockSoldier;
  _save.Offline_Claim_Point = _idleRewardReceivedTime;
  _save.Shake_Switch = _isVibrateOn;
  _save.Effect_Switch = _isEffectOn;
  _save.Notice_Switch = _isNotificateOn;
  _save.Last_Soldier_Draw_Level = _lastDrawSoldierLevel;
  GameDataMgr::Instance().SaveData();
}

}  // namespace game
