#pragma once
// One inventory entry: an item id and its count, capped at ConstValue::ITEM_MAXNUM.
#include <cstdint>

namespace game {

struct EntityData_ItemCfg;

class ItemData {
 public:
  ItemData(std::int32_t id, std::int64_t num);

  std::int32_t ItemId = 0;

  std::int64_t Num() const { return _num; }
  // Stores the smaller of the value and the cap.
  void SetNum(std::int64_t value);
  // The item's row, fetched on first use; null when the table lacks the id.
  const EntityData_ItemCfg* ItemCfg() const;

 private:
  std::int64_t _num = 0;
  mutable const EntityData_ItemCfg* _cfg = nullptr;
};

}  // namespace game
