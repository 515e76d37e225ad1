#pragma once
// The tavern's lasting counters: the free first hero draw, the draw energy and its chests,
// the pity counters of the two pools, the hero-every-ten counter and the pools in use.
#include <cstdint>
#include <string>
#include <vector>

#include "data/CardResult.h"
#include "data/SaveData.h"

namespace game {

struct EntityData_PoolCfg;

enum class BoxState : std::int32_t { Unmet = 0, Meet = 1, Unfold = 2 };

class TavernData {
 public:
  explicit TavernData(game::SaveData& save);

  // The first hero-pool draw is still free. The setter copies it into the record, so that the
  // draw's own write carries it; it does not write.
  bool heroPoolFirst() const { return heroPoolFirst_; }
  void SetHeroPoolFirst(bool value);

  std::int32_t TavernExp() const { return tavernExp_; }
  // Copies the energy into the record and raises "OnTavernExpChange"; does not write.
  void SetTavernExp(std::int32_t value);
  std::int32_t PlayerExp() const { return playerExp_; }
  void SetPlayerExp(std::int32_t value);  // writes
  std::int32_t DefaultGuarantee() const { return defaultGuarantee_; }
  void SetDefaultGuarantee(std::int32_t value);  // writes
  std::int32_t ActivityGuarantee() const { return activityGuarantee_; }
  void SetActivityGuarantee(std::int32_t value);  // writes
  std::int32_t ActivityPoolId() const { return activityPoolId_; }
  void SetActivityPoolId(std::int32_t value);  // writes
  std::int32_t HeroGuarantee10() const { return heroGuarantee10_; }
  void SetHeroGuarantee10(std::int32_t value);  // writes
  const EntityData_PoolCfg* HeroDrawPoolCfg() const { return heroDrawPoolCfg_; }
  void SetHeroDrawPoolCfg(const EntityData_PoolCfg* row) { heroDrawPoolCfg_ = row; }
  const EntityData_PoolCfg* DrawPoolCfg() const { return drawPoolCfg_; }
  void SetDrawPoolCfg(const EntityData_PoolCfg* row) { drawPoolCfg_ = row; }
  // Index of the next energy chest: the number of chests opened in this cycle.
  std::int32_t SelfBoxIdx() const { return static_cast<std::int32_t>(save_.DrawHero_Box.size()); }
  // The opened chests of this cycle (the record's own list).
  const std::vector<std::int32_t>& OpenBoxList() const { return save_.DrawHero_Box; }

  BoxState GetBoxState(std::int32_t idx) const;
  // "itemId:count" of chest idx; the last reward past the end; empty without rewards.
  std::string GetBoxRewardId(std::int32_t idx) const;
  // Opens chest idx when it is ready; false (nothing opened) otherwise. Writes the record.
  bool AddOpenBox(std::int32_t idx);
  std::int32_t GetCanOpenBoxNum() const;
  void AddGuarantee10Num(bool isDef);
  void ResetGuarantee10Num(bool isHero);
  std::int32_t GetHeroOrSoldierExp(const CardResult& result) const;

  void SaveData();

 private:
  game::SaveData& save_;
  bool heroPoolFirst_ = true;
  std::int32_t tavernExp_ = 0;
  std::int32_t playerExp_ = 0;
  std::int32_t defaultGuarantee_ = 0;
  std::int32_t activityGuarantee_ = 0;
  std::int32_t activityPoolId_ = 0;
  std::int32_t heroGuarantee10_ = 0;
  const EntityData_PoolCfg* heroDrawPoolCfg_ = nullptr;
  const EntityData_PoolCfg* drawPoolCfg_ = nullptr;
};

}  // namespace game
