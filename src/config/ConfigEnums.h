#pragma once
// Enumerations whose values are stored in the configuration tables.
#include <cstdint>

namespace game {

// Quality of heroes, soldiers and items (Hero/Soldier `Quality`).
enum class E_Quality : std::int32_t {
  None = 0,
  Normal = 1,
  Rare = 2,
  Epic = 3,
  Legend = 4,
  MaxValue = 5
};

// Special reward kind of a stage (Stage `Type`).
enum class StageType : std::int32_t {
  Normal = 0,
  Coins = 1,
  Gems = 2,
  Medal = 3,
  Exp = 4,
  NormalBox = 5,
  GoldBox = 6,
};

// Item kind (Item `Type`); decides what granting the item does.
enum class ITEM_TYPE : std::int32_t {
  Money = 1,
  Gem = 2,
  Hero = 3,
  ExpItem = 4,
  Soldier = 5,
  ItemPackage = 6,
  Other = 7,
  RandomHero = 8,
  RandomSoldier = 9,
};

}  // namespace game
