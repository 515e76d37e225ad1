#pragma once
// One truck of the formation: its lock, hero seat, car and six grids.
#include <cstdint>
#include <vector>

#include "data/GridData.h"
#include "engine/core/Math.h"

namespace game {

struct EntityData_CarCfg;

class TeamGroup {
 public:
  // The player's truck when no hero rides it.
  static constexpr std::int32_t kDefaultCar = 20000;

  // soldiers: the six grid cards in grid order (missing ones read as empty).
  TeamGroup(std::int32_t team, const std::vector<game::SoldierData>& soldiers,
            const game::SoldierData& hero, bool isLock);

  bool IsLocked = false;
  game::SoldierData Hero;
  std::int32_t TeamId = 0;
  std::int32_t CarId = kDefaultCar;
  const EntityData_CarCfg* Carcfg = nullptr;
  engine::Vector3 bosspos;
  std::vector<GridData> TeamList;

  void UpdateCar(std::int32_t id);
  void UpdateHero(const game::SoldierData& hero);
  // Soldier figures on the truck (one per grid whose card has no level row).
  std::int32_t GetSoldierCount() const;

 private:
  void UpdateCarForHero();
};

}  // namespace game
