#pragma once
// The air strike: the battle screen's release and the player's taps aim and cast it. A cast
// flies the missile from the sky to the aimed point and, 400 ms of real time later, blasts the
// enemies there: an area hit of the strike's caster, the strike's stun on the living and death
// for the non-heroes it finds already stunned.
#include <memory>

#include "battle/sim/Contexts.h"
#include "battle/sim/RecruitSkillData.h"
#include "engine/core/Math.h"
#include "engine/ecs/Systems.h"
#include "engine/input/Input.h"
#include "engine/script/Routine.h"

namespace game {

class InputSystem : public engine::ecs::IExecuteSystem {
 public:
  // Where a strike lands before the first tap.
  static constexpr engine::Vector3 kDefaultPos{6.f, 1.3f, 41.f};
  // Where the missile starts, in the sky.
  static constexpr engine::Vector3 kMissileStart{71.7f, 17.3f, -28.1f};
  // Real milliseconds from the cast to the blast.
  static constexpr int kBoomDelayMs = 400;
  // The buff the blast gives, and for how long.
  static constexpr int kStrikeBuffId = 1003;
  static constexpr float kStrikeBuffTime = 3.f;

  explicit InputSystem(Contexts& contexts);
  void Execute() override;

 private:
  void CheckTouch(const RecruitSkillData& data, const engine::Touch& touch);
  void CastSkill();
  engine::Task BoomTargets(std::weak_ptr<int> life, engine::Vector3 pos, int skillID);

  Contexts& _contexts;
  GameGroup _group;
  engine::Vector3 _pos = kDefaultPos;
  // Lets a blast still waiting when the system goes away end without touching it.
  std::shared_ptr<int> _life = std::make_shared<int>(0);
};

}  // namespace game
