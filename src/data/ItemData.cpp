/*
 * Caps an item's count on every store and caches its config row; a failed lookup stays null and is
 * tried again.
 */
#include "data/ItemData.h"

#include <algorithm>

#include "config/ConfigRecords.h"
#include "config/ConstValue.h"

namespace game {

ItemData::ItemData(std::int32_t id, std::int64_t num) : ItemId(id) { SetNum(num); }

// Only the upper end is limited; a negative value is stored unchanged.
void ItemData::SetNum(std::int64_t value) { _num = std::min(value, ConstValue::ITEM_MAXNUM); }

const EntityData_ItemCfg* ItemData::ItemCfg() const {
  if (!_cfg) _cfg = EntityData_ItemCfgMgr::Instance().GetDataById(ItemId);
  return _cfg;
}

}  // namespace game
