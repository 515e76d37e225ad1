#pragma once
// One soldier grid of a truck, or a card dragged out of the card bag (truck and grid -1).
#include <cstdint>

#include "data/SaveData.h"

namespace game {

struct EntityData_SoldierLevelUpCfg;

class GridData {
 public:
  GridData();
  explicit GridData(const game::SoldierData& soldierData);
  GridData(std::int32_t team, std::int32_t gird, const game::SoldierData& soldierData);

  std::int32_t TeamId = -1;
  std::int32_t GridId = -1;
  game::SoldierData SoldierData;
  bool NeedRest = true;

  void ClearSoldierData();
  void UpdateSoldierData(const game::SoldierData& soldier);
  // Soldier figures of the grid: defaltvalue for a hero-typed or empty card, else the
  // Number of its level row (defaltvalue when there is none).
  std::int32_t GetSoldierLevelUpCfg(std::int32_t defaltvalue) const;

  // The SoldierLevelUp row of a soldier at a level: the row whose RelateId is the soldier's
  // Level_Up code; null when the soldier or the row is missing.
  static const EntityData_SoldierLevelUpCfg* FindLevelUpRow(std::int32_t soldierId,
                                                            std::int32_t level);
};

}  // namespace game
