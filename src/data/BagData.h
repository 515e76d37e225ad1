#pragma once
// The two card bags: soldier cards waiting in the bag and owned heroes on no truck. Both are
// the record's own lists, so a change is in the record at once.
#include <string>
#include <vector>

#include "data/SaveData.h"

namespace game {

class BagData {
 public:
  explicit BagData(game::SaveData& save);

  std::string _storageKey = "BagData";
  std::vector<game::SoldierData>& SoldierList;
  std::vector<game::SoldierData>& HeroList;

  // Writes the record with both bags.
  void SaveData();
};

}  // namespace game
