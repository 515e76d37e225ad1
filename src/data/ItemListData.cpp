/*
 * Keeps item counts in memory, loaded from the save record and copied back by SaveData. A grant
 * looks up the item's row and lets its type decide: cards and boxes are handed on to GameDataMgr
 * as heroes, soldiers and experience, while other types raise a count here. The count changes
 * first, the record is written next, and the top-bar events follow. A spend changes the count,
 * raises its events and then writes. The screens are optional services, so a grant goes through
 * without them.
 */
#include "data/ItemListData.h"

#include <algorithm>
#include <limits>
#include <string>

#include "config/ConfigRecords.h"
#include "config/ConstValue.h"
#include "config/SheetGenCommonFunc.h"
#include "data/BattlePassData.h"
#include "data/DailyQuestData.h"
#include "data/GameDataMgr.h"
#include "data/IBoardService.h"
#include "data/IDrawService.h"
#include "data/UIHelp.h"
#include "engine/core/Log.h"
#include "foundation/EventListenerManager.h"
#include "foundation/ListenerType.h"

namespace game {
namespace {

constexpr std::int32_t kTypeCash = 1;
constexpr std::int32_t kTypeGem = 2;
constexpr std::int32_t kTypeHeroCard = 3;
constexpr std::int32_t kTypeHonor = 4;
constexpr std::int32_t kTypeSoldierCard = 5;
constexpr std::int32_t kTypePass = 7;
constexpr std::int32_t kTypeHeroBox = 8;
constexpr std::int32_t kTypeSoldierBox = 9;

void Raise(std::string_view name) { EventListenerManager::Instance().Trigger(name); }
void Raise(std::string_view name, std::int64_t amount) {
  EventListenerManager::Instance().Trigger(name, EventArgs::Of(amount));
}

// Screens and quests take 32-bit amounts while grants are 64-bit. 3000000000 becomes 2147483647
// here, where a plain cast would give a negative number.
std::int32_t ClampToInt32(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// The id in an item's ExtValue, or 0 when it is not a number.
std::int32_t ExtId(const EntityData_ItemCfg& row) {
  auto v = SheetGenCommonFunc::ParseInt(row.ExtValue);
  return v ? *v : 0;
}

// The weighted entries of a box: "|"-separated lists of ";"-separated integers, each with at
// least `width` values. Malformed entries are skipped with a warning.
std::vector<std::vector<std::int32_t>> BoxEntries(const EntityData_ItemCfg& row,
                                                  std::size_t width) {
  std::vector<std::vector<std::int32_t>> out;
  auto parts = SheetGenCommonFunc::GetListString(row.ExtValue, '|');
  if (!parts) return out;
  for (const auto& part : *parts) {
    auto values = SheetGenCommonFunc::GetListInt(part, ';');
    // With width 3, "5;1;20|7;2" yields only {5, 1, 20}: the second entry has two values and is
    // skipped. Entries longer than width are kept whole.
    if (!values || values->size() < width) {
      engine::Log::Warning("[ItemListData] item " + std::to_string(row.Id) +
                           ": skipped box entry '" + part + "'");
      continue;
    }
    out.push_back(std::move(*values));
  }
  return out;
}

// A box's entries as weighted picks: id and count first, then the weight and the level at
// the given places (no level when levelAt is negative). Empty, with an error, without entries.
std::vector<UIHelp::RewardWeight> BoxWeights(const EntityData_ItemCfg& row, std::size_t width,
                                             std::size_t weightAt, int levelAt) {
  std::vector<UIHelp::RewardWeight> weights;
  // The width must be larger than weightAt and levelAt, as the places are read without a further
  // check. For a hero box, {5, 1, 20} becomes id 5, weight 20, count 1, level 0.
  for (const auto& v : BoxEntries(row, width))
    weights.push_back({v[0], static_cast<float>(v[weightAt]), v[1],
                       levelAt < 0 ? 0 : v[static_cast<std::size_t>(levelAt)]});
  if (weights.empty())
    engine::Log::Error("[ItemListData] box " + std::to_string(row.Id) + " has no entries");
  return weights;
}

}  // namespace

// LevelRewardRecord and save_ both refer into the given record, so the record must outlive this
// object.
ItemListData::ItemListData(game::SaveData& save)
    : LevelRewardRecord(save.Player_Level_Reward), save_(save) {
  // Entries are keyed by their own ID field, not by the saved map's key, and each count passes
  // through the cap again.
  for (const auto& [key, entry] : save.Item_List)
    _itemList.Set(entry.ID, ItemData(entry.ID, entry.Cnt));
}

void ItemListData::SaveData() {
  // The three currencies are written twice, to their own fields and within Item_List. Loading here
  // reads only Item_List.
  save_.Cash = GetItemNum(ConstValue::ITEM_MONEY);
  save_.Gem = GetItemNum(ConstValue::ITEM_GEM);
  save_.Badge = GetItemNum(ConstValue::ITEM_HONOR);
  save_.Item_List.clear();
  for (const auto& [id, item] : _itemList)
    save_.Item_List.Set(item.ItemId, {item.ItemId, item.Num()});
  GameDataMgr::Instance().SaveData();
}

// An item that was never held counts as 0, the same as one spent down to nothing.
std::int64_t ItemListData::GetItemNum(std::int32_t id) const {
  const ItemData* item = _itemList.find(id);
  return item ? item->Num() : 0;
}
std::int64_t ItemListData::GetMoneyNum() const { return GetItemNum(ConstValue::ITEM_MONEY); }
std::int64_t ItemListData::GetGemNum() const { return GetItemNum(ConstValue::ITEM_GEM); }
std::int64_t ItemListData::GetHonorNum() const { return GetItemNum(ConstValue::ITEM_HONOR); }

void ItemListData::AddItemById(std::int32_t id, std::int64_t num) {
  if (num <= 0) return;
  if (ItemData* item = _itemList.find(id)) {
    const std::int64_t held = item->Num();
    // Comparing against the cap minus num avoids a sum that could overflow. With a cap of 1000,
    // 990 held and 20 granted, 990 > 980 holds and the count becomes 1000.
    item->SetNum(held > ConstValue::ITEM_MAXNUM - num ? ConstValue::ITEM_MAXNUM : held + num);
  } else {
    _itemList.Set(id, ItemData(id, num));
  }
}

// An id already in the list keeps its place and gets the sum, limited by SetNum; a new id goes to
// the end.
void ItemListData::AddItemNumToList(std::vector<ItemData>& list, std::int32_t id,
                                    std::int64_t num) {
  for (auto& item : list) {
    if (item.ItemId == id) {
      item.SetNum(item.Num() + num);
      return;
    }
  }
  list.emplace_back(id, num);
}

std::int32_t ItemListData::GrantHeroCard(std::int32_t heroId, std::int64_t num) {
  auto& mgr = GameDataMgr::Instance();
  std::int32_t e = 0;
  // Experience is given only for a hero not yet held, recognised by soldierId 0. This must be
  // asked before the cards are added, because afterwards the hero would already count as held. The
  // return value is that experience, or 0.
  if (mgr.GetHeroData(heroId).soldierId == 0) e = mgr.AddPlayerExp(0, heroId, 0);
  for (std::int64_t i = 0; i < num; ++i)
    mgr.AddHeroData({heroId, SoldierType::Soldier, 1, 0, 0, false});
  return e;
}

// Works in two passes over the item type: the first hands out the contents, the second raises the
// top-bar events once the count is stored. The returned list is filled only by the default case,
// so cards, boxes and pass items return it empty.
std::vector<ItemData> ItemListData::AddItemNum(std::int32_t id, std::int64_t num, bool isSave,
                                               bool playEffect) {
  std::vector<ItemData> result;
  const auto* row = EntityData_ItemCfgMgr::Instance().GetDataById(id);
  if (!row) {
    engine::Log::Warning("[ItemListData] no item row " + std::to_string(id) + "; nothing granted");
    return result;
  }
  if (num < 0) {
    engine::Log::Warning("[ItemListData] refused a negative grant of item " + std::to_string(id));
    return result;
  }
  auto& mgr = GameDataMgr::Instance();
  // Cards, boxes, experience and quest progress all go into the grant's one write.
  GameDataMgr::SaveScope grant;
  // The amount to add to this inventory. It stays 0 for cards and boxes, whose contents are
  // granted instead, and AddItemById then does nothing.
  std::int64_t a = 0;
  switch (row->Type) {
    case kTypeHeroCard: {
      const std::int32_t h = ExtId(*row);
      // The hero is checked before anything is granted, so a bad id leaves the player's data as it
      // was.
      if (!EntityData_HeroCfgMgr::Instance().GetDataByID(h)) {
        engine::Log::Error("[ItemListData] item " + std::to_string(id) + " names no hero");
        return result;
      }
      const std::int32_t e = GrantHeroCard(h, num);
      // The cards are already granted here. The experience effect waits in the callback until the
      // reveal closes, so e is captured by value.
      if (IDrawService* draw = IDrawService::Get())
        draw->ShowHeroReveal(
            h, [e] { UIHelp::ShowPlayerExpEffect(e); }, ClampToInt32(num));
      break;
    }
    case kTypeSoldierCard: {
      const std::int32_t s = ExtId(*row);
      if (!EntityData_SoldierCfgMgr::Instance().GetDataByID(s)) {
        engine::Log::Error("[ItemListData] item " + std::to_string(id) + " names no soldier");
        return result;
      }
      // Experience is added once for the whole grant, unlike in the soldier box, where it is added
      // per card. A num of 3 makes one AddPlayerExp call and three GetASoldierById calls.
      const std::int32_t e = mgr.AddPlayerExp(1, s, 1);
      for (std::int64_t i = 0; i < num; ++i) mgr.GetASoldierById(s, 1);
      if (IBoardService* board = IBoardService::Get())
        board->ShowSoldierGet({false, {{s, ClampToInt32(num)}}, e});
      mgr.DailyQuestData().UpdateState(QuestType::GetSoldier, ClampToInt32(num));
      break;
    }
    case kTypePass:
      // Only ITEM_PASS feeds the battle pass; another item of this type is just counted.
      if (id == ConstValue::ITEM_PASS) mgr.BattlePassData().AddExp(ClampToInt32(num));
      a = num;
      break;
    case kTypeHeroBox: {
      // Entries (hero id, count, weight).
      const auto weights = BoxWeights(*row, 3, 2, -1);
      // Leaves the switch rather than the method, so the save below still runs when isSave is set.
      if (weights.empty()) break;
      // Each box is its own draw: a num of 3 picks three times and opens the result screen for
      // each valid pick.
      for (std::int64_t i = 0; i < num; ++i) {
        const UIHelp::RewardWeight pick = UIHelp::RandomIndex(weights);
        if (!EntityData_HeroCfgMgr::Instance().GetDataByID(pick.id)) {
          engine::Log::Error("[ItemListData] hero box " + std::to_string(id) + " names no hero " +
                             std::to_string(pick.id));
          continue;
        }
        // Each pick is shown with the experience of its own grant.
        const std::int32_t e = GrantHeroCard(pick.id, std::max(pick.num, 0));
        if (IDrawService* draw = IDrawService::Get())
          draw->ShowCardResult({true, pick.id, 1}, e, pick.num);
      }
      break;
    }
    case kTypeSoldierBox: {
      // Entries (soldier id, count, level, weight).
      const auto weights = BoxWeights(*row, 4, 3, 2);
      if (weights.empty()) break;
      // Adds up the picks per soldier so the screen lists each one once. Picks of 2 of soldier 12,
      // 1 of soldier 15 and 3 of soldier 12 give 12 with 5 and 15 with 1, and t is 6.
      OrderedDict<std::int32_t, std::int32_t> amounts;
      std::int32_t t = 0;
      std::int32_t e = 0;
      for (std::int64_t i = 0; i < num; ++i) {
        const UIHelp::RewardWeight pick = UIHelp::RandomIndex(weights);
        if (pick.num <= 0) continue;
        if (!EntityData_SoldierCfgMgr::Instance().GetDataByID(pick.id)) {
          engine::Log::Error("[ItemListData] soldier box " + std::to_string(id) +
                             " names no soldier " + std::to_string(pick.id));
          continue;
        }
        for (std::int32_t c = 0; c < pick.num; ++c) {
          // Experience depends on the level in the box entry and is summed over the cards, so e is
          // the total shown for all boxes together.
          e += mgr.AddPlayerExp(1, pick.id, pick.level);
          mgr.GetASoldierById(pick.id, pick.level);
        }
        amounts[pick.id] += pick.num;
        t += pick.num;
      }
      // One request covers every box of the grant, and playEffect decides whether the box
      // animation is shown.
      SoldierGetRequest request{playEffect, {}, e};
      for (const auto& [soldier, amount] : amounts) request.soldier.emplace_back(soldier, amount);
      if (IBoardService* board = IBoardService::Get()) board->ShowSoldierGet(request);
      mgr.DailyQuestData().UpdateState(QuestType::GetSoldier, t);
      mgr.DailyQuestData().UpdateState(QuestType::GetRareSoldier, t);
      break;
    }
    default:
      // The returned entry tells the amount granted, not the rise in the balance. With a cap of
      // 100, 95 held and 10 granted, it says 10 although the balance rises by 5.
      AddItemNumToList(result, id, num);
      a = num;
      break;
  }

  // Must come before the events below, so that a listener reading the balance finds the new one.
  AddItemById(id, a);
  // Without isSave the new count stays in memory until a later SaveData of this class copies it to
  // the record.
  if (isSave) SaveData();

  switch (row->Type) {
    case kTypeCash:
      // The text refresh is raised even when playEffect is off; only the change effect depends on
      // it.
      Raise(ListenerType::OnRefreshMoneyText);
      if (playEffect) Raise(ListenerType::OnTopLayerGoldChangeEff, num);
      break;
    case kTypeGem:
      Raise(ListenerType::OnRefreshGemText);
      if (playEffect) Raise(ListenerType::OnTopLayerGemChangeEff, num);
      break;
    case kTypeHonor:
      if (playEffect) Raise(ListenerType::OnTopLayerExpChangeEff, num);
      break;
    case kTypePass:
      // Raised regardless of playEffect, unlike the currency effects.
      if (id == ConstValue::ITEM_PASS) Raise(ListenerType::OnTopLayerPassExpChangeEff, num);
      break;
    default:
      break;
  }
  return result;
}

bool ItemListData::DelItemNum(std::int32_t id, std::int32_t num) {
  const auto* row = EntityData_ItemCfgMgr::Instance().GetDataById(id);
  if (!row) return false;
  if (num < 0) {
    engine::Log::Warning("[ItemListData] refused a negative spend of item " + std::to_string(id));
    return false;
  }
  ItemData* item = _itemList.find(id);
  // A spend is all or nothing. Spending 0 succeeds for an item that has an entry, even at count 0,
  // but fails for one without.
  if (!item || item->Num() < static_cast<std::int64_t>(num)) return false;
  item->SetNum(item->Num() - num);

  // Listeners of the change events get a signed amount: a spend of 30 arrives as -30.
  const std::int64_t change = -static_cast<std::int64_t>(num);
  switch (row->Type) {
    case kTypeCash:
      Raise(ListenerType::OnRefreshMoneyText);
      Raise(ListenerType::OnTopLayerGoldChangeEff, change);
      break;
    case kTypeGem:
      Raise(ListenerType::OnRefreshGemText);
      Raise(ListenerType::OnTopLayerGemChangeEff, change);
      break;
    case kTypeHonor:
      Raise(ListenerType::OnTopLayerExpChangeEff, change);
      break;
    default:
      break;
  }
  SaveData();
  return true;
}

std::int32_t ItemListData::AddPlayerExp(std::int32_t type, std::int32_t id, std::int32_t lv) {
  return GameDataMgr::Instance().AddPlayerExp(type, id, lv);
}

void ItemListData::RecordLevelReward(std::int32_t lv) {
  // The push goes straight into the record's own list, so SaveData has nothing to copy for it. A
  // level already recorded is not added twice, but the record is still written.
  if (!IsCollectLevelReward(lv)) LevelRewardRecord.push_back(lv);
  SaveData();
}

bool ItemListData::IsCollectLevelReward(std::int32_t lv) const {
  return std::find(LevelRewardRecord.begin(), LevelRewardRecord.end(), lv) !=
         LevelRewardRecord.end();
}

}  // namespace game
