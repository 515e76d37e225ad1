#pragma once
// The player: stage with area and chapter, experience and level, recruit counters, the newest
// unlocked soldier, the idle-reward claim time, unlocked cards and the settings switches.
// Every setter except Stage, Area and Chapter stores the value and writes the record.
#include <cstdint>
#include <vector>

#include "data/SaveData.h"

namespace game {

class PlayerDataInfo {
 public:
  static constexpr std::int32_t kMaxStage = 1000;

  explicit PlayerDataInfo(game::SaveData& save);

  // The next stage to fight, read as at most 1000.
  std::int32_t Stage() const;
  // Stores the stage, derives area and chapter, opens the trucks it reaches, raises
  // "OnChangeLevel" and "OnUpdateUnlockFunction" and writes the record.
  void SetStage(std::int32_t v);

  std::int32_t Area() const { return _area; }
  void SetArea(std::int32_t v) { _area = v; }
  std::int32_t Chapter() const { return _chapter; }
  void SetChapter(std::int32_t v) { _chapter = v; }

  std::int32_t PlayerExp() const { return _playerExp; }
  void SetPlayerExp(std::int32_t v);
  std::int32_t BuyCardCount() const { return _buyCardCount; }
  void SetBuyCardCount(std::int32_t v);
  std::int32_t LuckyPoint() const { return _luckyPoint; }
  // Raises "OnRefreshLuckyValue" before writing.
  void SetLuckyPoint(std::int32_t v);
  IntPair LastUnlockSoldier() const { return _lastUnlockSoldier; }
  void SetLastUnlockSoldier(IntPair v);
  std::int64_t IdleRewardReceivedTime() const { return _idleRewardReceivedTime; }
  void SetIdleRewardReceivedTime(std::int64_t v);
  bool IsVibrateOn() const { return _isVibrateOn; }
  void SetIsVibrateOn(bool v);
  bool IsEffectOn() const { return _isEffectOn; }
  void SetIsEffectOn(bool v);
  bool IsNotificateOn() const { return _isNotificateOn; }
  void SetIsNotificateOn(bool v);
  std::int16_t LastDrawSoldierLevel() const { return _lastDrawSoldierLevel; }
  void SetLastDrawSoldierLevel(std::int16_t v);

  // The record's own lists.
  std::vector<std::int32_t>& UnlockSoldierList() { return _save.Unlock_Soldiers; }
  std::vector<std::int32_t>& UnlockHeroList() { return _save.Unlock_Heroes_New; }

  // The level of the last PlayerLevel row (table order) whose RequiredExp the experience
  // reaches, stopping at the first row above it; 1 when none.
  std::int32_t PlayerLevel() const;
  static std::int32_t LevelForExp(std::int32_t exp);

  // Copies every saved property into the record (the stage as at most 1000), then writes it.
  void SaveData();

 private:
  game::SaveData& _save;
  std::int32_t _stage = 1;
  std::int32_t _area = 1;
  std::int32_t _chapter = 1;
  std::int32_t _playerExp = 0;
  std::int32_t _buyCardCount = 0;
  std::int32_t _luckyPoint = 0;
  IntPair _lastUnlockSoldier;
  std::int64_t _idleRewardReceivedTime = 0;
  bool _isVibrateOn = true;
  bool _isEffectOn = true;
  bool _isNotificateOn = true;
  std::int16_t _lastDrawSoldierLevel = 0;
};

}  // namespace game
