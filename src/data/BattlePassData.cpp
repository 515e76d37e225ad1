/*
 * Keeps the state of one battle pass season: its level, experience, premium flag and the claim
 * marks of each level. GetCurSeason picks the season by the clock, and IsLaterSeason decides
 * whether it replaces the held one through StartSeason. Changes are made on the members and the
 * level items, then SaveData copies them into the shared save record. The season is checked again
 * in AddExp and GetBattlePassItems, so a pass kept open across a season start moves on at the next
 * of these calls.
 */
#include "data/BattlePassData.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "config/ConfigRecords.h"
#include "config/ConstValue.h"
#include "data/DataViewServices.h"
#include "engine/core/Log.h"
#include "foundation/EventArgs.h"
#include "foundation/EventListenerManager.h"
#include "foundation/ListenerType.h"
#include "foundation/TimeTool.h"

namespace game {
namespace {

// Reads up to `maxDigits` digits at text[pos]; false when there is none.
bool ReadNumber(std::string_view text, std::size_t& pos, int maxDigits, int& out) {
  // The digit limit keeps out from overflowing. Surplus digits stay in the text, where the
  // caller's next separator test refuses them.
  int digits = 0;
  out = 0;
  while (pos < text.size() && digits < maxDigits &&
         std::isdigit(static_cast<unsigned char>(text[pos]))) {
    out = out * 10 + (text[pos] - '0');
    ++pos;
    ++digits;
  }
  return digits > 0;
}

bool Skip(std::string_view text, std::size_t& pos, std::string_view separators) {
  if (pos < text.size() && separators.find(text[pos]) != std::string_view::npos) {
    ++pos;
    return true;
  }
  return false;
}

std::string Num(std::int64_t v) { return std::to_string(v); }

}  // namespace

// Reads year, month and day, then optionally hour and minute, then optionally seconds; what is
// left out counts as 0, so a bare date means midnight. The result is taken as UTC.
std::optional<std::chrono::sys_seconds> BattlePassData::ParseStartTime(std::string_view text) {
  using namespace std::chrono;
  std::size_t pos = 0;
  while (pos < text.size() && text[pos] == ' ') ++pos;
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  if (!ReadNumber(text, pos, 4, y) || !Skip(text, pos, "-/.") || !ReadNumber(text, pos, 2, mo) ||
      !Skip(text, pos, "-/.") || !ReadNumber(text, pos, 2, d))
    return std::nullopt;
  // One blank or "T" after the date commits to a time: without hour and minute behind it the text
  // is refused. Trailing blanks are accepted only after a time.
  if (Skip(text, pos, " T")) {
    if (!ReadNumber(text, pos, 2, h) || !Skip(text, pos, ":") || !ReadNumber(text, pos, 2, mi))
      return std::nullopt;
    if (Skip(text, pos, ":") && !ReadNumber(text, pos, 2, s)) return std::nullopt;
  }
  while (pos < text.size() && text[pos] == ' ') ++pos;
  if (pos != text.size()) return std::nullopt;
  year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
  if (!ymd.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
  return sys_days{ymd} + hours{h} + minutes{mi} + seconds{s};
}

// Returns the last row in table order that has already started, not the one with the latest start,
// so the table must list seasons by start time. Rows with an unreadable time are passed over; null
// means none has started.
const EntityData_BattlePassCfg* BattlePassData::GetCurSeason() {
  const auto now = TimeTool::GetUTCNow();
  const EntityData_BattlePassCfg* cur = nullptr;
  for (const auto& [id, row] : EntityData_BattlePassCfgMgr::Instance().Dict()) {
    auto start = ParseStartTime(row.StartTime);
    if (!start) {
      engine::Log::Warning("Battle pass season " + Num(row.ID) + ": unreadable start time \"" +
                           row.StartTime + "\"");
      continue;
    }
    if (*start < now) cur = &row;
  }
  return cur;
}

// Compares start times, not IDs. If the clock is set back from season 5 to season 4, the answer is
// false and the progress of season 5 survives. A held season that is missing or has an unreadable
// start is replaced by a different current one.
bool BattlePassData::IsLaterSeason(const EntityData_BattlePassCfg* current,
                                   const EntityData_BattlePassCfg* held) {
  if (!current) return false;
  if (!held) return true;
  if (current->ID == held->ID) return false;
  const auto now = ParseStartTime(current->StartTime);
  const auto before = ParseStartTime(held->StartTime);
  return !before || (now && *now > *before);
}

BattlePassData::BattlePassData(game::SaveData& save) : save_(save) {
  curSeasonID = save_.Season;
  const EntityData_BattlePassCfg* cur = GetCurSeason();
  if (!cur) {
    // No season has started: the pass is inactive and the saved pass is left as it is.
    return;
  }
  const EntityData_BattlePassCfg* saved =
      EntityData_BattlePassCfgMgr::Instance().GetDataByID(curSeasonID);
  // A saved ID without a table row gives null, which IsLaterSeason answers with true, so saved is
  // not null after this branch.
  if (IsLaterSeason(cur, saved)) {
    StartSeason(cur);
    return;
  }
  // The saved season, also when the clock now shows an earlier one.
  CreateItems(saved);
  Level = save_.KorvaPass_Level;
  Exp = save_.KorvaMedels;
  IsVIP = save_.KorvaPass_Purchased;
  lastLevel = save_.Last_Battle_Pass_Level;
  // Needs the items made by CreateItems. Marks of levels the table no longer has are dropped, and
  // any nonzero claim counts as taken.
  for (const auto& [level, saved] : save_.KorvaPass_Reward) {
    if (auto* item = ItemDictionary.find(level)) {
      (*item)->IsReceive1 = saved.Claim1 != 0;
      (*item)->IsReceive2 = saved.Claim2 != 0;
    }
  }
}

// The items must be replaced before SaveData, which stores the new season's ID and the claim marks
// from them.
void BattlePassData::StartSeason(const EntityData_BattlePassCfg* season) {
  Level = 0;
  Exp = 0;
  IsVIP = false;
  CreateItems(season);
  SaveData();
}

void BattlePassData::CreateItems(const EntityData_BattlePassCfg* season) {
  seasonData = season;
  ItemDictionary.clear();
  if (season) {
    for (const auto& [id, row] : EntityData_BattlePassLevelCfgMgr::Instance().Dict()) {
      // Items are keyed by level below, while item->id keeps the row ID for UpdateItems to look
      // up.
      if (row.Season != season->ID) continue;
      auto item = std::make_shared<BattlePassItem>();
      item->id = row.ID;
      item->level = row.Level;
      item->exp = row.Exp;
      item->isSpItem = row.IsSpecial;
      item->freeItem = row.Award1;
      item->payItem = row.Award2;
      ItemDictionary.Set(row.Level, std::move(item));
    }
  }
  // A count of items, equal to the highest level only when the levels run from 1 without gaps.
  MaxLevel = static_cast<std::int32_t>(ItemDictionary.size());
}

// Refreshes the items in place, so claim marks and pointers handed out earlier stay valid. An item
// whose row is gone keeps its old values.
void BattlePassData::UpdateItems() {
  const auto& table = EntityData_BattlePassLevelCfgMgr::Instance();
  for (auto& [level, item] : ItemDictionary) {
    const EntityData_BattlePassLevelCfg* row = table.GetDataByID(item->id);
    if (!row) continue;
    item->exp = row->Exp;
    item->isSpItem = row->IsSpecial;
    item->freeItem = row->Award1;
    item->payItem = row->Award2;
  }
  MaxLevel = static_cast<std::int32_t>(ItemDictionary.size());
  SaveData();
}

// More than a getter: it can start a new season, even when none was held before, and otherwise
// refreshes and saves the held one. The list shares the pass's own items.
std::vector<std::shared_ptr<BattlePassItem>> BattlePassData::GetBattlePassItems() {
  const EntityData_BattlePassCfg* cur = GetCurSeason();
  if (IsLaterSeason(cur, seasonData)) {
    StartSeason(cur);
  } else if (seasonData) {
    UpdateItems();
  }
  std::vector<std::shared_ptr<BattlePassItem>> list;
  list.reserve(ItemDictionary.size());
  for (const auto& [level, item] : ItemDictionary) list.push_back(item);
  return list;
}

bool BattlePassData::IsSeasonFinish() const {
  if (!seasonData) return true;
  auto start = ParseStartTime(seasonData->StartTime);
  if (!start) return true;
  // Counted in fractional days: with Duration 30 the season still runs at exactly 30 days and is
  // finished just after.
  const double elapsedDays =
      static_cast<double>((TimeTool::GetUTCNow() - *start).count()) / 86400.0;
  return elapsedDays > static_cast<double>(seasonData->Duration);
}

// The next season is the one with the following ID. The epoch value stands for no known start.
std::chrono::sys_seconds BattlePassData::GetNextStartTime() const {
  if (!seasonData) return {};
  const EntityData_BattlePassCfg* next =
      EntityData_BattlePassCfgMgr::Instance().GetDataByID(seasonData->ID + 1);
  if (!next) return {};
  return ParseStartTime(next->StartTime).value_or(std::chrono::sys_seconds{});
}

void BattlePassData::AddExp(std::int32_t expNum) {
  // A season that began since the pass last looked starts afresh before it counts.
  const EntityData_BattlePassCfg* cur = GetCurSeason();
  if (seasonData && IsLaterSeason(cur, seasonData)) StartSeason(cur);
  if (IsSeasonFinish()) return;
  if (expNum <= 0) return;
  std::int64_t exp = static_cast<std::int64_t>(Exp) + expNum;
  auto& services = DataViewServices::Get();
  // One grant can raise several levels. At level 1 with 5 experience, adding 30 where level 2
  // costs 10 and level 3 costs 20 ends at level 3 with 5 left. Past the last item each level costs
  // 10, so the loop ends even if rows cost 0.
  for (;;) {
    const std::int64_t need = std::max(0, GetNextLvExp(Level));
    if (exp < need) break;
    exp -= need;
    ++Level;
    services.LogEvent("korvaPassLevelUp",
                      {{"level", Num(services.Stage())}, {"passLevel", Num(Level)}});
  }
  // The rest is smaller than need, an int32, so the cast cannot lose anything.
  Exp = static_cast<std::int32_t>(exp);
  EventListenerManager::Instance().Trigger(ListenerType::OnAddBattlePassExp,
                                           EventArgs::Of(Level, Exp));
  SaveData();
}

// The cost of a step is stored on the level it leads to, hence level + 1. A negative argument
// means the current level.
std::int32_t BattlePassData::GetNextLvExp(std::int32_t level) const {
  if (level < 0) level = Level;
  if (const auto* item = ItemDictionary.find(level + 1)) return (*item)->exp;
  return 10;
}

// Gives the first reached level in dictionary order with something left to take; the premium side
// counts only once bought. 0 means nothing is waiting.
std::int32_t BattlePassData::GetAvailableLv() const {
  for (const auto& [level, item] : ItemDictionary) {
    if (item->level > Level) continue;
    if (!item->IsReceive1 || (!item->IsReceive2 && IsVIP)) return item->level;
  }
  return 0;
}

// id is the level that keys ItemDictionary, not the table row ID. Index 1 is the free track and
// any other value the premium one.
std::vector<BattlePassAward> BattlePassData::ReceiveAward(std::int32_t id, std::int32_t index) {
  std::vector<BattlePassAward> granted;
  auto& services = DataViewServices::Get();
  auto* slot = ItemDictionary.find(id);
  BattlePassItem* item = slot ? slot->get() : nullptr;
  const bool free = index == 1;
  std::string refusal;
  if (!item) {
    refusal = "the season has no such level";
  } else if (item->level > Level) {
    refusal = "level not reached";
  } else if (free ? item->IsReceive1 : item->IsReceive2) {
    refusal = "already taken";
  } else if (!free && !IsVIP) {
    refusal = "premium track not bought";
  } else if ((free ? item->freeItem : item->payItem).size() < 2) {
    refusal = "reward list too short";
  }
  if (refusal.empty()) {
    const std::vector<std::int32_t> award = free ? item->freeItem : item->payItem;
    DataViewServices::Action take;  // the items and the taken mark in one write
    (free ? item->IsReceive1 : item->IsReceive2) = true;
    granted.push_back({award[0], award[1]});
    // Awards are flat pairs of item and count: {7, 5, 8, 2} grants 5 of item 7 and 2 of item 8.
    // The second pair is read only from a list of exactly four.
    if (award.size() == 4) granted.push_back({award[2], award[3]});
    for (const auto& g : granted) services.AddItemNum(g.ItemId, g.Num, true, true);
    // Puts the claim mark into the record, so it must come before WriteRecord.
    SaveData();
    services.WriteRecord();
  } else {
    engine::Log::Warning("Battle pass reward " + Num(id) + "/" + Num(index) +
                         " refused: " + refusal);
  }
  // Sent after a refusal as well, with the next level that has a reward to take.
  EventListenerManager::Instance().Trigger(ListenerType::OnGetBattlePassItem,
                                           EventArgs::Of(GetAvailableLv()));
  services.LogEvent("claimPassReward", {{"level", Num(services.Stage())},
                                        {"passLevel", Num(Level)},
                                        {"purchased", IsVIP ? "1" : "0"}});
  return granted;
}

// Premium rewards of levels already reached open at once, since GetAvailableLv and ReceiveAward
// read IsVIP on each call.
void BattlePassData::BuyVip() {
  IsVIP = true;
  SaveData();
  // A paid track is written at once.
  DataViewServices::Get().WriteRecord();
  EventListenerManager::Instance().Trigger(ListenerType::OnBuyBattlePassVip);
}

void BattlePassData::SaveData() {
  if (!seasonData) return;  // an inactive pass leaves the saved one alone
  save_.Season = seasonData->ID;
  curSeasonID = seasonData->ID;
  save_.KorvaPass_Purchased = IsVIP;
  save_.KorvaPass_Level = Level;
  save_.KorvaMedels = Exp;
  save_.Last_Battle_Pass_Level = lastLevel;
  // Rebuilt from the items, so levels of an earlier season do not linger. A taken reward is stored
  // as 2, an open one as 0.
  save_.KorvaPass_Reward.clear();
  for (const auto& [level, item] : ItemDictionary)
    save_.KorvaPass_Reward.Set(level, {item->IsReceive1 ? 2 : 0, item->IsReceive2 ? 2 : 0});
}

}  // namespace game
