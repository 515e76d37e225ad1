/*
 * Cross-checks the loaded draw, pool, card and constant tables and collects each problem as a line
 * of text. Problems runs four independent checks that append to one list, and nothing stops at the
 * first finding. Three of them start from Groups, which condenses the draw group rows into one
 * summary per group id. The tables must be loaded before Problems is called, since the checks read
 * them through the managers' instances.
 */
#include "config/DrawConfigCheck.h"

#include <charconv>
#include <map>
#include <set>

#include "config/ConfigRecords.h"
#include "config/ConstKey.h"
#include "config/ConstValue.h"

namespace game {
namespace {

constexpr std::int32_t kSoldierGroup = 1;
constexpr std::int32_t kHeroGroup = 2;
constexpr std::int32_t kRarities = 5;
constexpr std::int32_t kFirstHeroId = 10000;
constexpr std::size_t kChestPictures = 6;

std::string Id(std::int32_t v) { return std::to_string(v); }

// What the checks need to know of one draw group. A group without rows has no entry in the map, so
// a failed lookup means it has no card.
struct GroupSummary {
  std::int64_t weight = 0;
  bool negative = false;
  std::size_t rows = 0;
};

std::map<std::int32_t, GroupSummary> Groups() {
  std::map<std::int32_t, GroupSummary> groups;
  for (const auto& [id, row] : EntityData_DrawGroupCfgMgr::Instance().Dict()) {
    GroupSummary& g = groups[row.GroupID];
    ++g.rows;
    g.weight += row.Weight;
    // Kept apart from the sum, which can hide it: weights 5 and -2 add up to 3 and would pass as
    // positive.
    g.negative = g.negative || row.Weight < 0;
  }
  return groups;
}

// Works in two passes: the first checks the draw pool rows and gathers the groups that a weighted
// row points to, the second checks the cards of just those groups.
void CheckDrawPools(std::vector<std::string>& out) {
  const auto groups = Groups();
  std::set<std::int32_t> checkedGroups;
  for (const auto& [id, row] : EntityData_DrawPoolCfgMgr::Instance().Dict()) {
    const std::string where = "draw pool row " + Id(id) + " (pool " + Id(row.PoolID) + ")";
    if (row.Type != kSoldierGroup && row.Type != kHeroGroup)
      out.push_back(where + ": type " + Id(row.Type) + " is neither 1 (soldiers) nor 2 (heroes)");
    if (row.Weight < 0) out.push_back(where + ": negative weight " + Id(row.Weight));
    if (row.Rarity < 0 || row.Rarity >= kRarities)
      out.push_back(where + ": rarity " + Id(row.Rarity) + " is outside 0 to 4");
    // The order of the two tests matters: a row without positive weight is left before the insert,
    // so its group does not count as reachable. The insert also makes a group shared by several
    // rows be reported once, under the first weighted row naming it.
    if (row.Weight <= 0 || !checkedGroups.insert(row.GroupID).second) continue;
    const auto g = groups.find(row.GroupID);
    if (g == groups.end())
      out.push_back(where + ": draw group " + Id(row.GroupID) + " has no card");
    else if (g->second.negative)
      out.push_back(where + ": draw group " + Id(row.GroupID) + " has a negative weight");
    else if (g->second.weight <= 0)
      out.push_back(where + ": the cards of draw group " + Id(row.GroupID) + " all weigh 0");
  }
  // The cards the pools can give name a soldier or a hero.
  for (const auto& [id, row] : EntityData_DrawGroupCfgMgr::Instance().Dict()) {
    // Groups that no weighted row points to are left out, so unused rows raise no problem.
    if (!checkedGroups.contains(row.GroupID)) continue;
    // The id alone picks the table: 9999 is looked up among the soldiers, 10000 and above among
    // the heroes.
    const bool known =
        row.CardID >= kFirstHeroId
            ? EntityData_HeroCfgMgr::Instance().GetDataByID(row.CardID) != nullptr
            : EntityData_SoldierCfgMgr::Instance().GetDataByID(row.CardID) != nullptr;
    if (!known)
      out.push_back("draw group row " + Id(id) + ": card " + Id(row.CardID) +
                    " is neither a soldier nor a hero");
  }
}

void CheckTavernPools(std::vector<std::string>& out) {
  const auto groups = Groups();
  for (const auto& [id, pool] : EntityData_PoolCfgMgr::Instance().Dict()) {
    const std::string where = "pool row " + Id(id) + " (pool " + Id(pool.PoolID) + ")";
    // Summed in 64 bits, because adding many 32-bit weights could overflow an int32.
    std::int64_t weight = 0;
    std::int64_t heroWeight = 0;
    for (const auto& [rowId, row] : EntityData_DrawPoolCfgMgr::Instance().Dict()) {
      // Negative weights are left out so that they cannot cancel positive ones in the sums.
      if (row.PoolID != pool.PoolID || row.Weight <= 0) continue;
      weight += row.Weight;
      if (row.Type == kHeroGroup) heroWeight += row.Weight;
    }
    if (weight <= 0) out.push_back(where + ": no draw group with weight");
    // The checks below concern gem pools; a pool with another currency needs just some weight.
    if (pool.CurrencyType != ConstValue::ITEM_GEM) continue;
    // A gem pool gives a hero at every tenth card and at its pity count.
    if (heroWeight <= 0) out.push_back(where + ": a gem pool without a hero group with weight");
    if (pool.GuaranteeTimes <= 0)
      out.push_back(where + ": pity count " + Id(pool.GuaranteeTimes) + " is not above 0");
    // GuaranteeCard is looked up as a draw group id, not as a card id.
    if (!groups.contains(pool.GuaranteeCard))
      out.push_back(where + ": guarantee group " + Id(pool.GuaranteeCard) + " has no card");
  }
}

void CheckChests(std::vector<std::string>& out) {
  const std::string milestones =
      "constant row " + Id(static_cast<std::int32_t>(ConstKey::RewardsTimes));
  // Row is asked first because it does not log; a missing row is passed over here, and an empty
  // list is reported just for a row that exists.
  if (ConstantTable::Row(ConstKey::RewardsTimes)) {
    const auto& m = ConstantTable::NumValues(ConstKey::RewardsTimes);
    if (m.empty()) out.push_back(milestones + ": no chest milestone");
    if (m.size() > kChestPictures)
      out.push_back(milestones + ": " + std::to_string(m.size()) + " milestones, at most 6");
    // The position in the message counts from 0: for 10, 0, 30 it names milestone 1.
    for (std::size_t i = 0; i < m.size(); ++i)
      if (m[i] <= 0)
        out.push_back(milestones + ": milestone " + std::to_string(i) + " is " + Id(m[i]) +
                      ", not above 0");
  }
  const std::string rewards = "constant row " + Id(static_cast<std::int32_t>(ConstKey::BoxReward));
  if (ConstantTable::Row(ConstKey::BoxReward)) {
    const auto& r = ConstantTable::StrValues(ConstKey::BoxReward);
    if (r.empty()) out.push_back(rewards + ": no chest reward");
    for (std::size_t i = 0; i < r.size(); ++i)
      if (!DrawConfigCheck::ParseReward(r[i]))
        out.push_back(rewards + ": reward " + std::to_string(i) + " \"" + r[i] +
                      "\" is not item:count");
  }
}

// The lucky pick deals three different rows of the lucky group of a tier with lucky points.
void CheckLuckyGroups(std::vector<std::string>& out) {
  const auto groups = Groups();
  for (const auto& [id, row] : EntityData_SoldierDrawCfgMgr::Instance().Dict()) {
    if (row.MaxLuckyPoint == 0) continue;
    const auto g = groups.find(row.LuckyPrice);
    // A group missing from the map counts as 0 rows, so it is reported by the same test as a short
    // one.
    const std::size_t rows = g == groups.end() ? 0 : g->second.rows;
    if (rows < 3)
      out.push_back("soldier-draw row " + Id(id) + ": lucky group " + Id(row.LuckyPrice) + " has " +
                    std::to_string(rows) + " rows, fewer than 3");
  }
}

}  // namespace

// Splits at the first colon and requires both numbers to use up their whole part. "100001:50"
// gives item 100001 and count 50; "100001:5:2" is refused because the count stops at the second
// colon. Spaces and numbers too large for their type are refused too.
std::optional<DrawConfigCheck::Reward> DrawConfigCheck::ParseReward(std::string_view text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  Reward reward;
  const std::string_view id = text.substr(0, colon);
  const std::string_view count = text.substr(colon + 1);
  auto [idEnd, idErr] = std::from_chars(id.data(), id.data() + id.size(), reward.itemId);
  auto [nEnd, nErr] = std::from_chars(count.data(), count.data() + count.size(), reward.count);
  if (idErr != std::errc() || idEnd != id.data() + id.size() || nErr != std::errc() ||
      nEnd != count.data() + count.size() || reward.count <= 0)
    return std::nullopt;
  return reward;
}

std::vector<std::string> DrawConfigCheck::Problems() {
  std::vector<std::string> out;
  CheckDrawPools(out);
  CheckTavernPools(out);
  CheckChests(out);
  CheckLuckyGroups(out);
  return out;
}

}  // namespace game
