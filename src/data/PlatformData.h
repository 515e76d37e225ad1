#pragma once
// The formation: six trucks built from the saved slots, with the lock rule, and their copy
// back into the record.
#include <cstdint>
#include <vector>

#include "data/TeamGroup.h"

namespace game {

class PlatformData {
 public:
  explicit PlatformData(game::SaveData& save);

  std::vector<TeamGroup> platformList;

  // Copies the trucks into the record, then writes it.
  void SaveData();
  // Copies the trucks into the record without writing.
  void CopyToRecord();

  // The index of the highest unlock stage reached: the largest i with v[i] <= stage, 0 when
  // there is none.
  static std::int32_t OpenTruckIndex(const std::vector<std::int32_t>& v, std::int32_t stage);

 private:
  game::SaveData& save_;
};

}  // namespace game
