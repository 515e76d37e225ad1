#pragma once
// The two battle switches: auto battle and double speed.
#include "data/SaveData.h"

namespace game {

class FightData {
 public:
  explicit FightData(game::SaveData& save);

  bool IsAutoBattle() const { return _isAutoBattle; }
  bool IsSpeedUpBattle() const { return _isSpeedUpBattle; }
  // Each stores the switch and writes the record.
  void SetIsAutoBattle(bool v);
  void SetIsSpeedUpBattle(bool v);

 private:
  void SaveData();

  game::SaveData& _save;
  bool _isAutoBattle = false;
  bool _isSpeedUpBattle = false;
};

}  // namespace game
