#pragma once
// Cash recruits of the arrange phase: the price, the affordability check, the section draws'
// opening, one recruit bought whole, the soldier of a recruit by two weighted picks with the
// new-soldier boost, and the bag's red dot and refill.
#include <cstdint>
#include <memory>
#include <optional>

#include "foundation/Singleton.h"

namespace engine {
class ResLoader;
}

namespace game {

struct EntityData_SoldierDrawCfg;
class GridData;

// What one cash recruit gave, for the draw screen that shows it.
struct CardPurchase {
  std::int32_t price = 0;
  std::int32_t soldierId = 0;
  // The board grid the card went on; null when it went into the bag.
  GridData* grid = nullptr;
  std::int32_t playerExp = 0;
  // The lucky multiplier of this card; 0 on a tier without lucky points.
  std::int32_t luckyMultiplier = 0;
  // The tier the next recruit draws from: row 1 once the rising price has reached its price.
  const EntityData_SoldierDrawCfg* nextCfg = nullptr;
};

class BagManager : public Singleton<BagManager> {
 public:
  static constexpr std::int32_t kWeightUpTimesRow = 42;
  static constexpr std::int32_t kWeightUpRatesRow = 43;

  BagManager();
  ~BagManager();

  void Init();
  void Clear();
  std::int32_t CostMoney(const EntityData_SoldierDrawCfg* cfg) const;
  bool BuyCardCheck(bool showLog, const EntityData_SoldierDrawCfg* cfg) const;
  bool CheckUnlockSectionDrawCard() const;
  // One cash recruit from the tier, written once: refused (with the short-cash toast,
  // nothing spent) when the cash does not cover its price; else the price is spent, the count
  // raised, the soldier drawn and put on the first empty grid or into the bag, the player
  // experience and the daily quest granted and the tier's lucky points added.
  std::optional<CardPurchase> BuyCard(const EntityData_SoldierDrawCfg& cfg);
  // The soldier of one recruit, or 0 when no group of the row holds an unlocked soldier
  // (nothing counted then).
  std::int32_t GetCardId(const EntityData_SoldierDrawCfg& soldierDrawCfg);
  // Whether the row can recruit at all (some group holds an unlocked soldier).
  bool HasCardFor(const EntityData_SoldierDrawCfg& soldierDrawCfg) const;
  void RefreshCardPool() {}
  void UpdateBagRed();
  void RefreshSoldierCard();

 private:
  void CheckSoldierUnlock();

  std::unique_ptr<engine::ResLoader> mResLoader;
};

}  // namespace game
