/*
 * Draws the day's quests from the config table, counts progress on them and turns claimed quests
 * into points that make the chests ready. Progress enters through UpdateState, which completes a
 * quest; GetRewardById claims it and adds its points, and GetQuestTreasureAward claims a chest.
 * Quests and chests share the states 0, 1 and 2, and a claim is accepted in state 1 alone. The
 * members are the working copy: SetItems copies them into the record and SaveData also writes it.
 */
#include "data/DailyQuestData.h"

#include <string>
#include <vector>

#include "config/ConfigRecords.h"
#include "config/ConstKey.h"
#include "config/SheetGenCommonFunc.h"
#include "data/DataViewServices.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "foundation/EventMgr.h"
#include "foundation/ListenerType.h"

namespace game {
namespace {

// Used by GetAward when no threshold in the constant's list is met; an unknown key gives 0, which
// counts as no award.
std::int32_t DefaultAward(std::int32_t key) {
  switch (key) {
    case 30:
      return 30006;
    case 60:
      return 30007;
    case 100:
      return 30008;
    default:
      return 0;
  }
}

ConstKey ChestRow(std::int32_t key) {
  switch (key) {
    case 30:
      return ConstKey::DailyBox30;
    case 60:
      return ConstKey::DailyBox60;
    case 100:
      return ConstKey::DailyBox100;
    default:
      return ConstKey::None;
  }
}

std::int32_t Stage() { return DataViewServices::Get().Stage(); }

void LogEvent(std::string_view name, DataViewServices::Params params) {
  DataViewServices::Get().LogEvent(name, params);
}

QuestItemData QuestFromRow(const EntityData_DailyQuestCfg& row, std::int32_t state,
                           std::int32_t passCount) {
  QuestItemData q;
  q.id = row.ID;
  q.type = static_cast<QuestType>(row.Questtype);
  q.state = state;
  q.passCount = passCount;
  q.MaxPassCount = row.QuestTimes;
  return q;
}

void GrantAll(const OrderedDict<std::int32_t, std::int32_t>& items) {
  for (const auto& [id, count] : items) DataViewServices::Get().AddItemNum(id, count, true, true);
}

}  // namespace

DailyQuestData::DailyQuestData(game::SaveData& save) : save_(save) {
  MakeChests(&save_.Mission_Box);
  activeCount = save_.DailyMission_Progress;
  const auto& table = EntityData_DailyQuestCfgMgr::Instance();
  for (const auto& [id, saved] : save_.Daily_Quest_List) {
    const EntityData_DailyQuestCfg* row = table.GetDataByID(saved.ID);
    if (!row) {
      engine::Log::Warning("Daily quest " + std::to_string(saved.ID) +
                           " has no row any more; dropped");
      continue;
    }
    questitemdata.Set(saved.ID, QuestFromRow(*row, saved.State, saved.Cnt));
  }
  // Covers a fresh record as well as one whose quests have all left the table. The new draw stays
  // unwritten until the next SaveData.
  if (questitemdata.empty()) ResetQuest();
}

void DailyQuestData::MakeChests(const OrderedDict<std::int32_t, RewardSaveState>* saved) {
  questTreasureItemDatas.clear();
  for (std::int32_t key : kChestKeys) {
    QuestTreasureItemData chest;
    chest.key = key;
    GetAward(key, chest.awardid);
    if (const RewardSaveState* s = saved ? saved->find(key) : nullptr) chest.state = s->Claim1;
    questTreasureItemDatas.Set(key, chest);
  }
}

// The list alternates award id and stage threshold, and the highest threshold not above stage - 1
// wins. With award 501 from 5 and award 502 from 10, stage 8 gives 501, since 5 fits within 7 and
// 10 does not. A threshold of 0 or less is passed over because best starts at 0. For an empty list
// the result is false although awardid holds the default.
bool DailyQuestData::GetAward(std::int32_t key, std::int32_t& awardid) const {
  awardid = DefaultAward(key);
  const auto& list = ConstantTable::StrValues(ChestRow(key));
  if (list.empty()) return false;
  const std::int32_t stage = Stage();
  std::int32_t best = 0;
  for (std::size_t i = 0; i + 1 < list.size(); i += 2) {
    auto id = SheetGenCommonFunc::ParseInt(list[i]);
    auto threshold = SheetGenCommonFunc::ParseInt(list[i + 1]);
    if (!id || !threshold) continue;
    if (*threshold <= stage - 1 && *threshold > best) {
      awardid = *id;
      best = *threshold;
    }
  }
  return awardid != 0;
}

void DailyQuestData::ResetQuest() {
  questitemdata.clear();
  const std::int32_t stage = Stage();
  // Group id -> candidates, one per quest type; both in order of first appearance.
  OrderedDict<std::int32_t, std::vector<const EntityData_DailyQuestCfg*>> groups;
  for (const auto& [id, row] : EntityData_DailyQuestCfgMgr::Instance().Dict()) {
    // Stage 5 admits rows with an UnlockStage of 4 or below; rows with a FrontQuest stay out of
    // the draw.
    if (row.UnlockStage > stage - 1 || row.FrontQuest != 0) continue;
    auto& list = groups[row.Questlist];
    bool placed = false;
    for (auto& kept : list) {
      if (kept->Questtype != row.Questtype) continue;
      // Of several rows with the same type in a group, the one with the highest UnlockStage stays;
      // on a tie the earlier row does. The draw can thus not give two quests of one type from the
      // same group.
      if (row.UnlockStage > kept->UnlockStage) kept = &row;
      placed = true;
      break;
    }
    if (!placed) list.push_back(&row);
  }
  for (auto& [group, candidates] : groups) {
    if (candidates.empty()) continue;
    const std::int32_t n = candidates.front()->QuestNo;
    // Draws without putting back: with 5 candidates and a QuestNo of 3, 3 different quests come
    // out. A QuestNo above the number of candidates gives them all.
    for (std::int32_t i = 0; i < n && !candidates.empty(); ++i) {
      const int pick = engine::Random::Range(0, static_cast<int>(candidates.size()));
      const EntityData_DailyQuestCfg* row = candidates[static_cast<std::size_t>(pick)];
      candidates.erase(candidates.begin() + pick);
      questitemdata.Set(row->ID, QuestFromRow(*row, 0, 0));
    }
  }
}

void DailyQuestData::RestData() {
  // The chests are rebuilt rather than just set to 0, so their awards follow the stage reached by
  // now.
  MakeChests(nullptr);
  activeCount = 0;
  ResetQuest();
  SaveData();
}

std::int32_t DailyQuestData::GetQuestItemDataByType(QuestType questType) const {
  for (const auto& [id, q] : questitemdata)
    if (q.type == questType && q.state == 0) return id;
  return 0;
}

void DailyQuestData::UpdateState(QuestType questType, std::int32_t passCount) {
  if (DataViewServices::Get().IsNextDay()) return;
  if (passCount <= 0) return;
  const std::int32_t id = GetQuestItemDataByType(questType);
  QuestItemData* q = id ? questitemdata.find(id) : nullptr;
  if (!q) return;
  const std::int32_t old = q->passCount;
  std::int64_t next = static_cast<std::int64_t>(old) + passCount;
  // Progress stops at the goal: at 8 of 10, adding 5 gives 10 and the other 3 are lost, even when
  // a second quest of the type is running. The quest is then no longer in state 0, so the next
  // call finds that second quest.
  if (next >= q->MaxPassCount) {
    next = q->MaxPassCount;
    q->state = 1;
    LogEvent("completeMission",
             {{"mission", std::to_string(q->id)}, {"level", std::to_string(Stage())}});
  }
  q->passCount = static_cast<std::int32_t>(next);
  auto& services = DataViewServices::Get();
  // An open tip is not replaced; the new one waits in TipsTeam until ShowTips takes it, oldest
  // first.
  if (services.IsQuestTipsOpen()) {
    TipsTeam.push_back({old, q->passCount, q->id});
  } else {
    services.OpenQuestTips(old, q->passCount, q->id);
  }
  SaveData();
  EventMgr::Instance().Trigger(ListenerType::OnUpdateQuestRedTips);
}

void DailyQuestData::GetRewardById(std::int32_t questid) {
  QuestItemData* q = questitemdata.find(questid);
  if (!q || q->state != 1) return;
  const EntityData_DailyQuestCfg* row =
      EntityData_DailyQuestCfgMgr::Instance().GetDataByID(questid);
  {
    DataViewServices::Action claim;  // the rewards and the claim in one write
    q->state = 2;
    // The points are added before the save, so that a chest they make ready is stored together
    // with the claim.
    if (row) UpdateActiveCount(row->Activeness);
    if (row) GrantAll(row->QuestReward);
    LogEvent("claimMissionReward", {{"mission", std::to_string(questid)}});
    SaveData();
  }
  EventMgr::Instance().Trigger(ListenerType::OnUpdateQuest);
  EventMgr::Instance().Trigger(ListenerType::OnUpdateQuestSlider);
  EventMgr::Instance().Trigger(ListenerType::OnUpdateQuestRedTips);
}

void DailyQuestData::UpdateActiveCount(std::int32_t count) {
  activeCount += count;
  for (auto& [key, chest] : questTreasureItemDatas) {
    // Chests already ready or claimed keep their state. From 20 points, adding 50 gives 70 and
    // makes the 30 and 60 chests ready in one call. Saving is left to the caller.
    if (chest.state == 0 && key <= activeCount) {
      chest.state = 1;
      LogEvent("reachMissionBox",
               {{"box", std::to_string(key)}, {"level", std::to_string(Stage())}});
    }
  }
}

void DailyQuestData::GetQuestTreasureAward(std::int32_t key) {
  QuestTreasureItemData* chest = questTreasureItemDatas.find(key);
  const bool ready = chest && chest->state == 1 && activeCount >= key;
  if (ready) {
    DataViewServices::Action claim;  // the award and the claim in one write
    chest->state = 2;
    if (const EntityData_AwardCfg* award =
            EntityData_AwardCfgMgr::Instance().GetDataByID(chest->awardid)) {
      GrantAll(award->item);
    } else {
      engine::Log::Error("Quest chest " + std::to_string(key) + ": no award row " +
                         std::to_string(chest->awardid));
    }
    LogEvent("claimMissionBox", {{"box", std::to_string(key)}, {"level", std::to_string(Stage())}});
    SaveData();
  }
  EventMgr::Instance().Trigger(ListenerType::OnUpdateQuestSlider);
  if (!ready) SaveData();
  EventMgr::Instance().Trigger(ListenerType::OnUpdateQuestRedTips);
}

std::int32_t DailyQuestData::GetCountByState() const {
  std::int32_t n = 0;
  for (const auto& [id, q] : questitemdata)
    if (q.state == 1) ++n;
  for (const auto& [key, chest] : questTreasureItemDatas)
    if (chest.state == 1) ++n;
  return n;
}

void DailyQuestData::ShowTips() {
  if (TipsTeam.empty()) return;
  auto& services = DataViewServices::Get();
  services.CloseQuestTips();
  // Copied before pop_front, which would leave a reference to the front dangling.
  tipsTips tip = TipsTeam.front();
  TipsTeam.pop_front();
  services.OpenQuestTips(tip.startcount, tip.nowcount, tip.questid);
}

void DailyQuestData::SetItems() {
  save_.DailyMission_Progress = activeCount;
  save_.Mission_Box.clear();
  for (const auto& [key, chest] : questTreasureItemDatas)
    save_.Mission_Box.Set(key, {chest.state, 0});
  // Cleared first because Set alone would leave quests of an earlier draw in the record beside the
  // new ones.
  save_.Daily_Quest_List.clear();
  for (const auto& [id, q] : questitemdata)
    save_.Daily_Quest_List.Set(id, {q.id, q.state, q.passCount});
}

void DailyQuestData::SaveData() {
  SetItems();
  DataViewServices::Get().WriteRecord();
}

}  // namespace game
