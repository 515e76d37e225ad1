#pragma once
// Ends the skills whose animation has finished (FinishSkillTag): the pending damage goes and
// the unit is idle again.
#include "battle/sim/Contexts.h"
#include "engine/ecs/Systems.h"

namespace game {

class SkillCleanUpSystem : public engine::ecs::ICleanupSystem {
 public:
  explicit SkillCleanUpSystem(Contexts& contexts);

  void Cleanup() override;
  // A unit that is no longer valid keeps its tag.
  static void FinishSkill(const GameEntity& entity);

 private:
  GameGroup _group;
};

}  // namespace game
