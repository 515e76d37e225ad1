#pragma once
// Cash recruits of the arrange phase: the price, the affordability check, the section draws'
// opening, the soldier of a recruit by two weighted picks with the new-soldier boost, and the
// bag's red dot and refill.
#include <cstdint>
#include <memory>

#include "foundation/Singleton.h"

namespace engine {
class ResLoader;
}

namespace game {

struct EntityData_SoldierDrawCfg;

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
