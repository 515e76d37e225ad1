#pragma once
// One offer of the shop with its purchase count and limits.
#include <cstdint>

namespace game {

struct ShopItemData {
  std::int32_t id = 0;
  std::int32_t eventid = 0;  // shop section: 2 gem packs, 3 cash packs
  std::int32_t buycount = 0;
  bool isOnline = false;
  std::int64_t lastbuytime = 0;  // memory only
  std::int64_t nextbuytime = 0;  // memory only; 0 until set
  bool fristDouble = false;
  std::int32_t limited = 0;  // 1 once ever, 2 once a day, else no limit

  // Shown and buyable: online and not a once-ever offer already bought.
  bool IsAvailable() const { return isOnline && !(limited == 1 && buycount > 0); }
};

}  // namespace game
