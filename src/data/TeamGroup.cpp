/*
 * Builds a truck from its cards and keeps its car in step with its hero. The constructor and
 * UpdateHero both set the hero first and then choose the car from the hero's row, falling back to
 * the default car.
 */
#include "data/TeamGroup.h"

#include <string>

#include "config/ConfigRecords.h"
#include "engine/core/Log.h"

namespace game {

TeamGroup::TeamGroup(std::int32_t team, const std::vector<game::SoldierData>& soldiers,
                     const game::SoldierData& hero, bool isLock)
    : IsLocked(isLock), Hero(hero), TeamId(team) {
  UpdateCarForHero();
  TeamList.reserve(6);
  // There are six grids whatever the input: with 4 cards, grids 4 and 5 get an empty card, and
  // cards past the sixth are ignored.
  for (std::int32_t g = 0; g < 6; ++g) {
    game::SoldierData card = static_cast<std::size_t>(g) < soldiers.size()
                                 ? soldiers[static_cast<std::size_t>(g)]
                                 : game::SoldierData{};
    GridData grid(team, g, card);
    grid.SoldierData.type = SoldierType::Soldier;
    TeamList.push_back(grid);
  }
}

void TeamGroup::UpdateCar(std::int32_t id) {
  CarId = id;
  Carcfg = EntityData_CarCfgMgr::Instance().GetDataByID(id);
  if (!Carcfg) {
    engine::Log::Warning("[TeamGroup] no car row " + std::to_string(id));
    // CarId keeps the requested id here while Carcfg is null, so test Carcfg before using it.
    bosspos = {};
    return;
  }
  bosspos = {Carcfg->HeroPos(0), Carcfg->HeroPos(1), Carcfg->HeroPos(2)};
}

void TeamGroup::UpdateHero(const game::SoldierData& hero) {
  Hero = hero;
  UpdateCarForHero();
}

void TeamGroup::UpdateCarForHero() {
  if (Hero.soldierId <= 0) {
    UpdateCar(kDefaultCar);
    return;
  }
  const auto* row = EntityData_HeroCfgMgr::Instance().GetDataByID(Hero.soldierId);
  UpdateCar(row ? row->Car : kDefaultCar);
}

std::int32_t TeamGroup::GetSoldierCount() const {
  std::int32_t count = 0;
  for (const auto& grid : TeamList) {
    if (grid.SoldierData.soldierId == 0) continue;
    const auto* row = GridData::FindLevelUpRow(grid.SoldierData.soldierId, grid.SoldierData.level);
    // A card whose row has Number 4 plus a card without a row count as 5.
    count += row ? row->Number : 1;
  }
  return count;
}

}  // namespace game
