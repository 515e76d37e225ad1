/*
 * Builds the list of daily packs from the config table, lays the saved taken marks over it and
 * lets a pack be taken once until the marks are reset. Advert packs go through WatchAdForPack to
 * GetRewardById, which grants the items; bought packs get just their mark from
 * UpdateRewardStateById. SaveData copies the marks into the record and leaves the writing to its
 * callers.
 */
#include "data/DailyPackData.h"

#include <string>

#include "config/ConfigRecords.h"
#include "data/DataViewServices.h"
#include "engine/core/Log.h"
#include "foundation/EventMgr.h"
#include "foundation/ListenerType.h"

namespace game {

DailyPackData::DailyPackData(game::SaveData& save) : save_(save) {
  RestDailyPackData();
  // Saved marks whose pack has left the table are skipped; packs without a saved mark stay
  // available.
  for (const auto& [id, saved] : save_.Daily_Supply)
    if (DailyPackItemData* item = dailyitem.find(id)) item->state = saved.Claim1;
}

void DailyPackData::RestDailyPackData() {
  dailyitem.clear();
  for (const auto& [id, row] : EntityData_DailyApplyCfgMgr::Instance().Dict()) {
    DailyPackItemData item;
    item.id = row.ID;
    item.IsOnline = row.IsOnline;
    item.buytype = row.Type;
    item.price = row.Price;
    item.state = 0;
    dailyitem.Set(item.id, item);
  }
}

void DailyPackData::GetRewardById(std::int32_t questid) {
  DailyPackItemData* item = dailyitem.find(questid);
  if (!item) {
    engine::Log::Warning("Daily pack " + std::to_string(questid) + " is not in the table");
    return;
  }
  if (item->state == 1) return;
  {
    DataViewServices::Action take;  // the pack's items and its taken mark in one write
    item->state = 1;
    SaveData();
    if (const EntityData_DailyApplyCfg* row =
            EntityData_DailyApplyCfgMgr::Instance().GetDataByID(questid))
      for (const auto& [id, count] : row->Item)
        DataViewServices::Get().AddItemNum(id, count, true, true);
    // A pack without items still keeps its mark.
    DataViewServices::Get().WriteRecord();
  }
  // Raised after the block has closed, so listeners run outside the grouped write.
  EventMgr::Instance().Trigger(ListenerType::OnInitDailyPackView);
}

void DailyPackData::UpdateRewardStateById(std::int32_t questid) {
  DailyPackItemData* item = dailyitem.find(questid);
  if (!item || item->state == 1) return;
  item->state = 1;
  SaveData();
  // Written with the purchase, or a restart would offer the bought pack again.
  DataViewServices::Get().WriteRecord();
  EventMgr::Instance().Trigger(ListenerType::OnInitDailyPackView);
}

// Makes the packs available again in the view and in the record's copy, without a write.
void DailyPackData::RestData() {
  for (auto& [id, item] : dailyitem) item.state = 0;
  SaveData();
}

bool DailyPackData::IsAdPending(std::int32_t questid) const {
  const bool* p = adPending_.find(questid);
  return p && *p;
}

void DailyPackData::WatchAdForPack(std::int32_t questid, std::function<void(bool)> done) {
  const DailyPackItemData* item = dailyitem.find(questid);
  if (!item || item->state == 1 || IsAdPending(questid)) {
    if (done) done(false);
    return;
  }
  adPending_.Set(questid, true);
  auto answered = std::make_shared<bool>(false);
  DataViewServices::Get().WatchVideo("DailyPack", [this, life = std::weak_ptr<int>(life_), questid,
                                                   answered, done = std::move(done)](bool ok) {
    if (*answered || life.expired()) return;  // a repeated or late answer is ignored
    *answered = true;
    adPending_.Set(questid, false);
    // GetRewardById checks the mark again, so a pack taken while the advert played is not granted
    // twice. The pending mark is already off when done runs, so done may ask for another advert.
    if (ok) GetRewardById(questid);
    if (done) done(ok);
  });
}

void DailyPackData::SaveData() {
  // Rebuilt from the view, so packs gone from the table also leave the record.
  save_.Daily_Supply.clear();
  for (const auto& [id, item] : dailyitem) save_.Daily_Supply.Set(id, {item.state, 0});
}

}  // namespace game
