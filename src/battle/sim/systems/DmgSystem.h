#pragma once
// Resolves each damage or heal event against its target or its area: dodge, buff on hit, the
// damage or heal formula with critical hits, and the split of the amount into hits over time.
#include <array>
#include <functional>
#include <span>

#include "battle/sim/GameMatcher.h"
#include "battle/sim/StatFlag.h"
#include "battle/sim/systems/GameReactiveSystem.h"
#include "engine/script/Routine.h"

namespace game {

// The arguments of the damage formula for one side of a hit.
struct DmgPorp {
  bool CanDodge = false;
  float Accurate = 0.f, Doge = 0.f, Crit = 0.f, AnitCrit = 0.f, CritRate = 0.f, DmgUpRate = 0.f,
        DmgDownRate = 0.f, Atk = 0.f, Def = 0.f, DmgStdRate = 0.f, IgnoreDef = 0.f;

  // From a stat array with the buffs added.
  static DmgPorp From(std::span<const float> attrs, float dmgStdRate, bool canDodge);
};

class DmgSystem : public GameReactiveSystem<DmgSystem> {
 public:
  // A draw in [0, 1]; the engine's seedable source unless a test sets its own.
  using Roll = std::function<float()>;

  explicit DmgSystem(Contexts& contexts);

  bool Filter(const GameEntity& entity) { return entity.hasComponentsTransformPosComp(); }
  void ExecuteOn(std::span<const GameEntity> entities);

  void SetRoll(Roll roll);

  // Attack minus the defence not ignored, never below a tenth of the attack.
  static float BaseDmg(float atk, float def, float ignoreDefRate);
  // The damage of a hit (positive), critical with a roll within the attacker's critical chance.
  static float CalculateFinalDmg(const DmgPorp& attacker, const DmgPorp& defender, float critRoll);
  // A roll succeeds within a chance above 0: a chance of 0 or less never succeeds.
  static bool RollSucceeds(float chance, float roll) { return chance > 0.f && roll <= chance; }
  // Deals amount in `fragments` equal hits, one every keepTime / fragments seconds of real time
  // (rounded to the millisecond). Hits due at once land now; later ones land from a waiting
  // routine, each only on a target that is still valid.
  static void Damage(const GameEntity& target, float amount, float keepTime, float fragments);

  void ProcessDamage(const GameEntity& target, const Components::Battle::DmgComp& dmg);
  void CheckIsInArea(const GameEntity& dmgEntity, const GameGroup& group);

 private:
  static engine::Task LandSplitHits(GameEntity target, float each, float fragments,
                                    double perSeconds);
  GameEntity GetEntity(int id);
  void ClearBuffArr();

  GameGroup _enemyGroup;
  GameGroup _playerGroup;
  std::array<float, static_cast<std::size_t>(StatFlag::All)> _atkBuffAttr{};
  std::array<float, static_cast<std::size_t>(StatFlag::All)> _defBuffAttr{};
  Roll _roll;
};

}  // namespace game
