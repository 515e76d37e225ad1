/*
 * Turns flat configuration tables into per-unit maps, so a row is found by unit id and then by
 * level or star. Build fills the maps from the config managers, and the TryGet methods only read
 * them, so they find nothing until Build has run.
 */
#include "battle/sim/BattleLookups.h"

#include <string>

#include "engine/core/Log.h"

namespace game {
namespace {

// Rows whose code matches, by level; copies, so a reloaded table leaves nothing dangling.
template <class Row, class Dict, class CodeOf>
std::map<int, Row> RowsOf(const Dict& dict, int code, CodeOf codeOf, std::string_view table,
                          int unitId) {
  // The whole table is scanned for each unit, and units that share a code each get their own copy
  // of the rows.
  std::map<int, Row> rows;
  for (const auto& [id, row] : dict) {
    if (codeOf(row) != code) continue;
    // emplace does not overwrite, so the first row met for a level stays and a later one is only
    // logged.
    if (!rows.emplace(row.Level, row).second)
      engine::Log::Error(std::string(table) + ": unit " + std::to_string(unitId) +
                         " has a second row for level " + std::to_string(row.Level));
  }
  return rows;
}

template <class Row>
const Row* Find(const std::unordered_map<int, std::map<int, Row>>& byUnit, int unit, int level) {
  auto u = byUnit.find(unit);
  if (u == byUnit.end()) return nullptr;
  auto r = u->second.find(level);
  // The pointer leads into the stored map, so it is valid only as long as this object keeps that
  // row.
  return r == u->second.end() ? nullptr : &r->second;
}

}  // namespace

void BattleLookups::Build() {
  // This one test covers the level and the star rows of heroes, as both maps are filled in the
  // same loop.
  if (_heroLvUp.empty()) {
    const auto& levels = EntityData_HeroLevelUpCfgMgr::Instance().Dict();
    const auto& stars = EntityData_HeroStarUpCfgMgr::Instance().Dict();
    for (const auto& [id, hero] : EntityData_HeroCfgMgr::Instance().Dict()) {
      _heroLvUp[id] = RowsOf<EntityData_HeroLevelUpCfg>(
          levels, hero.Level_Up, [](const auto& r) { return r.Code; }, "HeroLevelUp", id);
      _heroStarUp[id] = RowsOf<EntityData_HeroStarUpCfg>(
          stars, hero.Star_Up, [](const auto& r) { return r.Code; }, "HeroStarUp", id);
    }
  }
  if (_soldierLvUp.empty()) {
    const auto& levels = EntityData_SoldierLevelUpCfgMgr::Instance().Dict();
    for (const auto& [id, soldier] : EntityData_SoldierCfgMgr::Instance().Dict())
      _soldierLvUp[id] = RowsOf<EntityData_SoldierLevelUpCfg>(
          levels, soldier.Level_Up, [](const auto& r) { return r.RelateId; }, "SoldierLevelUp", id);
  }
  // Slots are numbered from 0 in the order the table is walked: three rows get 0, 1 and 2. A
  // unit's buff array must be laid out with the same numbering, because the slot is used as its
  // index.
  _buffCvt.clear();
  int next = 0;
  for (const auto& [id, buff] : EntityData_BuffCfgMgr::Instance().Dict()) _buffCvt[id] = next++;
}

bool BattleLookups::TryGetBuffIdx(int buffId, int& idx) const {
  auto it = _buffCvt.find(buffId);
  // On a miss idx keeps the caller's value.
  if (it == _buffCvt.end()) return false;
  idx = it->second;
  return true;
}

const EntityData_SoldierLevelUpCfg* BattleLookups::TryGetSdLvData(int configID, int Lv) const {
  return Find(_soldierLvUp, configID, Lv);
}

const EntityData_HeroLevelUpCfg* BattleLookups::TryGetHeroLvData(int configID, int Lv) const {
  return Find(_heroLvUp, configID, Lv);
}

const EntityData_HeroStarUpCfg* BattleLookups::TryGetHeroStarData(int configID, int star) const {
  return Find(_heroStarUp, configID, star);
}

}  // namespace game
