#pragma once
// Whether the first real-money purchase has happened (0 before, 2 after; only rises).
#include <cstdint>

#include "data/SaveData.h"

namespace game {

class FirstRechargeData {
 public:
  explicit FirstRechargeData(game::SaveData& save);

  std::int32_t state = 0;

  // state 1: a purchase was made (stored as 2, the hero is sent); 2: taken. RA: hero soon.
  void UpdateState(std::int32_t newState, bool RA);

 private:
  void SaveData();

  game::SaveData& save_;
};

}  // namespace game
