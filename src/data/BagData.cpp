/*
 * Binds both bag lists by reference to the record, which must outlive them.
 */
#include "data/BagData.h"

#include "data/GameDataMgr.h"

namespace game {

BagData::BagData(game::SaveData& save) : SoldierList(save.Soldier_Bag), HeroList(save.Hero_Bag) {}

void BagData::SaveData() { GameDataMgr::Instance().SaveData(); }

}  // namespace game
