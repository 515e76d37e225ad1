/*
 * Builds the trucks from the record's flat soldier and hero lists and copies them back. The trucks
 * are the working copy: changes to them reach the record only through CopyToRecord, which SaveData
 * calls before the write.
 */
#include "data/PlatformData.h"

#include "config/ConstKey.h"
#include "data/GameDataMgr.h"

namespace game {

// The whole list is scanned, so the last match wins. With {1, 10, 30} and stage 12 the result is
// 1.
std::int32_t PlatformData::OpenTruckIndex(const std::vector<std::int32_t>& v, std::int32_t stage) {
  std::int32_t c = 0;
  for (std::size_t i = 0; i < v.size(); ++i)
    if (v[i] <= stage) c = static_cast<std::int32_t>(i);
  return c;
}

PlatformData::PlatformData(game::SaveData& save) : save_(save) {
  const std::int32_t c = OpenTruckIndex(ConstantTable::NumValues(ConstKey::Unlock_Car), save.Level);
  constexpr int kTrucks = game::SaveData::kTrucks;
  constexpr int kGrids = game::SaveData::kGrids;
  platformList.reserve(kTrucks);
  for (int t = 0; t < kTrucks; ++t) {
    std::vector<game::SoldierData> soldiers(kGrids);
    for (int g = 0; g < kGrids; ++g) {
      // Slots lie truck after truck: with 4 grids each, truck 2 grid 1 is slot 9. Slots beyond a
      // short record stay default.
      std::size_t k = static_cast<std::size_t>(t * kGrids + g);
      if (k < save.Member_Car_Soldier.size())
        soldiers[static_cast<std::size_t>(g)] = save.Member_Car_Soldier[k];
    }
    game::SoldierData hero = static_cast<std::size_t>(t) < save.Member_Car_Hero.size()
                                 ? save.Member_Car_Hero[static_cast<std::size_t>(t)]
                                 : game::SoldierData{};
    // Trucks past the unlocked index start locked; truck 0 never does.
    platformList.emplace_back(t, soldiers, hero, t > c);
  }
}

void PlatformData::CopyToRecord() {
  constexpr int kGrids = game::SaveData::kGrids;
  // Sizes both lists first, since a short record would be indexed past its end below.
  save_.Member_Car_Soldier.resize(game::SaveData::kTrucks * kGrids);
  save_.Member_Car_Hero.resize(game::SaveData::kTrucks);
  for (std::size_t t = 0; t < platformList.size() && t < game::SaveData::kTrucks; ++t) {
    const TeamGroup& truck = platformList[t];
    save_.Member_Car_Hero[t] = truck.Hero;
    for (std::size_t g = 0; g < truck.TeamList.size() && g < kGrids; ++g)
      save_.Member_Car_Soldier[t * kGrids + g] = truck.TeamList[g].SoldierData;
  }
}

void PlatformData::SaveData() {
  CopyToRecord();
  GameDataMgr::Instance().SaveData();
}

}  // namespace game
