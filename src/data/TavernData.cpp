/*
 * Keeps the tavern's counters as members beside the save record they belong to. The constructor
 * loads the saved ones, the setters change a member, and SaveData copies the saved ones back and
 * writes the record. The list of opened chests lives only in the record, so the chest methods read
 * and change it there. Draw energy drives the chests: GetBoxState compares it with the configured
 * thresholds, and AddOpenBox spends it.
 */
#include "data/TavernData.h"

#include <algorithm>

#include "config/ConfigRecords.h"
#include "config/ConstKey.h"
#include "data/DataViewServices.h"
#include "engine/core/Log.h"
#include "foundation/EventListenerManager.h"
#include "foundation/ListenerType.h"

namespace game {
namespace {

constexpr std::int32_t kFallbackHero = 10401;
constexpr std::int32_t kUnreachable = 999999;
constexpr std::int32_t kRedDotChests = 5;

const std::vector<std::int32_t>& Thresholds() {
  return ConstantTable::NumValues(ConstKey::RewardsTimes);
}

}  // namespace

// The type is written game::SaveData because inside the class the plain name means the method. The
// record is held by reference and must outlive this object.
TavernData::TavernData(game::SaveData& save)
    : save_(save),
      heroPoolFirst_(save.First_Draw_Hero),
      tavernExp_(save.DrawHero_Times),
      defaultGuarantee_(save.Tavern_Default_Bonus),
      activityGuarantee_(save.Tavern_Active_Bonus),
      activityPoolId_(save.Tavern_Active_ID),
      heroGuarantee10_(save.Tavern_Guarantee_ten) {}

void TavernData::SetHeroPoolFirst(bool value) {
  heroPoolFirst_ = value;
  save_.First_Draw_Hero = value;
}

void TavernData::SetTavernExp(std::int32_t value) {
  tavernExp_ = value;
  save_.DrawHero_Times = value;
  // Raised last, so a listener reads the new energy from the member and from the record alike.
  EventListenerManager::Instance().Trigger(ListenerType::OnTavernExpChange);
}

void TavernData::SetPlayerExp(std::int32_t value) {
  playerExp_ = value;
  SaveData();
}

void TavernData::SetDefaultGuarantee(std::int32_t value) {
  defaultGuarantee_ = value;
  // This writes the whole record, so values that SetHeroPoolFirst or SetTavernExp had only copied
  // are stored too.
  SaveData();
}

void TavernData::SetActivityGuarantee(std::int32_t value) {
  activityGuarantee_ = value;
  SaveData();
}

void TavernData::SetActivityPoolId(std::int32_t value) {
  activityPoolId_ = value;
  SaveData();
}

void TavernData::SetHeroGuarantee10(std::int32_t value) {
  heroGuarantee10_ = value;
  SaveData();
}

BoxState TavernData::GetBoxState(std::int32_t idx) const {
  const auto& t = Thresholds();
  if (t.empty()) return BoxState::Unmet;
  // An index outside the table gets 999999 as its threshold, which reads as Unmet for any energy
  // below that.
  const std::int32_t threshold = idx >= 0 && static_cast<std::size_t>(idx) < t.size()
                                     ? t[static_cast<std::size_t>(idx)]
                                     : kUnreachable;
  if (threshold > tavernExp_) return BoxState::Unmet;
  const auto& opened = save_.DrawHero_Box;
  return std::find(opened.begin(), opened.end(), idx) != opened.end() ? BoxState::Unfold
                                                                      : BoxState::Meet;
}

std::string TavernData::GetBoxRewardId(std::int32_t idx) const {
  const auto& rewards = ConstantTable::StrValues(ConstKey::BoxReward);
  if (rewards.empty()) return {};
  // Clamps into the list: with 4 rewards, index 7 gives entry 3 and index -1 gives entry 0. The
  // empty test above must stay, because size() - 1 would wrap around on an empty list.
  const std::size_t i =
      std::min<std::size_t>(static_cast<std::size_t>(std::max(idx, 0)), rewards.size() - 1);
  return rewards[i];
}

bool TavernData::AddOpenBox(std::int32_t idx) {
  const auto& t = Thresholds();
  auto& opened = save_.DrawHero_Box;
  bool done = false;
  if (idx < 0 || static_cast<std::size_t>(idx) >= t.size()) {
    engine::Log::Warning("Tavern chest " + std::to_string(idx) + " does not exist");
  } else if (std::find(opened.begin(), opened.end(), idx) != opened.end()) {
    engine::Log::Warning("Tavern chest " + std::to_string(idx) + " is already open");
  } else if (tavernExp_ >= t[static_cast<std::size_t>(idx)] && opened.size() < t.size()) {
    opened.push_back(idx);
    // Opening spends the threshold: energy 25 with a threshold of 10 leaves 15.
    tavernExp_ -= t[static_cast<std::size_t>(idx)];
    done = true;
    // Opening the last remaining chest empties the list, which starts a new cycle with each chest
    // closed again.
    if (opened.size() >= t.size()) opened.clear();
  }
  SaveData();
  return done;
}

std::int32_t TavernData::GetCanOpenBoxNum() const {
  std::int32_t n = 0;
  for (std::int32_t i = 0; i < kRedDotChests; ++i)
    if (GetBoxState(i) == BoxState::Meet) ++n;
  return n + (heroPoolFirst_ ? 1 : 0);
}

void TavernData::AddGuarantee10Num(bool isDef) {
  if (!isDef) return;
  ++heroGuarantee10_;
  SaveData();
}

void TavernData::ResetGuarantee10Num(bool isHero) {
  if (!isHero) return;
  heroGuarantee10_ = 0;
  SaveData();
}

// Heroes are looked up with source 0 and level 0, soldiers with source 1 and the card's own level.
// Quality counts from 1, so quality 3 reads PlayerExp[2]; a matching row with too short a list is
// passed over. An unknown soldier or no fitting row gives 0.
std::int32_t TavernData::GetHeroOrSoldierExp(const CardResult& result) const {
  std::int32_t quality = 0;
  std::int32_t level = 0;
  std::int32_t source = 0;
  if (result.isHero) {
    const auto& heroes = EntityData_HeroCfgMgr::Instance();
    const EntityData_HeroCfg* hero = heroes.GetDataByID(result.soldierId);
    if (!hero) hero = heroes.GetDataByID(kFallbackHero);
    if (!hero) return 0;
    quality = hero->Quality;
  } else {
    const EntityData_SoldierCfg* soldier =
        EntityData_SoldierCfgMgr::Instance().GetDataByID(result.soldierId);
    if (!soldier) {
      engine::Log::Warning("Card experience: no soldier row " + std::to_string(result.soldierId));
      return 0;
    }
    quality = soldier->Quality;
    level = result.level;
    source = 1;
  }
  if (quality < 1) return 0;
  for (const auto& [id, row] : EntityData_PlayerExpCfgMgr::Instance().Dict()) {
    if (row.SourceType != source || row.Level != level) continue;
    if (row.PlayerExp.size() >= static_cast<std::size_t>(quality))
      return row.PlayerExp[static_cast<std::size_t>(quality - 1)];
  }
  return 0;
}

void TavernData::SaveData() {
  save_.First_Draw_Hero = heroPoolFirst_;
  save_.DrawHero_Times = tavernExp_;
  save_.Tavern_Default_Bonus = defaultGuarantee_;
  save_.Tavern_Active_Bonus = activityGuarantee_;
  save_.Tavern_Active_ID = activityPoolId_;
  save_.Tavern_Guarantee_ten = heroGuarantee10_;
  // DrawHero_Box is the record's own list.
  DataViewServices::Get().WriteRecord();
}

}  // namespace game
