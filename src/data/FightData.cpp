/*
 * Loads both switches from the record on construction; each setter copies the pair back and
 * requests a write.
 */
#include "data/FightData.h"

#include "data/GameDataMgr.h"

namespace game {

FightData::FightData(game::SaveData& save)
    : _save(save), _isAutoBattle(save.Auto_Battle), _isSpeedUpBattle(save.Speedup == 2) {}

void FightData::SetIsAutoBattle(bool v) {
  _isAutoBattle = v;
  SaveData();
}

void FightData::SetIsSpeedUpBattle(bool v) {
  _isSpeedUpBattle = v;
  SaveData();
}

void FightData::SaveData() {
  _save.Auto_Battle = _isAutoBattle;
  // 2 means double speed, 1 normal; any value but 2 reads as off.
  _save.Speedup = _isSpeedUpBattle ? 2 : 1;
  GameDataMgr::Instance().SaveData();
}

}  // namespace game
