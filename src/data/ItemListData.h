#pragma once
// The inventory: every currency and countable item by id, with the grant and spend rules by
// item type, their top-bar events and the record writes.
#include <cstdint>
#include <vector>

#include "data/ItemData.h"
#include "config/OrderedDict.h"
#include "data/SaveData.h"

namespace game {

class ItemListData {
 public:
  explicit ItemListData(game::SaveData& save);

  // Player levels whose level reward was taken: the record's own list.
  std::vector<std::int32_t>& LevelRewardRecord;

  OrderedDict<std::int32_t, ItemData>& ItemList() { return _itemList; }
  const OrderedDict<std::int32_t, ItemData>& ItemList() const { return _itemList; }

  // Copies the inventory into the record, then writes it.
  void SaveData();

  std::int64_t GetItemNum(std::int32_t id) const;
  std::int64_t GetMoneyNum() const;
  std::int64_t GetGemNum() const;
  std::int64_t GetHonorNum() const;

  // Grants num of an item by its type. Returns the stored plain items granted. A negative
  // amount or an unknown id grants nothing.
  std::vector<ItemData> AddItemNum(std::int32_t id, std::int64_t num = 1, bool isSave = true,
                                   bool playEffect = true);
  // Adds num to the held count (creating the entry); nothing for 0 or a negative num.
  void AddItemById(std::int32_t id, std::int64_t num = 1);
  // Merges (id, num) into a list of items.
  static void AddItemNumToList(std::vector<ItemData>& list, std::int32_t id, std::int64_t num = 1);
  // Spends num; false (and nothing raised or written) when the item is unknown, the amount
  // negative or the balance short.
  bool DelItemNum(std::int32_t id, std::int32_t num);

  // The player experience of a new card, granted at once.
  std::int32_t AddPlayerExp(std::int32_t type, std::int32_t id, std::int32_t lv);

  void RecordLevelReward(std::int32_t lv);
  bool IsCollectLevelReward(std::int32_t lv) const;

 private:
  std::int32_t GrantHeroCard(std::int32_t heroId, std::int64_t num);

  game::SaveData& save_;
  OrderedDict<std::int32_t, ItemData> _itemList;
};

}  // namespace game
