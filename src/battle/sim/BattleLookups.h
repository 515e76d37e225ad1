#pragma once
// The tables that stat building reads, grouped once by unit: level rows by soldier and hero,
// star rows by hero, and each buff row's slot in a unit's buff array (its place in the Buff
// table). The battle host owns one and builds it when it starts.
#include <map>
#include <unordered_map>

#include "config/ConfigRecords.h"

namespace game {

class BattleLookups {
 public:
  // Level and star rows are grouped on the first build only; buff slots every time. A unit
  // whose level code has no rows gets an empty map; a second row for the same level of one
  // unit is refused with an error.
  void Build();

  bool TryGetBuffIdx(int buffId, int& idx) const;
  int BuffSlotCount() const { return static_cast<int>(_buffCvt.size()); }
  // The row, or null when the unit or the level has none.
  const EntityData_SoldierLevelUpCfg* TryGetSdLvData(int configID, int Lv) const;
  const EntityData_HeroLevelUpCfg* TryGetHeroLvData(int configID, int Lv) const;
  const EntityData_HeroStarUpCfg* TryGetHeroStarData(int configID, int star) const;

 private:
  template <class Row>
  using ByUnit = std::unordered_map<int, std::map<int, Row>>;

  ByUnit<EntityData_SoldierLevelUpCfg> _soldierLvUp;
  ByUnit<EntityData_HeroLevelUpCfg> _heroLvUp;
  ByUnit<EntityData_HeroStarUpCfg> _heroStarUp;
  std::unordered_map<int, int> _buffCvt;
};

}  // namespace game
