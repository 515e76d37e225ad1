#pragma once
// The shipped content and a formation for the board tests: the saved record's stage, grids
// (truck t, grid g at slot 6t + g), hero seats and bags, read again by the formation and bag
// views.
#include <memory>
#include <vector>

#include "data/BagData.h"
#include "data/GameDataMgr.h"
#include "data/PlatformData.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Application.h"
#include "engine/res/AssetCatalogue.h"

namespace game::test {

// The game reads the shipped content folder; the catalogue loads again (an earlier test's reset
// emptied it) and no sound is left recorded.
inline void UseShippedContent() {
  engine::Application::SetDataPath(CONVOY_CONTENT_DIR);
  engine::AssetCatalogue::ReloadMainOnNextUse();
  engine::AudioManager::Reset();
}

inline void SetFormation(std::int32_t stage, const std::vector<SoldierData>& grids,
                         const std::vector<SoldierData>& heroes, std::vector<SoldierData> bag,
                         std::vector<SoldierData> heroBag) {
  GameDataMgr& data = GameDataMgr::Instance();
  SaveData& s = data.saveData;
  s.Level = stage;
  s.Member_Car_Soldier.assign(36, SoldierData{});
  for (std::size_t g = 0; g < grids.size() && g < 36; ++g) s.Member_Car_Soldier[g] = grids[g];
  s.Member_Car_Hero.assign(6, SoldierData{});
  for (std::size_t t = 0; t < heroes.size() && t < 6; ++t) s.Member_Car_Hero[t] = heroes[t];
  s.Soldier_Bag = std::move(bag);
  s.Hero_Bag = std::move(heroBag);
  data.SetPlatformData(std::make_unique<PlatformData>(s));
  data.SetBagData(std::make_unique<BagData>(s));
}

}  // namespace game::test
