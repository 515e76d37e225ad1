/*
 * Prices and checks cash recruits, draws their soldiers and refreshes the bag views. BuyCard is
 * the main path: check, payment, raised count, draw, placing, then rewards. The check and the draw
 * both select through UnlockedRows, so they agree on which soldiers a row can give. The
 * new-soldier boost is held by the services: CheckSoldierUnlock sets it and GetCardId uses it up
 * draw by draw. Init hooks the unlock check to level changes and Clear unhooks it.
 */
#include "data/BagManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "config/ConfigRecords.h"
#include "config/ConstKey.h"
#include "config/ConstValue.h"
#include "data/DailyQuestData.h"
#include "data/DataViewServices.h"
#include "data/GameDataMgr.h"
#include "data/PlayerDataInfo.h"
#include "data/UIHelp.h"
#include "engine/core/Log.h"
#include "engine/res/ResLoader.h"
#include "foundation/EventListenerManager.h"
#include "foundation/ListenerType.h"
#include "foundation/NumberUtil.h"

namespace game {
namespace {

// The test is strict: a soldier with UlockStage 4 is open from stage 5 on. An id without a row
// counts as locked.
bool IsUnlocked(std::int32_t soldierId, std::int32_t stage) {
  const EntityData_SoldierCfg* row = EntityData_SoldierCfgMgr::Instance().GetDataByID(soldierId);
  return row && stage > row->UlockStage;
}

// The rows of a group whose soldier is unlocked, in table order.
std::vector<const EntityData_DrawGroupCfg*> UnlockedRows(std::int32_t group, std::int32_t stage) {
  std::vector<const EntityData_DrawGroupCfg*> rows = GameDataMgr::GetDrawGroupByGroupID(group);
  std::erase_if(rows, [stage](const auto* row) { return !IsUnlocked(row->CardID, stage); });
  return rows;
}

// Rises in a straight line up to a cap: with start 100, add 20 and limit 500, 5 purchases give 200
// and 30 give 500.
std::int32_t GrowingPrice(std::int32_t buyCount) {
  const float start = ConstantTable::Num(ConstValue::DRAW_CARD_COST_INITIALIZE_ID);
  const float add = ConstantTable::Num(ConstValue::DRAW_CARD_COST_ADD_ID);
  const float limit = ConstantTable::Num(ConstValue::DRAW_CARD_COST_LIMIT_ID);
  const float n = static_cast<float>(std::max(0, buyCount));
  const float price = std::min(start + add * n, limit);
  if (!std::isfinite(price)) return 0;
  // 2147483520 is the largest float below 2^31. Clamping to 2^31 itself would overflow the cast to
  // int32.
  return static_cast<std::int32_t>(std::clamp(price, -2147483648.0f, 2147483520.0f));
}

// The lucky multiplier of one card: weighted among the constant table's multipliers; 1 when
// the table has none.
std::int32_t LuckyMultiplier() {
  const auto& values = ConstantTable::NumValues(ConstKey::LuckyPoint_Critical);
  const auto& weights = ConstantTable::NumValues(ConstKey::LuckyPoint_CriticalWeight);
  const std::optional<std::int32_t> m = NumberUtil::GetObjectByWeight(weights, values);
  if (!m) engine::Log::Warning("[BagManager] no lucky multiplier in the constant table");
  return m.value_or(1);
}

}  // namespace

BagManager::BagManager() = default;
BagManager::~BagManager() = default;

void BagManager::Init() {
  mResLoader = engine::ResLoader::Allocate();
  EventListenerManager::Instance().AddEventListener(ListenerType::OnChangeLevel, this,
                                                    [this] { CheckSoldierUnlock(); });
  // The listener reacts only to later level changes, so the current stage is checked once here.
  CheckSoldierUnlock();
}

void BagManager::Clear() {
  // The callback captures this, so it has to be removed before the manager is destroyed; the
  // defaulted destructor does not do it.
  EventListenerManager::Instance().RemoveEventListener(this);
  if (mResLoader) mResLoader->ReleaseAllRes();
  mResLoader.reset();
}

// A positive Price on the row is a fixed price. Otherwise, and without a row, the price follows
// the purchase count at the moment of the call.
std::int32_t BagManager::CostMoney(const EntityData_SoldierDrawCfg* cfg) const {
  if (cfg && cfg->Price > 0) return cfg->Price;
  return GrowingPrice(DataViewServices::Get().BuyCardCount());
}

bool BagManager::HasCardFor(const EntityData_SoldierDrawCfg& cfg) const {
  const std::int32_t stage = DataViewServices::Get().Stage();
  for (std::int32_t group : cfg.PriceCard)
    if (!UnlockedRows(group, stage).empty()) return true;
  return false;
}

bool BagManager::BuyCardCheck(bool showLog, const EntityData_SoldierDrawCfg* cfg) const {
  auto& services = DataViewServices::Get();
  // A row without an unlocked soldier cannot recruit: refused before anything is priced or
  // counted. Without a row the basic recruit (row 0) is meant.
  const EntityData_SoldierDrawCfg* row =
      cfg ? cfg : EntityData_SoldierDrawCfgMgr::Instance().GetDataByID(0);
  if (row && !HasCardFor(*row)) {
    engine::Log::Warning("Recruit row " + std::to_string(row->ID) +
                         " has no soldier unlocked at this stage");
    return false;
  }
  // Priced from cfg, not from row: a call without cfg checks the soldiers of row 0 but pays the
  // growing price.
  const std::int32_t price = CostMoney(cfg);
  if (services.GetItemNum(ConstValue::ITEM_MONEY) >= price) return true;
  if (showLog) services.Toast("金币不足，需要 " + std::to_string(price) + " 金币");
  return false;
}

bool BagManager::CheckUnlockSectionDrawCard() const {
  const EntityData_SoldierDrawCfg* row1 = EntityData_SoldierDrawCfgMgr::Instance().GetDataByID(1);
  if (!row1) return false;
  auto& services = DataViewServices::Get();
  return GrowingPrice(services.BuyCardCount()) >= row1->Price &&
         services.Stage() > row1->UlockStage;
}

std::optional<CardPurchase> BagManager::BuyCard(const EntityData_SoldierDrawCfg& cfg) {
  if (!BuyCardCheck(true, &cfg)) return std::nullopt;
  GameDataMgr& data = GameDataMgr::Instance();
  PlayerDataInfo& player = data.PlayerData();
  GameDataMgr::SaveScope action;
  CardPurchase out;
  // Taken before the count is raised, since a growing price read afterwards would be that of the
  // next recruit.
  out.price = CostMoney(&cfg);
  bool paid = false;
  // The callback writes to a local by reference and paid is read right after, so it has to run
  // before this call returns.
  UIHelp::CostMoney(out.price, "buy_card", [&paid](bool ok) { paid = ok; });
  if (!paid) {
    engine::Log::Error("[BagManager] recruit price " + std::to_string(out.price) +
                       " could not be spent");
    return std::nullopt;
  }
  player.SetBuyCardCount(player.BuyCardCount() + 1);
  out.soldierId = GetCardId(cfg);
  out.playerExp = data.AddPlayerExp(1, out.soldierId, cfg.SoldierLevel);
  // Looked up before the soldier is placed, while the grid that will take the card is still empty.
  data.TryGetEmptyGridData(out.grid);
  data.GetASoldierById(out.soldierId, cfg.SoldierLevel);
  data.DailyQuestData().UpdateState(QuestType::GetSoldier, 1);
  if (cfg.MaxLuckyPoint != 0) {
    out.luckyMultiplier = LuckyMultiplier();
    // Summed in 64 bits and clamped afterwards, so large values stop at the int32 limits instead
    // of wrapping. 90 points, multiplier 3 and output 10 give 120.
    const std::int64_t points =
        static_cast<std::int64_t>(player.LuckyPoint()) +
        static_cast<std::int64_t>(out.luckyMultiplier) * cfg.LuckyPointOutput;
    player.SetLuckyPoint(
        static_cast<std::int32_t>(std::clamp<std::int64_t>(points, INT32_MIN, INT32_MAX)));
  }
  DataViewServices::Get().LogEvent("drawSoldierCard",
                                   {{"cash", std::to_string(out.price)},
                                    {"soldier", std::to_string(out.soldierId)},
                                    {"level", std::to_string(player.Stage())},
                                    {"soldierStar", std::to_string(cfg.SoldierLevel)}});
  // A tier without lucky points gives way to row 1 once the rising price has reached it.
  const EntityData_SoldierDrawCfg* row1 = EntityData_SoldierDrawCfgMgr::Instance().GetDataByID(1);
  // CostMoney is asked again after the count went up. If row 1 costs 300 and the growing price has
  // just moved from 290 to 300, the next recruit draws from row 1.
  out.nextCfg = cfg.MaxLuckyPoint == 0 && row1 && CostMoney(&cfg) >= row1->Price ? row1 : &cfg;
  return out;
}

void BagManager::CheckSoldierUnlock() {
  auto& services = DataViewServices::Get();
  const std::int32_t stage = services.Stage();
  for (const auto& [id, row] : EntityData_SoldierCfgMgr::Instance().Dict()) {
    // Finds the soldier that has just opened: UlockStage 4 matches at stage 5, the first stage
    // IsUnlocked accepts. The loop ends at the first match, so one soldier at most gets the boost.
    if (row.UlockStage != stage - 1) continue;
    // A soldier already recorded is not set again, so repeating the check at the same stage does
    // not refill a partly used boost.
    if (row.ID >= 1 && row.ID != services.LastUnlockSoldier().Key)
      services.SetLastUnlockSoldier({row.ID, ConstantTable::NumInt(kWeightUpTimesRow)});
    return;
  }
}

std::int32_t BagManager::GetCardId(const EntityData_SoldierDrawCfg& cfg) {
  auto& services = DataViewServices::Get();
  const std::int32_t stage = services.Stage();
  // Copies, because groups that turn out empty are removed below. The resize gives groups without
  // a weight 0 and cuts surplus weights.
  std::vector<std::int32_t> groups = cfg.PriceCard;
  std::vector<std::int32_t> weights = cfg.Weight;
  weights.resize(groups.size(), 0);
  std::vector<const EntityData_DrawGroupCfg*> rows;
  while (!groups.empty()) {
    const std::size_t at = NumberUtil::PickWeightedIndex(weights);
    const std::int32_t group = groups[std::min(at, groups.size() - 1)];
    rows = UnlockedRows(group, stage);
    if (!rows.empty()) break;
    // A group without an unlocked soldier leaves together with its weight and the pick is
    // repeated. From weights 50, 30 and 20, losing the first leaves 30 to 20. Each round removes
    // one entry, so the loop ends.
    const auto first = std::find(groups.begin(), groups.end(), group);
    const auto pos = first - groups.begin();
    groups.erase(first);
    weights.erase(weights.begin() + pos);
  }
  if (rows.empty()) {
    engine::Log::Error("Recruit row " + std::to_string(cfg.ID) +
                       ": no group holds a soldier unlocked at stage " + std::to_string(stage));
    return 0;
  }
  const IntPair boost = services.LastUnlockSoldier();
  const std::int32_t rate = ConstantTable::NumInt(kWeightUpRatesRow);
  std::vector<std::int32_t> rowWeights;
  nlohmann::json pool = nlohmann::json::array();
  for (const auto* row : rows) {
    const bool boosted = boost.Value >= 1 && row->CardID == boost.Key;
    // With rate 3 and two rows of weight 10, the boosted one weighs 30 against 10, a chance of 75%
    // instead of 50%.
    rowWeights.push_back(boosted ? row->Weight * rate : row->Weight);
    pool.push_back({{"ID", row->ID},
                    {"GroupID", row->GroupID},
                    {"CardID", row->CardID},
                    {"Weight", row->Weight}});
  }
  engine::Log::Info("Drawcrad weights = " + nlohmann::json(rowWeights).dump() +
                    "CardPool = " + pool.dump());
  const std::size_t pick = std::min(NumberUtil::PickWeightedIndex(rowWeights), rows.size() - 1);
  // Each successful draw uses up one boost, whichever soldier came out. The key stays when the
  // count reaches 0, which keeps CheckSoldierUnlock from granting the boost again.
  services.SetLastUnlockSoldier({boost.Key, std::max(boost.Value - 1, 0)});
  return rows[pick]->CardID;
}

// One card that can merge, on the board or within the bag, is enough. A negative result is passed
// on too, so an outdated mark is cleared.
void BagManager::UpdateBagRed() {
  auto& services = DataViewServices::Get();
  if (!services.IsArrangeOpen()) return;
  const auto bag = services.BagSoldiers();
  bool canMerge = false;
  for (const SoldierData& card : bag) {
    if (services.CanMergeOnBoard(card.soldierId, card.level) ||
        services.CanBagMerge(card.soldierId, card.level)) {
      canMerge = true;
      break;
    }
  }
  services.UpdateBagNoice(canMerge);
}

void BagManager::RefreshSoldierCard() {
  auto& services = DataViewServices::Get();
  if (services.IsCardBagOpen()) {
    switch (services.CardBagTabState()) {
      case 0:
        services.RefillCardBag(true, false);
        break;
      case 1:
        services.RefillCardBag(true, true);
        break;
      case 2:
        services.RefillCardBag(false, true);
        break;
      case 3:
        services.RefillCardBag(false, false);
        break;
      default:
        break;
    }
  }
  // Independent of the card bag above: both views are refilled when both are open.
  if (services.IsArrangeOpen()) services.RefillArrange();
}

}  // namespace game
